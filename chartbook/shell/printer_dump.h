// printer_dump.h - the printer dumps of the graphics screen.
#pragma once

namespace chartbook {

// Prints the whole graphics screen on LPT1 on a half sheet: upright, a dot
// for every pixel that is not colour 0.
void PrEGAScr0();
// The same on a full sheet: turned by 90 degrees, every pixel as four dot
// columns that show its colour bits.
void PrEGAScr1();

}  // namespace chartbook
