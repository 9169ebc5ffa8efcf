// style_menus.cpp - marker, line, designation, frame layout and frame type
// menus.
#include "chartbook/shell/style_menus.h"

#include "chartbook/engine/page.h"
#include "chartbook/shell/input.h"
#include "chartbook/shell/menu_kit.h"
#include "chartbook/document/model.h"
#include "chartbook/shell/param_choice.h"
#include "chartbook/shell/screen_kit.h"
#include "platform/clock.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

// In the three bar tables the position of a name is the number its bar stores: kMen2 for ot3,
// kMen3 for ot4, kMen4 for ot5. Reordering the names would change what a stored number means.
const char* const kMen2[] = {" ГЛАВНОЕ МЕНЮ  "_cp, " МЕНЮ МАРКЕРОВ "_cp, " МЕНЮ ЛИНИЙ    "_cp, " МЕНЮ ОБОЗНАЧ. "_cp};
const char* const kMen3[] = {"    ГЛАВНОЕ МЕНЮ     "_cp, "    МЕНЮ ФОРМАТОВ    "_cp, "МЕНЮ РАЗМЕЩЕНИЯ РАМОК"_cp};
const char* const kMen4[] = {"    ГЛАВНОЕ МЕНЮ    "_cp, "  МЕНЮ ТИПОВ РАМОК  "_cp, " МЕНЮ РАЗБИВКИ ОСЕЙ "_cp};

const char* const kMarkerChange[] = {" 0 - АВТОМАТИЧЕСКАЯ СМЕНА МАРКЕРА НАЧИНАЯ С ЗАДАННОГО "_cp,
                                     " 1 -     ПОСТОЯННЫЙ МАРКЕР ДЛЯ ВСЕХ ЗАВИСИМОСТЕЙ      "_cp};
const char* const kLines[] = {" 0 - ПЕРЕЙТИ В ВЕРХНЕЕ МЕНЮ   "_cp, " 1 - ЗАДАТЬ ТИП ЛИНИИ         "_cp,
                              " 2 - ЗАДАТЬ ТОЛЩИНУ ЛИНИИ     "_cp, " 3 - ЗАДАТЬ РЕЖИМ СМЕНЫ ЛИНИЙ "_cp};
const char* const kLineTypes[] = {" 0 - СПЛОШНАЯ        "_cp, " 1 - ТОЧЕЧНАЯ        "_cp, " 2 - ШТРИХПУНКТИРНАЯ "_cp,
                                  " 3 - ШТРИХОВАЯ       "_cp};
// These labels count from 1, but the list works with 0 and 1; mentollin converts between that
// index and tol.
const char* const kThickness[] = {" 1 - НОРМАЛЬНАЯ "_cp, " 2 - ШИРОКАЯ    "_cp};
const char* const kLineChange[] = {" 0 -       ПОСТОЯННАЯ ЗАДАННАЯ ЛИНИЯ       "_cp,
                                   " 1 -  АВТОМАТИЧЕСКАЯ СМЕНА 4-Х ТИПОВ ЛИНИЙ "_cp};
const char* const kDesignations[] = {" 0 - ПЕРЕЙТИ В ВЕРХНЕЕ МЕНЮ            "_cp, " 1 - МЕНЮ РАСШИФРОВКИ ОБОЗНАЧЕНИЙ      "_cp,
                                     " 2 - МЕНЮ РЕЖИМА НАНЕСЕНИЯ ОБОЗНАЧЕНИЙ "_cp};
const char* const kNamePlaces[] = {" 0 - ОБОЗНАЧЕНИЯ НА ОСЯХ И РАМКАХ ОТСУТСТВУЮТ      "_cp,
                                   " 1 - ПО ОДНОМУ ПОСЛЕДН. ОБОЗНАЧЕНИЮ ПО ОСИ X И Y   "_cp,
                                   " 2 - ВСЕ ОБОЗНАЧЕНИЯ ПО ОСИ Y И ПОСЛЕДНЕЕ ПО ОСИ X "_cp};
const char* const kLegends[] = {" 0 -     РАСШИФРОВКА ОТСУТСТВУЕТ     "_cp, " 1 - ТОЛЬКО ДЛЯ ОБОЗНАЧЕНИЙ ПО ОСИ Y "_cp,
                                " 2 - ДЛЯ ОБОЗНАЧЕНИЙ ПО ОСЯМ   X И Y "_cp};
const char* const kLayout[] = {" 0 - ПЕРЕЙТИ В ВЕРХНЕЕ МЕНЮ            "_cp, " 1 - МЕНЮ ВАРИАНТОВ РАЗМЕЩЕНИЯ РАМОК   "_cp,
                               " 2 - ИЗМЕН. РАССТ. СЛЕВА И МЕЖДУ РАМК. "_cp};
// The first label is 2, matching first = 2 in menros, so braz holds the printed number and not the
// table index.
const char* const kDivisions[] = {" 2 - КРУПНАЯ РАЗБИВКА  "_cp, " 3 - СРЕДНЯЯ РАЗБИВКА  "_cp, " 4 - МЕЛКАЯ  РАЗБИВКА  "_cp,
                                  " 5 - ДОПОЛНИТ. МЕЛКАЯ  "_cp};
const char* const kFrameTypes[] = {"  0 -     ОСИ С РАЗБИВКОЙ       "_cp, "  1 -     РАМКА С СЕТKОЙ        "_cp,
                                   "  2 -  РАМКА С ТОЧЕЧНОЙ СЕТКОЙ  "_cp, "  3 - РАМКА С  ВНЕШНИМИ РИСКАМИ "_cp};
// The index is the value of vraz. variant_fits knows the same numbers, so a variant added or moved
// here must be changed there and in the count of menrr as well.
const char* const kVariants[] = {
    " 0 -               ОДНА РАМКА                      "_cp,
    " 1 - 2...6 РАМКИ РАСПОЛОЖЕНЫ ВЕРТИКАЛЬНО (общий X) "_cp,
    " 2 - 2...6 РАМКИ РАСПОЛОЖЕНЫ ГОРИЗОНТАЛЬНО(общий Y)"_cp,
    " 3 - 2...6 РАМКИ РАСПОЛОЖЕНЫ ВЕРТИКАЛЬНО           "_cp,
    " 4 - 2...6 РАМКИ РАСПОЛОЖЕНЫ ГОРИЗОНТАЛЬНО         "_cp,
    " 5 -     4 РАМКИ РАСПОЛОЖЕНЫ ПО УГЛАМ ПОЛЯ         "_cp,
    " 6 -     6 РАМОК РАСПОЛОЖЕНЫ В ДВА РЯДА            "_cp,
    " 7 -     6 РАМОК РАСПОЛОЖЕНЫ В ТРИ РЯДА            "_cp,
    " 8 -     9 РАМОК РАСПОЛОЖЕНЫ В ТРИ РЯДА            "_cp,
    " 9 -     3 РАМКИ 2 СЛЕВА 1 СПРАВА                  "_cp,
    " 10 -    3 РАМКИ 1 СЛЕВА 2 СПРАВА                  "_cp,
    " 11 -    3 РАМКИ 1 ВВЕРХУ 2 ВНИЗУ                  "_cp,
};
// Indexed by mark, 0 to 9. The names are padded to one length so that they fill the 20 cells
// menmark gives them after the dash.
const char* const kMarkerNames[] = {"маркер отсутствует "_cp, "квадрат            "_cp, "вершина вверх      "_cp,
                                    "вершина  вниз      "_cp, "звезда             "_cp, "крест              "_cp,
                                    "ромб               "_cp, "круг с черточками  "_cp, "вершина вправо     "_cp,
                                    "вершина влево      "_cp};

// The two %c places take the arrow characters, codes 24 and 25, which menmark passes by hand for
// its own key line.
constexpr const char* kKeys02 = " Выбор:<%c><%c> или <0>..<2>; Ввод: <Enter> "_cp;
constexpr const char* kKeys03 = " Выбор:<%c><%c> или <0>..<3>; Ввод: <Enter> "_cp;

// A menu whose item 0 leads back: Esc answers 0; row 11 is blanked on
// leaving, rows 5..11 when the answer is 0.
void back_menu(const ListMenu& m, int* value) {
    // Turning Esc into 0 lets a caller test one value for both ways of going back.
    if (list_menu(m, value) == kEsc) *value = 0;
    // The key line goes whatever the answer, because the next menus (mentiplin, mennanob, menrr)
    // put the top of their box on this row.
    writef(1, 11, 0, 79, "%s", "");
    // For any other answer the box above row 11 stays visible, and the menu chosen from it is
    // drawn below.
    if (*value == 0) blank_cells(1, 5, 11, 79);
}

}  // namespace

void men2() {
    // The names in kMen2 are 15 characters long and name_w is 16, so the format pads each of them
    // by one space.
    top_bar({.box = {.type = 6, .col = 2, .w = 78, .attr = 3},
             .items =
                 {.names = kMen2, .count = 4, .number_col = 3, .step = 19, .name_w = 16, .high = 31, .format = "%-16s"},
             .keys = {.col = 18, .w = 44}},
            &ot3);
}
void men3() {
    top_bar({.box = {.type = 1, .col = 3, .w = 76, .attr = 3},
             .items = {.names = kMen3, .count = 3, .number_col = 5, .step = 24, .name_w = 21, .high = 31},
             .keys = {.col = 19, .w = 42}},
            &ot4);
}
void men4() {
    top_bar({.box = {.type = 4, .col = 4, .w = 74, .attr = 6},
             .items = {.names = kMen4, .count = 3, .number_col = 5, .step = 24, .name_w = 21, .high = 111},
             .keys = {.col = 18, .w = 44}},
            &ot5);
}

void menmark() {
    // The clamp guarantees that one of the ten rows is painted as current and that the loop starts
    // inside its range 0 to 9.
    mark = clamp_to(mark, 0, 9);
    ramka(1, 1, 5, 30, 12, 0, 3);
    writef(7, 5, 3, 17, "%s", " Начальн. маркер "_cp);
    // Repaints only the symbol cell of one row. Attribute 31 marks the current marker and 112 the
    // others; the number and the name beside it never change, so they are written once.
    const auto glyph = [](int m, bool current) {
        char buff[2] = {0, 0};
        // buff starts as zeros, so when zmark gives no character the test below prints a space
        // instead of passing a null character to the format.
        zmark(m, buff);
        writef(6, 6 + m, current ? 31 : 112, 3, " %c ", buff[0] ? buff[0] : ' ');
    };
    // Marker m stands on row 6 + m, so the list fills rows 6 to 15 and the key line follows the
    // box on row 17.
    for (int m = 0; m <= 9; ++m) {
        writef(3, 6 + m, 112, 3, " %d ", m);
        glyph(m, m == mark);
        writef(9, 6 + m, 112, 20, "-%s", kMarkerNames[m]);
    }
    writef(1, 17, 112, 44, " Выбор:<%c><%c> или <0>..<9>; Ввод: <Enter> "_cp, 24, 25);
    // The returned key is not looked at, so Esc gets no treatment of its own here. Nothing is
    // blanked either: the menu stays up until mensmmark clears it.
    menu_loop(0, 0, 9, &mark, glyph);
}

void mensmmark() {
    // Both items are repainted after every change: with two items that is
    // what the list does.
    list_menu(
        {.box = {.type = 1, .col = 1, .row = 17, .w = 58, .h = 4, .fill = 1, .attr = 3},
         .title = {.text = " Режим смены маркера "_cp, .col = 19, .row = 17, .w = 21},
         .items = {.texts = kMarkerChange, .count = 2, .first = 0, .col = 3, .row = 18, .w = 54, .high = 31},
         .keys = {.text = " Выбор: стрелками <%c><%c> или цифрами ; Ввод: <Enter> "_cp, .col = 3, .row = 21, .w = 54}},
        &zom);
    // The range starts at row 5, not at this menu's own row 17, in order to remove the box that
    // menmark left above.
    blank_cells(1, 5, 21, 79);
}

void menlin() {
    back_menu(
        {.box = {.type = 1, .col = 26, .row = 5, .w = 36, .h = 6, .fill = 0, .attr = 3},
         .title = {.text = " Меню линий "_cp, .col = 38, .row = 5, .w = 12},
         .items = {.texts = kLines, .count = 4, .first = 0, .col = 28, .row = 6, .w = 32, .high = 31, .format = " %s "},
         .keys = {.text = kKeys03, .col = 23, .row = 11, .w = 42}},
        &vybl);
}

void mentiplin() {
    // Clears what may remain on the row where the top of this box goes; the box is narrower than
    // the row.
    writef(1, 11, 0, 79, "%s", "");
    list_menu({.box = {.type = 1, .col = 10, .row = 11, .w = 25, .h = 6, .fill = 0, .attr = 3},
               .title = {.text = " Меню типов линий "_cp, .col = 14, .row = 11, .w = 18},
               .items = {.texts = kLineTypes, .count = 4, .first = 0, .col = 12, .row = 12, .w = 21, .high = 31},
               .keys = {.text = kKeys03, .col = 2, .row = 17, .w = 41}},
              &style);
    // Rows 5 to 10 are left alone, since the box of menlin stands there and can be used again.
    blank_cells(1, 11, 17, 79);
}

void mentollin() {
    writef(1, 17, 0, 79, "%s", "");
    // A tol of 1 selects the first item and any other value the second, so the list always starts
    // on a valid item.
    int item = tol == 1 ? 0 : 1;
    list_menu({.box = {.type = 1, .col = 40, .row = 11, .w = 23, .h = 4, .fill = 0, .attr = 3},
               .title = {.text = " Меню толщин линий "_cp, .col = 42, .row = 11, .w = 19},
               .items = {.texts = kThickness, .count = 2, .first = 0, .col = 42, .row = 12, .w = 19, .high = 31},
               .keys = {.text = " Выбор:<%c><%c> или <1>...<2>; Ввод: <Enter> "_cp, .col = 30, .row = 17, .w = 43}},
              &item);
    // The way back from the list index: 0 gives 1 and 1 gives 3. A tol of 2 on entry therefore
    // becomes 3 if the second item is kept.
    tol = item == 0 ? 1 : 3;
    blank_cells(1, 11, 17, 79);
}

void menreglin() {
    writef(1, 17, 0, 79, "%s", "");
    list_menu({.box = {.type = 1, .col = 33, .row = 17, .w = 47, .h = 4, .fill = 0, .attr = 3},
               .title = {.text = " Режим смены линий "_cp, .col = 48, .row = 17, .w = 19},
               .items = {.texts = kLineChange, .count = 2, .first = 0, .col = 35, .row = 18, .w = 43, .high = 31},
               .keys = {.text = " Выбор:<%c><%c> или <0>...<1>; Ввод: <Enter> "_cp, .col = 35, .row = 21, .w = 43}},
              &rsml);
    // This menu sits lower than mentiplin and mentollin, so only rows 17 to 21 are its own to
    // clear.
    blank_cells(1, 17, 21, 79);
}

void menobozn() {
    back_menu({.box = {.type = 1, .col = 37, .row = 5, .w = 43, .h = 5, .fill = 0, .attr = 3},
               .title = {.text = " Меню обозначений "_cp, .col = 50, .row = 5, .w = 18},
               .items = {.texts = kDesignations, .count = 3, .first = 0, .col = 39, .row = 6, .w = 39, .high = 31},
               .keys = {.text = kKeys02, .col = 36, .row = 11, .w = 44}},
              &otvob);
}

void mennanob() {
    // As in mentiplin, row 11 is emptied before the box is drawn across part of it.
    writef(1, 11, 0, 79, "%s", "");
    list_menu({.box = {.type = 1, .col = 10, .row = 11, .w = 55, .h = 5, .fill = 0, .attr = 3},
               .title = {.text = " Меню режима нанесения обозначений "_cp, .col = 20, .row = 11, .w = 35},
               .items = {.texts = kNamePlaces, .count = 3, .first = 0, .col = 12, .row = 12, .w = 51, .high = 31},
               .keys = {.text = kKeys02, .col = 15, .row = 17, .w = 44}},
              &robz);
    blank_cells(1, 11, 17, 79);
}

void menraswob() {
    writef(1, 17, 0, 79, "%s", "");
    list_menu({.box = {.type = 1, .col = 39, .row = 17, .w = 41, .h = 5, .fill = 0, .attr = 3},
               .title = {.text = " Меню расшифровки обозначений "_cp, .col = 45, .row = 17, .w = 30},
               .items = {.texts = kLegends, .count = 3, .first = 0, .col = 41, .row = 18, .w = 37, .high = 31},
               .keys = {.text = " Выбор:<%c><%c> или <0>..<2>; Ввод:<Enter> "_cp, .col = 39, .row = 23, .w = 41}},
              &mp);
    // The key line is on row 23, below the box that ends on row 21, so the range has to reach that
    // far.
    blank_cells(1, 17, 23, 79);
}

void menramok() {
    back_menu({.box = {.type = 1, .col = 37, .row = 5, .w = 43, .h = 5, .fill = 0, .attr = 3},
               .title = {.text = " Меню размещения рамок "_cp, .col = 47, .row = 5, .w = 23},
               .items = {.texts = kLayout, .count = 3, .first = 0, .col = 39, .row = 6, .w = 39, .high = 31},
               .keys = {.text = "Выбор:<%c><%c> или <0>..<2>; Ввод:<Enter> "_cp, .col = 39, .row = 11, .w = 39}},
              &otvram);
}

// Most variants accept fewer frames than they have places, but 8 wants exactly nine. Five frames,
// for example, pass with 1 to 4, 6 and 7, while nine frames pass with 1 to 4 and 8.
bool variant_fits(int v, int n) {
    switch (v) {
    case 0: return n <= 1;
    case 5: return n <= 4;
    case 6: case 7: return n <= 6;
    case 8: return n == 9;
    case 9: case 10: case 11: return n <= 3;
    // Variants 1 to 4 put no limit on n; a number outside 0 to 11 is refused.
    default: return v >= 1 && v <= 4;
    }
}

void menrr() {
    writef(1, 11, 0, 79, "%s", "");
    // The frame count is shown on row 10, the free row between the box of menramok and this one,
    // so that the user can compare it with the variants.
    writef(5, 10, 112, 23, "%s", " Число заданных рамок: "_cp);
    writef(28, 10, 31, 3, " %d ", hp);
    // The key line names the digits up to 9 only; variants 10 and 11 have two-digit numbers and
    // are reached with the arrows.
    list_menu({.box = {.type = 1, .col = 12, .row = 11, .w = 55, .h = 14, .fill = 0, .attr = 3},
               .title = {.text = " Меню вариантов размещения рамок "_cp, .col = 24, .row = 11, .w = 33},
               .items = {.texts = kVariants, .count = 12, .first = 0, .col = 14, .row = 12, .w = 51, .high = 31},
               .keys = {.text = " Выбор:<%c><%c> или <0>..<9>; Ввод: <Enter> "_cp, .col = 18, .row = 25, .w = 42}},
              &vraz);
    // list_menu works directly on vraz, so the check comes after the choice is already stored. On
    // a refusal zvraz is called and the menu ends without asking again.
    if (!variant_fits(vraz, hp)) {
        writef(8, 25, 207, 64, "%s", "    !!!!!!    НЕВОЗМОЖНЫЙ ВАРИАНТ РАЗМЕЩЕНИЯ РАМОК   !!!!!!    "_cp);
        zvraz();
        // Without the pause the message would vanish at once, because the blanking that follows
        // includes row 25.
        pc::sleep(2);
    }
    blank_cells(1, 10, 25, 79);
}

void spacing_limits(int frames, int* xlimit, int* ylimit) {
    // Up to four frames may use a quarter of the page as spacing, more frames an eighth. With
    // MaxXn 639 and MaxYn 479 that is 160 and 120 for four frames, but 80 and 60 for five. The
    // division rounds down.
    const int d = frames <= 4 ? 4 : 8;
    *xlimit = (MaxXn + 1) / d;
    *ylimit = (MaxYn + 1) / d;
}

void menrastram() {
    int xl = 0, yl = 0;
    spacing_limits(hp, &xl, &yl);
    // Written once before the loop, so this line goes on showing the old distances after rx has
    // been changed.
    writef(5, 11, 112, 57, " Ранее заданые расстояния между рамками:  X=%d  Y=%d "_cp, rx, ry);
    ramka(1, 7, 13, 65, 4, 1, 3);
    writef(16, 13, 3, 48, "%s", " Задание новых расстояний слева и между рамками "_cp);
    for (;;) {
        writef(9, 14, 112, 57, "  ВВЕДИТЕ НЕОБХОДИМОЕ РАССТОЯНИЕ ПО ОСИ  X  НЕ БОЛЕЕ %d ЕД.: "_cp, xl);
        // An answer of 0 ends the whole entry. On the first pass both distances then keep their
        // old values.
        const int vx = edit_number(67, 14, rx, "0123456789", 3, 31);
        if (vx == 0) break;
        // Too large a value is cut to the limit without a message: 200 with a limit of 160 stores
        // 160. It is stored before Y is asked, so leaving later does not bring back the old rx.
        rx = vx > xl ? xl : vx;
        writef(9, 15, 112, 57, "  ВВЕДИТЕ НЕОБХОДИМОЕ РАССТОЯНИЕ ПО ОСИ  Y  НЕ БОЛЕЕ %d ЕД.: "_cp, yl);
        const int vy = edit_number(67, 15, ry, "0123456789", 3, 31);
        // Here 0 means going back to X and not leaving, and ry is unchanged. The X field then
        // opens with the rx just stored.
        if (vy == 0) {
            // The 61 cells from column 9 reach column 69, covering the prompt and the three-digit
            // field at column 67.
            writef(9, 15, 0, 61, "%s", "");
            continue;
        }
        ry = vy > yl ? yl : vy;
        break;
    }
    blank_cells(1, 11, 25, 79);
}

void menros() {
    // With first = 2 a braz of 4 belongs to the third text, index 2.
    list_menu({.box = {.type = 1, .col = 51, .row = 5, .w = 27, .h = 6, .fill = 0, .attr = 6},
               .title = {.text = " Меню разбивки осей "_cp, .col = 55, .row = 5, .w = 20},
               .items = {.texts = kDivisions, .count = 4, .first = 2, .col = 53, .row = 6, .w = 23, .high = 111},
               .keys = {.text = " Выбор:<%c><%c>; Ввод:<Enter> "_cp, .col = 51, .row = 12, .w = 28}},
              &braz);
    // Row 12 is included because the key line lies there, one row below the end of the box.
    blank_cells(1, 5, 12, 79);
}

void menvros() {
    // Occupies the same rows as menros, so each of the two has to clear rows 5 to 12 before the
    // other is drawn.
    list_menu({.box = {.type = 1, .col = 22, .row = 5, .w = 36, .h = 6, .fill = 0, .attr = 6},
               .title = {.text = " Меню типов рамок "_cp, .col = 31, .row = 5, .w = 18},
               .items = {.texts = kFrameTypes, .count = 4, .first = 0, .col = 24, .row = 6, .w = 32, .high = 111},
               .keys = {.text = " Выбор:<%c><%c> или <0>..<3>; Ввод:<Enter>"_cp, .col = 20, .row = 12, .w = 42}},
              &set);
    blank_cells(1, 5, 12, 79);
}

}  // namespace chartbook
