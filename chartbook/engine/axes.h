// axes.h - the coordinate frame of one frame of the page.
#pragma once

namespace chartbook {

// Draws the axes or the frame outline of one frame (by the frame type set:
// 0 axes with ticks, 1 frame with grid, 2 frame with dotted grid, 3 frame
// with outer ticks), its main ticks or grid lines, the minor ticks of the
// extra fine division (braz 5) and the tick labels of both axes, leaving out
// labels that would overlap each other, the X quantity name or a
// neighbouring frame. (x00, y00) is the lower left corner, ddx x ddy the
// size, x0, y0 the rounded lower ends, cx, cy the steps and dx, dy the
// whole pixels per step; a is the frame, kp the number of frames, hx, hy
// the text cell, dob the pixel width of the X quantity name. Draws in the
// current colour and text style.
void OK(int x00, int y00, int dx, int dy, double x0, double y0, float cx, float cy, int set, int a, int vraz,
        int ddx, int ddy, int kp, int hx, int hy, int dob, int robz, int braz);

// Minor divisions per tick step of dstep pixels: 1 for 1..6, 2 for 7..16,
// 5 for 17..50, 10 above; *hdel stays as it was for 0 or less.
void fhdel(int dstep, int* hdel);

}  // namespace chartbook
