// save_modes.cpp - the five save-mode menus and the save sequence of a frame.
#include "chartbook/shell/save_modes.h"

#include "chartbook/shell/frame_file.h"
#include "chartbook/shell/menu_kit.h"
#include "chartbook/shell/model.h"
#include "chartbook/shell/screen_kit.h"
#include "chartbook/shell/task_files.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

const char* const kFileModes[] = {
    " 0 -      ИСПОЛЬЗОВАТЬ ТЕКУЩИЙ ФАЙЛ БЕЗ ИЗМЕНЕНИЙ         "_cp,
    " 1 - ИСПОЛЬЗОВАТЬ ТЕКУЩИЙ С ВНЕСЕНИЕМ ПОСЛЕДНИХ ИЗМЕНЕНИЙ "_cp,
    " 2 -     СОЗДАТЬ НОВЫЙ ФАЙЛ ДЛЯ ИСПОЛЬЗУЕМОЙ СХЕМЫ        "_cp,
};
const char* const kCommandModes[] = {"  0 -    СОЗДАТЬ НОВЫЙ KOMAНДНЫЙ ФАЙЛ     "_cp,
                                     "  1 - ПЕРЕЗАПИСАТЬ КОМАНДЫ В ТЕКУЩИЙ ФАЙЛ "_cp};
const char* const kKinds[] = {" 0 - МНОГОФАЙЛОВАЯ СИСТЕМА КОМАНД "_cp, " 1 -    ЕДИНЫЙ КОМАНДНЫЙ ФАЙЛ     "_cp};
constexpr const char* kKeys02 = " Выбор:<%c><%c> или <0>..<2>; Ввод:<Enter>"_cp;
constexpr const char* kKeys01 = " Выбор:<%c><%c> или <0>..<1>; Ввод:<Enter>"_cp;

// The current-file line, then a mode menu of the three file modes.
void file_mode(const char* label, int label_w, int name_col, const char* current, int box_attr, int high,
               const char* title, int title_col, int title_w, int* mode) {
    writef(5, 6, box_attr, label_w, "%s", label);
    writef(name_col, 6, high, 14, " %s ", current);
    list_menu({1, 9, 7, 62, 5, 0, box_attr, title, title_col, 7, title_w, kFileModes, 3, 0, 11, 8, 58, high, kKeys02,
               20, 13, 40},
              mode);
    blank_cells(1, 6, 14, 80);
}

// One separate file: its mode, then the writer unless the file is kept.
// False when the file still has no name (the sequence stops).
bool save_separate(void (*menu)(), int* mode, const char* name, bool (*writer)()) {
    menu();
    if (!name[0]) *mode = 2;
    if (*mode == 1 || *mode == 2) writer();
    blank_cells(1, 6, 14, 80);
    return name[0] != 0;
}

}  // namespace

void tipzshf() {
    file_mode(" Текущий файл схемы выбора: "_cp, 28, 33, fnamesh, 3, 63,
              " Способ создания файла схемы выбора параметров "_cp, 18, 47, &oot);
}

void tipzfzad() {
    file_mode(" Текущий файл задания на построение: "_cp, 37, 42, fnamezad, 6, 111,
              " Способ создания файла задания на построение "_cp, 17, 45, &oot1);
}

void tipzfpod() {
    file_mode(" Текущий файл для надписей на графиках: "_cp, 40, 45, fnamepodr, 2, 47,
              " Способ создания файла надписей "_cp, 24, 32, &oot2);
}

void tipzcomf() {
    writef(10, 13, 5, 25, "%s", " Текущий командный файл: "_cp);
    writef(35, 13, 95, 14, " %s ", fnameavt);
    list_menu({1, 17, 14, 46, 4, 0, 5, " Способ создания командного файла "_cp, 23, 14, 34, kCommandModes, 2, 0, 19, 15,
               42, 95, kKeys01, 20, 19, 40},
              &oot3);
    writef(1, 19, 0, 80, "%s", "");
}

void mvybcomf() {
    list_menu({1, 21, 1, 38, 4, 0, 5, " Выбор типа командного файла "_cp, 26, 1, 29, kKinds, 2, 0, 23, 2, 34, 95, kKeys01,
               20, 6, 40},
              &obkomf);
    writef(1, 6, 0, 80, "%s", "");
}

void save_frame() {
    clear_screen(7);
    mvybcomf();
    if (obkomf != 1) {
        if (!save_separate(tipzshf, &oot, fnamesh, zapvp)) return;
        if (!save_separate(tipzfzad, &oot1, fnamezad, zapzad)) return;
        if (!save_separate(tipzfpod, &oot2, fnamepodr, zappod)) return;
    }
    tipzcomf();
    if (!fnameavt[0]) oot3 = 0;
    zapavtr();
    if (!fnameavt[0]) obkomf = 0;
    if (obkomf == 1) delim();
}

}  // namespace chartbook
