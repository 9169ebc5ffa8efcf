// page.h - drawing of a whole page.
#pragma once

namespace chartbook {

// Draws the page; returns the right-hand limit of the stamp area, its lower
// limit and the width to which the stamp's texts are fitted.
void GR(int* ogxin, int* ogyin, int* ogstrin);
// The glyph of marker type ii into buff[0].
void zmark(int ii, char* buff);
// Fits strum to dlnog pixels with the stroked font (size factor bukwl) by
// lowering the horizontal multiplier; the final one in *multn.
void fumdlstr(const char* strum, int dlnog, int bukwl, int* multn);

}  // namespace chartbook
