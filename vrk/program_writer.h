// program_writer.h - the Pascal program that redraws the working window.
//
// The program clears its window to the most frequent background colour and
// then writes only what differs from it, changing colours as seldom as the
// row-by-row scan allows. Control characters and the window's last cell
// (which a write would scroll) are put into video memory by PutSym.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "vrk/screen_unit.h"

namespace vrk {

// The lines of the program for the window r of the screen (CP866, no line
// ends).
std::vector<std::string> picture_program(const WindowRect& r);

// The dialog of Alt-P in (21, 8)-(60, 16); the caller keeps what was there.
void draw_generate_dialog(int x1, int y1, int x2, int y2);

// Writes the program for the current working window to an open text file;
// false when a line could not be written.
bool write_picture_program(FILE* out);

}  // namespace vrk
