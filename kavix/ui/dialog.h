// dialog.h - the dialog box: lines of text around a row of buttons.
//
// Keys: Right and Left move to the next and previous button (wrapping),
// Home and End to the first and last, Enter ends with the chosen button, Esc
// with none; a left click on a button chooses it and ends, the right button
// ends with none. A callback, when the DialogSpec has one, sees every key or mouse
// code and decides instead whether the dialog ends (see DialogCallback).
#pragma once
#include <cstdint>

#include "kavix/ui/window_kit.h"

namespace kavix {

// Called after each key or mouse code with the chosen button (1-based; 0
// after Esc or the right button, and the callback may change it), the code
// and the first-call flag. Results: 1 ends the dialog, 0 goes on; -2 chooses
// the previous button, -3 the next, -4 keeps the choice, and after each of
// these three the callback is called again at once with the flag 0.
using DialogCallback = int16_t (*)(int16_t* chosen, int16_t key, uint8_t first_call);

struct DialogSpec {
    uint8_t top = 0, left = 0;
    uint8_t inner_width = 0;
    uint8_t flags = 0;                          // window flags (shadow, ...)
    const char* const* buttons = nullptr;
    uint8_t button_count = 0;
    uint8_t default_button = 1;                 // 1-based
    const char* const* upper = nullptr;         // text lines above the buttons
    uint8_t upper_count = 0;
    const char* const* lower = nullptr;         // text lines below the buttons
    uint8_t lower_count = 0;
    const ColourPair* colour = nullptr;
    const ColourPair* button_colour = nullptr;
    const ColourPair* chosen_colour = nullptr;
    const ColourPair* upper_colour = nullptr;   // null = window colour
    const ColourPair* lower_colour = nullptr;   // null = window colour
    const char* frame = nullptr;                // as in Window; null = no frame
    const ColourPair* frame_colour = nullptr;
    Title top_title;
    Title bottom_title;
    uint8_t level = 1;
    uint8_t button_row = 0;                     // screen row of the buttons (filled in)
    uint16_t* button_start = nullptr;           // screen columns of each button (filled in
    uint16_t* button_end = nullptr;             // while the dialog is shown)
    DialogCallback callback = nullptr;
};

// The chosen button (1-based), 0 for none, or 1 when the DialogSpec has no
// buttons. A dialog that cannot be shown (out of memory) gives 0, as if it
// had been cancelled.
int16_t dialog_box(DialogSpec* record);

}  // namespace kavix
