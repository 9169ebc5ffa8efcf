// table_loading.cpp - the count menu, the input-method menu and the loading
// of the data tables by hand or from files.
#include "chartbook/shell/table_loading.h"

#include <cstring>

#include "chartbook/document/doc_names.h"
#include "chartbook/document/model.h"
#include "chartbook/document/table_files.h"
#include "chartbook/shell/file_dialogs.h"
#include "chartbook/shell/input.h"
#include "chartbook/shell/menu_kit.h"
#include "chartbook/shell/screen_kit.h"
#include "chartbook/shell/table_editor.h"
#include "platform/bios/console.h"
#include "platform/dos/dos.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

const char* const kMethods[] = {
    " 0 - РУЧНОЙ ВВОД И РЕДАКТИР. ТАБЛИЦЫ ДАННЫХ  "_cp,
    " 1 - ЧТЕНИЕ ДАННЫХ ИЗ ФАЙЛА, ПРОСМ. И РЕДАКТ."_cp,
    " 2 - ЧТЕНИЕ ДАННЫХ ИЗ ФАЙЛА БЕЗ ПРОСМОТРА    "_cp,
};

// Where the name dialog of a table sits.
const DialogPlace kReadTable = {.box_col = 12, .box_width = 56, .box_attr = 114, .box_fill = 1, .box_row = 22,
                                .prompt_col = 13, .prompt_attr = 112, .prompt_width = 43, .row = 23,
                                .field_col = 55, .field_attr = 47, .blank_cell = false, .clear_from = 25,
                                .box_type = 8};

// The name dialog of table t; true with the table read into the model,
// false when the user pressed Esc. A name that does not exist leads to the
// picker; a file that cannot be used is reported and asked for again.
bool read_named_table(int t) {
    char prompt[64];
    std::snprintf(prompt, sizeof prompt, " НАЗОВИТЕ ИМЯ ФАЙЛА ДАННЫХ ДЛЯ ТАБЛИЦЫ %d: "_cp, t + 1);
    const int key = name_dialog({.place = kReadTable, .prompt = prompt, .ext = kExtTable}, fname[t],
                                [t](const char* name) {
                                    if (!dos_docname_ok(name) || pc::access(name, 0) != 0) return NameVerdict::pick;
                                    FILE* f = pc::fopen(name, "rt");
                                    const bool opened = f != nullptr;
                                    const bool sound = opened && read_table(f, t);
                                    if (opened) std::fclose(f);
                                    clear_screen(7);
                                    if (sound) return NameVerdict::take;
                                    // A table that cannot be opened or used: its message,
                                    // and the name is asked again.
                                    unusable_document(name, false, opened);
                                    return NameVerdict::again;
                                });
    if (key == kEsc) clear_screen(7);
    return key != kEsc;
}

}  // namespace

void menkf(int* otv) {
    ramka(8, 20, 11, 40, 3, 1, 114);
    writef(21, 12, 112, 35, "%s", " КОЛИЧЕСТВО ВВОДИМЫХ ТАБЛИЦ ДАННЫХ: "_cp);
    kf = clamp_to(kf, 1, kTables);
    writef(56, 12, 47, 3, " %d ", kf);
    writef(17, 16, 112, 46, " Изменить: стрелками <%c><%c> ; Ввести: <Enter> "_cp, 24, 25);
    const int c = menu_loop(0, 1, kTables, &kf, [](int, bool current) {
        if (current) writef(56, 12, 47, 3, " %d ", kf);
    });
    *otv = c == kEsc ? 1 : 0;
    clear_screen(7);
}

void mtipvvod(int a, int* otv) {
    ramka(1, 15, 16, 49, 5, 0, 2);
    writef(19, 16, 2, 38, "%s", " Выбор способа ввода данных в таблицу "_cp);
    writef(57, 16, 47, 3, " %d ", a + 1);
    ntipv = clamp_to(ntipv, 0, 2);
    const auto paint = [](int m, bool current) { writef(17, 17 + m, current ? 47 : 112, 45, "%s", kMethods[m]); };
    for (int m = 0; m <= 2; ++m) paint(m, m == ntipv);
    writef(9, 25, 112, 62, " Выбор: стрелками <%c><%c> или цифрами <0>...<2>; Ввод: <Enter>  "_cp, 24, 25);
    if (menu_loop(0, 0, 2, &ntipv, paint) == kEsc) *otv = 1;
    clear_screen(7);
}

void ohtabl(int a) {
    if (a < 0 || a >= kTables) return;
    std::memset(fname[a], 0, kDocName);
    std::memset(str[a], 0, sizeof str[a]);
    for (auto& column : A[a])
        for (float& v : column) v = 0.0f;
}

void htfailam(int* otvf) {
    *otvf = 0;
    for (;;) {
        int esc = 0;
        menkf(&esc);
        if (esc) {
            *otvf = 1;
            return;
        }
        bool back_to_count = false;
        for (int t = 0; t < kf && !back_to_count;) {
            clear_screen(7);
            int back = 0;
            mtipvvod(t, &back);
            if (back) {
                back_to_count = true;
                break;
            }
            int wyx = 0;
            if (ntipv == 0) {
                ohtabl(t);
                vvodmatr(t, 0, &wyx);
                clear_screen(7);
                if (wyx == 1) continue;
                ++t;
                continue;
            }
            if (!read_named_table(t)) continue;
            if (ntipv == 1) {
                vvodmatr(t, 1, &wyx);
                clear_screen(7);
                if (wyx == 1) continue;
            }
            ++t;
        }
        if (back_to_count) continue;
        setcursor(nocursor);
        clear_screen(7);
        return;
    }
}

}  // namespace chartbook
