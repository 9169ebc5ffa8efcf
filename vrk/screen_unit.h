// screen_unit.h - the low-level operations of vrk on the colour text screen.
//
// The designer's document is the screen itself: 80 x 25 cells of text video
// memory at B800h, two bytes a cell (character, attribute). Everything here
// works on absolute 1-based screen coordinates and is clipped to the screen,
// so no coordinate can reach outside the 4000 bytes of the picture.
//
// Attribute byte: bits 0-3 text colour, bits 4-6 background, bit 7 blink.
//
// The console's text window (pc::window, pc::gotoxy, the current attribute)
// plays the part of the run-time library's window; four window state slots
// keep it across short drawing operations: by convention slot 1 for short
// drawings, slot 2 for the colour bar and the status bar mover, slot 4 for the
// Yes/No question.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vrk {

inline constexpr int kScreenCols = 80;
inline constexpr int kScreenRows = 25;
inline constexpr int kScreenBytes = kScreenCols * kScreenRows * 2;

// Attribute bits.
inline constexpr uint8_t kBlinkBit = 0x80;

// A saved text window: corners (screen coordinates), cursor inside the window
// and the current attribute.
struct WindowState {
    uint8_t left = 0, top = 0, right = 0, bottom = 0;
    uint8_t cursor_x = 0, cursor_y = 0;
    uint8_t attr = 0;
};
inline constexpr int kWindowSlots = 4;
// Slots 1..4 (index 0 unused).
extern WindowState window_slots[kWindowSlots + 1];

// --- the current text window ----------------------------------------------
// The current attribute of console output (TextAttr) and its setter.
uint8_t text_attr();
void set_text_attr(uint8_t attr);
// The current window's corners in screen coordinates.
struct WindowRect {
    int x1, y1, x2, y2;
    int width() const { return x2 - x1 + 1; }
    int height() const { return y2 - y1 + 1; }
};
WindowRect current_window();
// Sets the text window and homes the cursor to its top-left cell.
void set_window(int x1, int y1, int x2, int y2);

// --- cells -----------------------------------------------------------------
bool on_screen(int x, int y);
uint8_t cell_char(int x, int y);   // 0 outside the screen
uint8_t cell_attr(int x, int y);   // 0 outside the screen
void set_cell(int x, int y, uint8_t ch, uint8_t attr);  // dropped outside
void set_cell_attr(int x, int y, uint8_t attr);
// Writes text (CP866) from (x, y) on in one attribute, cut at the right edge.
void put_text_at(int x, int y, std::string_view text, uint8_t attr);
// Fills a rectangle with one character and attribute (clipped).
void fill_rect(int x1, int y1, int x2, int y2, uint8_t ch, uint8_t attr);

// --- the unit's operations -------------------------------------------------
// BIOS cursor shape: (10, 0) hides the cursor, (6, 7) is the normal one.
void set_cursor_shape(uint8_t start_line, uint8_t end_line);
inline void hide_cursor() { set_cursor_shape(10, 0); }
inline void normal_cursor() { set_cursor_shape(6, 7); }

// The character with the current attribute straight into cell (x, y): no
// scrolling, the cursor does not move.
void put_char_at(int x, int y, uint8_t ch);

void save_window_state(int slot);
void restore_window_state(int slot);

// Copies rows y1..y2, columns x1..x2 to and from a caller buffer of
// 2 x width x height bytes. Nothing happens for an empty rectangle; the part
// of the rectangle off the screen is neither read nor written (its bytes of
// the buffer are skipped), so the buffer layout stays that of the full
// rectangle.
void save_screen_rect(int x1, int y1, int x2, int y2, uint8_t* buffer);
void restore_screen_rect(int x1, int y1, int x2, int y2, const uint8_t* buffer);
// Bytes a rectangle takes in a buffer (0 when empty).
int rect_bytes(int x1, int y1, int x2, int y2);

// Removes every character with code 32 or less from both ends.
std::string trim_text(std::string_view text);

void copy_cell(int x, int y, int to_x, int to_y);
// Copies a rectangle so that its top-left cell lands on (to_x, to_y); the
// cells go through a buffer, so overlapping places copy correctly.
void copy_screen_rect(int x1, int y1, int x2, int y2, int to_x, int to_y);

// Attribute arithmetic.
void set_cell_background(uint8_t& attr, int colour);  // background = colour mod 8
void set_cell_foreground(uint8_t& attr, int colour);  // colour may carry the blink bit
int get_cell_foreground(uint8_t attr);                // 0..15, +128 when blinking
int get_cell_background(uint8_t attr);                // 0..7

// Border of a rectangle in text colour on background: type 1 single lines,
// type 2 double lines, any other type that character all round.
void draw_box(int x1, int y1, int x2, int y2, int background, int text_colour, int type);

// The Yes/No box in the middle of the screen; Left and Right move the choice,
// Enter answers. Returns true for yes.
bool ask_yes_no(std::string_view question);

void init_screen_unit();

}  // namespace vrk
