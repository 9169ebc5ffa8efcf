// The dialog box with its row of buttons.
#include "kavix/ui/dialog.h"

#include <cstring>

#include "kavix/ui/keys.h"

namespace kavix {

namespace {

struct DialogState {
    DialogSpec* spec;
    Window window;
    LineStore store;
    int count;
    int button_line;       // store line of the buttons
    int offsets[256];      // column of each button inside the window
};

void put_buttons(DialogState& d, int chosen) {
    const DialogSpec* s = d.spec;
    for (int i = 0; i < d.count; ++i) {
        const ColourPair* c = (i + 1 == chosen) ? s->chosen_colour : s->button_colour;
        put_text_line(d.button_line, d.offsets[i], c, s->buttons[i] ? s->buttons[i] : "", &d.store);
    }
    redraw_windows(d.window.level);
    flush_screen();
}

// The button under a left press on the button row, or 0.
int button_under(const DialogState& d, int row, int column) {
    const DialogSpec* s = d.spec;
    if (row != s->button_row) return 0;
    for (int i = 0; i < d.count; ++i)
        if (column >= s->button_start[i] && column <= s->button_end[i]) return i + 1;
    return 0;
}

int next_button(int chosen, int count) { return chosen >= count ? 1 : chosen + 1; }
int previous_button(int chosen, int count) { return chosen <= 1 ? count : chosen - 1; }

}  // namespace

int16_t dialog_box(DialogSpec* spec) {
    if (!spec || spec->button_count == 0) return 1;
    DialogState d{};
    d.spec = spec;
    d.count = spec->button_count;
    int chosen = spec->default_button;
    if (chosen < 1) chosen = 1;
    if (chosen > d.count) chosen = d.count;

    const int frame = spec->frame ? 1 : 0;
    const int lines = spec->upper_count + spec->lower_count + 1;
    const int width = spec->inner_width;
    Window& w = d.window;
    init_window_record(&w);
    w.top = spec->top;
    w.left = spec->left;
    w.height = uint8_t(lines + 2 * frame);
    w.width = uint8_t(width + 2 * frame);
    w.flags = uint8_t(spec->flags & ~(kWinOpen | kWinOwnStore));
    w.colour = spec->colour;
    w.frame = spec->frame;
    w.frame_colour = spec->frame_colour;
    w.top_title = spec->top_title;
    w.bottom_title = spec->bottom_title;
    w.level = spec->level;
    w.store = &d.store;

    // The store holds every line before the window opens.
    d.store.capacity = uint16_t(lines);
    if (alloc_text_lines(&d.store) != 0) return 0;
    d.store.count = uint16_t(lines);
    for (int i = 0; i < spec->upper_count; ++i)
        center_text_line(i, 0, width - 1, spec->upper_colour, spec->upper && spec->upper[i] ? spec->upper[i] : "",
                         &d.store);
    d.button_line = spec->upper_count;
    for (int i = 0; i < spec->lower_count; ++i)
        center_text_line(d.button_line + 1 + i, 0, width - 1, spec->lower_colour,
                         spec->lower && spec->lower[i] ? spec->lower[i] : "", &d.store);

    // Buttons share the row with equal gaps; buttons wider than the row get a
    // gap of 2 and run past its end.
    int total = 0;
    for (int i = 0; i < d.count; ++i) total += spec->buttons[i] ? int(std::strlen(spec->buttons[i])) : 0;
    int gap = (width - total) / d.count;
    if (gap <= 0) gap = 2;
    spec->button_start = static_cast<uint16_t*>(kit_alloc(uint32_t(d.count) * sizeof(uint16_t)));
    spec->button_end = static_cast<uint16_t*>(kit_alloc(uint32_t(d.count) * sizeof(uint16_t)));
    if (!spec->button_start || !spec->button_end) {
        kit_free(spec->button_start);
        kit_free(spec->button_end);
        spec->button_start = spec->button_end = nullptr;
        free_text_lines(&d.store);
        return 0;
    }
    spec->button_row = uint8_t(spec->top + spec->upper_count + frame);
    int at = (gap + 1) / 2;
    for (int i = 0; i < d.count; ++i) {
        const int len = spec->buttons[i] ? int(std::strlen(spec->buttons[i])) : 0;
        d.offsets[i] = at;
        spec->button_start[i] = uint16_t(spec->left + frame + at);
        spec->button_end[i] = uint16_t(spec->left + frame + at + len - 1);
        at += gap + len;
    }

    int16_t result_chosen = 0;
    if (open_window(&w) == 0) {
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
            if (spec->callback) {
                int16_t c = int16_t(chosen);
                int16_t r = spec->callback(&c, code, 1);
                while (r == -2 || r == -3 || r == -4) {
                    if (r == -2) c = int16_t(previous_button(c, d.count));
                    if (r == -3) c = int16_t(next_button(c, d.count));
                    put_buttons(d, c);
                    drawn = c;
                    if (mouse_present) {
                        int row, column;
                        if (mouse_fresh_buttons(&row, &column) & kLeftButton) {
                            if (int b = button_under(d, row, column)) {
                                mouse_consume();
                                delay_ms(100);
                                c = int16_t(b);
                                code = kMouseChosen;
                            }
                        }
                    }
                    r = spec->callback(&c, code, 0);
                }
                chosen = c < 0 ? 0 : (c > d.count ? d.count : c);
                ends = r == 1;
            }
            done = ends;
        }
        result_chosen = int16_t(chosen);
    }

    kit_free(spec->button_start);
    kit_free(spec->button_end);
    spec->button_start = spec->button_end = nullptr;
    close_window(0, &w);
    free_text_lines(&d.store);
    flush_screen();
    return result_chosen;
}

}  // namespace kavix
