// sdl_screen.h - the picture the window shows, and where it goes in the window.
//
// The picture starts as the snapshot's (snapshot::render: text from video
// RAM with the 8x16 console font, or the visual graphics page); the window
// adds what a monitor shows over time: blinking cells (attribute bit 7) in
// their dark phase, the hardware cursor with its shape, and the mouse pointer
// in graphics modes. 640 x 350 and 640 x 200 graphics fill a 4:3 screen as a
// monitor shows them; every picture is scaled by a whole factor when the
// window is large enough for one, centred, with the aspect kept.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/host/snapshot.h"

namespace pc::host::sdl {

// The picture's size on a monitor: its own, or 4:3 for modes whose pixels
// are not square (640 x 350, 640 x 200).
void display_size(int picture_w, int picture_h, bool graphics, int* w, int* h);

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};
// Where a picture of display size (w, h) goes in an output of (out_w, out_h):
// the largest whole multiple that fits, or, in an output smaller than the
// picture, the largest size of the same aspect; centred.
Rect fit(int out_w, int out_h, int w, int h);

// The largest whole factor (at least 1) by which (w, h) fits in (max_w, max_h).
int whole_scale(int max_w, int max_h, int w, int h);

// The scan lines 0..15 of an 8x16 cell that the cursor shape (start line in
// the high byte, end line in the low byte, bit 5 of the start hides it)
// covers, for cells of char_height lines; false when no cursor shows. Shapes
// within 0..7 are taken as given for 8-line cells, as the VGA BIOS does.
bool cursor_lines(uint16_t shape, int char_height, int* first, int* last);

// Timing of the monitor's blinking: the cursor, and cells with bit 7.
inline constexpr uint64_t kCursorHalfUs = 228571;  // 16 frames at 70 Hz
inline constexpr uint64_t kBlinkHalfUs = 2 * kCursorHalfUs;

// Adds blinking and the cursor to a text picture of the current screen:
// blink_visible false blanks every cell with bit 7 to its background;
// cursor_on draws the cursor of the shown page in its cell's foreground.
void add_text_effects(snapshot::Picture& picture, bool blink_visible, bool cursor_on);

// The picture as 0xAARRGGBB pixels.
void to_argb(const snapshot::Picture& picture, std::vector<uint32_t>* out);

// Draws the mouse pointer (an arrow, white with a black edge) with its tip
// at (x, y) into ARGB pixels of width w and height h, clipped.
void draw_pointer(std::vector<uint32_t>* argb, int w, int h, int x, int y);

}  // namespace pc::host::sdl
