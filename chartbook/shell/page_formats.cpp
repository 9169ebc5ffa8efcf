// page_formats.cpp - the nine fixed page formats, the custom size and the
// format menu.
#include "chartbook/shell/page_formats.h"

#include "chartbook/shell/menu_kit.h"
#include "chartbook/document/model.h"
#include "chartbook/shell/screen_kit.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

int zrx = 0, zry = 0;

namespace {

// Fractions of the screen in X and Y, multiples of 1/32, by form - 1.
constexpr float kFormX[9] = {0.375f, 0.78125f, 0.46875f, 0.78125f, 0.5625f, 0.78125f, 0.65625f, 0.8125f, 0.9375f};
constexpr float kFormY[9] = {0.5f, 0.5f, 0.625f, 0.625f, 0.75f, 0.75f, 0.875f, 0.875f, 0.9375f};

}  // namespace

void format_size(int f, int* w, int* h) {
    const int n = clamp_to(f, 1, 9) - 1;
    *w = int(kFormX[n] * float(MaxXn + 1));
    *h = int(kFormY[n] * float(MaxYn + 1));
}

void zadform() {
    if (form == 10) {
        // A custom size that was never set (or came damaged) draws the
        // default format rather than an empty page.
        if (zdx < 1 || zdy < 1 || zdx > MaxXn + 1 || zdy > MaxYn + 1) format_size(2, &zdx, &zdy);
        return;
    }
    // A format outside 1..10 (only from a damaged task) draws as format 2.
    format_size(form >= 1 && form <= 9 ? form : 2, &zdx, &zdy);
}

void menform() {
    if (form < 1 || form > 10) form = 2;
    const int before = form;
    ramka(1, 24, 7, 32, 12, 0, 3);
    writef(33, 7, 3, 15, "%s", " Меню форматов "_cp);
    writef(9, 5, 3, 62, " Максимальные размеры Вашего экрана в точках  X = %d Y = %d "_cp, MaxXn + 1, MaxYn + 1);
    writef(18, 21, 112, 44, " Выбор:<%c><%c> или <1>..<9>; Ввод: <Enter> "_cp, 24, 25);
    const auto paint = [](int f, bool current) {
        const int attr = current ? 31 : 112;
        if (f == 10) {
            writef(26, 17, attr, 28, " %d -ЗАДАНИЕ ЛЮБОГО РАЗМЕРА "_cp, f);
            return;
        }
        int w = 0, h = 0;
        format_size(f, &w, &h);
        writef(26, 7 + f, attr, 28, " %d -   X = %d ,  Y= %d    ", f, w, h);
    };
    for (int f = 1; f <= 10; ++f) paint(f, f == form);
    menu_loop(0, 1, 10, &form, paint);
    if (form == 10) {
        // A custom size never set starts from the format chosen before.
        if (zdx < 1 || zdy < 1) format_size(before <= 9 ? before : 2, &zdx, &zdy);
        writef(38, 19, 112, 30, " Заданы ранее: X=%d  Y=%d "_cp, zdx, zdy);
        ramka(1, 12, 20, 56, 4, 1, 3);
        writef(20, 20, 3, 39, "%s", " Задание произвольного размера формата "_cp);
        for (;;) {
            writef(14, 21, 112, 46, "  ВВЕДИТЕ РАЗМЕР ПО ОСИ  X  НЕ БОЛЕЕ %d ЕД.: "_cp, MaxXn + 1);
            int w = edit_number(61, 21, zdx, "0123456789", 4, 31);
            if (w == 0) break;
            zrx = zdx = w > MaxXn + 1 ? MaxXn + 1 : w;
            writef(14, 22, 112, 46, "  ВВЕДИТЕ РАЗМЕР ПО ОСИ  Y  НЕ БОЛЕЕ %d ЕД.: "_cp, MaxYn + 1);
            int h = edit_number(61, 22, zdy, "0123456789", 4, 31);
            if (h == 0) {
                writef(14, 22, 0, 51, "%s", "");
                continue;
            }
            zry = zdy = h > MaxYn + 1 ? MaxYn + 1 : h;
            break;
        }
    }
    blank_cells(1, 5, 25, 79);
}

}  // namespace chartbook
