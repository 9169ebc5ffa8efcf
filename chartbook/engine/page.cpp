// page.cpp - drawing of a whole page: ranges, title, captions, legend and
// the frames with their dependencies.
//
// The page is drawn in a fixed order: the data range of every frame, the
// widest Y tick label, the background, the title with the vertical text
// budget (which may shrink the page zone or move it up), the caption lines
// under the page, the Y caption and the left margin, the frame placement,
// the X caption, the legend column, and then frame by frame the axes, the
// quantity names, the frame letter, the markers and each dependency by its
// drawing method. Layout lengths are measured in the current text style;
// the text cell of the screen is hx x hy pixels.
#include "chartbook/engine/page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "chartbook/document/model.h"
#include "chartbook/engine/axes.h"
#include "chartbook/engine/axis_scale.h"
#include "chartbook/engine/frame_layout.h"
#include "chartbook/engine/graphics_mode.h"
#include "chartbook/engine/pixel.h"
#include "chartbook/engine/poly_fit.h"
#include "chartbook/engine/spline.h"
#include "platform/graphics/graphics.h"

namespace chartbook {

namespace {

constexpr int kBars = 9;
constexpr float kwag = 1.3f;  // line pitch factor of the text budget
constexpr int hprop = 3;      // pixel gap added once per text block

// Layout quantities that the steps of the page share.
struct Layout {
    int hx = 8, hy = 19;      // text cell
    int ksm = 2, kbukw = 2;   // small vertical offsets
    float hbukw = 8, wbukw = 8;
    float hosx = 0, hosxpr = 0;
    int h1 = 0;
    bool stroked = false;
    char strdly[40] = "";     // the widest Y tick label (and "HH" with a stroked font)
};

int frames() { return std::clamp(kp, 0, kFrames); }
int last_dep(int a) { return std::clamp(kg[a], -1, kDeps - 1); }
int points(int a, int d) { return std::clamp(kt[a][d] + 1, 0, kRows); }
const char* name_or_empty(const char* s) { return s ? s : ""; }
bool finite_point(float X, float Y) { return std::isfinite(X) && std::isfinite(Y); }

// The plot text style: font nfont, horizontal, size kfont1, and the user
// size with a stroked font.
void plot_style(const Layout& L) {
    changetextstyle(nfont, pc::HORIZ_DIR, kfont1);
    if (L.stroked) pc::setusercharsize(multx, divx, multy, divy);
}

float text_height(const char* s) { return pc::textheight(s) * kumh; }

// Distance from point j to its neighbour (j + dir, else j - dir) among the
// n points X; a lone point has the distance 1.
double neighbour_distance(const float* X, int n, int j, int dir) {
    for (const int nb : {j + dir, j - dir})
        if (nb >= 0 && nb < n && std::isfinite(X[nb])) return std::fabs(double(X[nb]) - X[j]);
    return 1.0;
}

// The data range of frame a. Points that are not finite numbers
// take no part in it.
void frame_range(int a, float kst) {
    double &xmn = xmini[a], &xmx = xmaxi[a], &ymn = ymini[a], &ymx = ymaxi[a];
    xmn = ymn = 1000000;
    xmx = ymx = -1000000;
    bool widened = false;
    for (int d = 0; d <= last_dep(a); ++d) {
        const int n = points(a, d);
        const float *X = x[a][d], *Y = y[a][d];
        int jmin = -1, jmax = -1;  // this dependency's extremes (the later point wins)
        for (int j = 0; j < n; ++j) {
            if (!finite_point(X[j], Y[j])) continue;
            if (X[j] >= xmx) xmx = X[j];
            if (X[j] <= xmn) xmn = X[j];
            if (Y[j] >= ymx) ymx = Y[j];
            if (Y[j] <= ymn) ymn = Y[j];
            if (jmin < 0 || X[j] <= X[jmin]) jmin = j;
            if (jmax < 0 || X[j] >= X[jmax]) jmax = j;
        }
        if (tipz[a][d] == kBars && !widened && jmin >= 0) {
            // Half a bar group of room on each side, once per frame.
            widened = true;
            xmn -= neighbour_distance(X, n, jmin, +1) * kst;
            xmx += neighbour_distance(X, n, jmax, -1) * kst;
        } else if (ros == 2) {
            xmn = ymn = std::min(xmn, ymn);
            xmx = ymx = std::max(xmx, ymx);
        }
        if (xmx - xmn <= 0.0001) {
            xmn -= 0.00005;
            xmx += 0.00005;
        }
        if (ymx - ymn <= 0.0001) {
            ymn -= 0.00005;
            ymx += 0.00005;
        }
    }
    // A frame without a single point is drawn empty on the range 0..1.
    if (xmn > xmx) {
        xmn = 0;
        xmx = 1;
    }
    if (ymn > ymx) {
        ymn = 0;
        ymx = 1;
    }
}

// The longest "%g" text of any Y tick value over all frames.
void widest_y_label(Layout& L) {
    L.strdly[0] = 0;
    char label[32];
    for (int a = 0; a < frames(); ++a) {
        double lo = ymini[a], hi = ymaxi[a];
        float cy = 1;
        ROK(&lo, &hi, &cy, &braz);
        const int n = tick_intervals(lo, hi, cy);
        for (int t = 0; t <= n; ++t) {
            std::snprintf(label, sizeof label, "%g", tick_value(lo, t, cy));
            if (std::strlen(label) > std::strlen(L.strdly)) std::snprintf(L.strdly, sizeof L.strdly, "%s", label);
        }
    }
}

// The colour, line style and fill of dependency i (also its legend entry).
struct DepStyle {
    int marker, line, fill, colour;
};
DepStyle dep_style(int i) {
    return {zom == 1 ? mark : (mark + i) % 10, rsml == 1 ? (style + i) % 4 : style,
            avst == 1 ? (stzap + i) % 12 : stzap, avcol == 1 ? (collin + i) % 16 : collin};
}

void draw_text(int x, int y, const char* s) { pc::outtextxy(x, y, name_or_empty(s)); }

void draw_char(int x, int y, int code) {
    const char s[2] = {char(code), 0};
    pc::outtextxy(x, y, s);
}

// The legend column right of the page zone.
void legend(const Layout& L) {
    int y12 = int((y00 - ddy) + L.wbukw);
    const int x12 = dstrmx / 2 + x00 + ddx + 5;
    const float hbukw = L.hbukw;
    const double bottom = y00 + 2.5 * hbukw;
    for (int a = 0; a < frames(); ++a) {
        pc::setcolor(colnad);
        if (vraz != 0) {
            draw_char(x12, y12, 160 + a);
            pc::outtextxy(int(x12 + L.wbukw), y12, ")");
        }
        if (a == 0 && mp == 2) {
            pc::outtextxy(x12 + 30, y12, "X");
            pc::outtextxy(x12 + dstrmx + 38, y12, "Y");
        }
        for (int i = 0; i <= last_dep(a); ++i) {
            const DepStyle s = dep_style(i);
            pc::setlinestyle(s.line, 0, tol);
            pc::setfillstyle(s.fill, s.colour);
            pc::setcolor(s.colour);
            y12 = int(y12 + L.kbukw + 1.2 * hbukw + smbukw);
            if (y12 > bottom) return pc::setlinestyle(pc::SOLID_LINE, 0, 1);
            if (tipz[a][i] == kBars) {
                const int top = int(y12 - hbukw), low = y12 - smram;
                pc::rectangle(x12 + 3, top, x12 + 24, low);
                if (avst != 3) {
                    if (avcol == 2) {
                        for (int k = 1; k <= 10; ++k) {
                            pc::setcolor((collin + k - 1) % 14 + 1);
                            pc::line(x12 + 3 + 2 * k, int(y12 - hbukw + 1), x12 + 3 + 2 * k, y12 - 1 - smram);
                        }
                        pc::setcolor(s.colour);
                    } else {
                        pc::bar(x12 + 3, top, x12 + 24, low);
                        pc::rectangle(x12 + 3, top, x12 + 24, low);
                    }
                }
            } else {
                const int yl = int(y12 - 0.4 * hbukw);
                if (tipz[a][i] != 0) pc::line(x12 + 3, yl, x12 + 27, yl);
                char glyph[2] = {0, 0};
                zmark(s.marker, glyph);
                changetextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
                pc::settextjustify(pc::CENTER_TEXT, 1);
                pc::outtextxy(x12 + 15, yl, glyph);
                plot_style(L);
            }
            pc::settextjustify(pc::LEFT_TEXT, pc::BOTTOM_TEXT);
            if (mp == 2) {
                draw_text(x12 + 30, y12, xo[a][i]);
                draw_text(x12 + dstrmx + 38, y12, yo[a][i]);
            } else {
                draw_text(x12 + 30, y12, yo[a][i]);
            }
        }
        y12 = int(y12 + L.kbukw + 1.2 * hbukw);
        if (y12 > bottom) break;
    }
    pc::setlinestyle(pc::SOLID_LINE, 0, 1);
}

// The screen mapping of the frame being drawn.
struct Mapping {
    double xmin, ymin;
    float cx, cy;
    int dx, dy;
    int px(double v) const { return pixel_x(v, xmin, x00, dx, cx); }
    int py(double v) const { return pixel_y(v, ymin, y00, dy, cy); }
};

// Method 3..8: the least-squares polynomial, fitted anew and kept in kpol.
void draw_polynomial(int a, int i, const Mapping& m) {
    const int n = points(a, i), degree = tipz[a][i];
    float X[kRows], Y[kRows];
    std::copy_n(x[a][i], n, X);
    std::copy_n(y[a][i], n, Y);
    double c[11] = {};
    APR(n, X, Y, degree, c);
    for (int k = 0; k < kCoefs - 1; ++k) kpol[a][i][k] = k <= degree ? float(c[k]) : 0.0f;
    kpoldeg[a][i] = degree;
    if (n == 0) return;
    const double sh = m.cx / 10.0;
    const double first = X[0], end = double(X[n - 1]) + 0.5 * sh;
    if (!(sh > 0) || !std::isfinite(first) || !std::isfinite(end)) return;
    int prevx = m.px(first), prevy = m.py(poly(first, degree, c));
    pc::putpixel(prevx, prevy, pc::getcolor());
    // x = first + j x sh: an accumulated step could stop moving far from 0.
    for (int j = 1; j < 100000; ++j) {
        const double xv = first + j * sh;
        if (!(xv < end)) break;
        const int px = m.px(xv), py = m.py(poly(xv, degree, c));
        pc::line(prevx, prevy, px, py);
        prevx = px;
        prevy = py;
    }
}

// Method 9: the bars of dependency i around every point, in the slot of
// the dependency among the kg + 1 slots of the group.
void draw_bars(int a, int i, const Mapping& m, float kst) {
    const int n = points(a, i), slots = last_dep(a) + 1;
    const float *X = x[a][i], *Y = y[a][i];
    for (int j = 0; j < n; ++j) {
        const double xn = X[j];
        double dpp = 0, left = 0;
        if (n == 1) {  // a lone bar is as wide as for points 1 apart
            dpp = 2 * kst * 1.0 / slots;
            left = xn - kst * 1.0;
        } else if (j == 0) {
            dpp = 2 * kst * (X[1] - xn) / slots;
            left = xn - kst * (X[1] - xn);
        } else if (j == n - 1) {
            dpp = 2 * kst * (xn - X[j - 1]) / slots;
            left = xn - kst * (xn - X[j - 1]);
        } else {
            dpp = kst * (X[j + 1] - X[j - 1]) / slots;
            left = xn - kst * (xn - X[j - 1]);
        }
        const int xl = m.px(left + i * dpp + 0.05 * dpp), xr = m.px(left + (i + 1) * dpp - 0.05 * dpp);
        const int top = m.py(Y[j]);
        pc::line(xl, y00, xl, top);
        pc::line(xl, top, xr, top);
        pc::line(xr, top, xr, y00);
        if (avst == 3) continue;
        if (avcol == 2) {
            const int colour = (collin + j) % 14 + 1;
            pc::setcolor(colour);
            if (avst != 2) pc::setfillstyle(dep_style(i).fill, colour);
        }
        if (avst == 2) pc::setfillstyle((stzap + j) % 11 + 1, pc::getcolor());
        pc::bar(xl, top, xr, y00);
        pc::rectangle(xl, top, xr, y00);
    }
}

// Method 1: the polyline.
void draw_polyline(int a, int i, const Mapping& m) {
    const int n = points(a, i);
    const float *X = x[a][i], *Y = y[a][i];
    if (n > 0) pc::putpixel(m.px(X[0]), m.py(Y[0]), pc::getcolor());
    for (int j = 1; j < n; ++j) pc::line(m.px(X[j - 1]), m.py(Y[j - 1]), m.px(X[j]), m.py(Y[j]));
}

// Frame a with its axes, names, letter, markers and dependencies.
void draw_frame(int a, const Layout& L, float kst) {
    plot_style(L);
    pc::settextjustify(pc::LEFT_TEXT, pc::BOTTOM_TEXT);
    const float wbukw = float(pc::textwidth("M"));
    const float hbukw = L.hbukw;
    const int hx = L.hx, hy = L.hy;

    Mapping m{xmini[a], ymini[a], 1, 1, 1, 1};
    double xmax = xmaxi[a], ymax = ymaxi[a];
    ROK(&m.xmin, &xmax, &m.cx, &braz);
    ROK(&m.ymin, &ymax, &m.cy, &braz);
    x00 = x00i[a];
    y00 = y00i[a];
    ddx = ddxi[a];
    ddy = ddyi[a];
    // At least one pixel per tick step, however small the frame.
    m.dx = std::max(1, to_pixel(ddx * m.cx / (xmax - m.xmin)));
    m.dy = std::max(1, to_pixel(ddy * m.cy / (ymax - m.ymin)));

    const int klast = std::max(0, last_dep(a));
    const char* xname = name_or_empty(xo[a][klast]);
    const int dob = int(std::strlen(xname) * wbukw);
    pc::setcolor(colram);
    OK(x00, y00, m.dx, m.dy, m.xmin, m.ymin, m.cx, m.cy, set, a, vraz, ddx, ddy, kp, hx, hy, dob, robz, braz);
    const int n1 = ddy / m.dy;
    const int yt = y00 - m.dy * n1;
    const float lift = 0.36 * hy >= 0.5 * hbukw ? float(0.36 * hy + 1 + hbukw) : float(1.5 * hbukw);

    // The X quantity name at the right end of the X axis.
    if (robz != 0 && (vraz != 1 || a == kp - 1)) {
        pc::setcolor(colram);
        pc::settextjustify(pc::CENTER_TEXT, pc::BOTTOM_TEXT);
        const int yn = vraz == 0 || vraz == 2 || vraz == 4
                           ? int((kwag + 0.5) * hbukw + y00 + kwag * L.hosx + L.h1)
                           : int(y00 + lift);
        pc::outtextxy(x00 + ddx, yn, xname);
    }

    // The Y quantity names above the Y axis.
    pc::settextjustify(pc::LEFT_TEXT, pc::BOTTOM_TEXT);
    int dlnsmoby = int(pc::textwidth(L.strdly) + 2 * wbukw);
    if (dlnsmoby > int(rx - 0.4 * wbukw)) dlnsmoby = int(rx - 0.4 * wbukw);
    int xn = x00 - dlnsmoby;
    const int yn = vraz == 0 ? int(yt - 0.5 * hbukw - L.ksm)
                   : vraz == 1 ? int(yt + 0.5 * hbukw - L.ksm)
                               : int(yt - 0.5 * hbukw - L.ksm - 2 * smbukw);
    if (robz != 0) {
        if (vraz == 0 || vraz >= 3) {
            if (robz == 1) {
                draw_text(xn, yn, yo[a][klast]);
            } else {
                for (int i = 0; i <= last_dep(a); ++i) {
                    if (avcol == 1) pc::setcolor((collin + i) % 16);
                    const char* s = name_or_empty(yo[a][i]);
                    pc::outtextxy(xn, yn, s);
                    xn += int(pc::textwidth(s) + 0.5 * wbukw);
                }
            }
        } else if (vraz == 1 || a == 0) {
            draw_text(xn, yn, yo[a][klast]);
        }
    }

    // The frame letter.
    if (vraz != 0) {
        pc::setcolor(colnad);
        const int yl = vraz == 1 || vraz == 2 ? int(yt + 1.1 * wbukw + 0.13 * hy) : int(yt - 0.1 * wbukw);
        draw_char(int((x00 + ddx) - 2.75 * hx), yl, 160 + a);
    }

    // The markers of all dependencies.
    pc::setcolor(collin);
    changetextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
    pc::settextjustify(pc::CENTER_TEXT, 1);
    for (int i = 0; i <= last_dep(a); ++i) {
        const DepStyle s = dep_style(i);
        if (avcol == 1) pc::setcolor(s.colour);
        char glyph[2] = {0, 0};
        zmark(s.marker, glyph);
        if (!glyph[0]) continue;
        for (int j = 0; j < points(a, i); ++j) pc::outtextxy(m.px(x[a][i][j]), m.py(y[a][i][j]), glyph);
    }

    // The dependencies by their methods.
    pc::settextjustify(pc::LEFT_TEXT, 1);
    pc::setlinestyle(style, 0, tol);
    for (int i = 0; i <= last_dep(a); ++i) {
        const DepStyle s = dep_style(i);
        const int method = tipz[a][i];
        if (method >= 2 && method <= 8) {
            if (avcol == 1) pc::setcolor(s.colour);
            pc::setlinestyle(s.line, 0, tol);
            if (method == 2) {
                float X[kRows];
                std::copy_n(x[a][i], points(a, i), X);
                spl(points(a, i), X, y[a][i], m.xmin, m.ymin, m.cx, m.cy, x00, y00, m.dx, m.dy);
            } else {
                draw_polynomial(a, i, m);
            }
        } else if (method == 1 || method == kBars) {
            pc::setlinestyle(s.line, 0, tol);
            pc::setfillstyle(s.fill, s.colour);
            pc::setcolor(s.colour);
            if (method == 1)
                draw_polyline(a, i, m);
            else
                draw_bars(a, i, m, kst);
        }
    }
    pc::setcolor(colnad);
    pc::setlinestyle(pc::SOLID_LINE, 0, 1);
}

}  // namespace

void zmark(int ii, char* buff) {
    static constexpr unsigned char kGlyphs[10] = {0, 254, 30, 31, '*', '+', 4, 15, 16, 17};
    buff[0] = ii >= 0 && ii <= 9 ? char(kGlyphs[ii]) : 0;
}

void fumdlstr(const char* strum, int dlnog, int bukwl, int* multn) {
    int mx = std::max(1, multx * bukwl);
    const int my = std::max(1, multy * bukwl);
    pc::setusercharsize(mx, divx, my, divy);
    int w = pc::textwidth(strum);
    while (dlnog > 0 && w > dlnog && mx > 1) {
        pc::setusercharsize(--mx, divx, my, divy);
        w = pc::textwidth(strum);
    }
    *multn = mx;
}

void GR(int* ogxin, int* ogyin, int* ogstrin) {
    Layout L;
    L.stroked = zp != 0;
    // Text cells.
    L.hx = (MaxX + 1) / 80;
    L.hy = (MaxY + 1) / 25;
    L.ksm = MaxY < 205 ? 0 : 2;
    L.kbukw = MaxY < 205 ? 1 : 2;
    const int hx = L.hx, hy = L.hy;

    // Ranges and the widest Y label. The coefficients of the page are
    // fitted anew below; until then no dependency holds a fit of this page.
    const float kst = float(bst * 0.005);
    for (auto& frame : kpoldeg)
        for (int& degree : frame) degree = 0;
    for (int a = 0; a < frames(); ++a) frame_range(a, kst);
    widest_y_label(L);

    // Background.
    pc::cleardevice();
    pc::setcolor(colfon);
    pc::setfillstyle(pc::SOLID_FILL, colfon);
    pc::bar(0, 0, MaxXn, MaxYn);

    // Letter metrics in the plot size.
    changetextstyle(nfont, pc::VERT_DIR, kfont1);
    if (L.stroked) pc::setusercharsize(multx, divx, multy, divy);
    float hbukw = text_height("M");
    float wbukw = float(pc::textwidth("m"));
    const int xtp = MaxXn / 2;
    int dldlin = int(12 * wbukw);
    if (int(0.1 * (MaxXn + 1)) < dldlin) dldlin = int(0.1 * (MaxXn + 1));

    // The title's style, narrowed to its room with a stroked font.
    pc::setcolor(colnad);
    changetextstyle(nfont, pc::HORIZ_DIR, kfont);
    int multxl = multx;
    if (L.stroked) fumdlstr(ptekst, kod == 0 ? int(0.94 * (MaxXn + 1)) : MaxXn + 1 - 2 * dldlin, bukw, &multxl);

    // The text budget.
    const bool title = ptekst[0] != 0;
    const float hnadp = title ? text_height("M") : 0;
    const int h0 = title ? 1 : 0;
    L.h1 = oxtekstx[0] || vraz == 0 || vraz == 2 || vraz == 4 ? 1 : 0;
    L.hosx = L.h1 ? hbukw : 0;
    const int h2 = oxtekst[0] ? 1 : 0, h3 = oxtekst1[0] ? 1 : 0, h4 = oxtekst2[0] ? 1 : 0;
    const float hox = h2 ? hbukw : 0, hox1 = h3 ? hbukw : 0, hox2 = h4 ? hbukw : 0;
    L.hosxpr = 0.36 * hy >= 0.5 * hbukw ? float(0.36 * hy + 1 + hbukw) : float(1.5 * hbukw + 1);
    const float hosx = L.hosx, hosxpr = L.hosxpr;
    const int h1 = L.h1;
    const int hsum = int((1.5 * hbukw + hosxpr + hnadp + hosx + hox + hox1 + hox2) * kwag + h0 + h1 + h2 + h3 +
                         h4 + 3 * hprop);
    const int hsum1 = int((1.5 * hbukw + hnadp) * kwag + h0 + hprop);
    int hsum2 = int((hosxpr + hosx + hox + hox1 + hox2) * kwag + h1 + h2 + h3 + h4 + hprop);
    const int hsum2a = int((hosxpr + hosx + hox) * kwag + h1 + h2 + hprop);
    const int hsum2b = int((hox1 + hox2) * kwag + h3 + h4 + hprop);

    // The vertical budget: shrink the zone when the texts do not fit,
    // else move it up until the space below it is balanced.
    int znak = 0;
    for (int guard = 0; guard <= MaxYn + ddy + 2; ++guard) {
        if (MaxYn - ddy < hsum || y00 - ddy < hsum1 || MaxYn - y00 < hsum2) {
            znak = 1;
            ddy = MaxYn - hsum;
            y00 = int((1.5 * hbukw + hnadp) * kwag + ddy + hprop);
            ry = int(2 * hbukw);
            break;
        }
        if (0.5 * (MaxYn - y00) < hsum2a || 0.5 * (MaxYn - y00) + 0.5 * hbukw < hsum2b) {
            y00 -= 1;
            hsum2 += 1;
        } else {
            break;
        }
    }
    const int ytp = znak ? int(kwag * hnadp - h0) : int(0.5 * ((y00 - ddy) - 1.5 * hbukw) + 0.5 * hnadp);

    // The stamp area.
    const int nchars = int(std::strlen(ptekst));
    if (!title)
        *ogxin = xtp;
    else if (L.stroked)
        *ogxin = dldlin;
    else
        *ogxin = nchars * hx * bukw > MaxXn + 1 ? xtp : int(0.5 * (MaxXn - nchars * hx * bukw));
    *ogstrin = title ? dldlin - 3 : xtp;
    *ogyin = int((y00 - ddy) - 1.5 * hbukw);

    // The title.
    pc::settextjustify(pc::CENTER_TEXT, pc::BOTTOM_TEXT);
    pc::outtextxy(xtp, ytp, ptekst);

    // The caption lines under the page, in one size.
    changetextstyle(nfont, pc::HORIZ_DIR, kfont1);
    if (L.stroked) {
        const char* longest = oxtekst;
        for (const char* s : {oxtekst1, oxtekst2})
            if (std::strlen(s) > std::strlen(longest)) longest = s;
        fumdlstr(longest, int(0.9 * MaxXn), 1, &multxl);
    }
    pc::settextjustify(pc::CENTER_TEXT, pc::BOTTOM_TEXT);
    wbukw = float(pc::textwidth("M"));
    hbukw = text_height("M");
    L.hbukw = hbukw;
    const int ytpx = int((hosxpr + hosx) * kwag + y00 + h1) + hprop;
    const int ytox = znak ? int(kwag * hox + ytpx + h2) : int(MaxYn - 0.5 * (MaxYn - y00) + 0.5 * hox);
    const int ytox1 = int(kwag * hox1 + ytox + h3);
    const int ytox2 = int(kwag * hox2 + ytox1 + h4);
    pc::outtextxy(xtp, ytox, oxtekst);
    pc::outtextxy(xtp, ytox1, oxtekst1);
    pc::outtextxy(xtp, ytox2, oxtekst2);

    // The Y caption and the left margin.
    const float hosy = oytekst[0] ? float(1.5 * hbukw + 1) : 0;
    changetextstyle(nfont, pc::VERT_DIR, kfont1);
    if (L.stroked) {
        fumdlstr(oytekst, int(ddy + 2 * hbukw), 1, &multxl);
        if (rx < 4 * hx) rx = 4 * hx;
    } else if (4 * hx > rx) {
        rx = int((std::strlen(L.strdly) + 2.5) * hx);
    }
    if (x00 < rx + hosy) x00 = int(rx + hosy);
    pc::settextjustify(pc::RIGHT_TEXT, 1);
    pc::outtextxy(int((x00 - rx) - 0.5 * hbukw), y00 - ddy / 2, oytekst);

    // The tick-label size: the widest Y label and two letters fit the margin.
    changetextstyle(nfont, pc::HORIZ_DIR, kfont1);
    int multxl1 = multx;
    if (L.stroked) {
        std::strncat(L.strdly, "HH", sizeof L.strdly - std::strlen(L.strdly) - 1);
        fumdlstr(L.strdly, rx, 1, &multxl1);
    }
    dstrmx = 0;
    char label[32];
    for (int a = 0; a < frames(); ++a) {
        std::snprintf(label, sizeof label, "%g", xmaxi[a]);
        dstrmx = std::max(dstrmx, pc::textwidth(label));
    }

    // The frames on the page.
    rrazm();

    // The X caption.
    changetextstyle(nfont, pc::HORIZ_DIR, kfont1);
    if (L.stroked) fumdlstr(oxtekstx, ddx, 1, &multxl);
    if (vraz != 2 && vraz != 4) {
        pc::settextjustify(pc::CENTER_TEXT, pc::BOTTOM_TEXT);
        pc::outtextxy(int(x00 + 0.5 * ddx), int(y00 + hosxpr + kwag * hosx + h1), oxtekstx);
    }

    // The text size of the rest of the page.
    if (L.stroked) multx = multxl1;
    plot_style(L);
    pc::settextjustify(pc::LEFT_TEXT, pc::BOTTOM_TEXT);
    L.wbukw = float(pc::textwidth("M"));

    // The legend and the frames.
    if (mp != 0) legend(L);
    for (int a = 0; a < frames(); ++a) draw_frame(a, L, kst);
    pc::setcolor(colnad);
    pc::setlinestyle(pc::SOLID_LINE, 0, 1);
}

}  // namespace chartbook
