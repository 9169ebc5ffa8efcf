// screen_parts.h - the pieces the screens of kavix share: the framed window
// and the question dialog in the program's usual form, stores allocated
// once, and the rising tones that announce a question.
#pragma once
#include <cstdint>

#include "kavix/ui/dialog.h"
#include "kavix/ui/window_kit.h"

namespace kavix {

// The frame of the program's boxes and menus: single lines at the top and
// the left, double lines at the bottom and the right.
extern const char* const kBoxFrame;  // "┌╖╝╘─═│║"

// A window record from the template: place, size, a shadow, its colours and
// frame, a centred top title and a store (each may be null).
void framed_window(Window* w, int top, int left, int height, int width, const ColourPair* colour,
                   const char* frame, const ColourPair* frame_colour = nullptr, const char* title = nullptr,
                   LineStore* store = nullptr);

// A store with room for at least capacity lines, allocated the first time;
// false when memory runs out.
bool ensure_store(LineStore* store, uint16_t capacity);

// A dialog with a shadow, a frame, a centred title and its three colours.
DialogSpec question_dialog(int top, int left, int width, const char* title, const ColourPair* colour,
                           const ColourPair* button, const ColourPair* chosen, const char* frame = kBoxFrame);

// A press in a screen's loop, each counted once: kRightButton (after the
// wait of 100 ms with which the right button ends a screen), kLeftButton
// with the pointer's cell in *row and *column, or 0.
int screen_press(int* row, int* column);

// Tones from `from` to `to` Hz in steps, ms milliseconds each.
void rising_tones(uint16_t from, uint16_t to, uint16_t step, uint16_t ms);

}  // namespace kavix
