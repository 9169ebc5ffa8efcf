// printer_dump.h - the printer dumps of the graphics screen.
#pragma once

namespace chartbook {

// Prints the whole graphics screen on LPT1 on a half sheet: upright, a dot
// for every pixel that is not colour 0. A key pressed meanwhile stops it
// after the current band (the key is consumed). False when the printer
// reported an error: the dump stops at the first byte that failed.
bool PrEGAScr0();
// The same on a full sheet: turned by 90 degrees, every pixel as four dot
// columns that show its colour bits.
bool PrEGAScr1();

// The colour of pixel (x, y) read through the BIOS (INT 10h AH=0Dh, page 0).
int PD(int x, int y);
// The printer status of LPT1 (INT 17h AH=2): AX, the status in AH.
int status();
// Waits while the status is 0, sends the byte c (INT 17h AH=0) and returns
// the status after it.
int Prt(int c);

}  // namespace chartbook
