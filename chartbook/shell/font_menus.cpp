// font_menus.cpp - the top bar, the font menu and the size menu of the plot
// font.
#include "chartbook/shell/font_menus.h"

#include "chartbook/shell/menu_kit.h"
#include "chartbook/document/model.h"
#include "chartbook/shell/screen_kit.h"
#include "platform/clock.h"
#include "platform/dos/dos.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

// Texts are stored in CP866 through _cp. Each is 21 characters, the name_w that men8f passes,
// which keeps the names inside the step of 24 columns.
const char* const kBarNames[] = {"    ГЛАВНОЕ МЕНЮ     "_cp, "    МЕНЮ ШРИФТОВ     "_cp, " ИЗМЕН. РАЗМЕР ШРИФТА"_cp};
// The position in this table is the font number: menfont numbers from first = 0 and uses the same
// zp to index Fontnamerus. Reordering the lines would pair a name with another font's file. Each
// text fills the 44 columns of the item width.
const char* const kFonts[] = {
    " 0 - ПИКСЕЛЬНЫЙ, ЗАГРУЖАЕМЫЙ ПЕРЕД РАБОТОЙ  "_cp,
    " 1 - ВЕКТОРН. ПРОПИСНОЙ УМЕНЬШЕННЫЙ - litt  "_cp,
    " 2 - ВЕКТОРНЫЙ ПЕЧАТНЫЙ  - tripp            "_cp,
    " 3 - ВЕКТОРНЫЙ ПЕЧАТНЫЙ  - lcom             "_cp,
};
const char* const kSizes[] = {" 1 - ЕД. "_cp, " 2 - ЕД. "_cp, " 3 - ЕД. "_cp, " 4 - ЕД. "_cp,
                              " 5 - ЕД. "_cp, " 6 - ЕД. "_cp, " 7 - ЕД. "_cp, " 8 - ЕД. "_cp};

}  // namespace

void men8f() {
    top_bar({.box = {.type = 8, .col = 3, .w = 76, .attr = 5},
             .items = {.names = kBarNames, .count = 3, .number_col = 5, .step = 24, .name_w = 21, .high = 95},
             .keys = {.col = 18, .w = 44}},
            &ot8);
}

void menfont() {
    list_menu({.box = {.type = 1, .col = 17, .row = 7, .w = 48, .h = 6, .fill = 1, .attr = 5},
               .title = {.text = " Меню шрифтов "_cp, .col = 34, .row = 7, .w = 14},
               .items = {.texts = kFonts, .count = 4, .first = 0, .col = 19, .row = 8, .w = 44, .high = 95},
               .keys = {.text = " Выбор:<%c><%c> или <0>..<3>; Ввод:<Enter>"_cp, .col = 21, .row = 14, .w = 40}},
              &zp);
    // Font 0 needs no file of its own here, so the lookup is skipped for it. Mode 0 of access asks
    // only whether the file exists.
    if (zp != 0 && pc::access(Fontnamerus[zp], 0) != 0) {
        writef(20, 16, 79, 42, " В текущем каталоге нет файла \"%s\" "_cp, Fontnamerus[zp]);
        zp = 0;
        // Holds the message on the screen for two seconds before the cells are blanked.
        pc::sleep(2);
    }
    blank_cells(1, 7, 16, 79);
    setcolort(7);
}

void mrazmerfn() {
    // Gives the menu a valid starting size: 0 or 9, for example, becomes 4, while 1..8 stay as
    // chosen before.
    if (zp1 < 1 || zp1 > 8) zp1 = 4;
    writef(17, 8, 112, 40, "%s", " Изменение размера предусмотрено "_cp);
    writef(17, 9, 112, 40, "%s", " только для векторного шрифта !  "_cp);
    writef(17, 13, 112, 40, "%s", " Размер дан в относитeльных единицах  "_cp);
    // Thirteen characters from column 50 end at column 62, right against the menu box at 63. Row
    // 11 is the fourth row counted from the first item row 8, so the word points at size 4, the
    // same value used as the default above.
    writef(50, 11, 95, 13, "%s", "РЕКОМЕНДУЕМЫЙ"_cp);
    list_menu({.box = {.type = 1, .col = 63, .row = 7, .w = 13, .h = 10, .fill = 1, .attr = 5},
               .title = {.text = "Выбор разм."_cp, .col = 64, .row = 7, .w = 11},
               .items = {.texts = kSizes, .count = 8, .first = 1, .col = 65, .row = 8, .w = 9, .high = 95},
               .keys = {.text = " Выбор:<%c><%c> или <1>..<8>; Ввод:<Enter>"_cp, .col = 17, .row = 15, .w = 40}},
              &zp1);
    blank_cells(1, 6, 18, 79);
    setcolort(7);
}

}  // namespace chartbook
