/*
 * Checks the polynomial fit and its evaluation against exactly known coefficients, an independent
 * QR solution and inputs that do not determine the requested degree. The tests build Points and
 * pass them through fit, which hands back all ten coefficient slots for comparison with known
 * values, with reference or with a second fit. Tolerances widen where the normal equations lose
 * digits, at high degrees and for abscissas far from 0. The tests share no state.
 */
#include "chartbook/engine/poly_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace chartbook {
namespace {

// x and y must have equal length, since fit passes only the size of x to APR.
struct Points {
    std::vector<float> x, y;
};

Points cubic_points() {  // exactly on y = 1 + 2x + 3x^2 + 4x^3
    Points p;
    for (int i = 0; i < 10; ++i) {
        p.x.push_back(float(i));
        // The largest value, at i = 9, is 1 + 18 + 243 + 2916 = 3178, which a float holds exactly,
        // so the points carry no rounding error.
        p.y.push_back(float(1 + 2 * i + 3 * i * i + 4 * i * i * i));
    }
    return p;
}

std::vector<double> fit(const Points& p, int degree, int* fitted = nullptr) {
    // The slots start at -1, so a tail coefficient that APR failed to set to 0 would show up in
    // the checks.
    std::vector<double> c(10, -1.0);
    const int d = APR(int(p.x.size()), p.x.data(), p.y.data(), degree, c.data());
    if (fitted) *fitted = d;
    return c;
}

// The least-squares solution by Householder QR of the Vandermonde matrix in
// long double: an independent reference for the normal equations.
std::vector<long double> reference(const Points& p, int degree) {
    // Needs at least degree + 1 distinct abscissas; with fewer, the divisions by vv and by the
    // diagonal below can meet 0.
    const int m = int(p.x.size()), n = degree + 1;
    std::vector<std::vector<long double>> A(m, std::vector<long double>(n));
    std::vector<long double> b(p.y.begin(), p.y.end());
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j) A[i][j] = std::pow((long double)p.x[i], j);
    for (int k = 0; k < n; ++k) {
        long double norm = 0;
        for (int i = k; i < m; ++i) norm += A[i][k] * A[i][k];
        norm = std::sqrt(norm);
        // alpha takes the sign opposite to the diagonal element, so subtracting it from v[k] adds
        // magnitudes and cancels no digits. A column (3, 4) gives norm 5, alpha -5 and v = (8, 4),
        // and the reflection turns the column into (-5, 0).
        const long double alpha = A[k][k] > 0 ? -norm : norm;
        std::vector<long double> v(m, 0);
        for (int i = k; i < m; ++i) v[i] = A[i][k];
        v[k] -= alpha;
        long double vv = 0;
        for (int i = k; i < m; ++i) vv += v[i] * v[i];
        // Starting at j = k reflects column k too; v is a copy, so overwriting that column does
        // not disturb the reflection.
        for (int j = k; j < n; ++j) {
            long double s = 0;
            for (int i = k; i < m; ++i) s += v[i] * A[i][j];
            for (int i = k; i < m; ++i) A[i][j] -= 2 * s / vv * v[i];
        }
        // The right side must get the same reflection, or the triangular system would no longer
        // belong to these points.
        long double s = 0;
        for (int i = k; i < m; ++i) s += v[i] * b[i];
        for (int i = k; i < m; ++i) b[i] -= 2 * s / vv * v[i];
    }
    std::vector<long double> c(n);
    // Back substitution uses only the first n rows; what is left in b below them is the residual,
    // which no choice of coefficients can reduce.
    for (int k = n - 1; k >= 0; --k) {
        long double s = b[k];
        for (int j = k + 1; j < n; ++j) s -= A[k][j] * c[j];
        c[k] = s / A[k][k];
    }
    return c;
}

TEST(PolynomialFit, PointsOnACubic) {
    const std::vector<double> c3 = fit(cubic_points(), 3);
    EXPECT_NEAR(c3[0], 1, 1e-9);
    EXPECT_NEAR(c3[1], 2, 1e-9);
    EXPECT_NEAR(c3[2], 3, 1e-9);
    EXPECT_NEAR(c3[3], 4, 1e-9);
    for (int k = 4; k < 10; ++k) EXPECT_EQ(c3[k], 0) << k;
    // Here the x^4 coefficient is really computed, so it is only near 0, unlike the unused slots
    // above, which must be exactly 0.
    EXPECT_NEAR(fit(cubic_points(), 4)[4], 0, 1e-9);
    // Degree 8 on these points is badly conditioned but stays close.
    const std::vector<double> c8 = fit(cubic_points(), 8);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(c8[k], k + 1, 1e-4) << k;
    for (int k = 4; k <= 8; ++k) EXPECT_NEAR(c8[k], 0, 1e-5) << k;
}

TEST(PolynomialFit, SymmetricDataHaveNoCubicTerm) {
    // The values are symmetric about x = 2, so the cubic fit reduces to the parabola 24/35 - (x -
    // 2)^2 / 7; at x = 0 this gives 24/35 - 20/35 = 4/35.
    const Points p{{0, 1, 2, 3, 4}, {0, 1, 0, 1, 0}};
    const std::vector<double> c = fit(p, 3);
    EXPECT_NEAR(c[0], 4.0 / 35, 1e-12);
    EXPECT_NEAR(c[1], 4.0 / 7, 1e-12);
    EXPECT_NEAR(c[2], -1.0 / 7, 1e-12);
    EXPECT_NEAR(c[3], 0, 1e-9);
}

TEST(PolynomialFit, AgreesWithAReferenceSolution) {
    Points a, b, c;
    for (int i = 0; i < 40; ++i) {
        const float t = -1 + 2 * i / 39.0f;
        a.x.push_back(t);
        a.y.push_back(std::sin(3 * t) + 0.1f * std::cos(17.0f * i));
        b.x.push_back(0.5f + 0.05f * i);  // 0.5 .. 2.45
        b.y.push_back(std::exp(b.x.back()) - 3);
    }
    for (int i = 0; i < 120; ++i) {  // a full dependency, abscissas in any order
        // 37 and 120 have no common factor, so i * 37 % 120 takes each value 0..119 once: 120
        // distinct abscissas from -1 to just under 1, out of order.
        c.x.push_back(float((i * 37) % 120) / 60.0f - 1);
        c.y.push_back(float(std::tanh(2 * c.x.back()) + 0.01 * (i % 7)));
    }
    // Abscissas away from 0 (set 1) make the high degrees badly
    // conditioned, so that set goes up to degree 6 only.
    const Points* sets[] = {&a, &b, &c};
    const int top[] = {8, 6, 8};
    for (int set = 0; set < 3; ++set) {
        const Points* p = sets[set];
        for (int degree = 3; degree <= top[set]; ++degree) {
            const std::vector<double> got = fit(*p, degree);
            const std::vector<long double> want = reference(*p, degree);
            // The tolerance is relative for coefficients above 1 in size and absolute below, so
            // tiny coefficients do not demand impossible accuracy.
            for (int k = 0; k <= degree; ++k)
                EXPECT_NEAR(got[k], double(want[k]), 1e-6 * std::max(1.0L, std::fabs(want[k])))
                    << "set " << set << " degree " << degree << " k " << k;
        }
    }
}

TEST(PolynomialFit, PointOrderDoesNotMatter) {
    Points p = cubic_points(), q;
    // The list is a permutation of 0..9, so each point is shifted once. q must take its value
    // before p.y[i] changes, or its shift would be doubled.
    for (int i : {7, 2, 9, 0, 4, 1, 8, 3, 6, 5}) {
        q.x.push_back(p.x[i]);
        q.y.push_back(p.y[i] + (i % 2 ? 0.5f : -0.5f));
        p.y[i] += i % 2 ? 0.5f : -0.5f;
    }
    const std::vector<double> c1 = fit(p, 5), c2 = fit(q, 5);
    for (int k = 0; k <= 5; ++k) EXPECT_NEAR(c1[k], c2[k], 1e-8 * std::max(1.0, std::fabs(c1[k]))) << k;
}

// Data that do not determine the polynomial: the fit falls back to the
// degree they determine, and everything stays a finite float.
TEST(PolynomialFit, SingularAndNearSingularData) {
    struct Case {
        Points p;
        // fitted is the degree APR should return, -1 for no point; -2 leaves it open and only the
        // upper bound is checked.
        int degree, fitted;
    };
    Points nine;
    for (int i = 0; i < 9; ++i) {
        nine.x.push_back(float(i));
        nine.y.push_back(float((i * 5) % 7));
    }
    Points far;
    for (int i = 0; i < 120; ++i) {
        // Whole numbers near 1e6 are exact in a float, so the 120 abscissas stay distinct although
        // they differ by only about 1 part in 10000 overall.
        far.x.push_back(1e6f + i);
        far.y.push_back(float(i % 10));
    }
    const Case cases[] = {
        {{{}, {}}, 3, -1},
        {{{2.5f}, {7}}, 5, 0},
        {{{3.7f, 3.7f, 3.7f, 3.7f}, {1, 2, 3, 6}}, 3, 0},
        {{{0, 0, 0}, {1, 2, 3}}, 8, 0},
        {{{1, 2, 1, 2, 1, 2}, {1, 3, 1, 3, 1, 3}}, 3, 1},
        {nine, 8, 8},
        {far, 8, -2},  // some degree: badly conditioned, but finite
        {{{1, 2, 3, 4, 5}, {1e30f, -1e30f, 1e30f, -1e30f, 1e30f}}, 4, -2},
    };
    for (const Case& c : cases) {
        int fitted = -3;
        const std::vector<double> coef = fit(c.p, c.degree, &fitted);
        SCOPED_TRACE(testing::Message() << c.p.x.size() << " points, degree " << c.degree);
        if (c.fitted != -2) {
            EXPECT_EQ(fitted, c.fitted);
        }
        EXPECT_LE(fitted, c.degree);
        for (int k = 0; k < 10; ++k) {
            EXPECT_TRUE(std::isfinite(coef[k]) && std::fabs(coef[k]) <= FLT_MAX) << k;
            // With no point fitted is -1; the maximum still leaves c[0] out of the zero check.
            if (k > std::max(fitted, 0)) {
                EXPECT_EQ(coef[k], 0) << k;
            }
        }
    }
    // The mean for a single abscissa, the line through the means for two.
    EXPECT_NEAR(fit(cases[2].p, 3)[0], 3, 1e-12);
    // The repeated points are (1, 1) and (2, 3), hence slope 2 and constant term 1 - 2 = -1.
    const std::vector<double> line = fit(cases[4].p, 3);
    EXPECT_NEAR(line[0], -1, 1e-9);
    EXPECT_NEAR(line[1], 2, 1e-9);
    // Degree 8 on 9 points goes through every point.
    const std::vector<double> c9 = fit(nine, 8);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(poly(nine.x[i], 8, c9.data()), nine.y[i], 1e-6) << i;
}

TEST(PolynomialFit, Evaluation) {
    const double c[4] = {1, 2, 3, 4};
    EXPECT_EQ(poly(2, 3, c), 1 + 4 + 12 + 32);
    EXPECT_EQ(poly(2, 0, c), 1);
    // Degree -1, APR's answer for no point, is an empty sum.
    EXPECT_EQ(poly(2, -1, c), 0);
}

}  // namespace
}  // namespace chartbook
