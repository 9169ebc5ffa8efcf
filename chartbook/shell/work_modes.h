// work_modes.h - start-up of chartbook, its work-mode menu and work modes.
//
// main prepares the screen, the input and the defaults, shows the title
// picture and the start-up box, then loops on the work-mode menu; every
// work mode is a fixed sequence of steps over the document model, and every
// page is drawn by one common sequence (points, page size, font, placement,
// page, stamp, viewer). Graphics mode is entered for drawing and left on
// every return to a text menu.
#pragma once

namespace chartbook {

// The program: never returns normally; ends with 0 (mode 8) or 1 (graphics
// failure, a missing document during replay, the viewer's emergency exit).
int main_program();

// The start-up box with the version and the limits.
void dansys();
// The work-mode menu: sets zreg to 0..5 or 8; runs modes 6 and 7 itself.
void menreg();
// The clock box of the work-mode menu (shown when vklhas is 1, else blanked).
void writetime();
// Copies the 8-character weekday name of day (0 Sunday .. 6 Saturday) into
// text (9 bytes); another value leaves text unchanged.
void fdenned(int day, char* text);
// The pause menu: sets ottim and itim; *out = 1 on Esc, else 0.
void menzrp(int* out);
// The viewing-keys box.
void menkl();
// The parameter-choice menu: sets otv5 0..4 (Esc gives 0).
void menvp();

}  // namespace chartbook
