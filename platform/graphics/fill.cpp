// fill.cpp - fill styles and the filled shapes of the graphics
// kernel: bar, bar3d, fillpoly, fillellipse, pieslice, sector, floodfill.
//
// Fill patterns are 8 x 8 bits anchored to the screen (row y & 7, bit 7 for
// x & 7 == 0): a set bit paints the fill colour, a clear bit paints colour 0,
// so a pattern fill is opaque. Outlines are drawn after the fill in the
// current colour.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/graphics/graphics_internal.h"

namespace pc {
namespace gk {
namespace {

const uint8_t kPatterns[12][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // EMPTY_FILL: colour 0
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // SOLID_FILL
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // LINE_FILL: horizontal bands
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // LTSLASH_FILL: thin ///
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},  // SLASH_FILL: thick ///
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},  // BKSLASH_FILL: thick
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // LTBKSLASH_FILL: thin
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // HATCH_FILL: square grid
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // XHATCH_FILL: diagonal grid
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // INTERLEAVE_FILL
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // WIDE_DOT_FILL: dots, 1 in 8
    {0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00, 0x55, 0x00},  // CLOSE_DOT_FILL: dots, 1 in 4
};

// Whether the point q (parametric space) lies in the wedge from angle start
// counter-clockwise over span degrees.
struct Wedge {
    bool full;
    bool wide;  // more than half a turn
    double ux, uy, vx, vy;
    Wedge(double start, double span) {
        full = span >= 360.0;
        wide = span > 180.0;
        const double s = start * std::numbers::pi / 180.0, e = (start + span) * std::numbers::pi / 180.0;
        ux = std::cos(s);
        uy = std::sin(s);
        vx = std::cos(e);
        vy = std::sin(e);
    }
    bool contains(double qx, double qy) const {
        if (full) return true;
        const double eps = 1e-9 * (std::fabs(qx) + std::fabs(qy));
        const double cu = ux * qy - uy * qx;  // > 0: q is counter-clockwise of u
        const double cv = vx * qy - vy * qx;  // > 0: q is counter-clockwise of v
        if (!wide) return cu >= -eps && cv <= eps;
        return !(cv > eps && cu < -eps);
    }
};

}  // namespace

const uint8_t* fill_rows() {
    if (k.fill.pattern == USER_FILL) return k.user_fill;
    return kPatterns[std::clamp(k.fill.pattern, 0, 11)];
}

void fill_span(const Rect& clip, int64_t y, int64_t x0, int64_t x1) {
    if (y < clip.y0 || y > clip.y1) return;
    if (x0 > x1) std::swap(x0, x1);
    x0 = std::max(x0, clip.x0);
    x1 = std::min(x1, clip.x1);
    if (x0 > x1) return;
    const uint8_t bits = fill_rows()[y & 7];
    uint8_t* p = row(y);
    const uint8_t colour = uint8_t(k.fill.color & 15);
    if (bits == 0xFF || bits == 0x00) {
        std::memset(p + x0, bits ? colour : 0, size_t(x1 - x0 + 1));
        return;
    }
    for (int64_t x = x0; x <= x1; ++x) p[x] = (bits & (0x80 >> (x & 7))) ? colour : 0;
}

namespace {

// The filled part of an ellipse sector around screen (cx, cy), then its
// outline: the arc and, unless it is whole, the two radii.
void filled_sector(int64_t cx, int64_t cy, int64_t a, int64_t b, double start, double span, bool radii) {
    const Rect clip = clip_rect();
    if (clip.empty()) return;
    const Wedge wedge(start, span);
    const int64_t dy0 = std::max(-b, clip.y0 - cy), dy1 = std::min(b, clip.y1 - cy);
    for (int64_t dy = dy0; dy <= dy1; ++dy) {
        const int64_t w = ellipse_half_width(a, b, dy);
        const int64_t x0 = std::max(cx - w, clip.x0), x1 = std::min(cx + w, clip.x1);
        if (wedge.full) {
            fill_span(clip, cy + dy, x0, x1);
            continue;
        }
        int64_t run = -1;
        for (int64_t x = x0; x <= x1 + 1; ++x) {
            const bool in = x <= x1 && wedge.contains(double(x - cx) * double(b), -double(dy) * double(a));
            if (in && run < 0) run = x;
            if (!in && run >= 0) {
                fill_span(clip, cy + dy, run, x - 1);
                run = -1;
            }
        }
    }
    const uint8_t colour = uint8_t(k.colour);
    draw_arc(clip, cx, cy, a, b, start, span, colour, k.line.thickness);
    if (radii && span < 360.0) {
        int64_t xs, ys, xe, ye;
        arc_point(cx, cy, a, b, start, &xs, &ys);
        arc_point(cx, cy, a, b, start + span, &xe, &ye);
        draw_line(clip, cx, cy, xs, ys, colour, 0xFFFF, k.line.thickness, false);
        draw_line(clip, cx, cy, xe, ye, colour, 0xFFFF, k.line.thickness, false);
    }
}

void user_sector(int x, int y, int stangle, int endangle, int64_t a, int64_t b) {
    if (!k.active) return;
    double start, span;
    arc_angles(stangle, endangle, &start, &span);
    filled_sector(sx(x), sy(y), a, b, start, span, true);
    int64_t xs, ys, xe, ye;
    arc_point(x, y, a, b, start, &xs, &ys);
    arc_point(x, y, a, b, start + span, &xe, &ye);
    auto c = [](int64_t v) { return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    k.arc = arccoordstype{x, y, c(xs), c(ys), c(xe), c(ye)};
}

}  // namespace
}  // namespace gk

using gk::k;

// --- fills ------------------------------------------------------------------------

// A pattern outside 0..11 is refused (USER_FILL comes only through
// setfillpattern), the colour is still taken.
void setfillstyle(int pattern, int color) {
    k.fill.color = color & 15;
    if (pattern < EMPTY_FILL || pattern > CLOSE_DOT_FILL) return gk::set_error(grError);
    k.fill.pattern = pattern;
}

void setfillpattern(const char* upattern, int color) {
    if (!upattern) return gk::set_error(grError);
    std::memcpy(k.user_fill, upattern, 8);
    k.fill = fillsettingstype{USER_FILL, color & 15};
}

void getfillsettings(fillsettingstype* fs) {
    if (fs) *fs = k.fill;
}

void bar(int left, int top, int right, int bottom) {
    if (!k.active) return;
    const gk::Rect clip = gk::clip_rect();
    int64_t l = gk::sx(left), r = gk::sx(right), t = gk::sy(top), b = gk::sy(bottom);
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    for (int64_t y = std::max(t, clip.y0); y <= std::min(b, clip.y1); ++y) gk::fill_span(clip, y, l, r);
}

void bar3d(int left, int top, int right, int bottom, int depth, int topflag) {
    if (!k.active) return;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    bar(left, top, right, bottom);
    const int64_t l = left, t = top, r = right, b = bottom, d = depth;
    gk::user_line(l, t, r, t);
    gk::user_line(r, t, r, b);
    gk::user_line(r, b, l, b);
    gk::user_line(l, b, l, t);
    if (d == 0) return;
    gk::user_line(r, b, r + d, b - d);
    gk::user_line(r + d, b - d, r + d, t - d);
    if (topflag) {
        gk::user_line(r, t, r + d, t - d);
        gk::user_line(l, t, l + d, t - d);
        gk::user_line(l + d, t - d, r + d, t - d);
    }
}

// Even-odd scan fill through the pixel centres; the outline goes on top.
void fillpoly(int numpoints, const int* polypoints) {
    if (!k.active || !polypoints || numpoints < 2) return;
    const gk::Rect clip = gk::clip_rect();
    const int n = numpoints;
    auto px = [&](int i) { return double(gk::sx(polypoints[2 * (i % n)])); };
    auto py = [&](int i) { return double(gk::sy(polypoints[2 * (i % n) + 1])); };
    double ymin = py(0), ymax = py(0);
    for (int i = 1; i < n; ++i) {
        ymin = std::min(ymin, py(i));
        ymax = std::max(ymax, py(i));
    }
    const int64_t y0 = std::max<int64_t>(int64_t(std::ceil(ymin)), clip.y0);
    const int64_t y1 = std::min<int64_t>(int64_t(std::floor(ymax)), clip.y1);
    std::vector<double> xs;
    for (int64_t y = y0; y <= y1; ++y) {
        xs.clear();
        const double fy = double(y);
        for (int i = 0; i < n; ++i) {
            const double ya = py(i), yb = py(i + 1);
            if (ya == yb) continue;
            const double lo = std::min(ya, yb), hi = std::max(ya, yb);
            if (fy < lo || fy >= hi) continue;  // half-open: a shared vertex counts once
            xs.push_back(px(i) + (fy - ya) * (px(i + 1) - px(i)) / (yb - ya));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t j = 0; j + 1 < xs.size(); j += 2) {
            const double a = std::ceil(xs[j]), b = std::floor(xs[j + 1]);
            if (a > b) continue;
            const double lim = 4.0e18;
            gk::fill_span(clip, y, int64_t(std::clamp(a, -lim, lim)), int64_t(std::clamp(b, -lim, lim)));
        }
    }
    for (int i = 0; i < n; ++i)
        gk::user_line(polypoints[2 * i], polypoints[2 * i + 1], polypoints[2 * ((i + 1) % n)],
                      polypoints[2 * ((i + 1) % n) + 1]);
}

void fillellipse(int x, int y, int xradius, int yradius) {
    if (!k.active) return;
    gk::filled_sector(gk::sx(x), gk::sy(y), std::llabs(int64_t(xradius)), std::llabs(int64_t(yradius)), 0, 360,
                      false);
}

void pieslice(int x, int y, int stangle, int endangle, int radius) {
    const int64_t r = std::llabs(int64_t(radius));
    gk::user_sector(x, y, stangle, endangle, gk::aspect_x_radius(r), r);
}

void sector(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    gk::user_sector(x, y, stangle, endangle, std::llabs(int64_t(xradius)), std::llabs(int64_t(yradius)));
}

// Fills the 4-connected area around (x, y) that is not in the border colour,
// within the clip rectangle, with the fill style.
void floodfill(int x, int y, int border) {
    if (!k.active) return;
    const gk::Rect clip = gk::clip_rect();
    const int64_t seedx = gk::sx(x), seedy = gk::sy(y);
    border &= 15;
    if (!clip.contains(seedx, seedy) || gk::row(seedy)[seedx] == border) return;
    const int64_t w = clip.x1 - clip.x0 + 1, h = clip.y1 - clip.y0 + 1;
    std::vector<uint8_t> in(size_t(w * h), 0);
    auto mark = [&](int64_t px, int64_t py) -> uint8_t& { return in[size_t((py - clip.y0) * w + (px - clip.x0))]; };
    auto open = [&](int64_t px, int64_t py) { return !mark(px, py) && gk::row(py)[px] != border; };
    std::vector<std::pair<int64_t, int64_t>> stack{{seedx, seedy}};
    while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        if (!open(px, py)) continue;
        int64_t l = px, r = px;
        while (l > clip.x0 && open(l - 1, py)) --l;
        while (r < clip.x1 && open(r + 1, py)) ++r;
        for (int64_t i = l; i <= r; ++i) mark(i, py) = 1;
        for (int64_t ny : {py - 1, py + 1}) {
            if (ny < clip.y0 || ny > clip.y1) continue;
            bool run = false;
            for (int64_t i = l; i <= r; ++i) {
                const bool o = open(i, ny);
                if (o && !run) stack.push_back({i, ny});
                run = o;
            }
        }
    }
    for (int64_t py = clip.y0; py <= clip.y1; ++py) {
        int64_t run = -1;
        for (int64_t px = clip.x0; px <= clip.x1 + 1; ++px) {
            const bool m = px <= clip.x1 && mark(px, py);
            if (m && run < 0) run = px;
            if (!m && run >= 0) {
                gk::fill_span(clip, py, run, px - 1);
                run = -1;
            }
        }
    }
}

}  // namespace pc
