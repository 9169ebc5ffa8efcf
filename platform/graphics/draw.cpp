// draw.cpp - pixels, lines, rectangles, polylines, circles, arcs and
// ellipses of the graphics kernel.
//
// Lines are exact Bresenham lines computed in closed form from their ends, so
// clipping skips straight to the first visible pixel: a line whose ends lie
// far outside the page costs no more than its visible part, and its visible
// pixels and pattern phase are those of the whole line.
//
// Ellipses: the filled ellipse with radii a, b is the set of pixel centres
// (x, y) with (x / (a + 1/2))^2 + (y / (b + 1/2))^2 <= 1; its outline is the
// part of that set with a 4-neighbour outside it. Fill and outline therefore
// always meet without a gap, and only the rows inside the clip rectangle are
// ever computed.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "platform/graphics/graphics.h"
#include "platform/graphics/graphics_internal.h"

namespace pc {
namespace gk {
namespace {

using i128 = __int128;

i128 floor_div(i128 n, i128 d) {  // d > 0
    i128 q = n / d;
    if ((n % d) != 0 && n < 0) --q;
    return q;
}
i128 ceil_div(i128 n, i128 d) { return -floor_div(-n, d); }

int clamp_int(int64_t v) {
    return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

const uint16_t kLinePatterns[4] = {0xFFFF, 0xCCCC, 0xFF18, 0xFF00};

}  // namespace

void draw_line(const Rect& clip, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t colour,
               uint16_t pattern, int thickness, bool xor_mode) {
    if (clip.empty()) return;
    colour &= 15;
    const bool thick = thickness == THICK_WIDTH;
    const int64_t dx = x2 >= x1 ? x2 - x1 : x1 - x2;
    const int64_t dy = y2 >= y1 ? y2 - y1 : y1 - y2;
    const bool xmajor = dx >= dy;
    const int64_t big = xmajor ? dx : dy, small = xmajor ? dy : dx;
    const int64_t p1 = xmajor ? x1 : y1, q1 = xmajor ? y1 : x1;
    const int smaj = (xmajor ? x2 >= x1 : y2 >= y1) ? 1 : -1;
    const int smin = (xmajor ? y2 >= y1 : x2 >= x1) ? 1 : -1;
    const int64_t ext = thick ? 1 : 0;  // a thick line reaches one pixel either side
    const int64_t cmaj0 = xmajor ? clip.x0 : clip.y0, cmaj1 = xmajor ? clip.x1 : clip.y1;
    const int64_t cmin0 = (xmajor ? clip.y0 : clip.x0) - ext, cmin1 = (xmajor ? clip.y1 : clip.x1) + ext;

    // Steps t = 0..big along the major axis; the minor offset at step t is
    // floor((2 t small + big) / (2 big)).
    int64_t t0 = 0, t1 = big;
    const Rect inner{clip.x0 + ext, clip.y0 + ext, clip.x1 - ext, clip.y1 - ext};
    if (!inner.contains(x1, y1) || !inner.contains(x2, y2)) {
        // Only the steps whose pixels can touch the clip rectangle.
        i128 lo = smaj > 0 ? i128(cmaj0) - p1 : i128(p1) - cmaj1;
        i128 hi = smaj > 0 ? i128(cmaj1) - p1 : i128(p1) - cmaj0;
        lo = std::max<i128>(lo, 0);
        hi = std::min<i128>(hi, big);
        const i128 a = smin > 0 ? i128(cmin0) - q1 : i128(q1) - cmin1;
        const i128 b = smin > 0 ? i128(cmin1) - q1 : i128(q1) - cmin0;
        if (small == 0) {
            if (a > 0 || b < 0) return;
        } else {
            lo = std::max(lo, ceil_div(2 * i128(big) * a - big, 2 * i128(small)));
            hi = std::min(hi, ceil_div(2 * i128(big) * (b + 1) - big, 2 * i128(small)) - 1);
        }
        if (lo > hi) return;
        t0 = int64_t(lo);
        t1 = int64_t(hi);
    }

    // Horizontal and vertical solid lines are spans.
    if (small == 0 && pattern == 0xFFFF && !xor_mode && !thick && xmajor) {
        int64_t xa = p1 + smaj * t0, xb = p1 + smaj * t1;
        if (xa > xb) std::swap(xa, xb);
        std::memset(row(q1) + xa, colour, size_t(xb - xa + 1));
        return;
    }

    int64_t u = 0, r = 0;  // minor offset and remainder at t0
    const int64_t den = 2 * big;
    if (big > 0) {
        const i128 e = 2 * i128(t0) * small + big;
        u = int64_t(e / den);
        r = int64_t(e % den);
    }
    for (int64_t t = t0; t <= t1; ++t) {
        if ((pattern >> (15 - (t & 15))) & 1) {
            const int64_t maj = p1 + smaj * t, mn = q1 + smin * u;
            for (int64_t o = -ext; o <= ext; ++o) {
                const int64_t x = xmajor ? maj : mn + o, y = xmajor ? mn + o : maj;
                if (!clip.contains(x, y)) continue;
                uint8_t& px = row(y)[x];
                px = xor_mode ? uint8_t(px ^ colour) : colour;
            }
        }
        r += 2 * small;
        if (r >= den) {
            ++u;
            r -= den;
        }
    }
}

void user_line(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    if (!k.active) return;
    draw_line(clip_rect(), sx(x1), sy(y1), sx(x2), sy(y2), uint8_t(k.colour), k.line_bits, k.line.thickness,
              k.write_mode == XOR_PUT);
}

int64_t ellipse_half_width(int64_t a, int64_t b, int64_t dy) {
    if (dy < 0) dy = -dy;
    if (dy > b) return -1;
    const double t = double(dy) / (double(b) + 0.5);
    return int64_t(std::floor((double(a) + 0.5) * std::sqrt(std::max(0.0, 1.0 - t * t))));
}

int64_t aspect_x_radius(int64_t r) {
    int xasp = 10000, yasp = 10000;
    getaspectratio(&xasp, &yasp);
    if (r < 0) r = -r;
    return int64_t((i128(r) * yasp + xasp / 2) / xasp);
}

void arc_angles(int stangle, int endangle, double* start, double* span) {
    int s = stangle % 360, e = endangle % 360;
    if (s < 0) s += 360;
    if (e < 0) e += 360;
    int d = e - s;
    if (d < 0 || (d == 0 && stangle != endangle)) d += 360;
    if (int64_t(endangle) - stangle >= 360) d = 360;
    *start = s;
    *span = d;
}

void arc_point(int64_t cx, int64_t cy, int64_t a, int64_t b, double deg, int64_t* x, int64_t* y) {
    const double r = deg * std::numbers::pi / 180.0;
    *x = cx + std::llround(double(a) * std::cos(r));
    *y = cy - std::llround(double(b) * std::sin(r));
}

void draw_arc(const Rect& clip, int64_t cx, int64_t cy, int64_t a, int64_t b, double start, double span,
              uint8_t colour, int thickness) {
    if (clip.empty()) return;
    a = std::llabs(a);
    b = std::llabs(b);
    colour &= 15;
    const int64_t ext = thickness == THICK_WIDTH ? 1 : 0;
    const bool full = span >= 360.0;
    auto put = [&](int64_t dx, int64_t dy) {
        if (!full) {
            double th = std::atan2(-double(dy) * double(a), double(dx) * double(b)) * 180.0 / std::numbers::pi;
            double rel = th - start;
            while (rel < 0) rel += 360.0;
            while (rel >= 360.0) rel -= 360.0;
            if (rel > span + 1e-9) return;
        }
        for (int64_t oy = -ext; oy <= ext; ++oy)
            for (int64_t ox = -ext; ox <= ext; ++ox) plot(clip, cx + dx + ox, cy + dy + oy, colour);
    };
    const int64_t dy0 = std::max(-b, clip.y0 - ext - cy), dy1 = std::min(b, clip.y1 + ext - cy);
    const int64_t cx0 = clip.x0 - ext - cx, cx1 = clip.x1 + ext - cx;  // visible dx range
    for (int64_t dy = dy0; dy <= dy1; ++dy) {
        const int64_t ady = dy < 0 ? -dy : dy;
        const int64_t w = ellipse_half_width(a, b, ady);
        const int64_t inner = ellipse_half_width(a, b, ady + 1);
        const int64_t lo = inner + 1 <= w ? inner + 1 : w;
        // Right run lo..w, left run -w..-lo (the same pixel when lo is 0).
        for (int64_t dx = std::max(lo, cx0); dx <= std::min(w, cx1); ++dx) put(dx, dy);
        for (int64_t dx = std::max(-w, cx0); dx <= std::min(-std::max<int64_t>(lo, 1), cx1); ++dx) put(dx, dy);
    }
}

}  // namespace gk

using gk::k;

// --- lines and pixels -------------------------------------------------------------

void setlinestyle(int linestyle, unsigned upattern, int thickness) {
    if (linestyle < SOLID_LINE || linestyle > USERBIT_LINE || (thickness != NORM_WIDTH && thickness != THICK_WIDTH))
        return gk::set_error(grError);
    k.line = linesettingstype{linestyle, upattern, thickness};
    k.line_bits = linestyle == USERBIT_LINE ? uint16_t(upattern) : gk::kLinePatterns[linestyle];
}

void getlinesettings(linesettingstype* ls) {
    if (ls) *ls = k.line;
}

void setwritemode(int mode) {
    if (mode == COPY_PUT || mode == XOR_PUT) k.write_mode = mode;
}

void putpixel(int x, int y, int color) {
    if (!k.active) return;
    gk::plot(gk::clip_rect(), gk::sx(x), gk::sy(y), uint8_t(color & 15));
}

unsigned getpixel(int x, int y) {
    if (!k.active) return 0;
    const int64_t px = gk::sx(x), py = gk::sy(y);
    if (!gk::page_rect().contains(px, py)) return 0;
    return gk::row(py)[px];
}

void line(int x1, int y1, int x2, int y2) { gk::user_line(x1, y1, x2, y2); }

void lineto(int x, int y) {
    gk::user_line(k.cpx, k.cpy, x, y);
    k.cpx = x;
    k.cpy = y;
}

void linerel(int dx, int dy) {
    const int64_t x = k.cpx + dx, y = k.cpy + dy;
    gk::user_line(k.cpx, k.cpy, x, y);
    k.cpx = x;
    k.cpy = y;
}

void moveto(int x, int y) {
    k.cpx = x;
    k.cpy = y;
}

void moverel(int dx, int dy) {
    k.cpx += dx;
    k.cpy += dy;
}

int getx() { return gk::clamp_int(k.cpx); }
int gety() { return gk::clamp_int(k.cpy); }

void rectangle(int left, int top, int right, int bottom) {
    if (!k.active) return;
    const int64_t l = left, t = top, r = right, b = bottom;
    if (k.write_mode == XOR_PUT) {
        // Every pixel once, so the corners do not cancel out.
        gk::user_line(l, t, r, t);
        if (b != t) gk::user_line(r, b, l, b);
        const int64_t step = b >= t ? 1 : -1;
        if (b - t >= 2 || t - b >= 2) {
            gk::user_line(l, t + step, l, b - step);
            if (r != l) gk::user_line(r, t + step, r, b - step);
        }
        return;
    }
    gk::user_line(l, t, r, t);
    gk::user_line(r, t, r, b);
    gk::user_line(r, b, l, b);
    gk::user_line(l, b, l, t);
}

void drawpoly(int numpoints, const int* polypoints) {
    if (!k.active || !polypoints || numpoints < 2) return;
    for (int i = 1; i < numpoints; ++i)
        gk::user_line(polypoints[2 * i - 2], polypoints[2 * i - 1], polypoints[2 * i], polypoints[2 * i + 1]);
}

namespace {

// An arc of the ellipse around viewport-relative (x, y) in the current
// colour and thickness; records the arc coordinates.
void user_arc(int x, int y, int stangle, int endangle, int64_t a, int64_t b) {
    if (!k.active) return;
    double start, span;
    gk::arc_angles(stangle, endangle, &start, &span);
    gk::draw_arc(gk::clip_rect(), gk::sx(x), gk::sy(y), a, b, start, span, uint8_t(k.colour), k.line.thickness);
    int64_t xs, ys, xe, ye;
    gk::arc_point(x, y, a, b, start, &xs, &ys);
    gk::arc_point(x, y, a, b, start + span, &xe, &ye);
    k.arc = arccoordstype{x, y, gk::clamp_int(xs), gk::clamp_int(ys), gk::clamp_int(xe), gk::clamp_int(ye)};
}

}  // namespace

void circle(int x, int y, int radius) {
    const int64_t r = std::llabs(int64_t(radius));
    user_arc(x, y, 0, 360, gk::aspect_x_radius(r), r);
}

void arc(int x, int y, int stangle, int endangle, int radius) {
    const int64_t r = std::llabs(int64_t(radius));
    user_arc(x, y, stangle, endangle, gk::aspect_x_radius(r), r);
}

void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    user_arc(x, y, stangle, endangle, std::llabs(int64_t(xradius)), std::llabs(int64_t(yradius)));
}

void getarccoords(arccoordstype* ac) {
    if (ac) *ac = k.arc;
}

}  // namespace pc
