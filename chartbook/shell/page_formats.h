// page_formats.h - page formats.
//
// The drawing area of a page has one of nine fixed formats, each a fixed
// fraction of the screen learned at start-up (MaxXn + 1 by MaxYn + 1), or a
// custom size in pixels (form 10, zdx x zdy).
#pragma once

namespace chartbook {

// The last custom width and height accepted by the format menu.
extern int zrx, zry;

// Sets zdx, zdy from form (a custom format 10 is left alone).
void zadform();
// The page format menu and the custom-size dialogue.
void menform();
// The pixel size of the fixed format f (1..9).
void format_size(int f, int* w, int* h);

}  // namespace chartbook
