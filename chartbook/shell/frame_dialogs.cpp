// frame_dialogs.cpp - reading and writing the frame command file through
// its dialogs, and loading the files a frame names.
#include "chartbook/shell/frame_dialogs.h"

#include <cstring>

#include "chartbook/document/doc_names.h"
#include "chartbook/document/frame_file.h"
#include "chartbook/document/task_files.h"
#include "chartbook/shell/file_dialogs.h"
#include "chartbook/shell/table_dialogs.h"
#include "chartbook/shell/task_dialogs.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

bool htavtr() {
    const bool replay = zreg >= 3 && zreg <= 5;
    FILE* f;
    if (replay) {
        if (aa < 0 || aa >= kSeriesFrames) {
            std::memset(fnameavt, 0, kDocName);
            return false;
        }
        const char* member = fnamepak[aa];
        f = open_for_read(member);
        if (!f) soobqen1(member, false);
        std::memset(fnameavt, 0, kDocName);
        std::snprintf(fnameavt, kDocName, "%s", member);
    } else {
        clear_rows(25, 25);
        f = read_dialog(kReadFrame, " НАЗОВИТЕ ИМЯ КАДРА (КОМАНДНОГО ФАЙЛА ВЫПОЛНЯЮЩ. ПОСТРОЕНИЕ): "_cp, kExtFrame,
                        fnameavt);
        if (!f) return false;
    }
    const bool sound = fhtavtr(f);
    std::fclose(f);
    if (!sound) {
        unusable_document(fnameavt, replay, true);
        std::memset(fnameavt, 0, kDocName);
    }
    return sound;
}

bool load_frame_files(bool replay) {
    if (obkomf == 1) delim();
    if (!htfailamavt(replay)) return false;
    nz1();
    if (obkomf != 1) {
        nz();
        const int keep = avtr;
        avtr = 1;  // the names come from the frame: no dialogs
        htvp();
        htzad();
        htpod();
        avtr = keep;
    }
    // The scheme is checked against the tables it plots: a dependency on a
    // column its table does not have makes the frame one that cannot be used.
    if (!scheme_fits_tables()) {
        unusable_document(fnameavt, replay, true);
        return false;
    }
    return true;
}

bool zapavtr() {
    bool written = false;
    if (!frame_names_writable())
        soobzap(fnameavt);
    else
        written = write_document(fnameavt, oot3 == 1, kWriteFrame,
                                 " ВВЕДИТЕ ИМЯ ДЛЯ СОЗДАВАЕМОГО КАДРА (КОМАНДНОГО ФАЙЛА): "_cp, kExtFrame, fzapavtr);
    clear_rows(21, 25);
    return written;
}

}  // namespace chartbook
