// axis_scale.cpp - the round range and the tick step of one axis.
#include "chartbook/engine/axis_scale.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace chartbook {

namespace {

// The step table, in scaled units.
constexpr long kStepTable[26] = {2,      5,      10,      20,      25,      50,      100,     200,    250,
                                 500,    1000,   2000,    2500,    5000,    10000,   20000,   25000,  50000,
                                 100000, 200000, 250000,  500000,  1000000, 2000000, 2500000, 5000000};
constexpr int kTableSize = 26;
// Past its end the table goes on in its own pattern (1, 2, 2.5 and 5 times
// a power of ten, from 1e7 up to 5e306), so that every width finds a step.
constexpr int kLastStep = kTableSize + 4 * 300 - 1;

double step_at(int m) {
    if (m < kTableSize) return double(kStepTable[m]);
    static constexpr double kMantissa[4] = {1.0, 2.0, 2.5, 5.0};
    const int past = m - kTableSize;
    return kMantissa[past % 4] * std::pow(10.0, 7 + past / 4);
}

// The ends rounded outwards to multiples of s.
void round_ends(double u, double l, double s, double* U, double* L) {
    if (u >= 0)
        *U = std::ceil(u / s) * s;
    else
        *U = (std::floor(u / s) + 1) * s;  // strictly above u
    if (l < 0)
        *L = std::floor(l / s) * s;
    else
        *L = std::max(0.0, (std::ceil(l / s) - 2) * s);
}

}  // namespace

void ROK(double* xmin, double* xmax, float* cx, const int* braz) {
    double lo = *xmin, hi = *xmax;
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        lo = 0;
        hi = 1;
    }
    if (lo > hi) std::swap(lo, hi);
    // A division setting outside 2..5 (a hand-edited task) counts as the nearest one.
    const int brazm = std::clamp(*braz, 2, 4);
    const double width = hi - lo;
    const double k = width > 20000 ? 1 : width < 0.002 ? 100000 : 1000;
    const double u = hi * k, l = lo * k;
    // A step below the precision of the ends could not move them apart.
    const double finest = std::max(std::fabs(u), std::fabs(l)) * 1e-10;

    // The first step that gives brazm to 2 x brazm intervals; when none
    // does, the first one that gives at most 2 x brazm.
    int m = -1;
    for (int pass = 0; pass < 2 && m < 0; ++pass) {
        for (int t = 0; t <= kLastStep; ++t) {
            const double s = step_at(t);
            if (s < finest) continue;
            const double count = (u - l) / s;
            if (pass == 0 ? (count >= brazm && count <= 2 * brazm) : count <= 2 * brazm) {
                m = t;
                break;
            }
        }
    }
    if (m < 0) m = kLastStep;
    double s = step_at(m);
    double U = 0, L = 0;
    round_ends(u, l, s, &U, &L);
    // At most 8 intervals: coarser steps until the rounded axis has them.
    while ((U - L) / s > 8 + 1e-9 && m < kLastStep) {
        s = step_at(++m);
        round_ends(u, l, s, &U, &L);
    }
    if (!(U > L)) U = L + s;

    if (lo == 0 || hi == 0) {
        *xmax = U / k;
        *xmin = L / k;
    } else {
        *xmax = lo / hi <= -3.5 ? (U + s) / k : U / k;
        *xmin = *xmax / lo <= -3.5 ? (L - s) / k : L / k;
    }
    *cx = float(std::min(s / k, double(FLT_MAX)));
}

double tick_value(double first, int n, float step) {
    const double v = first + n * double(step);
    return std::fabs(v) < 1e-6 * std::fabs(double(step)) ? 0.0 : v;
}

int tick_intervals(double lo, double hi, float step) {
    if (!(step > 0)) return 0;
    const double n = std::floor((hi - lo) / step + 0.5);
    return n >= 0 && n <= 1000 ? int(n) : 0;
}

}  // namespace chartbook
