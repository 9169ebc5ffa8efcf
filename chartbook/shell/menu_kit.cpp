// menu_kit.cpp - boxed lists, top bars and the small helpers of the menus.
#include "chartbook/shell/menu_kit.h"

#include <cstdio>
#include <cstdlib>

#include "chartbook/shell/input.h"
#include "chartbook/document/model.h"
#include "chartbook/shell/screen_kit.h"
#include "platform/bios/console.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

// Draws the text-mode menus and runs the cursor over them. The caller's record gives places and
// texts; list_menu and top_bar bring the value into range, draw the box and the items, then hand
// menu_loop the range and a paint callback, so the answer ends up in the caller's own variable.
// The list of column names is made in two passes: column_spots works out line and column for the
// items, and column_list writes them there.
void clear_screen(int attr) {
    setcolort(attr);
    pc::clrscr();
}

void blank_cells(int col, int first, int last, int width) {
    for (int r = first; r <= last; ++r) writef(col, r, 0, width, "%s", "");
}

int list_menu(const ListMenu& m, int* value) {
    const MenuItems& items = m.items;
    const int last = items.first + items.count - 1;
    *value = clamp_to(*value, items.first, last);
    ramka(m.box.type, m.box.col, m.box.row, m.box.w, m.box.h, m.box.fill, m.box.attr);
    writef(m.title.col, m.title.row, m.box.attr, m.title.w, "%s", m.title.text);
    const auto paint = [&items](int v, bool current) {
        // Values become zero-based offsets: with first 1 and row 10, value 3 lands on row 12 and
        // shows texts[2].
        writef(items.col, items.row + v - items.first, current ? items.high : 112, items.w, items.format,
               items.texts[v - items.first]);
    };
    for (int v = items.first; v <= last; ++v) paint(v, v == *value);
    // The key text is itself the format string, so its two %c must match the 24 and 25 passed
    // here, and a literal percent sign in it has to be doubled.
    if (m.keys.text) writef(m.keys.col, m.keys.row, 112, m.keys.w, m.keys.text, 24, 25);
    return menu_loop(0, items.first, last, value, paint);
}

void top_bar(const TopBar& bar, int* value) {
    const TopBar::Items& items = bar.items;
    *value = clamp_to(*value, 0, items.count - 1);
    ramka(bar.box.type, bar.box.col, 1, bar.box.w, 3, 1, bar.box.attr);
    const auto paint = [&items](int n, bool current) {
        writef(items.number_col + items.step * n + 3, 2, current ? items.high : 112, items.name_w, items.format,
               items.names[n]);
    };
    for (int n = 0; n < items.count; ++n) {
        writef(items.number_col + items.step * n, 2, 112, 3, " %d-", n);
        paint(n, n == *value);
    }
    writef(bar.keys.col, 4, 112, bar.keys.w, " Выбор: <%c><%c> или цифрами ; Ввод: <Enter> "_cp, 27, 26);
    if (menu_loop(1, 0, items.count - 1, value, paint) == kEsc) *value = 0;
    writef(1, 4, 0, 79, "%s", "");
}

int edit_number(int col, int row, int value, const char* allowed, int maxlength, int attr) {
    writef(col - 1, row, attr, 1, "%s", "");
    char field[16];
    std::snprintf(field, sizeof field, "%d", value);
    pc::gotoxy(col, row);
    setcursor(shortcursor);
    EditStringcol(field, allowed, maxlength, attr);
    setcursor(nocursor);
    // An empty field converts to 0, so a caller cannot tell it from a typed 0.
    return int(std::atof(field));
}

int wait_key() {
    for (;;) {
        const int key = GetKeyM();
        if (key != 0) return key;
    }
}

}  // namespace chartbook

#include <cstring>

namespace chartbook {

void column_spots(const int* lengths, int count, int start, ColumnSpot* out) {
    int running = start, pos = start;
    bool second = false;
    for (int c = 0; c < count; ++c) {
        const int field = c < 9 ? 3 : 4;
        running += lengths[c] + field;
        // running counts on across the break while pos restarts. With start 6 and four names of 20
        // cells, running reaches 29, 52, 75 and 98, so the fourth item opens the second line at
        // column 6.
        if (!second && running >= 79) {
            second = true;
            pos = start;
        }
        out[c] = {second ? 1 : 0, pos};
        pos += field + lengths[c];
    }
}

void column_list(int t, int start, int row, int current, int high) {
    t = clamp_to(t, 0, kTables - 1);
    const int count = clamp_to(NC[t], 0, kCols);
    int lengths[kCols] = {};
    ColumnSpot spots[kCols];
    for (int c = 0; c < count; ++c) lengths[c] = int(std::strlen(str[t][c]));
    column_spots(lengths, count, start, spots);
    for (int c = 0; c < count; ++c) {
        // The same widths as in column_spots, or names and numbers would overlap.
        const int field = c < 9 ? 3 : 4;
        writef(spots[c].col, row + spots[c].line, 112, field, " %d- ", c + 1);
        if (lengths[c] > 0)
            writef(spots[c].col + field, row + spots[c].line, c + 1 == current ? high : 112, lengths[c], "%s",
                   str[t][c]);
    }
}

}  // namespace chartbook
