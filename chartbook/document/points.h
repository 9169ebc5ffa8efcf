// points.h - point preparation and table sorting.
#pragma once

namespace chartbook {

// Turns the chosen table columns of every dependency into the plotted points
// x, y (scaled with k and AS) with kt, kg, kp and the names xo, yo.
void prisvxy();
// Sorts the plotting range of table nomerfr - 1 by column npran[nomerfr - 1] - 1
// (ascending, stable; whole rows move).
void rangir();

}  // namespace chartbook
