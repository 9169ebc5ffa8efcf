// screen_kit.h - the text screen kit of chartbook and its menu idiom.
//
// Output goes straight into text video memory (vid_mem) for speed and exact
// placement; only writefred, setcolort and scroll go through the console of
// the run-time library. The screen is 80 x 25, coordinates are 1-based
// (column 1..80, row 1..25); a cell is a character byte and an attribute
// byte at ((row - 1) * 80 + (column - 1)) * 2 from vid_mem. Every write is
// clipped to the screen.
//
// The menu idiom that every text menu follows: fixed item texts of equal
// length; a box (ramka) with the title on its top line; the items in the
// normal attribute (112) and the current one (the menu's global, kept between
// visits) in the highlight attribute; a key line in 112; mouse_reset when a
// mouse is installed; then a loop over GetKeyM's low byte through unzp that
// repaints only the two items that changed, until Enter (13) or Esc (27).
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "chartbook/shell/input.h"

namespace chartbook {

inline constexpr int kScreenCols = 80;
inline constexpr int kScreenRows = 25;

// Formats (at most 80 characters), cuts the text at width, pads it with
// blanks to exactly width and writes it at (col, row) in attribute color.
// The cursor does not move; the colour table is not applied.
void writef(int col, int row, int color, int width, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// The same text, printed through the console at (col, row) in
// colortable[color]; the cursor ends behind the text.
void writefred(int col, int row, int color, int width, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// Copies the text into consecutive cells from (x, y) in attribute attrib.
void write_string(int x, int y, const char* p, int attrib);
// One cell.
void write_char(int x, int y, int ch, int attrib);
// Console text attribute = colortable[color].
void setcolort(int color);
// Fills colortable from the current text mode: identity in mode 3, a
// monochrome mapping otherwise.
void initcolortable();
// Moves the text of the window (x1, y1)-(x2, y2) by lines cells (direction 0
// left, 1 right, 2 up, 3 down) and clears the vacated strip in
// colortable[attrib]; lines = 0 clears the whole window.
void scroll(int direction, int lines, int x1, int y1, int x2, int y2, int attrib);
// Cells of columns startx..endx-1 and rows starty..endy-1 (ends exclusive)
// into buf, two 16-bit words a cell (character, attribute), and back.
// save_video blanks the characters it saved. Both clip to the screen.
void save_video(int startx, int endx, int starty, int endy, uint16_t* buf);
void restore_video(int startx, int endx, int starty, int endy, const uint16_t* buf);
// The current BIOS video mode (INT 10h AH=0Fh).
int video_mode();

// Cursor (INT 10h): shape with the start line in the high byte, the end line
// in the low byte; 0x2000 hides it.
void setcursor(unsigned shape);
unsigned getcursor();
void initcursor();
void GetXY(int* pcol, int* prow);

// The speaker: timer channel 2 with the divisor 1331000 / Freq for Time
// units of 25 ms.
void Sound(int Freq, int Time);
// The signal of the system: seven rising tones.
void zwuk();
// INT 33h with AX = code and BX, CX, DX in and out; returns AX.
int Mouse(int code, int* pbuttons, int* px, int* py);

// A box with its upper left cell at (curx, cury), dsx wide and dsy high, all
// in attribute color. tipr 0..12 picks the glyphs (0 single line, 1 double,
// ...); zap 0 leaves the inside, 1 blanks it, 2 blanks it and the sides.
void ramka(int tipr, int curx, int cury, int dsx, int dsy, int zap, int color);

// The menu cursor: moves *znn by the low byte of a key. vg 1 horizontal
// (Left/Right), 0 vertical (Up/Down); a digit "0".."0"+max selects; then
// the value wraps within min..max.
void unzp(int vg, int chd, int min, int max, int* znn);

// The loop of the menu idiom over *choice (vg and min..max as for unzp):
// resets the mouse when there is one, reads keys with GetKeyM until the low
// byte of one is among ends (Enter and Esc unless the menu adds its own), and
// after a key that changed the choice calls paint(old, false) and
// paint(new, true). on_poll, when given, sees every poll's key (0 = none)
// and may change *choice itself. Returns the low byte of the ending key.
int menu_loop(int vg, int min, int max, int* choice, const std::function<void(int item, bool current)>& paint,
              const std::function<void(int key)>& on_poll = {}, std::initializer_list<int> ends = {kEnter, kEsc});

}  // namespace chartbook
