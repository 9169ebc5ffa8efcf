#include "chartbook/engine/axis_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace chartbook {
namespace {

struct AxisCase {
    float lo, hi;
    int braz;
    double axis_lo, axis_hi;
    double step;
};

// Data are stored as floats, so the cases go in as floats.
const AxisCase kAxisCases[] = {
    {0.8f, 3.2f, 4, 0, 3.5, 0.5},
    {-3.2f, 0.8f, 4, -4, 2, 1},  // interval limit, then a step of room above
    {0, 1, 2, 0, 1, 0.25},
    {0, 1, 4, 0, 1, 0.2},
    {1, 4, 4, 0, 4, 0.5},
    {2, 8, 4, 0, 8, 1},
    {2, 4, 4, 1, 4, 0.5},        // 250 gives 10 intervals
    {-5, -1, 4, -5, 0, 1},
    {-0.5f, 4, 4, -2, 4, 1},     // the second lopsidedness test adds a step below
    {100, 200, 4, 60, 200, 20},
    {0, 20, 4, 0, 20, 2.5},
    {0, 20001, 4, 0, 25000, 5000},
    {-4, 4, 4, -4, 4, 1},
    {10.2f, 10.8f, 4, 9.8, 11, 0.2},
    {-0.5f, -0.1f, 4, -0.5, -0.1, 0.05},
    {0, 5, 5, 0, 5, 1},          // extra fine division counts as fine
};

TEST(AxisRange, TableOfCases) {
    for (const AxisCase& c : kAxisCases) {
        double lo = c.lo, hi = c.hi;
        float step = 0;
        ROK(&lo, &hi, &step, &c.braz);
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi << " braz " << c.braz);
        EXPECT_NEAR(lo, c.axis_lo, 1e-9);
        EXPECT_NEAR(hi, c.axis_hi, 1e-9);
        EXPECT_FLOAT_EQ(step, float(c.step));
    }
}

TEST(AxisRange, AllEqualDataWidenedByThePage) {
    double lo = 5 - 0.00005, hi = 5 + 0.00005;
    float step = 0;
    const int braz = 4;
    ROK(&lo, &hi, &step, &braz);
    EXPECT_NEAR(lo, 4.99992, 1e-9);
    EXPECT_NEAR(hi, 5.00006, 1e-9);
    EXPECT_FLOAT_EQ(step, 2e-5f);
}

// Whatever the data, the axis contains them, keeps their sign, has a step
// above 0 and at most 8 intervals before the lopsidedness step (9 after);
// only an axis of data all 0 cannot keep both ends at 0.
TEST(AxisRange, InvariantsOverWideAndAwkwardRanges) {
    std::vector<std::pair<double, double>> ranges = {
        {1, 1.005},  {0, 0.017},    {0, 1e8},         {1e-30, 2e-30}, {1e30, 1e30},  {-1e30, 1e30},
        {0, 0},      {-3e38, 3e38}, {999999.6, 1e6 + 1}, {1e9, 1e9 + 1}, {-1e-30, 0}, {2e6, 3e6},
        {7, 7},      {-2, -2},      {0.1225, 0.2825}, {-1e20, -1e19}, {3, 3.0001},   {0, 1e-35},
    };
    for (const double scale : {1.0, -1.0})
        for (size_t n = 0; n < 18; ++n) ranges.push_back({scale * (n + 0.3) * 7.1, scale * (n + 0.3) * 7.1 + n * 13.7});
    for (const int braz : {2, 3, 4, 5, 0, 9}) {
        for (auto [lo0, hi0] : ranges) {
            if (lo0 > hi0) std::swap(lo0, hi0);
            double lo = lo0, hi = hi0;
            float step = 0;
            ROK(&lo, &hi, &step, &braz);
            SCOPED_TRACE(testing::Message() << lo0 << ".." << hi0 << " braz " << braz);
            ASSERT_TRUE(std::isfinite(lo) && std::isfinite(hi) && std::isfinite(step));
            EXPECT_GT(step, 0);
            EXPECT_GT(hi, lo);
            EXPECT_LE(lo, lo0 + std::fabs(lo0) * 1e-12);
            EXPECT_GE(hi, hi0 - std::fabs(hi0) * 1e-12);
            if (lo0 >= 0) {
                EXPECT_GE(lo, 0);
            }
            if (hi0 <= 0 && lo0 < 0) {
                EXPECT_LE(hi, 0);
            }
            if (lo0 == 0) {
                EXPECT_EQ(lo, 0);
            }
            if (hi0 == 0 && lo0 < 0) {
                EXPECT_EQ(hi, 0);
            }
            EXPECT_LE((hi - lo) / step, 9 + 1e-6);
        }
    }
}

TEST(AxisTicks, ZeroIsExactlyZeroAndTheLastTickCounts) {
    // -0.4 + 4 x 0.1f is 6e-9 when summed naively.
    EXPECT_EQ(tick_value(-0.4, 4, 0.1f), 0.0);
    EXPECT_NEAR(tick_value(-0.4, 5, 0.1f), 0.1, 1e-7);
    EXPECT_EQ(tick_intervals(0, 1, 0.2f), 5);  // 5 x 0.2f lies just above 1
    EXPECT_EQ(tick_intervals(0, 1, 0), 0);
}

}  // namespace
}  // namespace chartbook
