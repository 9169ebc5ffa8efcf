// The pieces the screens share.
#include "kavix/screen_parts.h"

#include "platform/text.h"

namespace kavix {

using namespace pc::literals;

// Corners run clockwise from the top left, then come the top, bottom, left and right edges. The
// order has to stay, since the characters are told apart by position.
const char* const kBoxFrame = "┌╖╝╘─═│║"_cp;

void framed_window(Window* w, int top, int left, int height, int width, const ColourPair* colour,
                   const char* frame, const ColourPair* frame_colour, const char* title, LineStore* store) {
    init_window_record(w);
    w->top = uint8_t(top);
    w->left = uint8_t(left);
    w->height = uint8_t(height);
    w->width = uint8_t(width);
    w->flags = kWinShadow;
    // A null colour keeps what init_window_record has set, while a null frame, frame colour or
    // store is written as it is.
    if (colour) w->colour = colour;
    w->frame = frame;
    w->frame_colour = frame_colour;
    w->top_title = Title{title, nullptr, kAlignCentre};
    w->store = store;
}

// A store of 20 lines asked for 15 is left alone; asked for 30 it goes to grow_text_lines; one
// without texts is allocated afresh.
bool ensure_store(LineStore* store, uint16_t capacity) {
    if (store->texts && store->capacity >= capacity) return true;
    if (store->texts) return grow_text_lines(capacity, store) == 0;
    *store = LineStore{};
    // A request for 0 lines still allocates one.
    store->capacity = capacity < 1 ? 1 : capacity;
    return alloc_text_lines(store) == 0;
}

DialogSpec question_dialog(int top, int left, int width, const char* title, const ColourPair* colour,
                           const ColourPair* button, const ColourPair* chosen, const char* frame) {
    DialogSpec s;
    s.top = uint8_t(top);
    s.left = uint8_t(left);
    s.inner_width = uint8_t(width);
    s.flags = kWinShadow;
    s.colour = colour;
    s.button_colour = button;
    s.chosen_colour = chosen;
    s.frame = frame;
    s.top_title = Title{title, nullptr, kAlignCentre};
    return s;
}

int screen_press(int* row, int* column) {
    const int buttons = mouse_fresh_buttons(row, column);
    if (!(buttons & (kLeftButton | kRightButton))) return 0;
    // Without this the next turn of the caller's loop could count the same press again. With both
    // buttons down, the right one wins.
    mouse_consume();
    if (buttons & kRightButton) {
        delay_ms(100);
        return kRightButton;
    }
    return kLeftButton;
}

void rising_tones(uint16_t from, uint16_t to, uint16_t step, uint16_t ms) {
    // The counter has 32 bits because a 16-bit one would wrap past 65535 and never exceed a high
    // limit. From 100 to 250 in steps of 50 sounds four tones; step must be above 0.
    for (uint32_t hz = from; hz <= to; hz += step) sound_tone(uint16_t(hz), ms);
}

}  // namespace kavix
