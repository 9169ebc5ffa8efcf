// plot_fonts.h - the plot font of a page.
#pragma once

namespace chartbook {

// Installs plot font zpl (0 bitmap, 1..3 stroked) and sets the font scaling globals.
void zadfont(int zpl);

}  // namespace chartbook
