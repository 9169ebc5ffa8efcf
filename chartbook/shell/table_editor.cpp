// table_editor.cpp - the table editor, its painters and its help.
#include "chartbook/shell/table_editor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "chartbook/document/doc_names.h"
#include "chartbook/document/model.h"
#include "chartbook/shell/file_dialogs.h"
#include "chartbook/shell/input.h"
#include "chartbook/shell/menu_kit.h"
#include "chartbook/shell/screen_kit.h"
#include "chartbook/shell/table_dialogs.h"
#include "chartbook/shell/table_transforms.h"
#include "platform/bios/console.h"
#include "platform/dos/dos.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

constexpr int kShownCols = 7;
constexpr int kShownRows = 18;
constexpr int kFirstValueRow = 6;
constexpr const char* kNumberChars = "0123456789.+-e";
constexpr const char* kDigits = "0123456789";
constexpr int kCellChars = 8;
constexpr int kNameChars = 10;  // a column name's field

// What a field holds after its edit: the cell editor cuts a longer text to
// the field's field_chars characters, and an edit that left the cut text as
// it was keeps the whole text (whole itself is returned), else edited.
const char* kept_text(const char* whole, const char* edited, int field_chars) {
    const size_t cut = std::min(std::strlen(whole), size_t(field_chars));
    const bool untouched = std::strlen(edited) == cut && std::strncmp(whole, edited, cut) == 0;
    return untouched ? whole : edited;
}

const char* const kHelp[] = {
    " Редактирование в ярком поле: "_cp,
    " <Enter> или <Люб.символ> - включить курсор; "_cp,
    " <%c>,<%c> - перемещение курсора; "_cp,
    " <Del>/<BS> - удалить символ: над/слева относит."_cp,
    "      курсора; очистить поле (при откл. курсоре);"_cp,
    " <Ins> - включить режим вставки; "_cp,
    " <Esc> - восстановить прежнюю надпись в поле. "_cp,
    " Переходы между полями : "_cp,
    " <Ctrl%c>,<Ctrl%c>,<%c>,<%c>-перемещение на одно поле;"_cp,
    " <Home>/<End> - в начало/конец строки;"_cp,
    " <PgUp>/<PgDn>- на страницу вверх/вниз;"_cp,
    " <CtrlHome> или <CtrlPgUp> - в начало таблицы;"_cp,
    " <CtrlEnd> или <CtrlPgDn> - в конец таблицы."_cp,
    " Функциональные клавиши:"_cp,
    " F1 - получить данную справку;"_cp,
    " F2 - сохранить таблицу в файле;"_cp,
    " F5 - копировать верхнюю строку полей справа;"_cp,
    " F6 - копировать левый столбец вниз;"_cp,
    " F7/F8 - очистить(обнулить) строку/столбец;"_cp,
    " F10 - выход из редактора и переход к след. меню;"_cp,
    " <Esc> - возврат к предыдущему меню."_cp,
};

// Column names are single words (the table file separates them by blanks):
// every character but the blank and the control codes.
const char* name_chars() {
    static char set[256];
    if (!set[0]) {
        int n = 0;
        for (int c = 33; c < 256; ++c) set[n++] = char(c);
        set[n] = 0;
    }
    return set;
}

// The editor's own state: where the cursor is and what the sheet shows.
enum class Field { name, rows, cols, names_row, cell };
struct Sheet {
    int t;              // the table
    bool loaded;        // header in the loaded-table form (with the file name field)
    int ic = 0, jr = 0;  // current column and row
    int it = 0, jt = 0;  // first shown column and row
    int drawn_rows = -1, drawn_cols = -1;  // counts of the last drawing of the sheet
    char ref[kDocName] = {};                // the name the table was opened or last saved with
};

int rows_of(const Sheet& s) { return clamp_to(NS[s.t], 1, kRows); }
int cols_of(const Sheet& s) { return clamp_to(NC[s.t], 1, kCols); }
int left_of(const Sheet& s) { return sheet_left(cols_of(s)); }
// Screen column x of table column c (shown).
int x_of(const Sheet& s, int c) { return left_of(s) + 11 * (c - s.it); }
int shown_cols(const Sheet& s) { return clamp_to(cols_of(s) - s.it, 0, kShownCols); }

// The number and name of one column (rows 3 and 4).
void prttohka(const Sheet& s, int c, int name_attr) {
    const int x = x_of(s, c);
    writef(x + 4, 3, 7, 2, "%d", c + 1);
    writef(x - 1, 4, name_attr, 10, "%9s", str[s.t][c]);
}

// The numbers and names of the shown columns.
void prtstr(const Sheet& s) {
    for (int k = 0; k < shown_cols(s); ++k) prttohka(s, s.it + k, 112);
}

void draw_cell(const Sheet& s, int c, int r, int attr) {
    writef(x_of(s, c) - 1, kFirstValueRow + r - s.jt, attr, 10, "%9g", double(A[s.t][c][r]));
}

// One shown row: its number and its values.
void pstrtabl(const Sheet& s, int r) {
    const int row = kFirstValueRow + r - s.jt;
    writef(left_of(s) - 4, row, 7, 3, "%d", r + 1);
    for (int k = 0; k < shown_cols(s); ++k) draw_cell(s, s.it + k, r, 112);
}

// The shown cells of one column.
void prtcol(const Sheet& s, int c) {
    for (int r = s.jt; r < rows_of(s) && r < s.jt + kShownRows; ++r) draw_cell(s, c, r, 112);
}

// The block of shown rows.
void printtabl(const Sheet& s) {
    blank_cells(1, kFirstValueRow, kFirstValueRow + kShownRows - 1, 80);
    for (int r = s.jt; r < rows_of(s) && r < s.jt + kShownRows; ++r) pstrtabl(s, r);
}

// The whole sheet: names line and block.
void draw_sheet(const Sheet& s) {
    blank_cells(1, 3, 4, 80);
    prtstr(s);
    printtabl(s);
}

void draw_header(Sheet& s) {
    oh1();
    writef(1, 1, 7, 5, "%s", "Табл."_cp);
    writef(7, 1, 47, 3, " %d ", s.t + 1);
    if (s.loaded) {
        writef(10, 1, 7, 39, "%s", "      ЗАГРУЖЕНА  ТАБЛИЦА, ЧИСЛО СТРОК: "_cp);
        writef(1, 2, 7, 4, "%s", "ИМЯ:"_cp);
        writef(5, 2, 112, 12, "%11s", fname[s.t]);
        writef(24, 2, 7, 33, "%s", "(изменения вносятся в ярком поле)"_cp);
    } else {
        writef(10, 1, 7, 39, "%s", " ВВЕДИТЕ РАЗМЕРЫ ТАБЛИЦЫ, ЧИСЛО СТРОК: "_cp);
        writef(14, 2, 7, 51, "%s", " ВВЕДИТЕ ОБОЗНАЧЕНИЯ СТОЛБЦОВ И ЗАПОЛНИТЕ ТАБЛИЦУ: "_cp);
    }
    writef(52, 1, 7, 17, "%s", " ЧИСЛО СТОЛБЦОВ: "_cp);
    writef(48, 1, 112, 4, "%3d", NS[s.t]);
    writef(68, 1, 112, 3, "%2d", NC[s.t]);
}

// The key line back after a message on rows 24 and 25.
void key_line() {
    oh();
    sprawka(112);
}

// Runs the cell editor on text at (col, row).
int edit_at(int col, int row, char* text, const char* legal, int maxlength) {
    pc::gotoxy(col, row);
    return Editcell(text, legal, maxlength, 79);
}

void save(Sheet& s, int* nvvod) {
    oh();
    if (zapredf(s.t, *nvvod)) {
        std::memcpy(s.ref, fname[s.t], kDocName);
        if (*nvvod == 0) {
            *nvvod = 1;
            s.loaded = true;
            draw_header(s);
        }
    }
    key_line();
}

void show_help() {
    static uint16_t buf[2600];
    funf1(14, 66, 2, 25, buf);
}

// The file name field of a loaded table.
const DialogPlace kNameField = {.box_col = 0, .box_width = 0, .box_attr = 0, .box_fill = 0, .box_row = 0,
                                .prompt_col = 0, .prompt_attr = 0, .prompt_width = 0, .row = 2,
                                .field_col = 5, .field_attr = 79, .blank_cell = false, .clear_from = 25};

// The file name field; returns the key that left it. The name of another
// existing file is kept only when the user says so.
int edit_name(Sheet& s) {
    return name_dialog({.place = kNameField, .prompt = nullptr, .ext = kExtTable, .form_field = true}, fname[s.t],
                       [&s](const char* name) {
                           if (!name[0] || std::strcmp(name, s.ref) == 0 || pc::access(name, 0) != 0)
                               return NameVerdict::take;
                           const int len = int(std::strlen(name));
                           const int col = (32 - len) / 2;
                           writef(col, 25, 112, 5, "%s", " Имя "_cp);
                           writef(col + 5, 25, 79, len + 2, " %s ", name);
                           writef(col + 7 + len, 25, 112, 40, "%s", " уже существует! Оставить? (1-да/0-нет) "_cp);
                           const int answer = wait_key();
                           key_line();
                           if (answer != '1') return NameVerdict::again;
                           std::memcpy(s.ref, name, kDocName);
                           return NameVerdict::take;
                       });
}

// A count field at col; returns the key that left it.
int edit_count(Sheet& s, bool rows) {
    char text[8];
    std::snprintf(text, sizeof text, "%d", rows ? NS[s.t] : NC[s.t]);
    const int col = rows ? 48 : 68;
    const int key = edit_at(col, 1, text, kDigits, rows ? 4 : 3);
    if (rows)
        NS[s.t] = typed_rows(text);
    else
        NC[s.t] = typed_cols(text);
    writef(48, 1, 112, 4, "%3d", NS[s.t]);
    writef(68, 1, 112, 3, "%2d", NC[s.t]);
    return key;
}

void enter_sheet(Sheet& s) {
    if (NS[s.t] != s.drawn_rows || NC[s.t] != s.drawn_cols) blank_cells(1, 3, 23, 80);
    s.drawn_rows = NS[s.t];
    s.drawn_cols = NC[s.t];
    s.ic = s.it = s.jr = s.jt = 0;
    draw_sheet(s);
}

// Moves the current column by one; the sheet follows when the column leaves
// the shown ones. False when there is no column that way.
bool step_column(Sheet& s, int d) {
    const int c = s.ic + d;
    if (c < 0 || c >= cols_of(s)) return false;
    s.ic = c;
    if (s.ic < s.it || s.ic >= s.it + kShownCols) {
        s.it += d;
        draw_sheet(s);
    }
    return true;
}

void first_column(Sheet& s) {
    s.ic = 0;
    if (s.it != 0) {
        s.it = 0;
        draw_sheet(s);
    }
}

void last_column(Sheet& s) {
    s.ic = cols_of(s) - 1;
    const int it = cols_of(s) > kShownCols ? cols_of(s) - kShownCols : 0;
    if (it != s.it) {
        s.it = it;
        draw_sheet(s);
    }
}

// The row cursor moved to jr: the block follows.
void show_row(Sheet& s, int jt) {
    jt = clamp_to(jt, 0, rows_of(s) > kShownRows ? rows_of(s) - kShownRows : 0);
    if (jt != s.jt) {
        s.jt = jt;
        printtabl(s);
    }
}

// F1, F2, F10 and Esc in the sheet.
void function_key(Sheet& s, int key, int* nvvod, int* wyx, bool* done) {
    if (key == kF1) show_help();
    if (key == kF2) save(s, nvvod);
    if (key == kF10 || key == kEsc) {
        *wyx = key == kF10 ? 0 : 1;
        *done = true;
    }
}

// The column-name row; returns the field to go to (sheet fields stay).
Field names_row(Sheet& s, int* nvvod, int* wyx, bool* done) {
    const int c = s.ic;
    const int x = x_of(s, c);
    writef(x + 4, 3, 7, 2, "%d", c + 1);
    writef(x - 1, 4, 0, 10, "%s", "");
    char text[kColName];
    std::snprintf(text, sizeof text, "%s", str[s.t][c]);
    const int key = edit_at(x - 1, 4, text, name_chars(), kNameChars);
    // A name longer than the field (a file may hold 24 characters) that the
    // edit left as shown keeps its whole text.
    if (kept_text(str[s.t][c], text, kNameChars) == text) std::snprintf(str[s.t][c], kColName, "%s", text);
    prttohka(s, c, 112);
    switch (key) {
    case kEnter: case kRight: case kCtrlRight: step_column(s, 1); break;
    case kLeft: case kCtrlLeft:
        if (!step_column(s, -1)) return s.loaded ? Field::name : Field::rows;
        break;
    case kHome: first_column(s); break;
    case kEnd: last_column(s); break;
    case kUp: return Field::cols;
    case kPgUp: return Field::rows;
    case kDown: case kPgDn: s.jr = clamp_to(s.jr, 0, rows_of(s) - 1); return Field::cell;
    case kF7:
        for (int n = c; n < kCols; ++n) str[s.t][n][0] = 0;
        prtstr(s);
        break;
    default: function_key(s, key, nvvod, wyx, done); break;
    }
    return Field::names_row;
}

Field value_cell(Sheet& s, int* nvvod, int* wyx, bool* done) {
    const int c = s.ic, r = s.jr;
    const int x = x_of(s, c), row = kFirstValueRow + r - s.jt;
    writef(x - 1, row, 0, 10, "%s", "");
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.6g", double(A[s.t][c][r]));
    char text[32];
    std::snprintf(text, sizeof text, "%s", shown);
    const int key = edit_at(x, row, text, kNumberChars, kCellChars);
    // The value and what it plots as (k x value + AS) must fit a 4-byte real.
    const float v = cell_value(shown, text, A[s.t][c][r]);
    if (fits_float(double(k[s.t][c]) * v + AS[s.t][c])) A[s.t][c][r] = v;
    draw_cell(s, c, r, 112);
    const int rows = rows_of(s), cols = cols_of(s);
    switch (key) {
    case kEnter: case kRight: case kCtrlRight: step_column(s, 1); break;
    case kLeft: case kCtrlLeft: step_column(s, -1); break;
    case kUp:
        if (r == 0) return Field::names_row;
        s.jr = r - 1;
        if (s.jr < s.jt) show_row(s, s.jt - 1);
        break;
    case kDown:
        if (r + 1 < rows) s.jr = r + 1;
        if (s.jr >= s.jt + kShownRows) show_row(s, s.jt + 1);
        break;
    case kPgUp:
        s.jr = clamp_to(r - kShownRows, 0, rows - 1);
        if (s.jr < s.jt) show_row(s, s.jt - kShownRows);
        break;
    case kPgDn:
        s.jr = clamp_to(r + kShownRows, 0, rows - 1);
        if (s.jr >= s.jt + kShownRows) show_row(s, s.jt + kShownRows);
        break;
    case kHome: first_column(s); break;
    case kEnd: last_column(s); break;
    case kCtrlHome: case kCtrlPgUp:
        s.jr = 0;
        s.jt = -1;  // always redrawn
        show_row(s, 0);
        break;
    case kCtrlEnd: case kCtrlPgDn:
        s.jr = rows - 1;
        s.jt = -1;
        show_row(s, rows - kShownRows);
        break;
    case kF5:
        if (r > 0) {
            for (int n = c; n < cols; ++n) A[s.t][n][r] = A[s.t][n][r - 1];
            pstrtabl(s, r);
        }
        break;
    case kF6:
        if (c > 0) {
            // A value that would plot beyond a 4-byte real in this column stays out.
            for (int n = r; n < rows; ++n)
                if (fits_float(double(k[s.t][c]) * A[s.t][c - 1][n] + AS[s.t][c])) A[s.t][c][n] = A[s.t][c - 1][n];
            prtcol(s, c);
        }
        break;
    case kF7:
        for (int n = c; n < cols; ++n) A[s.t][n][r] = 0.0f;
        pstrtabl(s, r);
        break;
    case kF8:
        for (int n = r; n < rows; ++n) A[s.t][c][n] = 0.0f;
        prtcol(s, c);
        break;
    default: function_key(s, key, nvvod, wyx, done); break;
    }
    return Field::cell;
}

}  // namespace

int sheet_left(int nc) { return nc > 6 ? 5 : (80 - 11 * nc) / 2 + 1; }

int typed_rows(const char* text) { return clamp_to(std::atoi(text), 2, kRows); }
int typed_cols(const char* text) { return clamp_to(std::atoi(text), 2, kCols); }

float cell_value(const char* shown, const char* edited, float old) {
    const double v = std::atof(kept_text(shown, edited, kCellChars));
    return fits_float(v) ? float(v) : old;
}

void sprawka(int clo) {
    writef(2, 25, clo, 79, "%s",
           "F1-Помощь;F2-Сохр;Копир/Очист:F5/F7-Строк,F6/F8-Столб;F10-Кон.редакт;Еsc-Возвр"_cp);
}

void help() {
    ramka(1, 14, 2, 52, 23, 1, 32);
    writef(27, 2, 32, 25, "%s", " Список команд редактора "_cp);
    for (int n = 0; n < 21; ++n) {
        const int row = 3 + n;
        const bool heading = n == 0 || n == 7 || n == 13;
        if (heading)
            writef(22, row, 47, 43, "%s", kHelp[n]);
        else if (n == 2)
            writef(15, row, 32, 50, kHelp[n], 27, 26);
        else if (n == 8)
            writef(15, row, 32, 50, kHelp[n], 27, 26, 24, 25);
        else
            writef(15, row, 32, 50, "%s", kHelp[n]);
    }
}

void funf1(int startx, int endx, int starty, int endy, uint16_t* buf) {
    save_video(startx, endx, starty, endy, buf);
    help();
    stopkm();
    restore_video(startx, endx, starty, endy, buf);
}

void oh() { blank_cells(1, 24, 25, 79); }
void oh1() { blank_cells(1, 1, 2, 79); }

void vvodmatr(int nmat, int nvvod, int* wyx) {
    *wyx = 1;
    if (nmat < 0 || nmat >= kTables) return;
    Sheet s;
    s.t = nmat;
    s.loaded = nvvod != 0;
    std::memcpy(s.ref, fname[nmat], kDocName);
    if (!s.loaded) {
        NS[nmat] = clamp_to(NS[nmat], 2, kRows);
        NC[nmat] = clamp_to(NC[nmat], 2, kCols);
    }
    setcursor(nocursor);
    draw_header(s);
    sprawka(112);
    Field field = Field::rows;
    if (s.loaded) {
        enter_sheet(s);
        field = Field::names_row;
    }
    bool done = false;
    while (!done) {
        switch (field) {
        case Field::name: {
            const int key = edit_name(s);
            switch (key) {
            case kUp: case kEnter: case kRight: case kCtrlRight: field = Field::rows; break;
            case kF10: *wyx = 0; done = true; break;
            case kEsc: *wyx = 1; done = true; break;
            case kF1: show_help(); break;
            case kF2: save(s, &nvvod); break;
            default: enter_sheet(s); field = Field::names_row; break;
            }
            break;
        }
        case Field::rows:
        case Field::cols: {
            const bool rows = field == Field::rows;
            const int key = edit_count(s, rows);
            switch (key) {
            case kHome: case kUp: case kLeft: case kCtrlLeft:
                if (rows) {
                    if (s.loaded) field = Field::name;
                } else {
                    field = Field::rows;
                }
                break;
            case kEsc: *wyx = 1; done = true; break;
            case kF10: *wyx = 0; done = true; break;
            case kF1: show_help(); break;
            case kF2: save(s, &nvvod); break;
            default:
                if (rows) {
                    field = Field::cols;
                } else {
                    enter_sheet(s);
                    field = Field::names_row;
                }
                break;
            }
            break;
        }
        case Field::names_row: field = names_row(s, &nvvod, wyx, &done); break;
        case Field::cell: field = value_cell(s, &nvvod, wyx, &done); break;
        }
    }
    if (*wyx == 0) {
        for (int c = 0; c < cols_of(s); ++c)
            if (!str[nmat][c][0]) std::snprintf(str[nmat][c], kColName, "not_%d", c + 1);
        if (!fname[nmat][0]) std::snprintf(fname[nmat], kDocName, "%s", "NONAME.DAT");
    }
    setcursor(nocursor);
}

}  // namespace chartbook
