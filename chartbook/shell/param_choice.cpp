// param_choice.cpp - the manual parameter choice, the drawing-method menu,
// the scheme display, the scheme menu and the default frame arrangement.
#include "chartbook/shell/param_choice.h"

#include <cstring>

#include "chartbook/shell/input.h"
#include "chartbook/shell/menu_kit.h"
#include "chartbook/document/model.h"
#include "chartbook/shell/screen_kit.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

// Asks for the scheme that says what each frame shows, and lists it for checking. vybpar is a
// state machine: ask_table, ask_column and mtipz put one question each, leave the answer in nofa,
// nx or tz and report Esc, and vybpar copies accepted answers into nfa, nparx, npary and tipz. The
// menus count tables and columns from 1, the arrays from 0. pehvpar reads the same arrays back
// through paint_dependency and paint_columns.
const char* const kMethods[] = {
    " -  TOЧКИ НАНЕСЕНЫ БЕЗ ИНТЕРПОЛЯЦИИ     "_cp,
    " -  ЛИНЕЙНАЯ ИНТЕРПОЛЯЦИЯ               "_cp,
    " -  ИНТЕРПОЛЯЦИЯ КУБИЧЕСКИМ СПЛАЙНОМ    "_cp,
    " -  АППРОКСИМАЦИЯ ПОЛИНОМОМ  3 СТЕПЕНИ  "_cp,
    " -  АППРОКСИМАЦИЯ ПОЛИНОМОМ  4 СТЕПЕНИ  "_cp,
    " -  АППРОКСИМАЦИЯ ПОЛИНОМОМ  5 СТЕПЕНИ  "_cp,
    " -  АППРОКСИМАЦИЯ ПОЛИНОМОМ  6 СТЕПЕНИ  "_cp,
    " -  АППРОКСИМАЦИЯ ПОЛИНОМОМ  7 СТЕПЕНИ  "_cp,
    " -  АППРОКСИМАЦИЯ ПОЛИНОМОМ  8 СТЕПЕНИ  "_cp,
    " -  ЗАВИСИМОСТЬ В ВИДЕ СТОЛБИКОВ        "_cp,
};
// The position in the array is the value of otv7, so the digits in the texts must keep this order.
const char* const kReview[] = {
    " 0 - ВЫПОЛНИТЬ ПОВТОРНЫЙ ВЫБОР ПАРАМЕТРОВ "_cp,
    " 1 - ПРОСМОТРЕТЬ СХЕМУ ВЫБОРА ПАРАМЕТРОВ  "_cp,
    " 2 - ЗАПИСАТЬ СХЕМУ ВЫБОРА В ФАЙЛ         "_cp,
    " 3 - ГЛАВНОЕ МЕНЮ ПОСТРОЕНИЯ              "_cp,
};

// The name of column c of table t (empty for a column outside the table).
const char* column_name(int t, int c) {
    // The column indices come from stored scheme data, so they are checked before they index str;
    // callers treat the empty name as nothing to write.
    if (t < 0 || t >= kTables || c < 0 || c >= kCols) return "";
    return str[t][c];
}

// Brings a stored table number into range for the listing, while nfa itself stays as it is.
int table_of(int a, int i) { return clamp_to(nfa[a][i], 0, kTables - 1); }

// The steps of the manual choice, in the order they are asked.
enum class Ask { frames, count, dependency, table, axis_x, axis_y, method };

// Step 5: the table line, and with several tables the question.
bool ask_table() {
    // Reads nofa at the moment of the call, so the same lambda serves the first drawing and the
    // cursor moves. A single table's name gets its own length plus two blanks; with several, the
    // fixed 13 cells let a short name wipe out a longer one shown before.
    const auto show = [] {
        writef(12, 7, 47, 3, " %d ", nofa);
        if (kf == 1)
            writef(21, 7, 47, int(std::strlen(fname[0])) + 2, " %s ", fname[0]);
        else
            writef(21, 7, 47, 13, " %s", fname[nofa - 1]);
    };
    writef(3, 7, 112, 9, "%s", " ТАБЛИЦА "_cp);
    writef(16, 7, 112, 5, "%s", "ИМЯ: "_cp);
    // With one table there is nothing to ask: the step counts as answered at once, which vybpar
    // has to allow for when Esc climbs back.
    if (kf <= 1) {
        nofa = 1;
        show();
        return true;
    }
    show();
    writef(43, 7, 112, 11, "%s", " Изменить:"_cp);
    writef(54, 7, 47, 6, "<%c><%c>", 24, 25);
    writef(60, 7, 112, 12, "%s", " Ввести: "_cp);
    writef(69, 7, 47, 7, "%s", "<Enter>");
    const int c = menu_loop(0, 1, kf, &nofa, [&](int, bool current) {
        if (current) show();
    });
    // The prompt goes away after Enter and Esc alike; the table line to its left stays.
    writef(43, 7, 112, 35, "%s", "");
    return c == kEnter;
}

// Step 7: the column of one axis of table t, offered from *offered; true
// on Enter with the column (1-based) in nx.
bool ask_column(int t, bool axis_x, int offered) {
    // At least 1, so that the range handed to clamp_to and menu_loop is not empty even for a table
    // without columns.
    const int cols = clamp_to(NC[t], 1, kCols);
    nx = clamp_to(offered, 1, cols);
    // A column list can take two rows, so X uses rows 8 and 9 and Y rows 10 and 11.
    const int row = axis_x ? 8 : 10;
    writef(2, row, 15, 4, "%s", axis_x ? " X: " : " Y: ");
    column_list(t, 6, row, nx, 47);
    writef(8, 12, 112, 20, "%s", " Выберите стрелками "_cp);
    writef(28, 12, 47, 8, " <%c><%c> ", 26, 27);
    writef(36, 12, 112, 18, "%s", " параметр для оси "_cp);
    writef(54, 12, 47, 3, " %s ", axis_x ? "X" : "Y");
    writef(57, 12, 112, 10, "%s", " Введите: "_cp);
    writef(67, 12, 47, 9, "%s", " <Enter> ");
    // The highlight sits inside the list, so the whole list is drawn anew for the item that
    // becomes current; the call for the item being left needs no drawing.
    return menu_loop(1, 1, cols, &nx, [&](int, bool current) {
               if (current) column_list(t, 6, row, nx, 47);
           }) == kEnter;
}

}  // namespace

// Runs the questions as steps of one loop; a and i hold the current frame and dependency from 0,
// and each step either stores its answer and moves on or names the step that Esc returns to.
// Answers go straight into the scheme arrays, so leaving early keeps what was entered up to then.
void vybpar(int* otvp) {
    *otvp = 0;
    int xcol = 1, ycol = 2;
    Ask step = Ask::frames;
    i = 0;
    for (;;) {
        switch (step) {
        case Ask::frames: {
            // The columns offered first follow from nx: with nx 3, X starts at 3 and Y at 4.
            // ask_column cuts a value beyond the table's last column.
            xcol = nx;
            ycol = nx + 1;
            if (nofa < 1 || nofa > kf) nofa = 1;
            blank_cells(1, 17, 24, 79);
            ramka(8, 22, 17, 36, 3, 1, 114);
            writef(5, 21, 112, 70, " Изменить: стрелками <%c><%c> или цифрами <1>...<%d>; ; Ввести: <Enter> "_cp, 24,
                   25, 9);
            writef(23, 18, 112, 31, "%s", " КОЛИЧЕСТВО РАМОК НА ЭКРАНЕ : "_cp);
            hp = clamp_to(hp, 1, kFrames);
            writef(54, 18, 47, 3, " %d ", hp);
            if (menu_loop(0, 1, kFrames, &hp, [](int, bool current) {
                    if (current) writef(54, 18, 47, 3, " %d ", hp);
                }) == kEsc) {
                *otvp = 1;
                return;
            }
            a = 0;
            step = Ask::count;
            break;
        }
        case Ask::count: {
            if (a >= hp) {
                // Hands the last Y column on through nx, from which the next manual choice takes
                // its first X offer.
                nx = ycol;
                return;
            }
            hz[a] = clamp_to(hz[a], 1, kDeps);
            clear_screen(7);
            ramka(8, 1, 1, 20, 3, 1, 114);
            ramka(8, 31, 1, 50, 3, 1, 114);
            writef(2, 2, 112, 14, "%s", " ЗАДАНО РАМОК "_cp);
            writef(16, 2, 47, 3, " %d ", hp);
            writef(6, 5, 112, 68, " Изменить: стрелками <%c><%c> или цифрами <1>...<%d>; Ввести: <Enter> "_cp, 24, 25,
                   4);
            writef(32, 2, 112, 44, "%s %d : ", " КОЛИЧЕСТВО ЗАВИСИМОСТЕЙ В РАМКЕ НОМЕР "_cp, a + 1);
            writef(76, 2, 47, 3, " %d ", hz[a]);
            if (menu_loop(0, 1, kDeps, &hz[a], [](int, bool current) {
                    if (current) writef(76, 2, 47, 3, " %d ", hz[a]);
                }) == kEsc) {
                clear_screen(7);
                step = Ask::frames;
                break;
            }
            writef(1, 5, 7, 80, "%s", "");
            // Coming back to the count restarts this frame at its first dependency; the later ones
            // are asked again and overwritten.
            i = 0;
            step = Ask::dependency;
            break;
        }
        case Ask::dependency:
            if (i >= hz[a]) {
                ++a;
                step = Ask::count;
                break;
            }
            ramka(9, 1, 5, 80, 8, 2, 114);
            writef(20, 5, 112, 13, "%s", " РАМКА НОМЕР "_cp);
            writef(33, 5, 47, 3, " %d ", a + 1);
            writef(36, 5, 112, 19, "%s", " ЗАВИСИМОСТЬ НОМЕР "_cp);
            writef(55, 5, 47, 3, " %d ", i + 1);
            step = Ask::table;
            break;
        case Ask::table:
            if (!ask_table()) {
                step = Ask::count;
                break;
            }
            // nofa counts from 1, nfa from 0: table 2 is stored as 1.
            nfa[a][i] = nofa - 1;
            step = Ask::axis_x;
            break;
        case Ask::axis_x:
            if (!ask_column(nfa[a][i], true, xcol)) {
                // With one table ask_table returns true without a key, so going back to it would
                // lead straight to the X question again; Esc therefore skips to the count.
                step = kf <= 1 ? Ask::count : Ask::dependency;
                break;
            }
            nparx[a][i] = nx - 1;
            // xcol changes on Enter alone, so after Esc the last accepted column is offered again,
            // and the next dependency starts from it too.
            xcol = nx;
            step = Ask::axis_y;
            break;
        case Ask::axis_y:
            if (!ask_column(nfa[a][i], false, ycol)) {
                // Both rows of the Y list are wiped, as the X question draws above them and would
                // leave them standing.
                writef(1, 10, 112, 80, "%s", "");
                writef(1, 11, 112, 80, "%s", "");
                step = Ask::axis_x;
                break;
            }
            npary[a][i] = nx - 1;
            ycol = nx;
            step = Ask::method;
            break;
        case Ask::method: {
            int back = 0;
            mtipz(&back);
            if (back) {
                step = Ask::axis_y;
                break;
            }
            tipz[a][i] = tz;
            ++i;
            step = Ask::dependency;
            break;
        }
        }
    }
}

// The menu moves tz itself, so a caller should store tz in the scheme only when *ottz is 0.
void mtipz(int* ottz) {
    *ottz = 0;
    tz = clamp_to(tz, 0, 9);
    ramka(1, 17, 14, 46, 12, 0, 2);
    writef(23, 14, 2, 35, "%s", " Способы представления зависимости "_cp);
    // The method number is both the row offset and the index: method 3 stands on row 18 with
    // kMethods[3].
    const auto paint = [](int m, bool current) { writef(19, 15 + m, current ? 47 : 112, 42, " %d%s", m, kMethods[m]); };
    for (int m = 0; m <= 9; ++m) paint(m, m == tz);
    writef(65, 21, 112, 15, " Выбор: <%c><%c> "_cp, 24, 25);
    writef(65, 22, 112, 15, "%s", " или <0>...<9>;"_cp);
    writef(65, 23, 112, 15, "%s", " Ввод: <Enter> "_cp);
    if (menu_loop(0, 0, 9, &tz, paint) == kEsc) *ottz = 1;
    for (int r = 14; r <= 25; ++r) writef(1, r, 7, 79, "%s", "");
}

// The parts after the X name shift with its length: a name of 5 cells puts the Y label at column
// 58 and the Y name at 65. An empty name takes no cells.
void paint_columns(int a, int i, int row, int attr, int name_attr) {
    const int t = table_of(a, i);
    const char* xname = column_name(t, nparx[a][i]);
    const int lx = int(std::strlen(xname));
    writef(46, row, attr, 7, " X: %d- ", nparx[a][i] + 1);
    if (lx > 0) writef(53, row, name_attr, lx, "%s", xname);
    writef(53 + lx, row, attr, 7, " Y: %d- ", npary[a][i] + 1);
    const char* yname = column_name(t, npary[a][i]);
    if (yname[0]) writef(60 + lx, row, name_attr, int(std::strlen(yname)), "%s", yname);
}

// The fields join without gaps: 2 + 25 = 27, 27 + 3 = 30, 30 + 16 = 46, which is where
// paint_columns begins. A changed width means moving the columns after it.
void paint_dependency(int a, int i, int row) {
    writef(2, row, 6, 25, " НОМЕР ЗАВИСИМ. %d СПОСОБ"_cp, i + 1);
    writef(27, row, 111, 3, " %d ", tipz[a][i]);
    writef(30, row, 6, 16, " НОМЕР ТАБЛ. %d "_cp, table_of(a, i) + 1);
    paint_columns(a, i, row, 6, 111);
}

void pehvpar() {
    clear_screen(0);
    writef(3, 1, 111, 79, "%s", " СХЕМА ВЫБРАННЫХ ФАЙЛОВ, ПАРАМЕТРОВ И СПОСОБОВ ПРЕДСТАВЛЕНИЯ ЗАВИСИМОСТЕЙ:"_cp);
    const int frames = clamp_to(hp, 1, kFrames);
    int top = 2;
    for (int f = 0; f < frames; ++f) {
        const int deps = clamp_to(hz[f], 1, kDeps);
        ramka(0, 1, top, 80, deps + 2, 0, 6);
        writef(32, top, 6, 16, " Рамка номер %d "_cp, f + 1);
        for (int d = 0; d < deps; ++d) paint_dependency(f, d, top + d + 1);
        top += deps + 2;
        // Leaves before the page check, so the last page stays on the screen without a prompt.
        if (f + 1 == frames) return;
        // Looks ahead to the next box so that a frame is not split. With 4 dependencies a box is 6
        // rows high: after boxes at rows 2 and 8 top is 14, and 14 + 6 = 20 exceeds 18, so the
        // third frame waits for a key and starts again at row 2.
        if (top + clamp_to(hz[f + 1], 1, kDeps) + 2 > 18) {
            writef(15, 19, 111, 17, "%s", "<Любая кл.>/<Esc>"_cp);
            writef(32, 19, 112, 34, "%s", " - продолжить/прекратить просмотр "_cp);
            if (wait_key() == kEsc) {
                writef(1, 19, 0, 80, "%s", "");
                return;
            }
            // Starts at row 2 to keep the heading on row 1.
            blank_cells(1, 2, 19, 80);
            top = 2;
        }
    }
}

void menotv() {
    if (list_menu({.box = {.type = 1, .col = 17, .row = 18, .w = 46, .h = 6, .fill = 0, .attr = 6},
                   .title = {.text = " Меню анализа схемы выбора "_cp, .col = 26, .row = 18, .w = 27},
                   .items = {.texts = kReview, .count = 4, .first = 0, .col = 19, .row = 19, .w = 42, .high = 111},
                   .keys = {.text = " Выбор: стрелками <%c><%c> или цифрами <0>...<3>; Ввод: <Enter>  "_cp,
                            .col = 9, .row = 25, .w = 62}},
                  &otv7) == kEsc)
        otv7 = 0;
    clear_screen(7);
}

void zvraz() {
    // Indexed by hp itself, with entry 0 as filler: 2 frames give 3, 9 frames give 8. The table
    // ends at index 9, so a larger kFrames needs more entries; an hp out of range leaves vraz
    // alone.
    static constexpr int kDefault[10] = {0, 0, 3, 3, 5, 3, 7, 1, 1, 8};
    if (hp >= 1 && hp <= kFrames) vraz = kDefault[hp];
}

}  // namespace chartbook
