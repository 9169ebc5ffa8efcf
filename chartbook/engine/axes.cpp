// axes.cpp - the coordinate frame of one frame of the page: axes or outline,
// ticks, grid, minor ticks and tick labels.
#include "chartbook/engine/axes.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "chartbook/document/model.h"
#include "chartbook/engine/axis_scale.h"
#include "platform/graphics/graphics.h"

namespace chartbook {

namespace {

// Lengths of a minor mark ie of hdel on the two sides of an edge, in
// fractions of the text cell: `out` away from the frame (below the lower
// edge, left of the Y axis), `in` into it.
struct MarkLengths {
    double out, in;
};
MarkLengths minor_mark(int set, int ie, int hdel, double end, double half, double mid, double small,
                       double outer_end, double outer_half) {
    const bool at_end = ie == 0 || ie == hdel;
    switch (set) {
    case 0: {
        const double l = at_end ? end : ie == 5 ? half : small;
        return {l, l};
    }
    case 1: return {0, ie == 5 ? mid : small};
    case 2: return {0, at_end || ie == 5 ? end : small};
    default: return {at_end ? outer_end : ie == 5 ? outer_half : small, 0};
    }
}

// One axis' ticks, seen across it: a tick is a line from c0 to c1 across
// the axis at its place along it (`across`). b0 is the axis (the lower or
// the left edge), b1 the opposite edge, out the direction away from the
// frame (+1 down for the X ticks, -1 left for the Y ticks); mark is the half
// length of a mark across the axis, outer the length of an outer mark.
using Across = std::function<void(int along, int c0, int c1)>;
struct AxisTicks {
    int b0, b1, out;
    double mark, outer;
    const Across& across;
};

// Main tick i of 1..last at `along`.
void main_tick(const AxisTicks& t, int set, int i, int last, int along) {
    const bool edge = i == 1 || i == last;
    switch (set) {
    case 0:
        if (i == 1)
            t.across(along, t.b0, t.b1);
        else
            t.across(along, int(t.b0 + t.out * t.mark), int(t.b0 - t.out * t.mark));
        break;
    case 1: t.across(along, t.b0, t.b1); break;
    case 2:
        if (edge) t.across(along, t.b0, t.b1);
        pc::setlinestyle(pc::DOTTED_LINE, 0, 1);
        t.across(along, t.b0, t.b1);
        pc::setlinestyle(pc::SOLID_LINE, 0, 1);
        break;
    case 3:
        if (edge) {
            t.across(along, t.b0, t.b1);
        } else {
            t.across(along, t.b0, t.b0 + t.out * int(t.outer));
            t.across(along, t.b1, t.b1 + t.out * int(t.outer));
        }
        break;
    default: break;
    }
}

// A minor mark with the lengths m at `along`, on the axis and, for the
// frame types, on the opposite edge.
void minor_tick(const AxisTicks& t, int set, int along, const MarkLengths& m) {
    const int hdy = int(m.out), hdy1 = int(m.in);
    t.across(along, t.b0 + t.out * hdy, t.b0 - t.out * hdy1);
    if (set >= 1 && set <= 3) t.across(along, t.b1 + t.out * hdy1, t.b1 + t.out * hdy);
}

}  // namespace

void fhdel(int dstep, int* hdel) {
    if (dstep <= 0) return;
    *hdel = dstep <= 6 ? 1 : dstep <= 16 ? 2 : dstep <= 50 ? 5 : 10;
}

void OK(int x00, int y00, int dx, int dy, double x0, double y0, float cx, float cy, int set, int a, int vraz,
        int ddx, int ddy, int kp, int hx, int hy, int dob, int robz, int braz) {
    // A step of less than a pixel would leave the interval counts undefined.
    if (dx < 1) dx = 1;
    if (dy < 1) dy = 1;
    const float hbukw = pc::textheight("H") * kumh;
    const float wbukw = float(pc::textwidth("M"));
    pc::settextjustify(pc::CENTER_TEXT, pc::BOTTOM_TEXT);
    const int n = ddx / dx, n1 = ddy / dy;
    const int xr = x00 + dx * n, yt = y00 - dy * n1;
    const int kroboz = int((x00 + ddx - dob / 2) - 0.4 * hx);
    int kcifs = x00 - 4 * hx;
    int hdelx = 1, hdely = 1;
    if (braz == 5) {
        fhdel(dx, &hdelx);
        fhdel(dy, &hdely);
    }
    char label[32];
    const Across vertical = [](int along, int c0, int c1) { pc::line(along, c0, along, c1); };
    const Across horizontal = [](int along, int c0, int c1) { pc::line(c0, along, c1, along); };
    const AxisTicks x_ticks{y00, yt, +1, 0.25 * hy, 0.36 * hy, vertical};
    const AxisTicks y_ticks{x00, xr, -1, 0.6 * hx, 0.8 * hx, horizontal};

    // X ticks, their minor marks and labels.
    const int y11 = 0.36 * hy >= 0.5 * hbukw ? int(y00 + 0.36 * hy + 1 + hbukw) : int(y00 + 1.5 * hbukw);
    for (int i = 1; i <= n + 1; ++i) {
        const int x = x00 + dx * (i - 1);
        main_tick(x_ticks, set, i, n + 1, x);
        if (braz == 5 && i <= n) {
            for (int ie = 0; ie <= hdelx; ++ie)
                minor_tick(x_ticks, set, int(x + std::ceil(double(dx) * ie / hdelx)),
                           minor_mark(set, ie, hdelx, 0.25 * hy, 0.2 * hy, 0.2 * hy, 0.12 * hy, 0.36 * hy, 0.25 * hy));
        }
        const bool shown = !(vraz == 1 && a != kp - 1) && !(i == n + 1 && vraz == 2);
        std::snprintf(label, sizeof label, "%g", tick_value(x0, i - 1, cx));
        const int dlcif = pc::textwidth(label);
        const int ncif = int(x - 0.5 * dlcif), kcif = int(x + 0.5 * dlcif);
        if (shown && kcifs + hx <= ncif) {
            if (robz == 0 || vraz == 0 || vraz == 4 || x + dlcif / 2 <= kroboz) pc::outtextxy(x, y11, label);
            kcifs = kcif;
        }
    }

    // Width of the Y label column: the widest label that will be kept.
    pc::settextjustify(pc::LEFT_TEXT, pc::BOTTOM_TEXT);
    const int vcifys0 = int(y00 + 0.5 * hbukw + 2);
    int dlymax = hx;
    int vcifys = vcifys0;
    for (int i = 1; i <= n1 + 1; ++i) {
        const int y = y00 - dy * (i - 1);
        const int vcify = int(y - 0.5 * hbukw), ncify = int(y + 0.5 * hbukw);
        if (vcifys - 2 >= ncify) {
            std::snprintf(label, sizeof label, "%g", tick_value(y0, i - 1, cy));
            const int w = pc::textwidth(label);
            if (w > dlymax) dlymax = w;
            vcifys = vcify;
        }
    }
    if (dlymax < 2 * wbukw) dlymax = int(1.5 * wbukw);

    // Y ticks, their minor marks and labels.
    vcifys = vcifys0;
    for (int i = 1; i <= n1 + 1; ++i) {
        const int y = y00 - dy * (i - 1);
        main_tick(y_ticks, set, i, n1 + 1, y);
        if (braz == 5 && i <= n1) {
            for (int ie = 0; ie <= hdely; ++ie)
                minor_tick(y_ticks, set, int(y - std::ceil(double(dy) * ie / hdely)),
                           minor_mark(set, ie, hdely, 0.6 * hx, 0.45 * hx, 0.6 * hx, 0.3 * hx, 0.8 * hx, 0.6 * hx));
        }
        const bool shown = !(vraz == 2 && a != 0) && !(vraz == 1 && ((i == 1 && a != kp - 1) || i == n1 + 1));
        const int vcify = int(y - 0.5 * hbukw), ncify = int(y + 0.5 * hbukw);
        if (shown && vcifys - 2 >= ncify) {
            std::snprintf(label, sizeof label, "%g", tick_value(y0, i - 1, cy));
            pc::outtextxy(x00 - dlymax - hx, int(y + 0.5 * hbukw), label);
            vcifys = vcify;
        }
    }
}

}  // namespace chartbook
