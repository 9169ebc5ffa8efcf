// spline.cpp - the local cubic spline of a dependency.
#include "chartbook/engine/spline.h"

#include <cmath>
#include <cstdlib>

#include "chartbook/document/model.h"
#include "chartbook/engine/pixel.h"
#include "platform/graphics/graphics.h"

namespace chartbook {

namespace {

// num / d; a difference d of exactly 0 divides by 0.00001 instead.
float slope(float num, float d) { return d != 0 ? num / d : float(num / 0.00001); }

// Slopes m[0..N-1] of N >= 3 points.
void slopes(int N, const float* X, const float* Y, float* m) {
    // The end slopes are one-sided three-point differences, exact for a parabola on equal steps:
    // (0,0), (1,1), (2,4) give (4 - 4 - 0) / 2 = 0 here and (12 - 4 + 0) / 2 = 4 at the other end.
    m[0] = slope(4 * Y[1] - Y[2] - 3 * Y[0], X[2] - X[0]);
    m[N - 1] = slope(3 * Y[N - 1] - 4 * Y[N - 2] + Y[N - 3], X[N - 1] - X[N - 3]);
    for (int i = 1; i < N - 1; ++i) m[i] = slope(Y[i + 1] - Y[i - 1], X[i + 1] - X[i - 1]);
}

// The four terms of the cubic of interval i at t.
struct Terms {
    double ya, yb, yc, yd;
};
// Cubic Hermite form: h must be X[i + 1] - X[i] and not 0. At t = X[i], l2 is 0 and l1 is h, so ya
// is Y[i] and the other terms vanish; the right end mirrors this.
Terms terms(const float* X, const float* Y, const float* m, int i, double h, double t) {
    const double l1 = X[i + 1] - t, l2 = t - X[i], l3 = t - X[i + 1];
    const double h2 = h * h, h3 = h2 * h;
    return {l1 * l1 * (2 * l2 + h) * Y[i] / h3, l2 * l2 * (2 * l1 + h) * Y[i + 1] / h3, l1 * l1 * l2 * m[i] / h2,
            l2 * l2 * l3 * m[i + 1] / h2};
}

// Straight pieces of an interval hh pixels long (|dx| + |dy|).
int pieces(int hh) {
    if (hh <= 3) return 2;
    if (hh <= 4) return 3;
    // Lengths 5..8 give 4 pieces, 25..28 give 9, and longer ones 10.
    return hh <= 28 ? 4 + (hh - 5) / 4 : 10;
}

}  // namespace

void spl(int kt, float* x, const float* y, double xmin, double ymin, float cx, float cy, int x00, int y00,
         int dx, int dy) {
    // The slopes go into an array of kRows, so further points are dropped.
    const int N = kt < kRows ? kt : kRows;
    if (N <= 0) return;
    auto px = [&](double v) { return pixel_x(v, xmin, x00, dx, cx); };
    auto py = [&](double v) { return pixel_y(v, ymin, y00, dy, cy); };
    if (N < 3) {
        pc::line(px(x[0]), py(y[0]), px(x[N - 1]), py(y[N - 1]));
        return;
    }
    float m[kRows];
    slopes(N, x, y, m);
    for (int i = 0; i + 1 < N; ++i) {
        const int ax = px(x[i]), ay = py(y[i]), bx = px(x[i + 1]), by = py(y[i + 1]);
        const int hh = std::abs(bx - ax) + std::abs(by - ay);
        // The move comes after the slopes and end pixels are taken, so both still reflect the
        // original abscissas, while the next interval starts from the moved point. 2, 2 becomes 2,
        // 2.0002.
        if (x[i + 1] == x[i]) x[i + 1] = float(x[i] * 1.0001);
        const double h = double(x[i + 1] - x[i]);
        if (!(h != 0) || !std::isfinite(h)) {  // two points at X = 0 stay together
            pc::line(ax, ay, bx, by);
            continue;
        }
        const int n = pieces(hh);
        const double hx = h / n;
        double t0 = x[i];
        Terms v = terms(x, y, m, i, h, t0);
        int p0x = px(t0), p0y = py(v.ya + v.yb + v.yc + v.yd);
        for (int j = 0; j < n; ++j) {
            const double t1 = t0 + hx;
            v = terms(x, y, m, i, h, t1);
            const int p1x = px(t1), p1y = py(v.ya + v.yb + v.yc + v.yd);
            pc::line(p0x, p0y, p1x, p1y);
            t0 = t1;
            // Each piece starts on the pixel where the last one ended, so rounding leaves no gap
            // in the chain.
            p0x = p1x;
            p0y = p1y;
        }
    }
}

void splmar(int kt, const float* x, const float* y, double xxx, int ntohki, float* y4) {
    const int N = kt + 1 < kRows ? kt + 1 : kRows;
    if (ntohki < 0 || ntohki + 1 >= N) {
        *y4 = ntohki >= 0 && ntohki < N ? y[ntohki] : 0.0f;
        return;
    }
    const int i = ntohki;
    const double h = double(x[i + 1] - x[i]);
    if (N < 3 || h == 0 || !std::isfinite(h)) {
        *y4 = h != 0 && std::isfinite(h) ? float(y[i] + (xxx - x[i]) * (y[i + 1] - y[i]) / h) : y[i];
        return;
    }
    float m[kRows];
    slopes(N, x, y, m);
    // xxx is not checked against the interval; outside it the same cubic is continued.
    const Terms v = terms(x, y, m, i, h, xxx);
    *y4 = float(v.ya) + float(v.yb) + float(v.yc) + float(v.yd);
}

}  // namespace chartbook
