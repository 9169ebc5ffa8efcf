// The one-line editor.
#include "kavix/ui/line_editor.h"

#include <cstring>

#include "kavix/ui/keys.h"

namespace kavix {

namespace {

// State of one edit. Until Enter cuts it, text holds exactly width characters, padded with blanks,
// and then the 0; cursor stays within 0 to width - 1. The moves in edit_line count on both.
struct Field {
    Window* window;
    int row;              // inner row of the window
    int width;            // W
    int limit;            // characters that can be typed
    int cursor = 0;
    bool insert = true;
    char text[kColourArrayLength + 1];
};

int screen_row(const Field& f) { return inner_top(f.window) + f.row; }

// Writes the field into the window's store before drawing, so a later edit_line on the same row
// starts from the edited text, even after Esc. Adding first_line and first_column keeps it at the
// place a scrolled window shows.
void show(Field& f, const ColourPair* colours) {
    Window* w = f.window;
    const int line = w->first_line + f.row;
    clear_text_line(line, w->store);
    put_text_line(line, w->first_column, colours, f.text, w->store);
    draw_window_line(f.row, w);
    set_cursor_position(screen_row(f), inner_left(w) + f.cursor);
    flush_screen();
}

// The next key or mouse action; 0 when there is none yet.
int16_t next_action(Field& f, int16_t stop_key) {
    if (mouse_present) {
        int row, column;
        const int buttons = mouse_fresh_buttons(&row, &column);
        // Tested before the single buttons, or the press would count as the right button and
        // cancel. Without a stop key it is used up and the keyboard is read.
        if (buttons == (kLeftButton | kRightButton)) {
            mouse_consume();
            if (stop_key != 0) return stop_key;
        } else if (buttons & kRightButton) {
            mouse_consume();
            return kMouseRight;
        } else if ((buttons & kLeftButton) && row == screen_row(f)) {
            mouse_consume();
            // Any column of the row is accepted and held to the field: with the inner left edge at
            // 9, column 12 gives cursor 3 and column 2 gives 0.
            int c = column - inner_left(f.window);
            if (c < 0) c = 0;
            if (c > f.width - 1) c = f.width - 1;
            f.cursor = c;
            return kMouseChosen;
        }
    }
    return read_key();
}

void copy_out(const Field& f, char* buffer, int buffer_size) {
    size_t n = std::strlen(f.text);
    // Relies on buffer_size being at least 1, which edit_line checks; 13 padded characters for a
    // 13-byte buffer are cut to 12.
    if (n > size_t(buffer_size - 1)) n = size_t(buffer_size - 1);
    std::memcpy(buffer, f.text, n);
    buffer[n] = 0;
}

}  // namespace

int16_t edit_line(Window* window, int row, char* buffer, int buffer_size, const ColourPair* colours,
                  int16_t stop_key) {
    if (!window || !(window->flags & kWinOpen) || !window->store || !buffer || buffer_size < 1) return 1;
    if (row < 0 || row >= inner_height(window)) return 1;
    Field f{};
    f.window = window;
    f.row = row;
    f.width = inner_width(window);
    if (f.width < 1) return 1;
    if (f.width > kColourArrayLength) f.width = kColourArrayLength;
    // The last column is never typed in, and the buffer keeps a byte for its 0: 8 inner columns
    // with an 80-byte buffer allow 7 characters, 13 columns with 13 bytes allow 12.
    f.limit = f.width - 1 < buffer_size - 1 ? f.width - 1 : buffer_size - 1;

    // The field starts as what the window shows on that row.
    std::memset(f.text, ' ', size_t(f.width));
    f.text[f.width] = 0;
    const char* shown = line_text(window->store, window->first_line + row);
    const size_t len = std::strlen(shown);
    int n = 0;
    for (size_t i = window->first_column; i < len && n < f.width; ++i) f.text[n++] = shown[i];
    // One past the text, so a first key that keeps it appends: 10 characters put the cursor in
    // column 10. A full field puts it on the last column.
    f.cursor = n < f.width ? n : f.width - 1;

    const bool pointer = pointer_shown();
    save_cursor();
    set_cursor_shape(kCursorUnderline);
    show(f, colours);

    int16_t code = 0;
    while ((code = next_action(f, stop_key)) == 0) {
    }
    // Typing a plain character first replaces the old text; control keys,
    // the stop key and letters beyond ASCII edit it.
    if (code >= 32 && code <= 127 && code != stop_key) {
        // This only clears; the character itself is still in code, and the loop below types it at
        // column 0.
        std::memset(f.text, ' ', size_t(f.width));
        f.cursor = 0;
    }
    show(f, colours);

    int16_t result = 0;
    for (;;) {
        // Comes before the switch so that a stop key such as Tab ends the edit instead of moving
        // the cursor.
        if (stop_key != 0 && code == stop_key) {
            delay_ms(100);
            result = stop_key;
            break;
        }
        bool finished = false;
        switch (code) {
            case kKeyEnter: {
                int end = f.width;
                while (end > 0 && f.text[end - 1] == ' ') --end;
                f.text[end] = 0;
                result = 0;
                finished = true;
                break;
            }
            case kKeyEsc:
                result = -1;
                finished = true;
                break;
            case kMouseRight:
                delay_ms(100);
                result = -1;
                finished = true;
                break;
            case kMouseChosen: break;  // the cursor has moved to the press
            case kKeyLeft:
                if (f.cursor > 0) --f.cursor;
                break;
            case kKeyRight:
                if (f.cursor < f.width - 1) ++f.cursor;
                break;
            case kKeyHome: f.cursor = 0; break;
            case kKeyEnd: {
                int end = f.width;
                while (end > 0 && f.text[end - 1] == ' ') --end;
                f.cursor = end < f.width ? end : f.width - 1;
                break;
            }
            case kKeyTab:
                // Eight columns on from the cursor, not to the next tab stop: 10 becomes 18.
                f.cursor += 8;
                if (f.cursor > f.width - 1) f.cursor = f.width - 1;
                break;
            case kKeyBackspace:
                if (f.cursor > 0) {
                    std::memmove(f.text + f.cursor - 1, f.text + f.cursor, size_t(f.width - f.cursor));
                    // Refills the column freed by the move, so the text keeps its full width.
                    f.text[f.width - 1] = ' ';
                    --f.cursor;
                }
                break;
            case kKeyDel:
                std::memmove(f.text + f.cursor, f.text + f.cursor + 1, size_t(f.width - f.cursor - 1));
                f.text[f.width - 1] = ' ';
                break;
            case kKeyIns:
                f.insert = !f.insert;
                set_cursor_shape(f.insert ? kCursorUnderline : kCursorBlock);
                break;
            default:
                if (code >= 32 && code <= 255 && f.cursor < f.limit) {
                    // In insert mode the rest moves right; what passes the
                    // last typable column is lost.
                    if (f.insert && f.limit - 1 > f.cursor)
                        std::memmove(f.text + f.cursor + 1, f.text + f.cursor, size_t(f.limit - 1 - f.cursor));
                    // With 5 columns, limit 4 and X typed before abcd, 4 - 1 - 0 = 3 characters
                    // have moved by now, which gives Xabc. A character typed with the cursor at
                    // the limit is ignored.
                    f.text[f.cursor] = char(code);
                    ++f.cursor;
                    if (f.cursor > f.width - 1) f.cursor = f.width - 1;
                }
                break;
        }
        if (finished) break;
        show(f, colours);
        while ((code = next_action(f, stop_key)) == 0) {
        }
    }

    // The buffer is filled on Esc and the stop key too. Only Enter changes the text after the last
    // show, so only that end draws again.
    copy_out(f, buffer, buffer_size);
    if (result == 0) show(f, colours);
    restore_cursor();
    set_pointer_shown(pointer);
    return result;
}

}  // namespace kavix
