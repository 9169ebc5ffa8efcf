// font_menus.cpp - the top bar, the font menu and the size menu of the plot
// font.
#include "chartbook/shell/font_menus.h"

#include "chartbook/shell/menu_kit.h"
#include "chartbook/shell/model.h"
#include "chartbook/shell/screen_kit.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

const char* const kBarNames[] = {"    ГЛАВНОЕ МЕНЮ     "_cp, "    МЕНЮ ШРИФТОВ     "_cp, " ИЗМЕН. РАЗМЕР ШРИФТА"_cp};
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
    top_bar({8, 3, 76, 5, kBarNames, 3, 5, 24, 21, "%s", 95, 18, 44}, &ot8);
}

void menfont() {
    list_menu({1, 17, 7, 48, 6, 1, 5, " Меню шрифтов "_cp, 34, 7, 14, kFonts, 4, 0, 19, 8, 44, 95,
               " Выбор:<%c><%c> или <0>..<3>; Ввод:<Enter>"_cp, 21, 14, 40},
              &zp);
    if (zp != 0 && pc::access(Fontnamerus[zp], 0) != 0) {
        writef(20, 16, 79, 42, " В текущем каталоге нет файла \"%s\" "_cp, Fontnamerus[zp]);
        zp = 0;
        pc::sleep(2);
    }
    blank_cells(1, 7, 16, 79);
    setcolort(7);
}

void mrazmerfn() {
    if (zp1 < 1 || zp1 > 8) zp1 = 4;
    writef(17, 8, 112, 40, "%s", " Изменение размера предусмотрено "_cp);
    writef(17, 9, 112, 40, "%s", " только для векторного шрифта !  "_cp);
    writef(17, 13, 112, 40, "%s", " Размер дан в относитeльных единицах  "_cp);
    writef(50, 11, 95, 13, "%s", "РЕКОМЕНДУЕМЫЙ"_cp);
    list_menu({1, 63, 7, 13, 10, 1, 5, "Выбор разм."_cp, 64, 7, 11, kSizes, 8, 1, 65, 8, 9, 95,
               " Выбор:<%c><%c> или <1>..<8>; Ввод:<Enter>"_cp, 17, 15, 40},
              &zp1);
    blank_cells(1, 6, 18, 79);
    setcolort(7);
}

}  // namespace chartbook
