// viewer.h - the frame viewer.
#pragma once
#include <cstdint>
#include <vector>

namespace chartbook {

// The key loop of a drawn page: waits the pause ottim of the automatic
// change or reads keys; shows the help bar, saves the frame, runs the
// graphic cursor, prints the screen or ends the program on the way. Leaves
// its answer in rev (0 next, 1 previous, 2 back to the menus, 3 edit) and
// has moved aa one step forward or back where the answer asks for it.
// Every pop-up puts back the page pixels under it when it closes.
void Pause();

// The pixels of the box dlx x dly at (x1, y1) into apix, one colour byte
// per pixel (column by column), and back onto the screen. apix is sized
// for the box, whatever the font makes of it.
void savebox(int x1, int y1, int dlx, int dly, std::vector<uint8_t>& apix);
void restorebox(int x1, int y1, int dlx, int dly, const std::vector<uint8_t>& apix);

}  // namespace chartbook
