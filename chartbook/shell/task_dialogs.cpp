// task_dialogs.cpp - the task, scheme and captions files read and written
// through their dialogs, or by the names a frame gives.
#include "chartbook/shell/task_dialogs.h"

#include <cstring>

#include "chartbook/document/doc_names.h"
#include "chartbook/document/task_files.h"
#include "chartbook/shell/file_dialogs.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

// A file reader of one kind: in replay the stored name is opened without a
// dialog, a missing file only shows the replay notice and a damaged one the
// two-second notice that names it damaged; else the read dialog runs, and a
// damaged file is reported and reads as nothing (the name is emptied, as
// after Esc). True when the body went into the model.
bool read_kind(char* name, const DialogPlace& place, const char* prompt, const char* ext, bool (*body)(FILE*)) {
    FILE* f;
    if (avtr == 1) {
        f = open_for_read(name);
        if (!f) {
            soobqen();
            return false;
        }
    } else {
        f = read_dialog(place, prompt, ext, name);
        if (!f) return false;
    }
    const bool sound = body(f);
    std::fclose(f);
    if (sound) return true;
    unusable_document(name, false, true);
    if (avtr != 1) std::memset(name, 0, kDocName);
    return false;
}

bool write_kind(char* name, int mode, const DialogPlace& place, const char* prompt, const char* ext,
                void (*body)(FILE*)) {
    const bool written = write_document(name, mode == 1, place, prompt, ext, body);
    clear_rows(21, 25);
    return written;
}

}  // namespace

bool htzad() {
    return read_kind(fnamezad, kReadTask, " НАЗОВИТЕ ИМЯ ФАЙЛА ДЛЯ ЧТЕНИЯ ЗАДАНИЯ С ДИСКА: "_cp, kExtTask, fhtzad);
}

bool zapzad() {
    return write_kind(fnamezad, oot1, kWriteTask, " НАЗОВИТЕ ИМЯ ФАЙЛА ДЛЯ ХРАНЕНИЯ ЗАДАНИЯ НА ДИСКЕ: "_cp, kExtTask,
                      fzapzad);
}

bool htvp() {
    return read_kind(fnamesh, kReadScheme, " НАЗОВИТЕ ИМЯ ФАЙЛА ДЛЯ ЧТЕНИЯ СХЕМЫ ВЫБОРА ПАРАМЕТРОВ: "_cp, kExtScheme,
                     fhtvp);
}

bool zapvp() {
    return write_kind(fnamesh, oot, kWriteScheme, " НАЗОВИТЕ ИМЯ ФАЙЛА ДЛЯ ХРАНЕНИЯ СХЕМЫ ВЫБОРА ПАРАМЕТРОВ: "_cp,
                      kExtScheme, fzapvp);
}

bool htpod() {
    return read_kind(fnamepodr, kReadCaptions, " НАЗОВИТЕ ИМЯ ФАЙЛА ПОДРИСУНОЧНЫХ НАДПИСЕЙ: "_cp, kExtCaptions, fhtpod);
}

bool zappod() {
    return write_kind(fnamepodr, oot2, kWriteCaptions, " НАЗОВИТЕ ИМЯ ФАЙЛА ДЛЯ ХРАНЕНИЯ ПОДРИСУНОЧНЫХ НАДПИСЕЙ: "_cp,
                      kExtCaptions, fzappod);
}

}  // namespace chartbook
