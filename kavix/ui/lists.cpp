// Lists and menus: the selection bar over a window, keys and mouse.
#include "kavix/ui/lists.h"

#include "kavix/ui/keys.h"
#include "platform/bios/console.h"

namespace kavix {

namespace {

// Runs a selection bar, itself a one-line window, over a list window. open_list fills in the bar's
// record without showing it; the first move_list_cursor call draws it, and later calls turn keys
// into a new selection and scroll position. mouse_list_hit selects lines itself or returns codes,
// of which the scrolling ones are handled by move_list_cursor. Changes of selection are shown
// through reopen_list, which closes the bar, places it on the selected line and redraws. The
// selection lives in the ListBar, the scroll position in the list window.
bool inside(int row, int column, int top, int bottom, int left, int right) {
    return row >= top && row <= bottom && column >= left && column <= right;
}

// A window without a store counts as empty, which makes the last line -1 in the callers.
int line_count(const Window* w) { return w->store ? w->store->count : 0; }

// A button held outside the list scrolls it step by step at a steady pace;
// the look at the keyboard between steps lets the machine deliver the
// release (and keys) while nothing else reads them.
constexpr uint32_t kHeldScrollMs = 50;

// At 50 ms a step, a held button scrolls at most 20 lines or columns a second.
int16_t held_scroll(int16_t code) {
    delay_ms(kHeldScrollMs);
    pc::kbhit();
    return code;
}

}  // namespace

void open_list(Window* window, int selected, const ColourPair* colours, const ColourPair* own_colours,
               ListBar* bar) {
    if (!window || !bar) return;
    close_window(1, &bar->bar);  // a bar that is still up leaves the stack before its record is refilled
    init_window_record(&bar->bar);
    bar->bar.flags = kWinRecolour;
    bar->bar.height = 1;
    bar->bar.width = uint8_t(inner_width(window));
    bar->bar.left = uint8_t(inner_left(window));
    bar->bar.top = uint8_t(inner_top(window));
    bar->bar.colour = colours;
    bar->list = window;
    bar->colours = colours;
    bar->own_colours = own_colours;
    bar->selected = int16_t(selected < 0 ? 0 : selected);
    // Makes the next move_list_cursor call draw the bar and ignore its key.
    bar->first_draw = 1;
    bar->pressed = 0;
    bar->press_row = 0;
    bar->press_column = 0;
    const int h = inner_height(window);
    if (bar->selected >= window->first_line + h) {
        const int first = bar->selected - h + 1;
        window->first_line = int16_t(first < 0 ? 0 : first);
    } else if (bar->selected < window->first_line) {
        window->first_line = bar->selected;
    }
    window->first_column = 0;
}

void reopen_list(ListBar* bar) {
    if (!bar || !bar->list) return;
    Window* w = bar->list;
    close_window(1, &bar->bar);
    const int row = bar->selected - w->first_line;
    // A selection scrolled out of view gets no bar, but the windows are still redrawn below.
    if (row >= 0 && row < inner_height(w)) {
        bar->bar.top = uint8_t(inner_top(w) + row);
        bar->bar.left = uint8_t(inner_left(w));
        bar->bar.width = uint8_t(inner_width(w));
        bar->bar.level = w->level;
        // A non-null array means the line has colours of its own; own_colours is then used if the
        // caller gave it, and the normal bar colours otherwise.
        const bool own = line_colours(w->store, bar->selected) != nullptr && bar->own_colours;
        bar->bar.colour = own ? bar->own_colours : bar->colours;
        open_window(&bar->bar);
    }
    redraw_windows(w->level);
}

int16_t move_list_cursor(ListBar* bar, int16_t key, bool enter_moves_down) {
    if (!bar || !bar->list) return 0;
    Window* w = bar->list;
    if (bar->first_draw) {
        reopen_list(bar);
        flush_screen();
        bar->first_draw = 0;
        return bar->selected;
    }
    if (key == kKeyEnter && enter_moves_down) key = kKeyDown;
    // These codes are for the caller to act on and move nothing, so the redraw is skipped too.
    if (key == 0 || key == kMouseChosen || key == kMouseRight || key == kMouseBoth) return bar->selected;

    const int h = inner_height(w);
    const int last = line_count(w) - 1;
    const int iw = inner_width(w);
    // How far the text can shift left: a longest line of 100 in a width of 78 gives 22. It depends
    // on longest, which the line writers do not update.
    int range = (w->store ? w->store->longest : 0) - iw;
    if (range < 0) range = 0;
    int sel = bar->selected, first = w->first_line, column = w->first_column;

    switch (key) {
        case kKeyUp:
        case kMouseLineUp:
            if (sel > 0) {
                // On the top row the window scrolls along with the selection, so the bar stays
                // where it is.
                if (sel == first) --first;
                --sel;
            }
            break;
        case kKeyDown:
        case kMouseLineDown:
            if (sel < last) {
                if (sel == first + h - 1) ++first;
                ++sel;
            }
            break;
        case kKeyPgUp:
        case kMousePageUp:
            if (first > h) {
                first -= h;
                sel -= h;
            } else {
                first = 0;
                sel = 0;
            }
            break;
        case kKeyPgDn:
        case kMousePageDown:
            if (first + 2 * h <= last) {
                first += h;
                sel += h;
            } else {
                sel = last;
                // last >= h means more lines than rows; a list that just fits does not scroll.
                if (last >= h) first = last - h + 1;
            }
            break;
        case kKeyHome:
            column = 0;
            first = 0;
            sel = 0;
            break;
        case kKeyEnd:
            column = 0;
            sel = last;
            if (last >= h) first = last - h + 1;
            break;
        case kKeyLeft:
        case kMouseColumnLeft:
            if (column > 0) --column;
            break;
        case kKeyRight:
        case kMouseColumnRight:
            if (column < range) ++column;
            break;
        case kKeyCtrlLeft:
            column = 0;
            break;
        case kKeyCtrlRight:
            column += iw;
            if (column > range) column = range;
            break;
        default:
            // Other keys leave the selection alone but scroll it back into view.
            if (sel > first + h - 1)
                first = sel - h + 1;
            else if (sel < first)
                first = sel;
            break;
    }
    if (sel < 0) sel = 0;  // an empty list keeps line 0
    if (first < 0) first = 0;
    if (column > 255) column = 255;
    bar->selected = int16_t(sel);
    w->first_line = int16_t(first);
    w->first_column = uint8_t(column);
    reopen_list(bar);
    flush_screen();
    return bar->selected;
}

int16_t mouse_list_hit(int top, int bottom, int left, int right, ListBar* bar) {
    if (!bar || !bar->list) return 0;
    const Window* w = bar->list;
    int row, column;
    const int buttons = mouse_fresh_buttons(&row, &column);
    const int in_top = inner_top(w), in_bottom = in_top + inner_height(w) - 1;
    const int in_left = inner_left(w), in_right = in_left + inner_width(w) - 1;

    // Tested before the right button alone, whose mask would match this case as well.
    if (buttons == (kLeftButton | kRightButton)) {
        mouse_consume();
        return kMouseBoth;
    }
    if (buttons & kRightButton) {
        mouse_consume();
        return kMouseRight;
    }
    if (buttons & kLeftButton) {
        // Stays set while the button is held and marks the release for a later call that sees no
        // button.
        bar->pressed = 1;
        bar->press_row = int16_t(row);
        bar->press_column = int16_t(column);
        // When the area is a single row, a press on that row but beside the area returns the
        // right-button code; off_column does the same for a single column. A negative top or left
        // turns its test off.
        const bool off_line = top >= 0 && top == bottom && row == top && (column < left || column > right);
        const bool off_column = left >= 0 && left == right && column == left && (row < top || row > bottom);
        if (off_line || off_column) {
            mouse_consume();
            return kMouseRight;
        }
        // Rows are tested before columns, so a press beyond a corner scrolls up or down.
        if (row < in_top) return held_scroll(kMouseLineUp);
        if (row > in_bottom) return held_scroll(kMouseLineDown);
        if (column > in_right) return held_scroll(kMouseColumnRight);
        if (column < in_left) return held_scroll(kMouseColumnLeft);
        int sel = w->first_line + row - in_top;
        const int last = line_count(w) - 1;
        if (sel > last) sel = last;
        if (sel >= 0 && sel != bar->selected) {
            bar->selected = int16_t(sel);
            reopen_list(bar);
            flush_screen();
        }
        // Holding the button only moves the bar; the choice is reported on release.
        return 0;
    }
    if (!bar->pressed) return 0;
    bar->pressed = 0;
    // Judged by where the button was last seen down, not by where the pointer is on release. The
    // caller's area is tested before the list.
    if (top >= 0 && left >= 0 && inside(bar->press_row, bar->press_column, top, bottom, left, right))
        return kMouseReleaseInArea;
    if (inside(bar->press_row, bar->press_column, in_top, in_bottom, in_left, in_right)) return kMouseChosen;
    return 0;
}

// Takes away only the bar; the list window stays open and the selection can still be read from the
// ListBar.
void close_list(ListBar* bar) {
    if (!bar) return;
    close_window(0, &bar->bar);
    flush_screen();
}

}  // namespace kavix
