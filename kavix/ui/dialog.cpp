// The dialog box with its row of buttons.
#include "kavix/ui/dialog.h"

#include <cstring>

#include "kavix/ui/keys.h"

namespace kavix {

namespace {

// Shows a window with text above and below one row of buttons and returns the number of the button
// chosen. dialog_box copies the caller's record into a window, fills the line store, computes the
// button columns and then loops over mouse and key codes until one ends the dialog. Buttons count
// from 1, and 0 stands for none. Columns are kept twice: inside the window for drawing, and as
// screen positions in the record for matching clicks. An optional callback sees each code and
// decides whether the dialog ends.
struct DialogState {
    DialogSpec* record;
    Window window;
    LineStore store;
    int count;
    int button_line;       // store line of the buttons
    int offsets[256];      // column of each button inside the window
};

// All buttons are drawn each time, which also takes the highlight off the former one. With chosen
// 0 none is highlighted.
void put_buttons(DialogState& d, int chosen) {
    const DialogSpec* s = d.record;
    for (int i = 0; i < d.count; ++i) {
        const ColourPair* c = (i + 1 == chosen) ? s->chosen_colour : s->button_colour;
        put_text_line(d.button_line, d.offsets[i], c, s->buttons[i] ? s->buttons[i] : "", &d.store);
    }
    redraw_windows(d.window.level);
    flush_screen();
}

// The button under a left press on the button row, or 0.
int button_under(const DialogState& d, int row, int column) {
    // Both ends of a button's range belong to it. The gaps between buttons give 0, and so does a
    // button with an empty text, whose end lies before its start.
    const DialogSpec* s = d.record;
    if (row != s->button_row) return 0;
    for (int i = 0; i < d.count; ++i)
        if (column >= s->button_start[i] && column <= s->button_end[i]) return i + 1;
    return 0;
}

// Both wrap round: with 3 buttons, 3 is followed by 1 and 1 is preceded by 3. From 0 they lead to
// the first and the last button.
int next_button(int chosen, int count) { return chosen >= count ? 1 : chosen + 1; }
int previous_button(int chosen, int count) { return chosen <= 1 ? count : chosen - 1; }

}  // namespace

// Returns 1 at once for a null record or one without buttons. Otherwise it returns the chosen
// button, or 0 for Esc, the right mouse button, lack of memory or a window that did not open; the
// caller can't tell these apart.
int16_t dialog_box(DialogSpec* record) {
    if (!record || record->button_count == 0) return 1;
    DialogState d{};
    d.record = record;
    d.count = record->button_count;
    int chosen = record->default_button;
    if (chosen < 1) chosen = 1;
    if (chosen > d.count) chosen = d.count;

    const int frame = record->frame ? 1 : 0;
    // The extra line is the button row.
    const int lines = record->upper_count + record->lower_count + 1;
    const int width = record->inner_width;
    Window& w = d.window;
    init_window_record(&w);
    w.top = record->top;
    w.left = record->left;
    w.height = uint8_t(lines + 2 * frame);
    w.width = uint8_t(width + 2 * frame);
    // The record's flags may not claim an open window or a store owned by the window: this window
    // is new, and its store is freed below.
    w.flags = uint8_t(record->flags & ~(kWinOpen | kWinOwnStore));
    w.colour = record->colour;
    w.frame = record->frame;
    w.frame_colour = record->frame_colour;
    w.top_title = record->top_title;
    w.bottom_title = record->bottom_title;
    w.level = record->level;
    w.store = &d.store;

    // The store holds every line before the window opens.
    d.store.capacity = uint16_t(lines);
    if (alloc_text_lines(&d.store) != 0) return 0;
    d.store.count = uint16_t(lines);
    for (int i = 0; i < record->upper_count; ++i)
        center_text_line(i, 0, width - 1, record->upper_colour, record->upper && record->upper[i] ? record->upper[i] : "",
                         &d.store);
    d.button_line = record->upper_count;
    for (int i = 0; i < record->lower_count; ++i)
        center_text_line(d.button_line + 1 + i, 0, width - 1, record->lower_colour,
                         record->lower && record->lower[i] ? record->lower[i] : "", &d.store);

    // Buttons share the row with equal gaps; buttons wider than the row get a
    // gap of 2 and run past its end.
    int total = 0;
    for (int i = 0; i < d.count; ++i) total += record->buttons[i] ? int(std::strlen(record->buttons[i])) : 0;
    // Inner width 40 with texts of 6 and 8 characters leaves 26, a gap of 13. The first button
    // starts at column 7, the second at 7 + 13 + 6 = 26.
    int gap = (width - total) / d.count;
    if (gap <= 0) gap = 2;
    record->button_start = static_cast<uint16_t*>(kit_alloc(uint32_t(d.count) * sizeof(uint16_t)));
    record->button_end = static_cast<uint16_t*>(kit_alloc(uint32_t(d.count) * sizeof(uint16_t)));
    // Either allocation may have succeeded, so both are released and the pointers cleared before
    // leaving.
    if (!record->button_start || !record->button_end) {
        kit_free(record->button_start);
        kit_free(record->button_end);
        record->button_start = record->button_end = nullptr;
        free_text_lines(&d.store);
        return 0;
    }
    // A screen row: top 5, two upper lines and a frame give 8.
    record->button_row = uint8_t(record->top + record->upper_count + frame);
    int at = (gap + 1) / 2;
    for (int i = 0; i < d.count; ++i) {
        const int len = record->buttons[i] ? int(std::strlen(record->buttons[i])) : 0;
        d.offsets[i] = at;
        record->button_start[i] = uint16_t(record->left + frame + at);
        // The last column of the button itself, hence the - 1.
        record->button_end[i] = uint16_t(record->left + frame + at + len - 1);
        at += gap + len;
    }

    int16_t result_chosen = 0;
    if (open_window(&w) == 0) {
        // No button has this number, so the first turn paints the row.
        int drawn = -1;
        bool done = false;
        while (!done) {
            if (chosen != drawn) {
                put_buttons(d, chosen);
                drawn = chosen;
            }
            int16_t code = 0;
            if (mouse_present) {
                show_mouse();
                int row, column;
                const int buttons = mouse_fresh_buttons(&row, &column);
                if (buttons & kRightButton) {
                    mouse_consume();
                    code = kMouseRight;
                } else if (buttons & kLeftButton) {
                    // A left press outside the buttons is not consumed here and sets no code, so
                    // the keyboard is read as usual.
                    if (int b = button_under(d, row, column)) {
                        mouse_consume();
                        chosen = b;
                        code = kMouseChosen;
                    }
                }
            }
            if (code == 0) code = read_key();
            if (code == 0) continue;

            bool ends = false;
            switch (code) {
                case kKeyRight: chosen = next_button(chosen, d.count); break;
                case kKeyLeft: chosen = previous_button(chosen, d.count); break;
                case kKeyHome: chosen = 1; break;
                case kKeyEnd: chosen = d.count; break;
                case kKeyEnter: ends = true; break;
                case kMouseChosen:
                    delay_ms(100);
                    ends = true;
                    break;
                case kKeyEsc:
                    chosen = 0;
                    ends = true;
                    break;
                case kMouseRight:
                    delay_ms(100);
                    chosen = 0;
                    ends = true;
                    break;
                default: break;
            }
            // With a callback, the ends value set above is overruled: only a result of 1 closes
            // the dialog, so even Esc can be refused. The third argument is 1 for the first call
            // on a code and 0 for the repeats.
            if (record->callback) {
                int16_t c = int16_t(chosen);
                int16_t r = record->callback(&c, code, 1);
                // -2 steps to the previous button, -3 to the next, -4 keeps the current one. Each
                // time the row is redrawn and the callback asked again, so the loop lasts until it
                // returns something else.
                while (r == -2 || r == -3 || r == -4) {
                    if (r == -2) c = int16_t(previous_button(c, d.count));
                    if (r == -3) c = int16_t(next_button(c, d.count));
                    put_buttons(d, c);
                    drawn = c;
                    if (mouse_present) {
                        int row, column;
                        // The keyboard isn't read in this loop, but a click on a button still gets
                        // through and is handed to the callback as kMouseChosen.
                        if (mouse_fresh_buttons(&row, &column) & kLeftButton) {
                            if (int b = button_under(d, row, column)) {
                                mouse_consume();
                                delay_ms(100);
                                c = int16_t(b);
                                code = kMouseChosen;
                            }
                        }
                    }
                    r = record->callback(&c, code, 0);
                }
                // The callback can write any number through its pointer, so it is brought back
                // into 0 to count.
                chosen = c < 0 ? 0 : (c > d.count ? d.count : c);
                ends = r == 1;
            }
            done = ends;
        }
        result_chosen = int16_t(chosen);
    }

    // The click ranges are valid only while the dialog runs; clearing the pointers leaves the
    // record ready for another call.
    kit_free(record->button_start);
    kit_free(record->button_end);
    record->button_start = record->button_end = nullptr;
    close_window(0, &w);
    free_text_lines(&d.store);
    flush_screen();
    return result_chosen;
}

}  // namespace kavix
