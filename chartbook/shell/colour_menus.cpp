// colour_menus.cpp - the colour menu, its panel, the palette and pattern
// pickers and the change mode and bar thickness menus.
#include "chartbook/shell/colour_menus.h"

#include <cstdio>

#include "chartbook/document/model.h"
#include "chartbook/engine/graphics_mode.h"
#include "chartbook/shell/input.h"
#include "chartbook/shell/screen_kit.h"
#include "platform/graphics/graphics.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

// The position in this array is the value of otvzcol, so the leading digit of a text, its index
// and the case in ispcol have to stay in step.
const char* const kItems[] = {
    " 0 - ВЫЙТИ В ГЛАВНОЕ МЕНЮ       "_cp, " 1 - ИЗМЕНИТЬ ЦВЕТ ФОНА         "_cp,
    " 2 - ИЗМЕНИТЬ ЦВЕТ РАМКИ        "_cp, " 3 - ИЗМЕНИТЬ ЦВЕТ ЛИНИЙ        "_cp,
    " 4 - ИЗМЕНИТЬ ЦВЕТ НАДПИСЕЙ     "_cp, " 5 - ИЗМЕНИТЬ РЕЖИМ СМЕНЫ ЦВЕТА "_cp,
    " 6 - ИЗМЕНИТЬ ТИП ЗАПОЛНЕНИЯ    "_cp, " 7 - ИЗМЕНИТЬ РЕЖИМ ЗАПОЛНЕНИЯ  "_cp,
    " 8 - ИЗМЕНИТЬ ТОЛЩИНУ СТОЛБИКОВ "_cp, " 9 - УСТАНОВ. ЧЕРНО-СЕРЫЕ ЦВЕТА "_cp,
};
const char* const kColourModes[] = {"0- ПОСТОЯННЫЙ ЗАДАННЫЙ ЦВЕТ "_cp, "1- АВТ. СМЕНА МЕЖДУ ЗАВИСИМ."_cp,
                                    "2- АВТ. СМЕНА МЕЖДУ СТОЛБ.  "_cp};
const char* const kFillModes[] = {"0- ПОСТОЯННЫЙ ЗАДАНН. СТИЛЬ "_cp, "1- АВТ. СМЕНА МЕЖДУ ЗАВИСИМ."_cp,
                                  "2- АВТ. СМЕНА МЕЖДУ СТОЛБ.  "_cp, "3- ОТКЛЮЧИТЬ ЗАПОЛНЕНИЕ     "_cp};
// Entry n is (n + 1) * 10 per cent, so index 0 gives a bst of 10 and index 9 gives 100.
constexpr int kThickness[10] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};

// Text cells of the graphics screen.
int hx() { return (MaxX + 1) / 80; }
// Whole pixels per row, the remainder dropped: with MaxY 479 a row is 480 / 25 = 19 pixels and the
// last 5 pixels belong to no row.
int hy() { return (MaxY + 1) / 25; }

void text_at(int x, int y, int colour, const char* text) {
    pc::setcolor(colour);
    pc::outtextxy(x, y, text);
}

// Erases by painting colour 0. Nothing underneath is kept, so whatever the bar covers has to be
// drawn again.
void black_bar(int x1, int y1, int x2, int y2) {
    pc::setfillstyle(pc::SOLID_FILL, 0);
    pc::bar(x1, y1, x2, y2);
}

void frame(int x1, int y1, int x2, int y2, int colour) {
    pc::setcolor(colour);
    pc::setlinestyle(pc::SOLID_LINE, 0, 1);
    pc::rectangle(x1, y1, x2, y2);
}

// The frame of a menu item at row y.
void item_frame(int left, int right, int y, int colour) {
    // The frame is 0.9 of a row high, so the frames of neighbouring items never touch and one can
    // be erased in colour 0 without cutting the next. With hy 19 the item at y 228 takes 221 to
    // 238 and the one at 247 starts at 240.
    frame(left, int(y - 0.35 * hy()), right, int(y + 0.55 * hy()), colour);
}

int item_y(int item) { return 11 * hy() + item * hy(); }

// A dotted selection frame of thickness 3 around a swatch.
void selection(int x, int y, double w, double h, double dx, double dy, int colour) {
    // Drawing the same frame again in colour 0 takes it away, so both calls must get the same
    // geometry. The line style goes back to solid and thin at the end, since it is shared drawing
    // state.
    pc::setcolor(colour);
    pc::setlinestyle(pc::DOTTED_LINE, 0, 3);
    pc::rectangle(int(x - dx), int(y - dy), int(x + w + dx), int(y + h + dy));
    pc::setlinestyle(pc::SOLID_LINE, 0, 1);
}

// A swatch filled with pattern in colour, with a white outline and its
// number under it.
void swatch(int x, int y, double w, double h, int pattern, int colour, int number, double number_y) {
    pc::setfillstyle(pattern, colour);
    pc::bar(x, y, int(x + w), int(y + h));
    frame(x, y, int(x + w), int(y + h), 15);
    char n[12];  // room for any int
    std::snprintf(n, sizeof n, "%d", number);
    text_at(int(x + w / 2 - 2), int(number_y), 15, n);
}

// Two rows of eight swatches: colour 10 is column 2 of the second row. The sizes are computed from
// MaxX and MaxY when the object is made, so it has to be made after the graphics mode is known.
struct Palette {
    double w = (MaxX + 1) / 18.666, h = (MaxY + 1) / 14.0;
    int x(int c) const { return int(1.99 * w * (c % 8) + 1.8 * w); }
    int y(int c) const { return int(2.1 * h * (c / 8) + 1.85 * h); }
};

// The palette (all swatches when ii is 0) and the selection frame of colorz,
// the frame of colors drawn over in clf.
void otobrcol(int ii, int clf, int colorz, int colors) {
    const Palette p;
    if (ii == 0)
        for (int c = 0; c < 16; ++c)
            swatch(p.x(c), p.y(c), p.w, p.h, pc::SOLID_FILL, c, c, p.y(c) + (MaxY <= 205 ? 1.65 : 1.6) * p.h);
    // The old frame goes first, so that the new one stays visible even if both are the same
    // colour. A negative colors means there is no old frame.
    if (colors >= 0) selection(p.x(colors), p.y(colors), p.w, p.h, 0.1 * p.w, 0.13 * p.h, clf);
    selection(p.x(colorz), p.y(colorz), p.w, p.h, 0.1 * p.w, 0.13 * p.h, 15);
}

// One row of twelve swatches, measured by MaxXn and MaxYn where the palette uses MaxX and MaxY.
// The last one ends at 1.6 * 11 + 2.6 + 1 = 21.2 of the 24 widths.
struct Patterns {
    double w = (MaxXn + 1) / 24.0, h = (MaxYn + 1) / 16.0;
    int x(int s) const { return int(1.6 * w * s + 2.6 * w); }
    int y() const { return int(14 * h); }
};

// The selection frame of pattern s in colour (0 takes it away).
void pattern_selection(int s, int colour) {
    const Patterns p;
    selection(p.x(s), p.y(), p.w, p.h, 0.11 * p.w, 0.12 * p.h, colour);
}

// The twelve pattern swatches and the selection frame of stzapz.
void otobrzap(int stzapz) {
    const Patterns p;
    for (int s = 0; s < 12; ++s) swatch(p.x(s), p.y(), p.w, p.h, s, collin, s, p.y() + p.h + 0.65 * p.h);
    pattern_selection(stzapz, 15);
}

// The change mode menus: items on rows 12.. at 63 hx, the value framed.
void mode_menu(const char* title, const char* const* items, int count, int colour, int* value) {
    *value = clamp_to(*value, 0, count - 1);
    const auto y = [](int n) { return 12 * hy() + n * hy(); };
    text_at(63 * hx(), 11 * hy(), 15, title);
    for (int n = 0; n < count; ++n) text_at(63 * hx(), y(n) + (MaxY + 1) / 125, 15, items[n]);
    item_frame(48 * hx(), 78 * hx(), y(*value), colour);
    // The callback draws the frame of item n in colour when it is current and in 0 when it is not,
    // which erases it. The choice lands directly in *value.
    menu_loop(0, 0, count - 1, value, [&](int n, bool current) {
        item_frame(48 * hx(), 78 * hx(), y(n), current ? colour : 0);
    });
    // Wipes title, items and frame together: the bar reaches 0.6 of a row below the last item,
    // just past the 0.55 of its frame.
    black_bar(48 * hx(), int(10.5 * hy()), 78 * hx() + 1, int(y(count - 1) + 0.6 * hy()));
}

// The text is centred on column 40 through the justification that zadcol sets, so zadcol has to
// run first.
void prompt(const char* text, double row) { text_at(40 * hx(), int(row * hy()), 15, text); }

}  // namespace

// Arrows move by one swatch or by a row of eight and wrap round the 16 colours: 77 from 15 gives
// 0, and 80 from 12 gives 20, which becomes 4. An unknown key returns prev.
int palette_step(int prev, int key) {
    int c = prev;
    switch (key) {
    case 75: c = prev - 1; break;
    case 77: c = prev + 1; break;
    case 72: c = prev - 8; break;
    case 80: c = prev + 8; break;
    default:
        // A character counts from the start of the row the cursor is in: '3' gives 3 from the
        // upper row and 11 from the lower one. Past the end of the lower row it wraps, so '8'
        // there gives 16 and then 0.
        if (key >= '0' && key <= '?') c = prev <= 7 ? key - 48 : key - 40;
        break;
    }
    // The remainder of a negative number is negative in C++: 75 from 0 gives -1, which becomes 15.
    c %= 16;
    return c < 0 ? c + 16 : c;
}

void zadcol() {
    changetextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
    pc::settextjustify(pc::CENTER_TEXT, pc::CENTER_TEXT);
    frame(0, 0, MaxX, MaxY, 14);
    text_at(40 * hx(), hy(), 15, " МЕНЮ ЗАДАНИЯ ЦВЕТА И СТИЛЯ ЗАПОЛНЕНИЯ "_cp);
    char keys[40];
    std::snprintf(keys, sizeof keys, "ВЫБОР: <%c> <%c> <%c> <%c>"_cp, 24, 25, 26, 27);
    text_at(63 * hx(), 17 * hy(), 15, keys);
    text_at(63 * hx(), 18 * hy(), 15, "ИЛИ ЦИФРАМИ: <0>...<9>"_cp);
    text_at(63 * hx(), 19 * hy(), 15, "ВВОД:  <Enter>"_cp);
    // A value out of range would put the first frame beside the items and index nothing in ispcol,
    // so it is clamped before use.
    otvzcol = clamp_to(otvzcol, 0, 9);
    for (int n = 0; n <= 9; ++n) text_at(18 * hx(), item_y(n) + hy() / 5, 15, kItems[n]);
    item_frame(hx(), 36 * hx(), item_y(otvzcol), 12);
    infcol();
    // Esc discards the item reached and leaves 0, for which ispcol changes no setting.
    if (menu_loop(0, 0, 9, &otvzcol, [](int n, bool current) {
            item_frame(hx(), 36 * hx(), item_y(n), current ? 12 : 0);
        }) == kEsc)
        otvzcol = 0;
}

void infcol() {
    const int top = item_y(1) - (MaxY + 1) / 75;
    text_at(42 * hx(), item_y(0) + hy() / 5, 15, "Задано:"_cp);
    // The old values are wiped first, because the rows that show numbers paint no background of
    // their own.
    black_bar(37 * hx(), top, 47 * hx(), int(item_y(8) + hy() / 1.5));
    for (int n = 1; n <= 8; ++n) {
        const int y1 = item_y(n) - (MaxY + 1) / 75, y2 = int(item_y(n) + hy() / 1.5);
        // In the order of items 1 to 4, hence the index n - 1. Row 6 shows the pattern in collin
        // and must not index this array.
        const int colours[4] = {colfon, colram, collin, colnad};
        if (n <= 4 || n == 6) {
            pc::setfillstyle(n == 6 ? clamp_to(stzap, 0, 11) : pc::SOLID_FILL, n == 6 ? collin : colours[n - 1]);
            pc::bar(37 * hx(), y1, 47 * hx(), y2);
        }
        frame(37 * hx(), y1, 47 * hx(), y2, 15);
        // Stays empty on the swatch rows, which keeps the number from being drawn there.
        char text[16] = "";
        if (n == 5) std::snprintf(text, sizeof text, "%d", avcol);
        if (n == 7) std::snprintf(text, sizeof text, "%d", avst);
        if (n == 8) std::snprintf(text, sizeof text, "%d %%", bst);
        if (text[0]) text_at(42 * hx(), item_y(n) + hy() / 5, 15, text);
    }
}

void ispcol() {
    // Set by items 1 to 4, which share the zdcol call below; it stays null for the items that do
    // their own work.
    int* colour = nullptr;
    switch (otvzcol) {
    case 1: colour = &colfon; prompt(" ВВЕДИТЕ ЦВЕТ ФОНА: "_cp, 2.3); break;
    case 2: colour = &colram; prompt(" ВВЕДИТЕ ЦВЕТ РАМКИ: "_cp, 2.3); break;
    case 3: colour = &collin; prompt(" ВВЕДИТЕ ЦВЕТ ЛИНИЙ: "_cp, 2.3); break;
    case 4: colour = &colnad; prompt(" ВВЕДИТЕ ЦВЕТ  НАДПИСЕЙ: "_cp, 2.3); break;
    case 5: msmcollin(); break;
    case 6:
        prompt(" ВВЕДИТЕ ТИП ЗАПОЛНЕНИЯ: "_cp, 21.2);
        zdstyl(stzap, &stzap);
        // This prompt stands at row 21.2, out of reach of the bar that ends the function, so it is
        // erased here.
        black_bar(25 * hx(), int(21 * hy() - 0.4 * hy()), 55 * hx(), int(21 * hy() + hy() / 1.5));
        break;
    case 7: msmzapol(); break;
    case 8: mbstolb(); break;
    case 9:
        colfon = 0;
        collin = colram = colnad = 7;
        avcol = 0;
        break;
    default: break;
    }
    if (colour) zdcol(*colour, colour);
    black_bar(5 * hx(), 2 * hy() - hy() / 3, 75 * hx(), int(2 * hy() + hy() / 1.5));
}

// The colour is written to *znn at each key, so Esc keeps the colour reached just as Enter does.
// pars is a copy and may come from *znn itself, as in ispcol.
void zdcol(int pars, int* znn) {
    int c = pars & 15;
    otobrcol(0, 0, c, -1);
    if (instmous == 1) mouse_reset();
    for (;;) {
        const int key = GetKeyM() & 0xFF;
        if (key == 0) continue;
        if (key == kEnter || key == kEsc) break;
        const int prev = c;
        c = palette_step(prev, key);
        *znn = c;
        // The swatches do not change, so just the two selection frames are redrawn.
        if (c != prev) otobrcol(1, 0, c, prev);
    }
    *znn = c;
    const Palette p;
    selection(p.x(c), p.y(c), p.w, p.h, 0.1 * p.w, 0.13 * p.h, 0);
}

void zdstyl(int pars, int* znn) {
    int s = clamp_to(pars, 0, 11);
    otobrzap(s);
    // The loop's return value is not used: Enter and Esc both store the s it leaves.
    menu_loop(1, 0, 11, &s, [](int n, bool current) { pattern_selection(n, current ? 15 : 0); });
    *znn = s;
    pattern_selection(s, 0);
}

// The count must match the length of the array, since it bounds both the items drawn and the
// value.
void msmcollin() { mode_menu(" РЕЖИМ СМЕНЫ ЦВЕТА:"_cp, kColourModes, 3, 11, &avcol); }
void msmzapol() { mode_menu(" РЕЖИМ СМЕНЫ СТИЛЯ:"_cp, kFillModes, 4, 10, &avst); }

void mbstolb() {
    const auto show = [] {
        black_bar(49 * hx(), 11 * hy(), 78 * hx(), 13 * hy());
        char text[40];
        std::snprintf(text, sizeof text, "ТОЛЩИНА СТОЛБИКА, %% : %d "_cp, bst);
        text_at(64 * hx(), 12 * hy(), 15, text);
    };
    show();
    int index = 8;
    if (instmous == 1) mouse_reset();
    for (;;) {
        const int key = GetKeyM() & 0xFF;
        if (key == 0) continue;
        unzp(0, key, 0, 9, &index);
        if (bst != kThickness[index]) {
            bst = kThickness[index];
            show();
        }
        if (key == kEnter || key == kEsc) break;
    }
    black_bar(49 * hx(), 11 * hy(), 78 * hx(), 13 * hy());
}

}  // namespace chartbook
