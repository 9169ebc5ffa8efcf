// bios_internal.h - the text screen as the BIOS keeps it, shared by the
// INT 10h services, the console layer and the snapshots (not for programs).
#pragma once
#include <cstdint>

#include "platform/memory.h"

namespace pc::video {

// Size of the text screen in cells (the BIOS data area's columns and rows).
int columns();
int rows();
bool text_mode();
// Far pointer to cell (col, row), 0-based, of the shown text page.
far_ptr cell(int col, int row);
// The shown page's cursor, 0-based.
void get_cursor(int* col, int* row);
void set_cursor(int col, int row);
// Scrolls the rectangle (0-based, inclusive, clipped to the screen) up or down
// by lines (0 clears it), filling with blanks in attr.
void scroll(int left, int top, int right, int bottom, int lines, uint8_t attr, bool up);
// Teletype output of one byte at the cursor of page 0 (INT 10h AH=0Eh).
void teletype(uint8_t ch, uint8_t colour);
// Sets a video mode as INT 10h AH=0 does; false when the mode is unknown.
bool set_mode(uint8_t mode_byte);
// Installs INT 10h (and the font vectors 1Fh, 43h).
void install_video_bios();

}  // namespace pc::video

namespace pc {
// Installs INT 16h and empties the type-ahead buffer.
void install_keyboard_bios();
// The console layer's window goes back to the whole screen (a mode set).
void console_reset();
}  // namespace pc
