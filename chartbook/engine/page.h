// page.h - drawing of a whole page.
#pragma once

namespace chartbook {

// Draws the page: the data range of every frame, the title, the caption
// lines, the Y caption, the legend column, the frames with their axes and
// every dependency by its drawing method. Fills xmini..ymaxi, the frame
// placement, kpol with the degree of every fit (kpoldeg), dstrm and dstrmx, and may shrink or move the page zone
// and change rx, ry and multx. Returns the right-hand limit of the stamp
// area, its lower limit and the width to which the stamp's texts are
// fitted. Leaves the colour colnad and a solid thin line.
void GR(int* ogxin, int* ogyin, int* ogstrin);

// The glyph of marker type ii into buff[0] (0 for none); the caller
// supplies the terminating zero.
void zmark(int ii, char* buff);

// Fits strum to dlnog pixels with the stroked font: sets the user character
// size (multx x bukwl, divx, multy x bukwl, divy) and lowers the horizontal
// multiplier until the text fits (never below 1; not at all for a width of
// 0 or less). The final multiplier in *multn; that size stays set.
void fumdlstr(const char* strum, int dlnog, int bukwl, int* multn);

}  // namespace chartbook
