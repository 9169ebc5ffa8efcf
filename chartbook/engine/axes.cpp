// axes.cpp - the coordinate frame of one frame of the page: axes or outline,
// ticks, grid, minor ticks and tick labels.
#include "chartbook/engine/axes.h"

#include <cmath>
#include <cstdio>

#include "chartbook/engine/axis_scale.h"
#include "chartbook/shell/model.h"
#include "platform/graphics.h"

namespace chartbook {

namespace {

void dotted_line(int x1, int y1, int x2, int y2) {
    pc::setlinestyle(pc::DOTTED_LINE, 0, 1);
    pc::line(x1, y1, x2, y2);
    pc::setlinestyle(pc::SOLID_LINE, 0, 1);
}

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

    // X ticks, their minor marks and labels.
    const int y11 = 0.36 * hy >= 0.5 * hbukw ? int(y00 + 0.36 * hy + 1 + hbukw) : int(y00 + 1.5 * hbukw);
    for (int i = 1; i <= n + 1; ++i) {
        const int x = x00 + dx * (i - 1);
        const bool edge = i == 1 || i == n + 1;
        switch (set) {
        case 0:
            if (i == 1)
                pc::line(x, y00, x, yt);
            else
                pc::line(x, int(y00 + 0.25 * hy), x, int(y00 - 0.25 * hy));
            break;
        case 1: pc::line(x, y00, x, yt); break;
        case 2:
            if (edge) pc::line(x, y00, x, yt);
            dotted_line(x, y00, x, yt);
            break;
        case 3:
            if (edge) {
                pc::line(x, y00, x, yt);
            } else {
                pc::line(x, y00, x, int(y00 + 0.36 * hy));
                pc::line(x, yt, x, int(yt + 0.36 * hy));
            }
            break;
        default: break;
        }
        if (braz == 5 && i <= n) {
            for (int ie = 0; ie <= hdelx; ++ie) {
                const int xm = int(x + std::ceil(double(dx) * ie / hdelx));
                const MarkLengths m = minor_mark(set, ie, hdelx, 0.25 * hy, 0.2 * hy, 0.2 * hy, 0.12 * hy,
                                                 0.36 * hy, 0.25 * hy);
                const int hdy = int(m.out), hdy1 = int(m.in);
                pc::line(xm, y00 + hdy, xm, y00 - hdy1);
                if (set >= 1 && set <= 3) pc::line(xm, yt + hdy1, xm, yt + hdy);
            }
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
        const bool edge = i == 1 || i == n1 + 1;
        switch (set) {
        case 0:
            if (i == 1)
                pc::line(x00, y, xr, y);
            else
                pc::line(int(x00 - 0.6 * hx), y, int(x00 + 0.6 * hx), y);
            break;
        case 1: pc::line(x00, y, xr, y); break;
        case 2:
            if (edge) pc::line(x00, y, xr, y);
            dotted_line(x00, y, xr, y);
            break;
        case 3:
            if (edge) {
                pc::line(x00, y, xr, y);
            } else {
                pc::line(x00, y, x00 - int(0.8 * hx), y);
                pc::line(xr, y, xr - int(0.8 * hx), y);
            }
            break;
        default: break;
        }
        if (braz == 5 && i <= n1) {
            for (int ie = 0; ie <= hdely; ++ie) {
                const int ym = int(y - std::ceil(double(dy) * ie / hdely));
                const MarkLengths m = minor_mark(set, ie, hdely, 0.6 * hx, 0.45 * hx, 0.6 * hx, 0.3 * hx,
                                                 0.8 * hx, 0.6 * hx);
                const int hdy = int(m.out), hdy1 = int(m.in);
                pc::line(x00 - hdy, ym, x00 + hdy1, ym);
                if (set >= 1 && set <= 3) pc::line(xr - hdy1, ym, xr - hdy, ym);
            }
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
