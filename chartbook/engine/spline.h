// spline.h - the local cubic spline of a dependency.
//
// Each interval between two neighbouring points is the cubic given by the
// two end values and the two end slopes, the slopes being finite
// differences of the neighbouring points; a point moves only the two
// intervals beside it and no system of equations is solved.
#pragma once

namespace chartbook {

// Draws the spline through the kt points x, y (kt here is the number of
// points) as a chain of 2 to 10 straight pieces per interval, in the
// current colour and line style, with the screen mapping of the frame
// (rounded lower ends xmin, ymin, steps cx, cy, corner x00, y00, pixels per
// step dx, dy). Two neighbouring points with the same abscissa get the
// second one moved to x x 1.0001 in x, so pass a copy. One point is drawn
// as a pixel, two as a straight line.
void spl(int kt, float* x, const float* y, double xmin, double ymin, float cx, float cy, int x00, int y00,
         int dx, int dy);

// The value at xxx of the spline through the points 0..kt of x, y (kt here
// is the last index) on the interval from point ntohki to ntohki + 1, into
// *y4. With fewer than three points, or an interval of no width, the value
// is the straight line between the interval's ends.
void splmar(int kt, const float* x, const float* y, double xxx, int ntohki, float* y4);

}  // namespace chartbook
