// settings.cpp - the set-up menu, the sensitivity entry and the saving of
// the settings.
#include "chartbook/shell/settings.h"

#include <cstdio>
#include <cstdlib>

#include "chartbook/document/model.h"
#include "chartbook/document/settings_file.h"
#include "chartbook/shell/file_dialogs.h"
#include "chartbook/shell/input.h"
#include "chartbook/shell/screen_kit.h"
#include "platform/bios/console.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {
// The fraction is dropped before the limits apply, so 0.9 becomes 0 and then 1, while 999 becomes
// 100. An empty field is read as 0 and therefore ends as 1.
int clamp_sensitivity(double v) {
    const int n = int(v);
    if (n <= 0) return 1;
    if (n > 100) return 100;
    return n;
}
}  // namespace

bool zpset() {
    if (write_settings()) return true;
    soobzap(kSettingsFile);
    return false;
}

void mnastr() {
    static const char* const kItems[3] = {
        " 0 - МЕНЮ РЕЖИМОВ РАБОТЫ               "_cp,
        " 1 - УСТАНОВ. ЧУВСТВИТЕЛЬНОСТЬ \"МЫШИ\" "_cp,
        " 2 - СОХРАНИТЬ НАСТРОЙКУ               "_cp,
    };
    ramka(1, 1, 1, 42, 5, 0, 3);
    writef(8, 1, 3, 28, "%s", " Меню установки и настройки "_cp);
    const auto paint = [](int item, bool current) { writef(3, 2 + item, current ? 31 : 112, 38, "%s", kItems[item]); };
    for (int item = 0; item < 3; ++item) paint(item, item == nastr);
    writef(1, 7, 112, 42, " Выбор:<%c><%c> или <0>...<2>; Ввод:<Enter> "_cp, 24, 25);
    if (menu_loop(0, 0, 2, &nastr, paint) == kEsc) nastr = 0;
    // Only the key line is blanked here; the box and its items stay on the screen.
    writef(1, 7, 0, 44, "%s", "");
}

namespace {
// One field of the sensitivity entry on row; returns the key that ended it.
int edit_sensitivity(int row, int* value) {
    char text[16];
    // For 1 to 100 this format gives plain digits that fit the three-character field; 1000 would
    // come out as 1e+03.
    std::snprintf(text, sizeof text, "%.3g", double(*value));
    writef(49, row, 31, 1, "%s", "");
    pc::gotoxy(50, row);
    // Editcell changes text in place. The number is then taken from text whatever key came back,
    // Esc included.
    const int key = Editcell(text, "0123456789", 3, 31);
    setcursor(nocursor);
    *value = clamp_sensitivity(std::atof(text));
    writef(49, row, 112, 4, " %d", *value);
    return key;
}
}  // namespace

void sensorm() {
    ramka(1, 25, 9, 30, 4, 0, 3);
    writef(28, 9, 3, 23, "%s", "Чувствительность \"мыши\""_cp);
    writef(27, 10, 112, 23, "%s", " ПО ГОРИЗОНТАЛИ 1-100:"_cp);
    writef(27, 11, 112, 23, "%s", " ПО ВЕРТИКАЛИ   1-100:"_cp);
    writef(49, 10, 112, 4, " %d", Nchx);
    writef(49, 11, 112, 4, " %d", Nchy);
    writef(22, 14, 112, 36, " Уст:<%c>,<%c>,<1...9>; Ввести:<Enter>"_cp, 24, 25);
    bool horizontal = true;
    for (;;) {
        // Only Esc leaves from this row; Enter, like other keys, goes on to the vertical row.
        // After 3, Enter, Up, Esc the new Nchx of 3 stays, since each edit is stored at once.
        if (horizontal) {
            if (edit_sensitivity(10, &Nchx) == kEsc) break;
            horizontal = false;
            continue;
        }
        const int key = edit_sensitivity(11, &Nchy);
        if (key == kEnter || key == kEsc) break;
        // Other keys open the vertical field again.
        if (key == kUp || key == kDown) horizontal = true;
    }
    // Sixty cells from column 10 cover the frame and the key line, which starts further left at
    // column 22.
    for (int r = 9; r <= 14; ++r) writef(10, r, 0, 60, "%s", "");
}

}  // namespace chartbook
