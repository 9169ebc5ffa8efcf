// cursor.cpp - the graphic cursor of the viewer: the point under the cross
// by the dependency's drawing method, and the cross itself.
//
// The cursor sits on a plotted point or on one of the nine tenths between
// it and its neighbour. Its value follows what the page drew: a straight
// step for points and polylines, the spline piece for splines, the fitted
// polynomial, or the height of the bar under it for bars. Its pixel uses
// the same mapping as the page (whole pixels per tick step).
#include "chartbook/shell/cursor.h"

#include <algorithm>

#include "chartbook/document/model.h"
#include "chartbook/engine/axis_scale.h"
#include "chartbook/engine/pixel.h"
#include "chartbook/engine/poly_fit.h"
#include "chartbook/engine/spline.h"
#include "platform/graphics/graphics.h"

namespace chartbook {

namespace {

constexpr int kSpline = 2, kBars = 9;
constexpr int kArm = 9;  // pixels of each arm of the cross

// The straight step from point n a tenth d toward its neighbour.
float linear_step(const float* V, int n, int d) {
    if (d < 0) return V[n] + d * (V[n] - V[n - 1]) / 10;
    if (d > 0) return V[n] + d * (V[n + 1] - V[n]) / 10;
    return V[n];
}

// The height under xxx near bar n of the bars X, Y (last index last):
// inside bar n its height, inside a neighbour's bar when the tenth has gone
// more than half way toward it, else the baseline ymin. A lone bar has no
// width.
float bar_height(const float* X, const float* Y, int n, int last, int d, float xxx, double ymin, float k) {
    const double xn = X[n];
    const double xp = n > 0 ? X[n - 1] : (last > 0 ? 2 * xn - X[1] : xn);
    const double xb = n < last ? X[n + 1] : (n > 0 ? 2 * xn - X[n - 1] : xn);
    if (xxx >= xn - k * (xn - xp) && xxx <= xn + k * (xb - xn)) return Y[n];
    if (d > 5 && n < last && xxx >= xb - k * (xb - xn)) return Y[n + 1];
    if (d < -5 && n > 0 && xxx <= xp + k * (xn - xp)) return Y[n - 1];
    return float(ymin);
}

}  // namespace

int GRM(int nramki, int nzavi, int ntohki, int* x4, int* y4, float* znx, float* zny, int idelt) {
    const int a = std::clamp(nramki, 0, kFrames - 1);
    const int i = std::clamp(nzavi, 0, kDeps - 1);
    const int last = std::clamp(kt[a][i], 0, kRows - 1);
    const int n = std::clamp(ntohki, 0, last);
    int d = std::clamp(idelt, -9, 9);
    // No neighbour beyond the ends: the cursor stays on the point.
    if ((d < 0 && n == 0) || (d > 0 && n == last)) d = 0;
    const float* X = x[a][i];
    const float* Y = y[a][i];

    // The axes as the page rounded them.
    double xmin = xmini[a], xmax = xmaxi[a], ymin = ymini[a], ymax = ymaxi[a];
    float cx = 1, cy = 1;
    ROK(&xmin, &xmax, &cx, &braz);
    ROK(&ymin, &ymax, &cy, &braz);
    x00 = x00i[a];
    y00 = y00i[a];
    ddx = ddxi[a];
    ddy = ddyi[a];
    const int dx = std::max(1, to_pixel(ddx * cx / (xmax - xmin)));
    const int dy = std::max(1, to_pixel(ddy * cy / (ymax - ymin)));

    const float xxx = linear_step(X, n, d);
    float yyy = 0;
    const int method = tipz[a][i];
    if (method == kSpline) {
        if (d != 0 && xxx != X[n])
            splmar(last, X, Y, xxx, d < 0 ? n - 1 : n, &yyy);
        else
            yyy = linear_step(Y, n, d);
    } else if (method >= 3 && method <= 8) {
        double c[kCoefs] = {};
        for (int k = 0; k <= method; ++k) c[k] = kpol[a][i][k];
        yyy = float(poly(xxx, method, c));
    } else if (method == kBars) {
        yyy = bar_height(X, Y, n, last, d, xxx, ymin, float(0.005 * bst));
    } else {
        yyy = linear_step(Y, n, d);
    }

    *x4 = pixel_x(xxx, xmin, x00, dx, cx);
    *y4 = pixel_y(yyy, ymin, y00, dy, cy);
    *znx = xxx;
    *zny = yyy;
    return 0;
}

void savekrest(int x4, int y4) {
    for (int k = 0; k < kArm; ++k) {
        picgorc[k] = int(pc::getpixel(x4 + k - 4, y4));
        picverc[k] = int(pc::getpixel(x4, y4 + k - 4));
    }
}

void restorekrest(int x4, int y4) {
    for (int k = 0; k < kArm; ++k) pc::putpixel(x4 + k - 4, y4, picgorc[k]);
    for (int k = 0; k < kArm; ++k) pc::putpixel(x4, y4 + k - 4, picverc[k]);
}

void nankrest(int x4, int y4) {
    const int colour = colfon >= 10 ? pc::BLACK : pc::WHITE;
    for (int k = 0; k < kArm; ++k) {
        pc::putpixel(x4 + k - 4, y4, colour);
        pc::putpixel(x4, y4 + k - 4, colour);
    }
}

}  // namespace chartbook
