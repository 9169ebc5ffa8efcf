// line_editor.h - the one-line editor of kavix.
//
// The field is one inner row of an open window, as wide as the window's
// inner width W; it starts with the text that the window's store shows on
// that row. Keys: Left, Right, Home, End, Tab (8 columns), Backspace, Del,
// Ins (insert, the start state, with an underline cursor; overwrite with a
// block cursor), characters 32..255. A first key that is a plain character
// (32..127) replaces the old text; any other first key keeps it. Mouse: a
// left press on the field's row puts the cursor there, the right button acts
// as Esc, both buttons as the stop key.
#pragma once
#include <cstdint>

#include "kavix/ui/window_kit.h"

namespace kavix {

// Edits inner row `row` of the window and leaves the text in buffer, which
// holds buffer_size bytes: at most W - 1 characters and never more than
// buffer_size - 1 are typed, and the result always ends with its 0 inside
// the buffer (blank-padded to the field's width when it fits, trailing
// blanks cut after Enter). Returns 0 for Enter, -1 for Esc or the right
// button, the stop key when it arrives (0 = none), 1 when the window is not
// open or the row lies outside it.
int16_t edit_line(Window* window, int row, char* buffer, int buffer_size, const ColourPair* colours,
                  int16_t stop_key);

}  // namespace kavix
