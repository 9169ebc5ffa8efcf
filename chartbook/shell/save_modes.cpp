// save_modes.cpp - the five save-mode menus and the save sequence of a frame.
#include "chartbook/shell/save_modes.h"

#include "chartbook/document/model.h"
#include "chartbook/shell/frame_dialogs.h"
#include "chartbook/shell/menu_kit.h"
#include "chartbook/shell/screen_kit.h"
#include "chartbook/shell/task_dialogs.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

// The position of a text is the mode number stored by the menu, so the order is fixed:
// save_separate writes the file for 1 and 2 and leaves it alone for 0.
const char* const kFileModes[] = {
    " 0 -      ИСПОЛЬЗОВАТЬ ТЕКУЩИЙ ФАЙЛ БЕЗ ИЗМЕНЕНИЙ         "_cp,
    " 1 - ИСПОЛЬЗОВАТЬ ТЕКУЩИЙ С ВНЕСЕНИЕМ ПОСЛЕДНИХ ИЗМЕНЕНИЙ "_cp,
    " 2 -     СОЗДАТЬ НОВЫЙ ФАЙЛ ДЛЯ ИСПОЛЬЗУЕМОЙ СХЕМЫ        "_cp,
};
// Zero means a new file here, unlike kFileModes, where zero keeps the current one.
const char* const kCommandModes[] = {"  0 -    СОЗДАТЬ НОВЫЙ KOMAНДНЫЙ ФАЙЛ     "_cp,
                                     "  1 - ПЕРЕЗАПИСАТЬ КОМАНДЫ В ТЕКУЩИЙ ФАЙЛ "_cp};
const char* const kKinds[] = {" 0 - МНОГОФАЙЛОВАЯ СИСТЕМА КОМАНД "_cp, " 1 -    ЕДИНЫЙ КОМАНДНЫЙ ФАЙЛ     "_cp};
constexpr const char* kKeys02 = " Выбор:<%c><%c> или <0>..<2>; Ввод:<Enter>"_cp;
constexpr const char* kKeys01 = " Выбор:<%c><%c> или <0>..<1>; Ввод:<Enter>"_cp;

// The mode menu of one separate file: the current-file line on row 6 (the
// label from column 5 in label_w cells, the name at name_col), then the three
// file modes under the title, in box_attr with the current one in high.
struct FileModeMenu {
    const char* label;
    int label_w, name_col;
    const char* name;
    int box_attr, high;
    const char* title;
    int title_col, title_w;
};

// writef cuts the name field to 14 cells: with the blank on either side, a name of up to 12
// characters, such as an 8.3 one, fits whole.
void file_mode(const FileModeMenu& m, int* mode) {
    writef(5, 6, m.box_attr, m.label_w, "%s", m.label);
    writef(m.name_col, 6, m.high, 14, " %s ", m.name);
    list_menu({.box = {.type = 1, .col = 9, .row = 7, .w = 62, .h = 5, .fill = 0, .attr = m.box_attr},
               .title = {.text = m.title, .col = m.title_col, .row = 7, .w = m.title_w},
               .items = {.texts = kFileModes, .count = 3, .first = 0, .col = 11, .row = 8, .w = 58, .high = m.high},
               .keys = {.text = kKeys02, .col = 20, .row = 13, .w = 40}},
              mode);
    blank_cells(1, 6, 14, 80);
}

// One separate file: its mode, then the writer unless the file is kept.
// False when the file still has no name (the sequence stops).
bool save_separate(void (*menu)(), int* mode, const char* name, bool (*writer)()) {
    // The menu stores its answer in a global, and mode must point to that same global (tipzshf
    // goes with &oot), or the tests below would read a stale choice.
    menu();
    // Without a name there is no file to keep or update, so either answer turns into "create new"
    // and the writer runs.
    if (!name[0]) *mode = 2;
    if (*mode == 1 || *mode == 2) writer();
    blank_cells(1, 6, 14, 80);
    // The name is read again after the writer, because it is the name, not the writer's result,
    // that decides whether the sequence goes on.
    return name[0] != 0;
}

}  // namespace

// In these menus label_w and name_col go together: the label starts in column 5, so 5 + 28 = 33
// puts the name right behind it. The highlight is bright white on the box colour, 3 * 16 + 15 =
// 63.
void tipzshf() {
    file_mode({.label = " Текущий файл схемы выбора: "_cp, .label_w = 28, .name_col = 33, .name = fnamesh,
               .box_attr = 3, .high = 63,
               .title = " Способ создания файла схемы выбора параметров "_cp, .title_col = 18, .title_w = 47},
              &oot);
}

void tipzfzad() {
    file_mode({.label = " Текущий файл задания на построение: "_cp, .label_w = 37, .name_col = 42, .name = fnamezad,
               .box_attr = 6, .high = 111,
               .title = " Способ создания файла задания на построение "_cp, .title_col = 17, .title_w = 45},
              &oot1);
}

void tipzfpod() {
    file_mode({.label = " Текущий файл для надписей на графиках: "_cp, .label_w = 40, .name_col = 45,
               .name = fnamepodr, .box_attr = 2, .high = 47,
               .title = " Способ создания файла надписей "_cp, .title_col = 24, .title_w = 32},
              &oot2);
}

void tipzcomf() {
    writef(10, 13, 5, 25, "%s", " Текущий командный файл: "_cp);
    writef(35, 13, 95, 14, " %s ", fnameavt);
    list_menu({.box = {.type = 1, .col = 17, .row = 14, .w = 46, .h = 4, .fill = 0, .attr = 5},
               .title = {.text = " Способ создания командного файла "_cp, .col = 23, .row = 14, .w = 34},
               .items = {.texts = kCommandModes, .count = 2, .first = 0, .col = 19, .row = 15, .w = 42, .high = 95},
               .keys = {.text = kKeys01, .col = 20, .row = 19, .w = 40}},
              &oot3);
    // An empty text padded to 80 cells wipes the key line; the box above it stays on the screen.
    writef(1, 19, 0, 80, "%s", "");
}

void mvybcomf() {
    list_menu({.box = {.type = 1, .col = 21, .row = 1, .w = 38, .h = 4, .fill = 0, .attr = 5},
               .title = {.text = " Выбор типа командного файла "_cp, .col = 26, .row = 1, .w = 29},
               .items = {.texts = kKinds, .count = 2, .first = 0, .col = 23, .row = 2, .w = 34, .high = 95},
               .keys = {.text = kKeys01, .col = 20, .row = 6, .w = 40}},
              &obkomf);
    writef(1, 6, 0, 80, "%s", "");
}

void save_frame() {
    clear_screen(7);
    mvybcomf();
    // A single command file carries the scheme, task and captions itself, so the three separate
    // files are skipped.
    if (obkomf != 1) {
        // Leaving here also skips the command file, which would otherwise have to name a file that
        // has no name.
        if (!save_separate(tipzshf, &oot, fnamesh, zapvp)) return;
        if (!save_separate(tipzfzad, &oot1, fnamezad, zapzad)) return;
        if (!save_separate(tipzfpod, &oot2, fnamepodr, zappod)) return;
    }
    tipzcomf();
    // With no current command file there is nothing to rewrite, so the mode falls back to 0, a new
    // file.
    if (!fnameavt[0]) oot3 = 0;
    zapavtr();
    // Still no name after zapavtr drops the single-file choice, so delim runs only when obkomf is
    // 1 and a command file name exists.
    if (!fnameavt[0]) obkomf = 0;
    if (obkomf == 1) delim();
}

}  // namespace chartbook
