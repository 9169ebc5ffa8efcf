// commands.cpp - the command dispatcher and the editing commands of the
// designer: typing, lines, cursor moves, windows, frames, colours.
#include <algorithm>

#include "platform/bios/console.h"
#include "platform/text.h"
#include "vrk/designer.h"
#include "vrk/key_source.h"

namespace vrk {

using namespace pc::literals;

namespace {

constexpr uint8_t kLabelAttr = 0x1E;      // yellow on blue
constexpr uint8_t kTooBigAttr = 0x0F;     // white on black
constexpr int kFrameTypeColumn = 68;

// The cursor in screen coordinates.
struct Point {
    int x, y;
};

// The window's corner and the cursor both count from 1, hence the - 1: in a window that starts at
// column 10, cursor column 5 is screen column 14. Cells are read and written in these screen
// coordinates, while gotoxy takes window ones.
Point cursor_on_screen() {
    const WindowRect r = get_window_coords();
    return {r.x1 + pc::wherex() - 1, r.y1 + pc::wherey() - 1};
}

// An extended key is its scan code plus 256, so values below 256 are plain characters and never
// count as cursor keys.
bool is_cursor_key(int key) {
    switch (key - 256) {
    case scan::kHome: case scan::kEnd: case scan::kUp: case scan::kDown: case scan::kPgUp:
    case scan::kPgDn: case scan::kLeft: case scan::kRight: case scan::kCtrlLeft: case scan::kCtrlRight:
        return key >= 256;
    default:
        return false;
    }
}

// Cursor keys inside the current window of width w and height h.
void move_cursor(int key, int w, int h) {
    int x = pc::wherex(), y = pc::wherey();
    switch (key - 256) {
    case scan::kHome: x = 1; break;
    case scan::kEnd: x = w; break;
    case scan::kPgUp: y = 1; break;
    case scan::kPgDn: y = h; break;
    case scan::kUp: y = std::max(1, y - 1); break;
    case scan::kDown: y = std::min(h, y + 1); break;
    case scan::kLeft: x = std::max(1, x - 1); break;
    case scan::kRight: x = std::min(w, x + 1); break;
    // Moves stop at the window's edge and do not wrap: from column 6, ten to the left gives max(1,
    // -4) = 1.
    case scan::kCtrlLeft: x = std::max(1, x - 10); break;
    case scan::kCtrlRight: x = std::min(w, x + 10); break;
    default: return;
    }
    pc::gotoxy(x, y);
}

// --- typing -------------------------------------------------------------------

void type_backspace() {
    const WindowRect r = get_window_coords();
    const int cx = pc::wherex(), cy = pc::wherey();
    // In the first column nothing happens; the row is not joined to the one above.
    if (cx <= 1) return;
    const Point p = cursor_on_screen();
    begin_picture_change();
    // The rest of the row, cursor cell included, moves one cell left over the character before the
    // cursor. Source and target overlap. The copy stops at the window's right edge, so cells
    // outside the window stay, and the cell freed there is blanked next.
    copy_screen_rect(p.x, p.y, r.x2, p.y, p.x - 1, p.y);
    set_cell(r.x2, p.y, ' ', text_colours);
    end_picture_change();
    pc::gotoxy(cx - 1, cy);
}

void type_character(uint8_t ch) {
    const WindowRect r = get_window_coords();
    const int cx = pc::wherex(), cy = pc::wherey();
    if (ch == kKeyEnter) {  // a carriage return, as the text window does
        // Only the column changes. No cell is written and the row stays the same, even in insert
        // mode.
        pc::gotoxy(1, cy);
        return;
    }
    const Point p = cursor_on_screen();
    begin_picture_change();
    // The tail of the row has to move before the new character is written, or that character would
    // be copied along. What stood in the window's last column is lost and does not go to the next
    // row.
    if (insert_mode) copy_screen_rect(p.x, p.y, r.x2 - 1, p.y, p.x + 1, p.y);
    // Every character is painted as its glyph and the cursor moved by hand:
    // it wraps at the right edge, and the window's last cell is written
    // without moving on, so the window never scrolls.
    set_cell(p.x, p.y, ch, text_colours);
    end_picture_change();
    // In a window 20 wide and 5 high, column 20 of row 3 leads to column 1 of row 4. At column 20
    // of row 5 neither branch applies, so the next character lands on the same cell.
    if (cx < r.width()) pc::gotoxy(cx + 1, cy);
    else if (cy < r.height()) pc::gotoxy(1, cy + 1);
}

void delete_character() {
    const WindowRect r = get_window_coords();
    const Point p = cursor_on_screen();
    begin_picture_change();
    // The cursor stays in place and the characters after it move left onto it.
    copy_screen_rect(p.x + 1, p.y, r.x2, p.y, p.x, p.y);
    set_cell(r.x2, p.y, ' ', text_colours);
    end_picture_change();
}

// The cursor's row and those below it move down one, and the window's last row drops out. The copy
// comes first, since the fill blanks the row that is being copied. The new row takes the current
// colours.
void insert_line() {
    const WindowRect r = get_window_coords();
    const Point p = cursor_on_screen();
    begin_picture_change();
    copy_screen_rect(r.x1, p.y, r.x2, r.y2 - 1, r.x1, p.y + 1);
    fill_rect(r.x1, p.y, r.x2, p.y, ' ', text_colours);
    end_picture_change();
}

// The reverse of insert_line: the rows below move up over the cursor's row, and the window's last
// row is the one that turns blank.
void delete_line() {
    const WindowRect r = get_window_coords();
    const Point p = cursor_on_screen();
    begin_picture_change();
    copy_screen_rect(r.x1, p.y + 1, r.x2, r.y2, r.x1, p.y);
    fill_rect(r.x1, r.y2, r.x2, r.y2, ' ', text_colours);
    end_picture_change();
}

void clear_window() {
    const WindowRect r = get_window_coords();
    begin_picture_change();
    fill_rect(r.x1, r.y1, r.x2, r.y2, ' ', text_colours);
    end_picture_change();
    pc::gotoxy(1, 1);
}

// --- the whole-screen cursor of Alt-W, Alt-R and F3 -----------------------------

struct SavedWindow {
    // The cursor is kept relative to rect, so it has a meaning only while that window is the
    // current one.
    WindowRect rect;
    int cursor_x, cursor_y;
};

// Keeps the working window and puts the cursor, at the same screen place,
// into a window of the whole screen.
SavedWindow enter_whole_screen() {
    SavedWindow saved{get_window_coords(), pc::wherex(), pc::wherey()};
    // The place has to be read before the window changes, because wherex and wherey count from the
    // window's corner. In a window that starts at 1, 1 the screen coordinates can then go to
    // gotoxy as they are.
    const Point p = cursor_on_screen();
    pc::window(1, 1, kScreenCols, kScreenRows);
    pc::gotoxy(p.x, p.y);
    return saved;
}

void leave_whole_screen(const SavedWindow& saved) {
    // The window is set before the cursor, whose saved position counts from that window's corner.
    pc::window(saved.rect.x1, saved.rect.y1, saved.rect.x2, saved.rect.y2);
    pc::gotoxy(saved.cursor_x, saved.cursor_y);
}

// A corner marked with a blinking white '+' on the cell's own background.
struct CornerMark {
    // True while the other fields hold a cell that still has to be given back.
    bool set = false;
    int x = 0, y = 0;
    uint8_t ch = 0, attr = 0;

    void mark(int at_x, int at_y) {
        set = true;
        x = at_x;
        y = at_y;
        // The cell is read before the '+' goes over it; read afterwards, the mark itself would be
        // saved.
        ch = cell_char(x, y);
        attr = cell_attr(x, y);
        set_cell(x, y, '+', uint8_t(kBlinkBit | 0x0F | (get_cell_background(attr) << 4)));
    }
    // A second call does nothing, so the commands can call this whether or not a corner was
    // marked. x and y keep their values, and the callers use them as the first corner after the
    // mark is gone.
    void clear() {
        if (set) set_cell(x, y, ch, attr);
        set = false;
    }
};

// A key of a whole-screen sub-command: cursor keys move at once.
int whole_screen_key() {
    // Returns the first key that does not move the cursor. The moves before it are already done by
    // then, so the callers ask for the cursor's place after this call.
    for (;;) {
        int key = command_key();
        announce_key(key);
        if (!is_cursor_key(key)) return key;
        move_cursor(key, kScreenCols, kScreenRows);
        draw_status_line();
    }
}

// Two '+' keys give opposite corners of the new working window. Esc alone brings the saved window
// back; after '+' or Enter the cursor is not returned to its old place here.
void choose_window() {
    const SavedWindow saved = enter_whole_screen();
    show_status_label(70, 1, " О к н о "_cp, uint8_t(kLabelAttr | kBlinkBit));
    CornerMark corner;
    for (bool done = false; !done;) {
        int key = whole_screen_key();
        const Point p = cursor_on_screen();
        if (key == '+') {
            if (!corner.set) {
                corner.mark(p.x, p.y);
                continue;
            }
            // The marked cell is given back first, so that no '+' stays in the picture. The
            // corners may come in either order: 40, 10 and then 5, 3 gives the window from 5, 3 to
            // 40, 10.
            corner.clear();
            set_window(std::min(corner.x, p.x), std::min(corner.y, p.y), std::max(corner.x, p.x),
                       std::max(corner.y, p.y));
            done = true;
        } else if (key == kKeyEnter) {
            corner.clear();  // the whole screen stays the working window
            done = true;
        } else if (key == kKeyEsc) {
            corner.clear();
            leave_whole_screen(saved);
            done = true;
        }
    }
    if (status_bar_shown) draw_status_bar();
}

void show_frame_type() {
    show_status_label(kFrameTypeColumn, 3, double_frame ? "  Двойная  "_cp : " Одинарная "_cp, kLabelAttr);
}

// The working window and its cursor come back however the loop ends. Since the corners are picked
// on the whole screen, a frame may reach outside that window.
void frame_command() {
    const SavedWindow saved = enter_whole_screen();
    show_status_label(kFrameTypeColumn, 1, " Р а м к а "_cp, kLabelAttr);
    show_frame_type();
    CornerMark corner;
    for (bool done = false; !done;) {
        int key = whole_screen_key();
        const Point p = cursor_on_screen();
        if (key == '1' || key == '2') {
            // The choice lives in the shared double_frame, so it outlasts this command even when
            // Esc ends it, and draw_frame_lines reads it from there.
            double_frame = key == '2';
            show_frame_type();
        } else if (key == '+') {
            if (!corner.set) {
                corner.mark(p.x, p.y);
                continue;
            }
            corner.clear();
            draw_frame_lines(corner.x, corner.y, p.x, p.y);
            done = true;
        } else if (key == kKeyEnter) {
            corner.clear();
            // Enter frames the working window along its own outermost cells; a corner marked
            // before is dropped.
            draw_frame_lines(saved.rect.x1, saved.rect.y1, saved.rect.x2, saved.rect.y2);
            done = true;
        } else if (key == kKeyEsc) {
            corner.clear();
            done = true;
        }
    }
    leave_whole_screen(saved);
    if (status_bar_shown) draw_status_bar();
}

void move_window_command() {
    const SavedWindow saved = enter_whole_screen();
    const WindowRect r = saved.rect;
    show_status_label(67, 1, " Сдвиг окна "_cp, kLabelAttr);
    bool moved = false;
    for (bool done = false; !done;) {
        int key = whole_screen_key();
        const Point p = cursor_on_screen();
        if (key == '+') {
            // The cursor is the new upper left corner, and the lower right one must still be on
            // the screen. On 80 columns, a window of columns 10 to 30 can go to column 60, as 30 +
            // 60 - 10 = 80, but not to 61. After a refusal the loop goes on and another place can
            // be tried.
            if (r.x2 + p.x - r.x1 <= kScreenCols && r.y2 + p.y - r.y1 < kScreenRows + 1) {
                begin_picture_change();
                copy_screen_rect(r.x1, r.y1, r.x2, r.y2, p.x, p.y);
                end_picture_change();
                set_window(p.x, p.y, p.x + r.width() - 1, p.y + r.height() - 1);
                moved = true;
                done = true;
            } else {
                show_status_label(64, 1, " Окно велико ! "_cp, kTooBigAttr);
            }
        } else if (key == kKeyEsc) {
            done = true;
        }
    }
    // After a move the new window is already set, and going back to the saved one would undo it.
    if (!moved) leave_whole_screen(saved);
    if (status_bar_shown) draw_status_bar();
}

void move_status_bar_command() {
    if (!status_bar_shown) return;
    // The order matters. The old row is given back while status_bar_row still names it, and the
    // new row is saved before the bar is drawn there; otherwise the bar would be saved as part of
    // the picture.
    auto move_to = [](int row) {
        restore_under_status_bar();
        status_bar_row = row;
        save_under_status_bar();
        draw_status_bar();
    };
    for (;;) {
        int key = command_key();
        announce_key(key);
        if (key == '+') return;
        // The tests keep the bar between row 1 and kStatusBarLastRow; at either end the arrow key
        // does nothing.
        if (key == extended_key(scan::kUp) && status_bar_row > 1) move_to(status_bar_row - 1);
        else if (key == extended_key(scan::kDown) && status_bar_row < kStatusBarLastRow) move_to(status_bar_row + 1);
        else if (key == extended_key(scan::kPgUp)) move_to(1);
        else if (key == extended_key(scan::kPgDn)) move_to(kStatusBarLastRow);
    }
}

void toggle_status_bar() {
    if (status_bar_shown) {
        restore_under_status_bar();
        status_bar_shown = false;
    } else {
        status_bar_shown = true;
        // The cells are saved before the bar covers them, for the next toggle to give back.
        save_under_status_bar();
        draw_status_bar();
    }
}

// Alt-C and Alt-B: a new text or background colour, and with F6 or Alt-F6 on
// the recolouring of the window.
void colour_command(bool background) {
    int colour = pick_color(background);
    // Blinking is carried as part of the text colour, so it goes into text_colours and into the
    // recoloured cells alike. A background colour never gets the bit.
    if (!background && blink_mode) colour += kBlinkBit;
    auto apply = [&](uint8_t& attr) {
        if (background) set_cell_background(attr, colour);
        else set_cell_foreground(attr, colour);
    };
    // The colour becomes the current one as it was chosen: a text colour
    // blinks exactly when the blink mode is on, whatever the one before did.
    if (background) set_cell_background(text_colours, colour);
    else text_colours = uint8_t((text_colours & 0x70) | (colour & (kBlinkBit | 0x0F)));
    // With both modes off, just the current colour changes and the picture stays. When both are
    // on, the same-colour test below still applies, so the window mode recolours the whole window
    // only when it is on alone.
    if (!recolour_same_mode && !recolour_window_mode) return;
    auto colour_of = [&](uint8_t attr) { return background ? get_cell_background(attr) : get_cell_foreground(attr); };
    begin_picture_change();
    const WindowRect r = get_window_coords();
    const Point p = cursor_on_screen();
    // The reference colour is read once: the loop recolours that cell too.
    const int reference = colour_of(cell_attr(p.x, p.y));
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x) {
            uint8_t attr = cell_attr(x, y);
            // Only the half being changed is compared: with a new text colour and a reference of
            // 7, a cell with text colour 14 is skipped, whatever its background.
            if (recolour_same_mode && colour_of(attr) != reference) continue;
            apply(attr);
            set_cell_attr(x, y, attr);
        }
    end_picture_change();
}

}  // namespace

// Any two opposite corners will do, as they are sorted first. The lines are drawn in the current
// text_colours and replace what was in their cells; the inside of the frame is left alone.
void draw_frame_lines(int ax, int ay, int bx, int by) {
    const int x1 = std::min(ax, bx), x2 = std::max(ax, bx);
    const int y1 = std::min(ay, by), y2 = std::max(ay, by);
    const uint8_t horizontal = double_frame ? 205 : 196;
    const uint8_t vertical = double_frame ? 186 : 179;
    // Frame cells go straight into video memory: a corner in the window's
    // last cell must not scroll it.
    begin_picture_change();
    // Corners in one row or one column give a plain line without corner characters. A single cell
    // passes this first test and becomes a horizontal piece.
    if (y1 == y2) {
        fill_rect(x1, y1, x2, y1, horizontal, text_colours);
    } else if (x1 == x2) {
        fill_rect(x1, y1, x1, y2, vertical, text_colours);
    } else {
        // The sides stop one cell short of each corner, and the four corner characters fill the
        // gaps afterwards.
        fill_rect(x1 + 1, y1, x2 - 1, y1, horizontal, text_colours);
        fill_rect(x1 + 1, y2, x2 - 1, y2, horizontal, text_colours);
        fill_rect(x1, y1 + 1, x1, y2 - 1, vertical, text_colours);
        fill_rect(x2, y1 + 1, x2, y2 - 1, vertical, text_colours);
        set_cell(x1, y1, double_frame ? 201 : 218, text_colours);
        set_cell(x2, y1, double_frame ? 187 : 191, text_colours);
        set_cell(x1, y2, double_frame ? 200 : 192, text_colours);
        set_cell(x2, y2, double_frame ? 188 : 217, text_colours);
    }
    end_picture_change();
}

// A false result ends run_command_loop. That happens for the end of the script and for Ctrl-End,
// which are not announced; a key without a command still gives true.
bool dispatch_key(int key) {
    if (key == kEndOfScript || key == extended_key(scan::kCtrlEnd)) return false;
    announce_key(key);
    if (key < 256) {
        // Enter also goes to type_character, which treats it as a carriage return. Other control
        // codes are put into the picture as glyphs.
        if (key == kKeyBackspace) type_backspace();
        else type_character(uint8_t(key));
        draw_status_line();
        return true;
    }
    const WindowRect r = get_window_coords();
    // Cursor keys are handled before the switch and skip the pause after it. Their limits are the
    // size of the current window, not of the screen.
    if (is_cursor_key(key)) {
        move_cursor(key, r.width(), r.height());
        draw_status_line();
        return true;
    }
    switch (key - 256) {
    case scan::kAltW: choose_window(); break;
    case scan::kAltR: frame_command(); break;
    case scan::kAltI: insert_line(); break;
    case scan::kAltD: delete_line(); break;
    case scan::kAltP: generate_program_command(); break;
    case scan::kAltS: move_status_bar_command(); break;
    case scan::kAltC: colour_command(false); break;
    case scan::kAltB: colour_command(true); break;
    case scan::kF2: toggle_status_bar(); break;
    case scan::kF3: move_window_command(); break;
    case scan::kF4: load_window_command(); break;
    case scan::kF5: save_window_command(); break;
    // The mode keys only flip a flag here. This one and recolour_same_mode take effect at the next
    // colour_command, insert_mode at the next typed character.
    case scan::kF6: recolour_window_mode = !recolour_window_mode; break;
    case scan::kF7: character_table_command(); break;
    case scan::kF9: clear_window(); break;
    case scan::kF10: blink_mode = !blink_mode; break;
    case scan::kIns: insert_mode = !insert_mode; break;
    case scan::kDel: delete_character(); break;
    case scan::kAltF6: recolour_same_mode = !recolour_same_mode; break;
    // Leaves at once, without the pause and the new status line that follow a command.
    default: return true;  // a key without a command
    }
    demo_pause(1);
    draw_status_line();
    return true;
}

void run_command_loop() {
    // The body is empty because dispatch_key does all the work in the condition, one key per turn.
    while (dispatch_key(next_key())) {
    }
}

}  // namespace vrk
