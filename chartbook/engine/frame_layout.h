// frame_layout.h - the arrangement of the frames on the page.
#pragma once

namespace chartbook {

// Divides the page zone (x00, y00 lower left, ddx x ddy) among the kp
// frames by the arrangement vraz and the spacings rx, ry, after making room
// at the right for the X quantity name and the legend column; fills x00i,
// y00i, ddxi, ddyi, dstrm and widens dstrmx. The changed ddx, rx, ry and
// vraz stay in the model. Measures in the current text style.
//
// Variants 5 to 11 have fixed slots, each with its frame number; a page
// with fewer frames puts every frame into the slot of its number, and a
// page with more frames than slots gets the default arrangement for its
// number of frames.
void rrazm();

// The default arrangement for a page of hp frames (vraz as it is for an hp
// outside 1..9).
int default_arrangement(int hp, int vraz);

}  // namespace chartbook
