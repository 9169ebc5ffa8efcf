// lists.h - the selection bar that turns a window into a list or a menu.
//
// The bar is a one-row, recolour-only window kept directly above the list
// window on the stack, on the row of the selected line. move_list_cursor
// takes key codes and the mouse codes of mouse_list_hit; -1 (a release in the
// list) means the selected line is chosen, as Enter does.
#pragma once
#include <cstdint>

#include "kavix/ui/window_kit.h"

namespace kavix {

struct ListBar {
    Window bar;                               // one row, recolour only
    Window* list = nullptr;
    const ColourPair* colours = nullptr;      // bar on ordinary lines
    const ColourPair* own_colours = nullptr;  // bar on lines with their own colours
    int16_t selected = 0;
    uint8_t first_draw = 0;
    uint8_t pressed = 0;
    int16_t press_row = 0;
    int16_t press_column = 0;
};

void open_list(Window* window, int selected, const ColourPair* colours, const ColourPair* own_colours,
               ListBar* bar);
// Moves the selection by a key or mouse code; returns the selected index.
int16_t move_list_cursor(ListBar* bar, int16_t key, bool enter_moves_down);
// The mouse against the list: -3 both buttons, -2 the right button (or a left
// press on the caller's line outside its columns, see below), -4/-5/-8/-9
// for a held left button above, below, right or left of the list, 0 after a
// press inside (the selection follows the pointer). On release: -10 when the
// press lay in the caller's area (rows top..bottom, columns left..right), -1
// when it lay in the list, else 0. The caller's area is a line when
// top == bottom or a column when left == right; negative values give none.
int16_t mouse_list_hit(int top, int bottom, int left, int right, ListBar* bar);
void reopen_list(ListBar* bar);
void close_list(ListBar* bar);

}  // namespace kavix
