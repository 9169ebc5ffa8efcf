// axis_scale.h - the round range and the tick step of one axis.
//
// ROK takes the data range of an axis and moves its ends outwards to
// multiples of a round tick step chosen from a fixed table (2, 5, 10, 20,
// 25, 50, ... in scaled units), so that the axis has about the wanted number
// of intervals. Tick values are always computed as first + n x step.
#pragma once

namespace chartbook {

// On entry *xmin <= *xmax hold the data range of one axis and *braz the
// division setting (2 coarse, 3 medium, 4 fine, 5 extra fine, which counts
// as 4 here); on return *xmin, *xmax hold the axis range and *cx the tick
// step, all in data units. The step is always greater than 0, the range
// contains the data and is wider than 0.
void ROK(double* xmin, double* xmax, float* cx, const int* braz);

// The value of tick n of an axis that starts at first with the step step;
// a value that is zero up to the rounding of the step is exactly 0.
double tick_value(double first, int n, float step);

// The number of whole steps from lo to hi (0 when the step is unusable).
int tick_intervals(double lo, double hi, float step);

}  // namespace chartbook
