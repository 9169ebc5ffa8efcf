// plot_menu.cpp - the main plotting menu, the dispatcher of its items and the
// frame and dependency picker.
#include "chartbook/shell/plot_menu.h"

#include <cstring>

#include "chartbook/document/model.h"
#include "chartbook/engine/graphics_mode.h"
#include "chartbook/engine/page.h"
#include "chartbook/shell/captions_menu.h"
#include "chartbook/shell/coef_report.h"
#include "chartbook/shell/colour_menus.h"
#include "chartbook/shell/font_menus.h"
#include "chartbook/shell/frame_dialogs.h"
#include "chartbook/shell/input.h"
#include "chartbook/shell/menu_kit.h"
#include "chartbook/shell/page_formats.h"
#include "chartbook/shell/param_choice.h"
#include "chartbook/shell/save_modes.h"
#include "chartbook/shell/screen_kit.h"
#include "chartbook/shell/style_menus.h"
#include "chartbook/shell/table_transforms.h"
#include "chartbook/shell/task_dialogs.h"
#include "platform/clock.h"
#include "platform/graphics/graphics.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

// Shows the main plotting menu and carries out what was picked in it. menpostr sets otv1, and for
// item 8 also otv2 from the lower list; ispzad then reads these globals and runs the matching
// item, so it has to be called after menpostr. The items are mostly loops over submenus that
// repeat until their answer variable is 0. Items that change a drawing method first go through
// mennrnz, which leaves the chosen frame and dependency in nram and nzav, counted from 1.
const char* const kItems[] = {
    " 0 -  ВЫПОЛНИТЬ ПОСТРОЕНИЕ ДЛЯ ЗАДАННЫХ УСЛОВИЙ        "_cp,
    " 1 -  МЕНЮ СПОСОБОВ ПРЕДСТАВЛЕНИЯ ЗАВИСИМОСТЕЙ         "_cp,
    " 2 -  МЕНЮ МАРКЕРОВ, ЛИНИЙ И РАСШИФРОВКИ ОБОЗНАЧЕНИЙ   "_cp,
    " 3 -  МЕНЮ ФОРМАТОВ,РАЗМЕЩ.,РАССТ.СЛЕВА И МЕЖДУ РАМКАМИ"_cp,
    " 4 -  МЕНЮ ТИПОВ РАМОК И РАЗБИВКИ ОСЕЙ ГРАФИКОВ        "_cp,
    " 5 -  МЕНЮ РЕДАКТИРОВ: ТАБЛИЦ ДАННЫХ,ЧТЕН.,РЕЖ MIN=MAX "_cp,
    " 6 -  МЕНЮ ЦВЕТОВ И СТИЛЕЙ ЗАПОЛНЕНИЯ СТОЛБИКОВ        "_cp,
    " 7 -  МЕНЮ ИНДЕКСОВ, ВЫВОД КОЭФФИЦИЕНТОВ АППРОКСИМАЦИИ "_cp,
    " 8 -  МЕНЮ КОМАНДНЫХ ФАЙЛОВ, НАДПИСИ И ШРИФТЫ          "_cp,
    " 9 -  ПЕРЕЙТИ К НАЧАЛУ В МЕНЮ РЕЖИМОВ РАБОТЫ ПРОГРАММЫ "_cp,
};
// The position is the value of otv2, which file_item switches on; a new entry needs its case there
// and a wider range in menpostr.
const char* const kFileItems[] = {
    " 0 -  ПЕРЕЙТИ В ГЛАВНОЕ МЕНЮ                           "_cp,
    " 1 -  ЗАПИСАТЬ КАДР (СОЗДАТЬ КОМАНД. Ф. ДЛЯ ПОСТРОЕНИЯ)"_cp,
    " 2 -  ПРОЧИТАТЬ КАДР (КОМАНДНЫЙ ФАЙЛ ВЫПОЛН. ПОСТРОЕН.)"_cp,
    " 3 -  МЕНЮ ЗАДАНИЯ СХЕМЫ ВЫБОРА ФАЙЛОВ И ПАРАМЕТРОВ    "_cp,
    " 4 -  ПРОЧИТАТЬ С ДИСКА ЗАДАНИЕ НА ПОСТРОЕНИЕ          "_cp,
    " 5 -  ЗАПИСАТЬ НА ДИСК ВЫБРАННОЕ ЗАДАНИЕ НА ПОСТРОЕНИЕ "_cp,
    " 6 -  МЕНЮ ЗАДАНИЯ ТЕКСТА НА ГРАФИКЕ                   "_cp,
    " 7 -  МЕНЮ ШРИФТОВ, ВЫБОР РАЗМЕРА ВЕКТОРНОГО ШРИФТА    "_cp,
};

// Items 0..9 take rows 2..11, inside the upper box of menpostr.
void paint_item(int n, bool current) { writef(3, 2 + n, current ? 31 : 112, 55, "%s", kItems[n]); }
// Items 0..7 take rows 14..21 of the lower box; the other highlight, 95 instead of 31, tells the
// two lists apart.
void paint_file_item(int n, bool current) { writef(3, 14 + n, current ? 95 : 112, 55, "%s", kFileItems[n]); }

void status_panel() {
    ramka(0, 60, 2, 19, 10, 1, 3);
    writef(62, 2, 3, 15, "%s", "Настройка сист."_cp);
    // Zeroed first, so that a marker for which no character is filled in shows as a blank instead
    // of ending the string early.
    char glyph[2] = {0, 0};
    zmark(clamp_to(mark, 0, 9), glyph);
    struct Line {
        const char* label;
        int value;
    };
    // The third value is a placeholder: the loop below prints the marker character on that row, so
    // the test for n == 2 depends on the order of these lines.
    const Line lines[] = {{"Формат поля:"_cp, form}, {"Вар. размещ:"_cp, vraz}, {"Нач. маркер:"_cp, 0},
                          {"Реж.смены м:"_cp, zom},  {"Тип линии:  "_cp, style}, {"Толщ. линии:"_cp, tol},
                          {"Реж.смены л:"_cp, rsml}};
    for (int n = 0; n < 7; ++n) {
        writef(62, 3 + n, 112, 12, "%s", lines[n].label);
        if (n == 2)
            writef(74, 3 + n, 116, 3, " %c", glyph[0] ? glyph[0] : ' ');
        else
            writef(74, 3 + n, 116, 3, " %d", lines[n].value);
    }
    writef(62, 10, 112, 3, "%s", "Цв:"_cp);
    const int colours[4] = {colfon, colram, collin, colnad};
    // Code 219 is a solid block, so the foreground colour alone shows; the mask with 15 keeps the
    // background bits out. The four samples stand at columns 65, 68, 71 and 74.
    for (int n = 0; n < 4; ++n) writef(65 + 3 * n, 10, colours[n] & 15, 3, "%c%c%c", 219, 219, 219);
}

void files_panel() {
    ramka(0, 60, 14, 19, 8, 1, 3);
    writef(62, 14, 3, 15, "%s", " Текущие файлы "_cp);
    writef(62, 15, 116, 15, " %s ", fnameavt);
    // Written for obkomf 1 alone; otherwise the row stays blank from the filled box.
    if (obkomf == 1) writef(62, 16, 116, 15, "%s", "  (единый)  "_cp);
    writef(62, 17, 116, 15, " %s ", fnamesh);
    writef(62, 18, 116, 15, " %s ", fnamezad);
    writef(62, 20, 116, 15, " %s ", fnamepodr);
}

// Repeats a top bar until its answer is 0, running the item it answers.
template <class Bar, class Run>
void bar_loop(int* answer, Bar bar, Run run) {
    *answer = 0;
    clear_screen(7);
    do {
        bar();
        // run is also called with the final 0, so a handler must do nothing for it. answer has to
        // point at the variable that bar sets, or the loop would not see the choice.
        run(*answer);
    } while (*answer != 0);
}

// Esc in the method menu returns to the picker, and Esc in the picker leaves with the scheme
// unchanged.
void method_item() {
    for (;;) {
        int esc = 0;
        mennrnz(&esc);
        if (esc) return;
        int back = 0;
        mtipz(&back);
        if (!back) break;
    }
    // mennrnz counts from 1, tipz from 0: frame 2, dependency 3 is tipz[1][2].
    tipz[clamp_to(nram, 1, kFrames) - 1][clamp_to(nzav, 1, kDeps) - 1] = tz;
}

void style_item() {
    bar_loop(&ot3, men2, [](int answer) {
        if (answer == 1) {
            menmark();
            mensmmark();
        } else if (answer == 2) {
            // Cleared before the submenu first runs, so that it does not open on the answer of an
            // earlier visit.
            vybl = 0;
            do {
                menlin();
                if (vybl == 1) mentiplin();
                if (vybl == 2) mentollin();
                if (vybl == 3) menreglin();
            } while (vybl != 0);
        } else if (answer == 3) {
            otvob = 0;
            do {
                menobozn();
                if (otvob == 1) menraswob();
                if (otvob == 2) mennanob();
            } while (otvob != 0);
        }
    });
}

void layout_item() {
    bar_loop(&ot4, men3, [](int answer) {
        if (answer == 1) menform();
        if (answer == 2) {
            // Same pattern as in style_item: start from 0, repeat until the submenu answers 0,
            // then fall back to the bar.
            otvram = 0;
            do {
                menramok();
                if (otvram == 1) menrr();
                if (otvram == 2) menrastram();
            } while (otvram != 0);
        }
    });
}

void frame_type_item() {
    bar_loop(&ot5, men4, [](int answer) {
        if (answer == 1) menvros();
        if (answer == 2) menros();
    });
}

// The colour menus run in graphics mode, so Initialize and closegraph enclose the loop; the text
// cursor is hidden again once text mode is back.
void colour_item() {
    Initialize();
    otvzcol = 0;
    do {
        zadcol();
        ispcol();
    } while (otvzcol != 0);
    pc::closegraph();
    setcursor(nocursor);
}

void coefficients_item() {
    ot6 = 0;
    do {
        men5();
        if (ot6 == 1) menindex();
        if (ot6 == 2) {
            pehkpol();
            menkpol();
            // Answer 2 needs a ready printer before pehkpolf runs, answer 1 goes to it directly,
            // and other answers skip the output.
            if (otpol == 2) {
                if (printer_ready()) {
                    pehkpolf();
                } else {
                    writef(28, 24, 79, 24, "%s", "!!! Принтер не готов !!!"_cp);
                    // Keeps the message readable for a second before the row is blanked.
                    pc::sleep(1);
                    writef(28, 24, 0, 24, "%s", "");
                }
            } else if (otpol == 1) {
                pehkpolf();
            }
        }
    } while (ot6 != 0);
}

void read_frame() {
    // Without a frame file there is no common file either, so the mark that files_panel shows is
    // dropped.
    if (!htavtr() || !fnameavt[0]) {
        obkomf = 0;
        return;
    }
    // A table of the frame that cannot be read is reported and the frame
    // stays as read, for the user to load its tables anew.
    if (!load_frame_files(false)) return;
    // The work goes on as in work mode 1: after the next drawing the frame
    // comes back here for editing.
    zreg = 1;
    avtr = 1;
}

void file_item() {
    // Item 3 has no case here and does nothing; its number stays in otv2 for the caller of
    // menpostr to see.
    switch (otv2) {
    case 1: save_frame(); break;
    case 2: read_frame(); break;
    case 4: {
        // htzad runs with avtr at 0, and the earlier value is put back so that reading a task does
        // not change the mode.
        const int keep = avtr;
        avtr = 0;
        htzad();
        avtr = keep;
        break;
    }
    case 5:
        oot1 = 0;
        zapzad();
        break;
    case 6: zadtxt(); break;
    case 7:
        bar_loop(&ot8, men8f, [](int answer) {
            if (answer == 1) menfont();
            if (answer == 2) mrazmerfn();
        });
        break;
    default: break;
    }
}

}  // namespace

// Leaves the choice in otv1 and otv2 and runs nothing itself. *otwz is 1 for Esc in the upper list
// and 0 otherwise.
void menpostr(int* otwz) {
    *otwz = 0;
    clear_screen(7);
    ramka(1, 1, 1, 79, 12, 0, 3);
    writef(23, 1, 3, 34, "%s", " Главное меню построения графиков "_cp);
    // Both values index the text arrays during painting, so they are brought into range before the
    // first paint.
    otv1 = clamp_to(otv1, 0, 9);
    otv2 = clamp_to(otv2, 0, 7);
    for (int n = 0; n <= 9; ++n) paint_item(n, false);
    status_panel();
    ramka(1, 1, 13, 79, 10, 0, 3);
    writef(19, 13, 3, 41, "%s", " Меню командных файлов, надписи и шрифты "_cp);
    for (int n = 0; n <= 7; ++n) paint_file_item(n, false);
    files_panel();
    writef(6, 24, 112, 68, " Выбор-<%c><%c> или <0>...<9>;Ввод-<Enter>; Переход-<ESC>;Просм.-<F1>"_cp, 24, 25);
    for (;;) {
        paint_item(otv1, true);
        // F1 is added to the keys that end the loop, in the low byte form in which the result is
        // compared.
        const int c = menu_loop(0, 0, 9, &otv1, paint_item, nullptr, {kEnter, kEsc, kF1 & 0xFF});
        if (c == kEsc) {
            *otwz = 1;
            break;
        }
        if (c != kEnter) otv1 = 0;  // F1 draws at once
        // Item 8 alone opens the lower list; for the others the choice is complete.
        if (otv1 != 8) break;
        paint_file_item(otv2, true);
        paint_item(8, false);
        if (menu_loop(0, 0, 7, &otv2, paint_file_item) == kEsc) otv2 = 0;
        // A lower item above 0 completes the choice with otv1 still 8. For 0, from Esc or from the
        // item itself, the loop goes round and highlights item 8 in the upper list again.
        if (otv2 != 0) break;
        paint_file_item(otv2, false);
    }
    clear_screen(7);
}

// Items 0 and 9 do nothing here, as their meaning lies in the value of otv1 itself.
void ispzad() {
    switch (otv1) {
    case 1: method_item(); break;
    case 2: style_item(); break;
    case 3: layout_item(); break;
    case 4: frame_type_item(); break;
    case 5:
        vyiz = 0;
        do {
            mvizm();
            ispvizm();
        } while (vyiz != 0);
        break;
    case 6: colour_item(); break;
    case 7: coefficients_item(); break;
    case 8: file_item(); break;
    default: break;
    }
}

void otobrram(int a) {
    a = clamp_to(a, 0, kFrames - 1);
    const int deps = clamp_to(hz[a], 1, kDeps);
    // The box height follows the number of dependencies, so the rows of a taller frame shown
    // before must go first.
    blank_cells(1, 4, 10, 80);
    ramka(0, 1, 4, 80, deps + 2, 0, 6);
    writef(32, 4, 6, 15, " Рамка номер %d "_cp, a + 1);
    for (int d = 0; d < deps; ++d) paint_dependency(a, d, d + 5);
}

// count is the index, from 0, of the dependency to highlight; an index that matches none leaves
// the rows plain.
void otramzav(int a, int count) {
    a = clamp_to(a, 0, kFrames - 1);
    for (int d = 0; d < clamp_to(hz[a], 1, kDeps); ++d) {
        const int attr = d == count ? 111 : 112;
        const int row = d + 5;
        // Fills the row to 78 cells first, and the following parts are written over it; in another
        // order this would wipe them.
        writef(2, row, attr, 78, " %d - СПОСОБ:"_cp, d + 1);
        writef(14, row, attr, 3, " %d ", tipz[a][d]);
        const int t = clamp_to(nfa[a][d], 0, kTables - 1);
        writef(17, row, attr, 29, " ТАБЛ: %d  ИМЯ: %s "_cp, t + 1, fname[t]);
        // Labels and names get the same attribute, so the highlight runs through the whole row.
        paint_columns(a, d, row, attr, attr);
    }
}

void mennrnz(int* otnrnz) {
    *otnrnz = 0;
    hp = clamp_to(hp, 1, kFrames);
    if (nram > hp || nram < 1) nram = 1;
    for (;;) {
        ramka(9, 1, 1, 80, 3, 2, 113);
        writef(7, 1, 113, 68, " Выбoр рамки: стрелками <%c><%c> или цифрами <1>...<%d>; Ввод: <Enter> "_cp, 27, 26, hp);
        writef(3, 2, 112, 8, "%s", " РАМКА :"_cp);
        // Centres the entries at 6 cells per frame: with 4 frames the first stands at (80 - 24) /
        // 2 = 28, the next at 34, 40 and 46.
        const int first = (80 - 6 * hp) / 2;
        const auto frame_entry = [first](int n, bool current) {
            writef(first + 6 * (n - 1), 2, current ? 31 : 112, 5, " %d-%c ", n, 159 + n);
            if (current) otobrram(n - 1);
        };
        for (int n = 1; n <= hp; ++n) frame_entry(n, false);
        // Painted last and once as current, because a current entry also draws the frame's
        // dependencies below the bar.
        frame_entry(nram, true);
        if (menu_loop(1, 1, hp, &nram, frame_entry) == kEsc) {
            *otnrnz = 1;
            return;
        }
        const int a = nram - 1;
        const int deps = clamp_to(hz[a], 1, kDeps);
        // The cursor starts on the last dependency of the frame, whatever was chosen before.
        nzav = deps;
        ramka(0, 1, 4, 80, deps + 2, 0, 6);
        writef(17, 4, 6, 46, " В рамке (%c) выбирете необходимую зависимость "_cp, 159 + nram);
        otramzav(a, nzav - 1);
        // Esc here fails the comparison, and the outer loop returns to the choice of frame.
        if (menu_loop(0, 1, deps, &nzav, [a](int n, bool current) {
                if (current) otramzav(a, n - 1);
            }) == kEnter) {
            // Loads the stored method, so that mtipz, called next by method_item, opens on the
            // present setting.
            tz = tipz[a][nzav - 1];
            return;
        }
    }
}

}  // namespace chartbook
