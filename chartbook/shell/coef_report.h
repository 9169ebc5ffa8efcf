// coef_report.h - the report of the polynomial coefficients of a drawn page,
// written to a CFP file or to the printer device "PRN", and the menus of the
// plotting menu's item 7: the stamp choice, the listing on screen and the
// output choice.
#pragma once
#include <cstdio>

namespace chartbook {

// Writes the report: to the printer when otpol is 2 (when it is ready), else
// to a file named in the write dialog (Esc writes nothing).
void pehkpolf();
// The report's text on an open stream.
void fpehkpolf(FILE* stream);
// True when the printer of port 0 is ready (status exactly 0x90).
bool printer_ready();

// The top bar of item 7: sets ot6 0..2 (Esc gives 0).
void men5();
// The stamp menu: sets kod 0..8 (Esc gives 0) and, for 8, edits name[0].
void menindex();
// The output menu: sets otpol 0..2 (Esc gives 0).
void menkpol();
// The coefficients of every polynomial of the page on screen, one
// dependency at a time.
void pehkpol();

}  // namespace chartbook
