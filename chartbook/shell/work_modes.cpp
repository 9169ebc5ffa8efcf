// work_modes.cpp - start-up, the work-mode menu with its clock and exit
// question, the pause menu, the viewing-keys box, the parameter-choice menu,
// and the work modes with their common page drawing.
#include "chartbook/shell/work_modes.h"

#include <cstring>

#include "chartbook/document/model.h"
#include "chartbook/document/points.h"
#include "chartbook/document/settings_file.h"
#include "chartbook/engine/graphics_mode.h"
#include "chartbook/engine/page.h"
#include "chartbook/engine/plot_fonts.h"
#include "chartbook/shell/frame_dialogs.h"
#include "chartbook/shell/input.h"
#include "chartbook/shell/page_formats.h"
#include "chartbook/shell/param_choice.h"
#include "chartbook/shell/plot_menu.h"
#include "chartbook/shell/screen_kit.h"
#include "chartbook/shell/series_forms.h"
#include "chartbook/shell/settings.h"
#include "chartbook/shell/stamp.h"
#include "chartbook/shell/table_dialogs.h"
#include "chartbook/shell/table_loading.h"
#include "chartbook/shell/table_transforms.h"
#include "chartbook/shell/task_dialogs.h"
#include "chartbook/shell/title.h"
#include "chartbook/shell/viewer.h"
#include "platform/bios/bios.h"
#include "platform/clock.h"
#include "platform/bios/console.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

// Start-up and top-level control of the program. main_program sets the start values once, then
// loops: menreg leaves the chosen mode in zreg, and run_mode carries it through a chain of steps
// until one returns to the menu. The steps share their state through globals: zreg picks the
// branch, aa and ee are the positions in the series and the film, and ottim is the pause. Each
// page goes through draw_page, whose last call, Pause, leaves in rev the answer that picks the
// next step. Text menus run with graphics closed, so Initialize and closegraph must stay paired
// along each path.
constexpr const char* kVersion = "3.05";

const char* const kModeItems[] = {
    " 0 - ПЕРВОНАЧАЛЬНОЕ СОЗДАНИЕ И РЕДАКТИРОВАНИЕ ГРАФИКОВ "_cp,
    " 1 - ПРОСМОТР КАДРА И ВНЕСЕНИЕ ИЗМЕНЕНИЙ В ГРАФИКИ     "_cp,
    " 2 - ПРОСМОТР ОТДЕЛЬНЫХ КАДРОВ ГОТОВЫХ ГРАФИКОВ        "_cp,
    " 3 - ПОКАДРОВЫЙ ПРОСМОТР СЕРИИ (КОМПЛЕКТА КАДРОВ)      "_cp,
    " 4 - ПОКАДРОВЫЙ ПРОСМОТР ФИЛЬМА (КОМПЛЕКТА СЕРИЙ)      "_cp,
    " 5 - КОЛЬЦЕВАЯ ДЕМОНСТРАЦИЯ ФИЛЬМА                     "_cp,
    " 6 - ФОРМИРОВАНИЕ СЕРИЙ И ФИЛЬМОВ                      "_cp,
    " 7 - УСТАНОВКА И НАСТРОЙКА                             "_cp,
    " 8 - ВЫХОД ИЗ ПРОГРАММЫ                                "_cp,
};
constexpr const char* kModeKeysMouse = "Выбор:MЫШЬ-<%c><%c>-<0>...<8>;Ввод:ЛЕВкл-Enter;Отказ:ПРАВкл-Esc; <T>-Вкл/Откл часы"_cp;
constexpr const char* kModeKeys = " Выбор:<%c><%c> или цифр.<0>...<8>;Ввод:<Enter>;<T>-Вкл/Откл инд.врем."_cp;
// These lines are passed to writef as format strings, so a literal percent sign would have to be
// doubled. menkl addresses entries 7, 8 and 9 by index to fill their %c places; keep its numbers
// in step when lines are inserted or moved.
const char* const kViewKeys[] = {
    "<Любая клавиша> - ОСТАНОВИТЬ АВТОМАТИЧЕСКУЮ СМЕНУ КАДРА"_cp,
    "<F7>/<F8> или <F>/<R> - ПРОДОЛЖ. АВТОМАТИЧ. СМЕНУ КАДРА ВПЕРЕД/НАЗАД"_cp,
    "<PgDn>/<PgUp> или <+>/<-> - ОДИН КАДР ВПЕРЕД/НАЗАД"_cp,
    "<F1> - ПОЛУЧИТЬ КРАТКУЮ СПРАВКУ"_cp,
    "<F2> или <S>  - СОХРАНИТЬ КАДР ФАЙЛЕ"_cp,
    "<F3> или <K>/<Enter> или <Esc> - ВКЛ./ОТКЛ. ГРАФИЧЕСКИЙ КУРСОР"_cp,
    "     <1>...<9> - ЗАДАТЬ НОМЕР РАМКИ ДЛЯ КУРСОРА"_cp,
    "     <%c>,<%c>   - СМЕНА ЗАВИСИМОСТИ ДЛЯ КУРСОРА"_cp,
    "     <%c>,<%c>   - ПЕРЕМЕЩЕНИЕ КУРСОРА ПО ТОЧКАМ ЗАВИСИМОСТИ"_cp,
    "     <Ctrl%c>,<Ctrl%c> - ПЕРЕМEЩ. МЕЖДУ ТОЧКАМИ С ШАГОМ 0.1 ИНТЕРВАЛА"_cp,
    "     <Home>,<End>/<CtrlHome>,<CtrlEnd> - ПЕРЕМЕЩ. С ШАГОМ 5/10 ТОЧЕК"_cp,
    "<F4> или <E> - ПЕРЕЙТИ К РЕДАКТИРОВАНИЮ КАДРА"_cp,
    "<F5>,<F6> или <P>,<L>/<Люб.кл.> - ВКЛ./ПРЕРВ. ПЕЧАТЬ (ф.-0.5, 1 лист)"_cp,
    "<F10> или <M> - ПЕРЕЙТИ В МЕНЮ РЕЖИМОВ РАБОТЫ; <Q> - ЭКСТРЕННЫЙ ВЫХОД"_cp,
};
const char* const kChoiceItems[] = {
    " 0 - ЗАГРУЖЕННЫЕ ТАБЛИЦЫ ДАННЫХ НЕ УСТРАИВАЮТ              "_cp,
    " 1 - ЗАДАТЬ РУЧНОЙ ВЫБОР ПАРАМЕТРОВ ДЛЯ ПОСТРОЕНИЯ         "_cp,
    " 2 - ПРОЧИТАТЬ ИЗ ФАЙЛА СХЕМУ ВЫБОРА ПАРАМЕТРОВ ДЛЯ ПОСТР. "_cp,
    " 3 - ВЫПОЛНИТЬ РЕДАКТИРОВАНИЕ ТАБЛИЦ ДАННЫХ                "_cp,
    " 4 - ПЕРЕЙТИ В МЕНЮ РЕЖИМОВ РАБОТЫ ПРОГРАММЫ               "_cp,
};
constexpr const char* kChoiceKeys = " Выбор: стрелками <%c><%c> или цифрами <0>...<4>; Ввод: <Enter>  "_cp;
// Seconds, indexed by itim. Entry 0 means no automatic change: the page stays until a key is
// pressed.
constexpr int kPauses[8] = {0, 1, 2, 4, 6, 8, 12, 16};

// "Attribute n, clear the screen".
void cls(int attr) {
    setcolort(attr);
    pc::clrscr();
}

}  // namespace

void dansys() {
    ramka(0, 2, 1, 77, 8, 0, 4);
    writef(5, 2, 4, 72, "Графическая система \"ЛУМИНАРС\" версия %s имеет следующие ограничения:"_cp, kVersion);
    writef(5, 3, 4, 72, "- число кадров в одной серии и серий в одном фильме - не более %d;"_cp, kSeriesFrames);
    writef(5, 4, 4, 72, "- число одновременно загруженных таблиц данных - не более %d;"_cp, kTables);
    writef(5, 5, 4, 72, "- размеры каждой таблицы данных - не более %d строк и %d-ти столбцов;"_cp, kRows, kCols);
    writef(5, 6, 4, 72, "- предельное число рамок на экране - %d и зависимостей в одной рамке - %d."_cp, kFrames,
           kDeps);
}

// Copies eight characters and the terminating zero, so text needs room for 9 bytes and each name
// must be padded to exactly eight. Day 0 is Sunday, as in tm_wday; a day outside 0 to 6 leaves
// text as it was.
void fdenned(int day, char* text) {
    static const char* const kDays[7] = {"Воскрес."_cp, "Понедел."_cp, "Вторник "_cp, "Среда   "_cp,
                                         "Четверг "_cp, "Пятница "_cp, "Суббота "_cp};
    if (day >= 0 && day < 7) std::memcpy(text, kDays[day], 9);
}

void writetime() {
    // With the clock off, the same ten columns and five rows that the box takes are blanked, so
    // switching it off also erases it.
    if (vklhas != 1) {
        for (int r = 20; r <= 24; ++r) writef(1, r, 0, 10, "%s", "");
        return;
    }
    const std::tm now = pc::clock::local_now();
    ramka(0, 1, 20, 10, 5, 0, 3);
    // Two-digit years are taken modulo 100, so 2026 shows as 26.
    writef(2, 21, 112, 8, "%02d.%02d.%02d", now.tm_mday, now.tm_mon + 1, now.tm_year % 100);
    writef(2, 23, 112, 8, "%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
    char day[9] = "        ";
    fdenned(now.tm_wday, day);
    // Sunday gets its own attribute, 79 instead of 7.
    writef(2, 22, now.tm_wday == 0 ? 79 : 7, 8, "%s", day);
}

namespace {

void paint_mode_item(int item, bool current) {
    writef(12, 10 + item, current ? 31 : 112, 55, "%s", kModeItems[item]);
}

// The exit question; true when the user confirmed.
bool ask_exit() {
    cls(7);
    ramka(1, 10, 11, 60, 4, 1, 79);
    writef(12, 12, 79, 56, "%s", "  ВЫ ДЕЙСТВИТЕЛЬНО ХОТИТЕ ПОКИНУТЬ СИСТЕМУ \"ЛУМИНАРС\"?"_cp);
    writef(13, 13, 79, 55, "%s", "");
    // Yes is item 1 and is highlighted first, so Enter alone confirms. Esc counts as no, whichever
    // item is highlighted.
    int answer = 1;
    const auto paint = [](int item, bool current) {
        if (item == 1)
            writef(34, 13, current ? 15 : 79, 4, "%s", " ДА "_cp);
        else
            writef(42, 13, current ? 15 : 79, 5, "%s", " НЕТ "_cp);
    };
    paint(1, true);
    paint(0, false);
    const int c = menu_loop(1, 0, 1, &answer, paint);
    return c == kEnter && answer == 1;
}

// Repeats the menu until nform is 0. Forms 1 and 2 share formser, and 3 and 4 share formflm, told
// apart by the first argument. The abandoned flag is not looked at: the menu comes back either
// way.
void run_forming() {
    do {
        cls(7);
        mformsf();
        int abandoned = 0;
        switch (nform) {
        case 1: formser(0, &abandoned); break;
        case 2: formser(1, &abandoned); break;
        case 3: formflm(0, &abandoned); break;
        case 4: formflm(1, &abandoned); break;
        default: break;
        }
    } while (nform != 0);
}

void run_setup() {
    cls(7);
    do {
        mnastr();
        if (nastr == 1) sensorm();
        // zwuk runs only if zpset returns true.
        if (nastr == 2 && zpset()) zwuk();
    } while (nastr != 0);
    cls(7);
}

}  // namespace

// Returns with zreg at 0 to 5 for a mode to run, or 8 to leave. Items 6 and 7 are carried out here
// and come back to the menu with zreg unchanged, so the same item is highlighted again.
void menreg() {
    for (;;) {
        // The frames stepped down behind the menu's box, the farthest first.
        struct Shadow {
            int col, row, attr;
        };
        // Each frame lies one column and one row further out than the one before it. The farthest
        // starts at column 16, row 14 and, being 57 by 11, ends at column 72, row 24, just above
        // the key line on row 25.
        const Shadow shadows[] = {{.col = 16, .row = 14, .attr = 1}, {.col = 15, .row = 13, .attr = 2},
                                  {.col = 14, .row = 12, .attr = 3}, {.col = 13, .row = 11, .attr = 4},
                                  {.col = 12, .row = 10, .attr = 5}};
        for (const Shadow& s : shadows) ramka(1, s.col, s.row, 57, 11, 0, s.attr);
        ramka(1, 11, 9, 57, 11, 0, 112);
        writef(24, 9, 112, 32, "%s", " Меню режимов работы программы "_cp);
        for (int item = 0; item <= 8; ++item) paint_mode_item(item, item == zreg);
        if (instmous == 1)
            writef(1, 25, 112, 80, kModeKeysMouse, 24, 25);
        else
            writef(6, 25, 112, 68, kModeKeys, 24, 25);
        writetime();
        // The low byte of a BIOS key is its character code. The clock is repainted after each key
        // passed in here, not only after the toggle, which also keeps the time current.
        const int c = menu_loop(0, 0, 8, &zreg, paint_mode_item, [](int key) {
            if ((key & 0xFF) == 't') vklhas = vklhas == 1 ? 0 : 1;
            writetime();
        });
        if (c == kEsc) {
            if (ask_exit()) {
                // A confirmed Esc is turned into item 8, so both ways out go through the same exit
                // in main_program. Item 8 chosen directly returns without the question.
                zreg = 8;
                return;
            }
            cls(7);
            continue;
        }
        if (zreg == 6) {
            run_forming();
            continue;
        }
        if (zreg == 7) {
            run_setup();
            continue;
        }
        return;
    }
}

// Sets ottim from the item itim and reports Esc as 1 in *out. ottim is set on Esc too, so the
// caller must test the flag before starting a show.
void menzrp(int* out) {
    writef(19, 4, 112, 42, " Выбор: стрелками <%c><%c> ; Ввод: <Enter> "_cp, 27, 26);
    ramka(1, 9, 1, 62, 3, 1, 3);
    writef(22, 1, 3, 35, "%s", "Задание паузы просмотра кадра в сек"_cp);
    writef(11, 2, 3, 8, "%s", " ПАУЗА: "_cp);
    const auto paint = [](int item, bool current) {
        const int attr = current ? 31 : 112;
        if (item == 0)
            writef(21, 2, attr, 10, "%s", "ДО НАЖАТИЯ"_cp);
        else
            writef(28 + 5 * item, 2, attr, 3, "%d", kPauses[item]);
    };
    for (int item = 0; item < 8; ++item) paint(item, item == itim);
    const int c = menu_loop(1, 0, 7, &itim, paint);
    ottim = kPauses[itim];
    *out = c == kEsc ? 1 : 0;
    setcolort(7);
    writef(1, 4, 7, kScreenCols, "%s", "");
}

void menkl() {
    ramka(0, 3, 5, 74, 16, 0, 4);
    writef(18, 5, 4, 44, "%s", " Клавиши, используемые при просмотре кадров "_cp);
    for (int n = 0; n < 14; ++n) {
        // Both characters are passed for every line; formats without %c ignore them. Codes 24 and
        // 25 are the up and down arrows, 27 and 26 left and right.
        int c1 = 0, c2 = 0;
        if (n == 7) c1 = 24, c2 = 25;
        if (n == 8 || n == 9) c1 = 27, c2 = 26;
        writef(5, 6 + n, 4, 70, kViewKeys[n], c1, c2);
    }
}

void menvp() {
    ramka(1, 9, 16, 63, 7, 0, 2);
    writef(20, 16, 2, 39, "%s", " Меню выбора параметров для построения "_cp);
    const auto paint = [](int item, bool current) {
        writef(11, 17 + item, current ? 47 : 112, 59, "%s", kChoiceItems[item]);
    };
    for (int item = 0; item <= 4; ++item) paint(item, item == otv5);
    writef(9, 25, 112, 62, kChoiceKeys, 24, 25);
    // Esc becomes item 0, which run_mode takes as a return to loading the tables.
    if (menu_loop(0, 0, 4, &otv5, paint) == kEsc) otv5 = 0;
    setcolort(7);
    setcursor(nocursor);
    for (int r = 16; r <= 25; ++r) writef(1, r, 0, kScreenCols, "%s", "");
}

namespace {

// The labels of the work modes.
enum class Step {
    // run_mode is entered at tables (mode 0), next_single (1 and 2), series_start (3) or
    // film_start (4 and 5). The draw step is common to them all, and editing a page leads from any
    // mode into plotting.
    tables, choice, review, review_menu, plotting, next_single,
    series_start, series_frames, film_start, film_series, film_frames, draw
};

// Reads the frame aa of the running series over the previous page.
void replay_frame() {
    // bioskey(1) only looks at the key and leaves it in the buffer, so the viewer still finds it.
    // This must come before the zwuk call, which is skipped once the change has stopped.
    if (pc::bioskey(1) != 0) ottim = 0;  // a waiting key stops the automatic change
    if (ottim != 0) zwuk();
    const int colour = colfon < 10 ? 15 : 0;
    pc::setcolor(colour);
    pc::setlinestyle(pc::SOLID_LINE, 0, 1);
    gerb(254, 18, 0.4f, colour, colour);
    htavtr();
    load_frame_files(true);
}

// One page: points, page size, font, placement, page, stamp, viewer.
void draw_page() {
    prisvxy();
    // A zp1 outside 1 to 8 falls back to 4 before the page size and font are set.
    if (zp1 < 1 || zp1 > 8) zp1 = 4;
    zadform();
    zadfont(zp);
    ddx = zdx;
    ddy = zdy;
    // Centres the page: x00 is its left edge and y00 its lower edge, since screen rows count
    // downwards. With MaxXn 639 and ddx 439, x00 is 100; with MaxYn 479 and ddy 379, y00 is 429.
    x00 = (MaxXn - ddx) / 2;
    y00 = MaxYn - (MaxYn - ddy) / 2;
    int ogxin = 0, ogyin = 0, ogstrin = 0;
    GR(&ogxin, &ogyin, &ogstrin);
    // Keeps multx from falling below about 0.6 of multy, cut to a whole number: with multy 7, a
    // multx of 2 becomes 4. It has to happen before pehidex and the viewer run.
    if (multx < multy * 0.6) multx = int(multy * 0.6);
    pehidex(ogxin, ogyin, ogstrin);
    Pause();
}

void clear_names() {
    // Zeroes the whole arrays. An empty first character is how the steps below recognise that no
    // name was chosen.
    std::memset(fnameavt, 0, sizeof fnameavt);
    std::memset(fnamepodr, 0, sizeof fnamepodr);
    std::memset(fnamezad, 0, sizeof fnamezad);
    std::memset(fnamesh, 0, sizeof fnamesh);
}

// Runs the work mode zreg from its first step until it goes back to the
// work-mode menu.
void run_mode(Step s) {
    // Each pass runs one step, which sets s for the next; a step that leaves s alone is run again,
    // and a return goes back to the work-mode menu. Before returning, a step that runs in graphics
    // must call closegraph.
    bool frame_in_cycle = false;  // the ring has shown a frame since ee was last 0
    for (;;) {
        switch (s) {
        case Step::film_start:
            htpakser();
            cls(0);
            // Nothing was chosen. Graphics are not open yet, so there is nothing to close.
            if (!fpakser[0]) return;
            Initialize();
            ee = 0;
            frame_in_cycle = false;
            s = Step::film_series;
            break;
        case Step::film_series:
            // The only way out of a film apart from the viewer's answers. It also catches an empty
            // film, so kser is above 0 wherever film_frames divides by it.
            if (ee < 0 || ee >= kser) {
                pc::closegraph();
                return;
            }
            htpakf();
            aa = 0;
            s = Step::film_frames;
            break;
        case Step::film_frames:
            if (aa >= 0 && aa < kpak) {
                replay_frame();
                frame_in_cycle = true;
                s = Step::draw;
                break;
            }
            if (zreg == 4) {
                ee += 1;
            } else {
                // The ring wraps round: with three series ee runs 0, 1, 2, 0.
                ee = (ee + 1) % kser;
                // A ring in which a whole cycle showed no frame has nothing to show.
                if (ee == 0) {
                    // Setting ee to kser makes film_series close graphics and return. Without
                    // this, a film whose series are all empty would circle for ever without
                    // reaching the viewer, where keys are read.
                    if (!frame_in_cycle) ee = kser;
                    frame_in_cycle = false;
                }
            }
            s = Step::film_series;
            break;
        case Step::series_start:
            htpakf();
            cls(0);
            if (!fpak[0]) return;
            aa = 0;
            Initialize();
            s = Step::series_frames;
            break;
        case Step::series_frames:
            // Leaving the series at either end finishes the mode, so a step back from the first
            // frame ends it as well.
            if (aa < 0 || aa >= kpak) {
                pc::closegraph();
                return;
            }
            replay_frame();
            s = Step::draw;
            break;
        case Step::next_single:
            // Single frames wait for a key; a pause left over from an earlier show must not run
            // here.
            ottim = 0;
            cls(0);
            if (zreg == 2) menkl();
            htavtr();
            cls(0);
            if (!fnameavt[0]) return;
            load_frame_files(true);
            Initialize();
            s = Step::draw;
            break;
        case Step::tables: {
            cls(7);
            int cancelled = 0;
            htfailam(&cancelled);
            // Cancelling leaves before the names and settings below are reset.
            if (cancelled) return;
            clear_names();
            ottim = 0;
            obkomf = 0;
            nz1();
            nz();
            s = Step::choice;
            break;
        }
        case Step::choice:
            cls(7);
            infsys();
            menvp();
            switch (otv5) {
            case 0: s = Step::tables; break;
            case 3:
                cls(7);
                do {
                    mvizm();
                    ispvizm();
                } while (vyiz != 0);
                break;
            case 4: cls(7); return;
            case 2: {
                // htvp runs with avtr at 0. It can still be 1 here when a page was sent to editing
                // from one of the viewing modes, so the old value is put back.
                const int keep = avtr;
                avtr = 0;
                htvp();
                avtr = keep;
                if (fnamesh[0]) {
                    zvraz();
                    s = Step::review;
                }
                break;
            }
            case 1: {
                int cancelled = 0;
                vybpar(&cancelled);
                if (!cancelled) {
                    zvraz();
                    s = Step::review;
                }
                break;
            }
            default: break;
            }
            break;
        case Step::review:
            if (otv2 != 3 || zreg == 0) zvraz();
            s = Step::review_menu;
            break;
        case Step::review_menu:
            cls(7);
            // Plotting is the default way on. Item 0 overrides it with choice, and the test after
            // the loop uses s to tell the two apart.
            s = Step::plotting;
            do {
                menotv();
                if (otv7 == 0) {
                    s = Step::choice;
                    break;
                }
                if (otv7 == 1) pehvpar();
                if (otv7 == 2) {
                    // Writing the scheme from here always asks for its name, as
                    // the plotting menu's task write does: the update mode left
                    // by an earlier save would overwrite the file unasked.
                    oot = 0;
                    zapvp();
                }
            } while (otv7 != 3);
            if (s == Step::plotting) cls(7);
            break;
        case Step::plotting: {
            int esc = 0;
            menpostr(&esc);
            if (esc) {
                s = Step::review_menu;
            } else if (otv1 == 0) {
                Initialize();
                s = Step::draw;
            } else if (otv1 == 8 && otv2 == 3) {
                s = Step::choice;
            } else if (otv1 == 9) {
                return;
            } else {
                // Any other item is carried out by ispzad, and as s is unchanged the plotting menu
                // comes back.
                ispzad();
            }
            break;
        }
        case Step::draw:
            draw_page();
            // Edit and menu come first, in every work mode; then each mode
            // goes on its own way.
            if (rev == 3 || (rev != 2 && zreg == 0)) {
                pc::closegraph();
                setcursor(nocursor);
                s = Step::plotting;
            } else if (rev == 2) {
                pc::closegraph();
                return;
            } else if (zreg == 1) {
                pc::closegraph();
                avtr = 0;
                s = Step::plotting;
            } else if (zreg == 2) {
                pc::closegraph();
                s = Step::next_single;
            } else if (zreg == 3) {
                // Graphics stay open between the frames of a series or film. Pause has already
                // moved aa, so the next step only has to check its range.
                s = Step::series_frames;
            } else {
                s = Step::film_frames;
            }
            break;
        }
    }
}

}  // namespace

int main_program() {
    mouse_reset();
    if (pc::access(kSettingsFile, 0) == 0)
        htset();
    else
        Nchx = Nchy = 5;
    chmsx = chmsy = 0;
    // Graphics are opened briefly to learn the screen size. video_mode is asked only after
    // closegraph, so that it reports the text mode and not the graphics one.
    Initialize();
    MaxXn = MaxX;
    MaxYn = MaxY;
    PutPixelDemo();
    pc::closegraph();
    vmode = video_mode();
    // Mode 7 is the monochrome text mode, whose screen memory lies in a different segment from
    // that of the colour modes.
    vid_mem = pc::far_ptr(vmode == 7 ? pc::kMonoTextSeg : pc::kColourTextSeg, 0);
    for (int n = 0; n < 256; ++n) legal[n] = char(n);
    initcursor();
    initcolortable();
    setcursor(nocursor);
    // These values are set once, outside the loop, so menu choices such as itim and otv5 carry
    // over from one mode to the next.
    zreg = 0;
    ottim = 0;
    itim = 0;
    kf = 1;
    otv5 = 0;
    otv7 = 1;
    tz = 1;
    obkomf = 0;
    nram = 1;
    nzav = 1;
    ot3 = 1;
    vybl = 1;
    otvob = 1;
    otvzcol = 0;
    nfile = 1;
    nnp = 1;
    otpol = 0;
    nform = 0;
    vklhas = 0;
    divy = multy = divx = multx = 1;
    nastr = 0;
    cls(0);
    dansys();
    for (;;) {
        setcursor(nocursor);
        menreg();
        if (zreg == 8) {
            cls(7);
            setcursor(oldcursor);
            pc::exit(0);
        }
        // A rev of 1 left by the previous mode would start an automatic show backwards.
        rev = 0;
        if (zreg >= 3 && zreg <= 5) {
            cls(7);
            int esc = 0;
            menzrp(&esc);
            // Keeps the chosen pause. A key press sets ottim to 0, and the viewer takes the value
            // from here when the automatic change is resumed.
            bufottim = ottim;
            if (esc) {
                cls(7);
                continue;
            }
            menkl();
        }
        // 1 for the modes that begin by loading a saved frame, 0 for the one that begins with
        // tables.
        avtr = zreg >= 1 && zreg <= 5 ? 1 : 0;
        switch (zreg) {
        case 4: case 5: run_mode(Step::film_start); break;
        case 3: run_mode(Step::series_start); break;
        case 1: case 2: run_mode(Step::next_single); break;
        // Only mode 0 gets here: menreg handles 6 and 7 itself, and 8 has already ended the
        // program.
        default: run_mode(Step::tables); break;
        }
    }
}

}  // namespace chartbook
