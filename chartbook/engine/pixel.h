// pixel.h - value-to-pixel conversion of the plotting engine.
//
// Inside a frame a value X lies at x00 + (X - xmin) * dx / cx and a value Y
// at y00 - (Y - ymin) * dy / cy, truncated towards zero, where xmin, ymin are
// the rounded lower ends of the axes, cx, cy the tick steps and dx, dy the
// whole pixels per tick step. A curve value far outside the frame (a wild
// fit, a spline overshoot, an overflowed point) is held at the edge of the
// 16-bit coordinate range, so the conversion is defined for every double.
#pragma once

namespace chartbook {

inline int to_pixel(double v) {
    if (!(v > -32768.0)) return -32768;  // also NaN
    if (v > 32767.0) return 32767;
    return int(v);
}

inline int pixel_x(double X, double xmin, int x00, int dx, float cx) {
    return to_pixel(x00 + (X - xmin) * dx / cx);
}

inline int pixel_y(double Y, double ymin, int y00, int dy, float cy) {
    return to_pixel(y00 - (Y - ymin) * dy / cy);
}

}  // namespace chartbook
