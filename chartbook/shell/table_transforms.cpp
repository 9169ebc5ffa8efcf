// table_transforms.cpp - the modification menu, the table and column
// choosers and the transforms of a table.
#include "chartbook/shell/table_transforms.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "chartbook/document/model.h"
#include "chartbook/document/points.h"
#include "chartbook/document/table_files.h"
#include "chartbook/shell/input.h"
#include "chartbook/shell/menu_kit.h"
#include "chartbook/shell/screen_kit.h"
#include "chartbook/shell/table_dialogs.h"
#include "chartbook/shell/table_editor.h"
#include "platform/bios/console.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

const char* const kItems[] = {
    "  0 - ВЫЙТИ В ПРЕДЫДУЩЕЕ МЕНЮ              "_cp,
    "  1 - ВЫПОЛНИТЬ РЕДАКТИРОВАНИЕ ТАБЛИЦЫ     "_cp,
    "  2 - СМЕСТИТЬ ПАРАМЕТР                    "_cp,
    "  3 - ВВЕСТИ  МАСШТАБНЫЙ КОЭФФИЦИЕНТ       "_cp,
    "  4 - ВЫПОЛНИТЬ РАНЖИРОВАНИЕ ПАРАМЕТРА     "_cp,
    "  5 - ЗАДАТЬ/ОТМЕНИТЬ ВЫБОР УЧАСТКА ФАЙЛА  "_cp,
    "  6 - ЗАПИСАТЬ НА ДИСК ИЗМЕНЕННУЮ ТАБЛИЦУ  "_cp,
    "  7 - ИЗМЕНИТЬ РЕЖИМ ЧТЕНИЯ ПРИ ПОСТРОЕНИИ "_cp,
    "  8 - МЕНЮ УПРАВЛЕНИЯ MIN И MAX НА ОСЯХ    "_cp,
};
const char* const kRange[] = {" 0 -ОТМЕНИТЬ "_cp, " 1 - ЗАДАТЬ  "_cp};
const char* const kZeroMode[] = {" 0 -         ОТМЕНИТЬ РЕЖИМ         "_cp, " 1 - ЗАДАТЬ РЕЖИМ ПРОВЕРКИ НА X=Y=0 "_cp};
const char* const kMinMax[] = {" 0 - ОТМЕНA РЕЖИМА ВВОДА НЕЗАВИСИМЫХ MIN MAX  "_cp,
                               " 1 - ЗАДАНИЕ РЕЖИМА ВВОДА НЕЗАВИСИМЫХ MIN MAX "_cp,
                               " 2 -   ЗАДАНИЕ РЕЖИМА С Xmin=Ymin Xmax=Ymax   "_cp};
const char* const kWrite[] = {" 0 -ПЕРЕЗАПИСАТЬ ТАБЛ. С ТЕМ ЖЕ ИМЕНЕМ"_cp, " 1 -        СОЗДАТЬ НОВЫЙ ФАЙЛ        "_cp,
                              " 2 -       ОТКАЗАТЬСЯ ОТ ЗАПИСИ       "_cp};

int table() { return nfile - 1; }

void name_of_table(int col, int t) {
    writef(col, 14, 111, int(std::strlen(fname[t])) + 2, " %s ", fname[t]);
}

// The table part of the choosers; true on Enter (or with one table).
bool choose_table(const char* label, int label_w) {
    if (nfile < 1 || nfile > kf) nfile = 1;
    if (kf <= 1) {
        nfile = 1;
        writef(3, 14, 112, 13, "%s", "  ИМЯ ТАБЛ.: "_cp);
        name_of_table(16, 0);
        return true;
    }
    writef(3, 14, 112, label_w, "%s", label);
    const auto show = [] {
        writef(17, 14, 111, 3, " %d ", nfile);
        writef(26, 14, 112, 14, "%s", "");
        name_of_table(26, table());
    };
    show();
    writef(20, 14, 112, 6, "%s", " ИМЯ: "_cp);
    writef(43, 14, 112, 35, " Изменить: [%c][%c] Ввести: [Enter]"_cp, 24, 25);
    const int c = menu_loop(0, 1, kf, &nfile, [&](int, bool current) {
        if (current) show();
    });
    writef(42, 14, 112, 38, "%s", "");
    return c == kEnter;
}

// A real-valued field at (59, 22) prefilled with value; the text typed.
void edit_real(float value, char* shown, char* field, int size) {
    std::snprintf(shown, size_t(size), "%.6g", double(value));
    std::snprintf(field, size_t(size), "%s", shown);
    writef(58, 22, 111, 1, "%s", "");
    pc::gotoxy(59, 22);
    setcursor(shortcursor);
    EditStringcol(field, "0123456789.-+", 12, 111);
    setcursor(nocursor);
}

// Shift (addend) or scale (factor) of the chosen column: the old value, the
// box and the prompt, then the field.
struct ValueItem {
    const char* old_label;
    int old_col, old_w, value_col;
    int box_col, box_w;
    const char* prompt;
    int prompt_col;
    float (*rule)(float old, const char* shown, const char* field);
    bool factor;  // the value is the column's factor, else its addend
};

void column_value(const ValueItem& item, float (&values)[kTables][kCols]) {
    int esc = 0;
    vybfp(&esc);
    if (!esc) {
        const int t = table(), c = nnp - 1;
        float& value = values[t][c];
        writef(item.old_col, 20, 112, item.old_w, "%s", item.old_label);
        writef(item.value_col, 20, 111, 12, " %g ", double(value));
        ramka(1, item.box_col, 21, item.box_w, 3, 1, 118);
        writef(item.prompt_col, 22, 112, 52, "%s", item.prompt);
        char shown[32], field[32];
        edit_real(value, shown, field, sizeof field);
        const float typed = item.rule(value, shown, field);
        // A value whose plotted column would overflow a 4-byte real is ignored.
        if (item.factor ? column_fits(t, c, typed, AS[t][c]) : column_fits(t, c, k[t][c], typed)) value = typed;
    }
    blank_cells(1, 13, 24, 80);
}

void shift_column() {
    column_value({.old_label = "  Старое значение смещения: "_cp, .old_col = 4, .old_w = 28, .value_col = 32,
                  .box_col = 4, .box_w = 74,
                  .prompt = " ВВЕДИТЕ ВЕЛИЧИНУ НА КОТОРУЮ БУДЕТ СМЕЩЕН ПАРАМЕТР: "_cp, .prompt_col = 5,
                  .rule = shifted_addend, .factor = false},
                 AS);
}

void scale_column() {
    column_value({.old_label = "  Старое значение масштабного коэффициента: "_cp, .old_col = 6, .old_w = 44,
                  .value_col = 50, .box_col = 6, .box_w = 68,
                  .prompt = " ВВЕДИТЕ НЕОБХОДИМОЕ ЗНАЧЕНИЕ КОЭФФИЦИЕНТА:  "_cp, .prompt_col = 7,
                  .rule = scaled_factor, .factor = true},
                 k);
}

void sort_table() {
    int esc = 0;
    vybfp(&esc);
    if (!esc) {
        nomerfr = nfile;
        npran[table()] = nnp;
        zran[table()] = 1;
        zwuk();
        rangir();
    }
    blank_cells(1, 13, 24, 80);
}

// A row number field at (54, row); -1 for an empty field (or Esc).
int edit_row(int row, int value) {
    writef(53, row, 111, 1, "%s", "");
    char field[16];
    std::snprintf(field, sizeof field, "%d", value);
    pc::gotoxy(54, row);
    setcursor(shortcursor);
    EditStringcol(field, "0123456789", 6, 111);
    setcursor(nocursor);
    return field[0] ? int(std::atof(field)) : -1;
}

void row_range() {
    for (;;) {
        int esc = 0;
        vybfile(&esc);
        if (esc) break;
        const int t = table();
        otvuh();
        if (uhast == 0) {
            NSn[t] = 0;
            NSk[t] = NS[t];
            break;
        }
        blank_cells(1, 17, 24, 80);
        ramka(0, 15, 17, 50, 4, 1, 118);
        writef(16, 18, 112, 20, "%s", "   ТАБЛИЦА НОМЕР :  "_cp);
        writef(36, 18, 111, 3, " %d ", nfile);
        writef(40, 18, 112, 7, "%s", " ИМЕЕТ "_cp);
        writef(48, 18, 111, 4, " %d ", NS[t]);
        writef(53, 18, 112, 7, "%s", " СТРОК "_cp);
        writef(16, 19, 112, 25, "%s", "   ПРЕДВАРИТЕЛЬНО ЗАДАНЫ "_cp);
        writef(41, 19, 111, 4, " %d ", NSn[t] + 1);
        writef(45, 19, 112, 3, "%s", " - ");
        writef(48, 19, 111, 4, " %d ", NSk[t]);
        writef(52, 19, 112, 8, "%s", " СТРОКИ "_cp);
        bool restart = false;
        int first_shown = NSn[t] + 1;
        for (;;) {
            ramka(1, 15, 21, 50, 4, 1, 118);
            writef(16, 22, 112, 35, "%s", "   С КАКОЙ СТРОКИ НАЧИНАТЬ ВЫБОР?: "_cp);
            const int first = edit_row(22, first_shown);
            if (first < 0) {
                blank_cells(1, 17, 24, 80);
                restart = true;
                break;
            }
            // Asked again after an empty end row, the field holds the first row taken.
            if (first >= 1 && first <= NS[t]) first_shown = first;
            writef(16, 23, 112, 37, "%s", "   КАКОЙ СТРОКОЙ ЗАКАНЧИВАТЬ ВЫБОР?: "_cp);
            const int last = edit_row(23, NSk[t]);
            if (last < 0) continue;
            typed_range(NS[t], first, last, &NSn[t], &NSk[t]);
            break;
        }
        if (!restart) break;
    }
    blank_cells(1, 13, 24, 80);
}

// " %d-" and the value for every column whose value differs from plain.
void summary_values(int row, const char* label, const float* values, float plain) {
    writef(2, row, 112, 14, "%s", label);
    int p = 16;
    for (int c = 0; c < clamp_to(NC[table()], 0, kCols) && p <= 80; ++c) {
        if (values[c] == plain) continue;
        writef(p, row, 112, 3, " %d-", c + 1);
        writef(p + 3, row, 111, 12, " %g ", double(values[c]));
        p += 15;
    }
}

void write_table() {
    int esc = 0;
    vybfile(&esc);
    if (!esc) {
        const int t = table();
        blank_cells(1, 13, 24, 80);
        ramka(9, 1, 13, 80, 8, 2, 118);
        writef(24, 13, 112, 30, "%s", " Параметры измененной таблицы "_cp);
        writef(53, 13, 111, int(std::strlen(fname[t])) + 2, " %s ", fname[t]);
        writef(2, 14, 112, 14, "%s", "ОБОЗНАЧЕНИЯ: "_cp);
        column_list(t, 16, 14, 0, 112);
        summary_values(16, "СМЕЩЕНИЯ:     "_cp, AS[t], 0.0f);
        summary_values(17, "КОЭФФИЦИЕНТЫ: "_cp, k[t], 1.0f);
        if (NSn[t] > 0 || NSk[t] < NS[t]) {
            writef(2, 18, 112, 17, "%s", "ВЫБРАН УЧАСТОК С "_cp);
            writef(19, 18, 111, 4, " %d ", NSn[t] + 1);
            writef(23, 18, 112, 4, "%s", " ПО "_cp);
            writef(27, 18, 111, 4, " %d ", NSk[t]);
            writef(31, 18, 112, 8, "%s", " СТРОКУ "_cp);
        }
        if (zran[t] == 1) {
            const int c = clamp_to(npran[t], 1, kCols) - 1;
            writef(2, 19, 112, 31, "ВЫПОЛНЕНО РАНЖИРОВАНИЕ  ПО  %d-"_cp, npran[t]);
            writef(32, 19, 111, int(std::strlen(str[t][c])) + 2, " %s ", str[t][c]);
        }
        menotmf();
        if (otmf == 0 || otmf == 1) {
            blank_cells(6, 21, 25, 73);
            zapmodf();
        }
    }
    blank_cells(1, 13, 25, 80);
}

void edit_table() {
    int esc = 0;
    vybfile(&esc);
    clear_screen(7);
    if (esc) return;
    const int t = table();
    int wyx = 0;
    vvodmatr(t, 1, &wyx);
    // The editor may have changed the size: a row range that no longer fits
    // the table becomes the whole table.
    if (NSk[t] > NS[t] || NSn[t] >= NSk[t] || NSn[t] < 0) {
        NSn[t] = 0;
        NSk[t] = NS[t];
    }
    clear_screen(7);
}

}  // namespace

float shifted_addend(float old, const char* shown, const char* field) {
    if (!field[0] || std::strcmp(shown, field) == 0) return old;
    return float(std::atof(field));
}

float scaled_factor(float old, const char* shown, const char* field) {
    if (!field[0] || std::strcmp(shown, field) == 0) return old;
    const float v = float(std::atof(field));
    return v == 0.0f ? 1.0f : v;
}

bool fits_float(double v) { return std::fabs(v) <= double(FLT_MAX); }

bool column_fits(int t, int c, double factor, double addend) {
    if (t < 0 || t >= kTables || c < 0 || c >= kCols) return false;
    for (int r = 0; r < clamp_to(NS[t], 0, kRows); ++r)
        if (!fits_float(factor * A[t][c][r] + addend)) return false;
    return true;
}

void typed_range(int rows, int first, int last, int* nsn, int* nsk) {
    int n = *nsn, e = *nsk;
    if (first >= 1 && first <= rows) n = first - 1;
    if (last >= 2 && last <= rows) e = last;
    if (n < e) {
        *nsn = n;
        *nsk = e;
    }
}

void mvizm() {
    if (list_menu({.box = {.type = 1, .col = 17, .row = 1, .w = 47, .h = 11, .fill = 0, .attr = 6},
                   .title = {.text = "Меню ред. таблиц-данных, реж. чтения,осей"_cp, .col = 20, .row = 1, .w = 41},
                   .items = {.texts = kItems, .count = 9, .first = 0, .col = 19, .row = 2, .w = 43, .high = 111},
                   .keys = {.text = " Выбор:<%c><%c> или <0>..<8>; Ввод:<Enter>"_cp, .col = 20, .row = 13, .w = 40}},
                  &vyiz) == kEsc)
        vyiz = 0;
    if (vyiz == 0) blank_cells(1, 1, 11, 80);
}

void ispvizm() {
    switch (vyiz) {
    case 1: edit_table(); break;
    case 2: shift_column(); break;
    case 3: scale_column(); break;
    case 4: sort_table(); break;
    case 5: row_range(); break;
    case 6: write_table(); break;
    case 7:
        ramka(0, 2, 13, 76, 3, 1, 118);
        writef(4, 14, 112, 72, "%s", " РЕЖИМ ПРИМЕНЯЕТСЯ ДЛЯ ТАБЛИЦ ГДЕ НЕДОСТАЮЩИЕ ЭЛЕМЕНТЫ ЗАПОЛНЕНЫ НУЛЯМИ"_cp);
        menxy0();
        blank_cells(1, 13, 25, 80);
        break;
    case 8:
        writef(1, 13, 0, 80, "%s", "");
        minmax();
        blank_cells(1, 13, 25, 80);
        break;
    default: break;
    }
}

void vybfile(int* otvf) {
    ramka(9, 1, 13, 80, 3, 2, 118);
    if (kf <= 1) {
        choose_table(nullptr, 0);
        // One table: no question; only an Esc typed ahead cancels.
        *otvf = GetKeyM() == kEsc ? 1 : 0;
        return;
    }
    *otvf = choose_table(" НОМЕР ТАБЛ.  "_cp, 14) ? 0 : 1;
}

void vybfp(int* otvf) {
    for (;;) {
        ramka(9, 1, 13, 80, 6, 2, 118);
        if (!choose_table(" НОМЕР ТАБЛ.: "_cp, 14)) {
            *otvf = 1;
            return;
        }
        *otvf = 0;
        const int t = table();
        const int cols = clamp_to(NC[t], 1, kCols);
        nnp = clamp_to(nnp, 1, cols);
        column_list(t, 2, 16, nnp, 111);
        writef(7, 18, 112, 20, "%s", " Выберите стрелками:"_cp);
        writef(27, 18, 111, 8, " <%c><%c> ", 27, 26);
        writef(35, 18, 112, 21, "%s", " необходим. параметр;"_cp);
        writef(56, 18, 112, 10, "%s", " Введите: "_cp);
        writef(66, 18, 111, 9, "%s", " <Enter> ");
        const int c = menu_loop(1, 1, cols, &nnp, [&](int, bool current) {
            if (current) column_list(t, 2, 16, nnp, 111);
        });
        if (c == kEnter) return;
        // With one table Esc in the column list cancels (there is no table
        // question to go back to); with several the table is asked again.
        if (kf <= 1) {
            *otvf = 1;
            return;
        }
    }
}

void otvuh() {
    if (list_menu({.box = {.type = 1, .col = 31, .row = 17, .w = 17, .h = 4, .fill = 1, .attr = 6},
                   .title = {.text = "Выбор участка"_cp, .col = 33, .row = 17, .w = 13},
                   .items = {.texts = kRange, .count = 2, .first = 0, .col = 33, .row = 18, .w = 13, .high = 111}},
                  &uhast) == kEsc)
        uhast = 0;
    setcolort(7);
}

void menxy0() {
    if (list_menu({.box = {.type = 1, .col = 20, .row = 17, .w = 40, .h = 4, .fill = 1, .attr = 6},
                   .title = {.text = "Выбор режима чтения"_cp, .col = 30, .row = 17, .w = 19},
                   .items = {.texts = kZeroMode, .count = 2, .first = 0, .col = 22, .row = 18, .w = 36, .high = 111}},
                  &prn) == kEsc)
        prn = 0;
    setcolort(7);
}

void minmax() {
    if (list_menu({.box = {.type = 1, .col = 15, .row = 17, .w = 50, .h = 5, .fill = 0, .attr = 6},
                   .title = {.text = " Меню управления MIN и MAX "_cp, .col = 26, .row = 17, .w = 27},
                   .items = {.texts = kMinMax, .count = 3, .first = 0, .col = 17, .row = 18, .w = 46, .high = 111},
                   .keys = {.text = " Выбор:<%c><%c> или <0>..<2>; Ввод:<Enter>"_cp, .col = 20, .row = 23, .w = 40}},
                  &ros) == kEsc)
        ros = 0;
    setcolort(7);
}

void menotmf() {
    writef(64, 23, 112, 12, "Выбор:<%c><%c>"_cp, 24, 25);
    writef(64, 24, 112, 12, "%s", "Ввод:<Enter>"_cp);
    if (list_menu({.box = {.type = 1, .col = 19, .row = 21, .w = 42, .h = 5, .fill = 0, .attr = 6},
                   .title = {.text = " Меню записи табл. "_cp, .col = 30, .row = 21, .w = 19},
                   .items = {.texts = kWrite, .count = 3, .first = 0, .col = 21, .row = 22, .w = 38, .high = 111}},
                  &otmf) == kEsc)
        otmf = 2;
    setcolort(7);
}

}  // namespace chartbook
