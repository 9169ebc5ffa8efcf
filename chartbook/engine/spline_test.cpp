#include "chartbook/engine/spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/machine.h"

namespace chartbook {
namespace {

float value_at(const std::vector<float>& x, const std::vector<float>& y, double t, int interval) {
    float v = -1;
    splmar(int(x.size()) - 1, x.data(), y.data(), t, interval, &v);
    return v;
}

TEST(Spline, ValuesBetweenThePoints) {
    const std::vector<float> x{0, 1, 2}, y{0, 1, 4};  // slopes 0, 2, 4
    EXPECT_FLOAT_EQ(value_at(x, y, 0.5, 0), 0.25f);
    EXPECT_FLOAT_EQ(value_at(x, y, 1.5, 1), 2.25f);
    // Equally spaced points on a line give that line.
    const std::vector<float> lx{0, 1, 2, 3}, ly{1, 3, 5, 7};
    for (double t : {0.25, 1.5, 2.9}) EXPECT_NEAR(value_at(lx, ly, t, int(t)), 1 + 2 * t, 1e-6) << t;
}

TEST(Spline, PassesThroughEveryPoint) {
    std::vector<float> x, y;
    for (int i = 0; i < 30; ++i) {
        x.push_back(float(i * i) / 7.0f + i);
        y.push_back(std::sin(float(i)) * 10);
    }
    for (int i = 0; i + 1 < 30; ++i) {
        EXPECT_NEAR(value_at(x, y, x[i], i), y[i], 1e-4) << i;
        EXPECT_NEAR(value_at(x, y, x[i + 1], i), y[i + 1], 1e-4) << i;
    }
}

TEST(Spline, DegenerateIntervalsAndFewPoints) {
    // The inner slope over two equal abscissas divides by 0.00001; the
    // value stays finite.
    const std::vector<float> x{0, 1, 0, 2}, y{0, 1, 2, 3};
    EXPECT_TRUE(std::isfinite(value_at(x, y, 0.5, 0)));
    // An interval of no width gives its start point; two points a line.
    EXPECT_EQ(value_at({1, 1, 2}, {5, 6, 7}, 1, 0), 5);
    EXPECT_FLOAT_EQ(value_at({0, 2}, {0, 4}, 0.5, 0), 1);
    EXPECT_EQ(value_at({0, 2}, {0, 4}, 0.5, 5), 0);  // an interval that is not there
}

class SplineDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        pc::boot_for_test();
        ASSERT_TRUE(pc::gfx::set_custom_mode(640, 480, 1));
        pc::setcolor(15);
    }
    static int lit() {
        int n = 0;
        for (int yy = 0; yy < 480; ++yy)
            for (int xx = 0; xx < 640; ++xx) n += pc::gfx::page_pixel(0, xx, yy) != 0;
        return n;
    }
};

// The curve of (0,0), (1,1), (2,4) on axes 0..2 step 0.25 (62 pixels) and
// 0..4 step 0.5 (30 pixels): ten pieces on each interval.
TEST_F(SplineDrawing, PiecesOfTheCurve) {
    std::vector<float> x{0, 1, 2}, y{0, 1, 4};
    spl(3, x.data(), y.data(), 0, 0, 0.25f, 0.5f, 69, 360, 62, 30);
    const int vertices[][2] = {{69, 360},  {93, 359},  {118, 357}, {143, 354}, {168, 350}, {193, 345},
                               {217, 338}, {242, 330}, {267, 321}, {292, 311}, {317, 300}};
    for (const auto& v : vertices) EXPECT_EQ(pc::gfx::page_pixel(0, v[0], v[1]), 15) << v[0] << "," << v[1];
    EXPECT_EQ(pc::gfx::page_pixel(0, 193, 340), 0);
    EXPECT_EQ(pc::gfx::page_pixel(0, 565, 119), 15);  // the last vertex, a pixel off the point
}

TEST_F(SplineDrawing, EqualNeighboursAndFewPoints) {
    std::vector<float> x{2, 2, 3}, y{1, 2, 3};
    spl(3, x.data(), y.data(), 0, 0, 1, 1, 10, 400, 20, 20);
    EXPECT_FLOAT_EQ(x[1], 2 * 1.0001f);  // the copy moves, a little to the right
    EXPECT_GT(lit(), 0);

    // Two equal points at 0 cannot move apart: a line between their pixels.
    SetUp();
    std::vector<float> z{0, 0, 1}, zy{0, 3, 1};
    spl(3, z.data(), zy.data(), 0, 0, 1, 1, 10, 400, 20, 20);
    EXPECT_EQ(pc::gfx::page_pixel(0, 10, 370), 15);

    SetUp();
    std::vector<float> one{1}, oney{1};
    spl(1, one.data(), oney.data(), 0, 0, 1, 1, 10, 400, 20, 20);
    EXPECT_EQ(lit(), 1);
    EXPECT_EQ(pc::gfx::page_pixel(0, 30, 380), 15);

    SetUp();
    std::vector<float> two{0, 1}, twoy{0, 1};
    spl(2, two.data(), twoy.data(), 0, 0, 1, 1, 10, 400, 20, 20);
    EXPECT_EQ(pc::gfx::page_pixel(0, 20, 390), 15);
    EXPECT_EQ(lit(), 21);
}

}  // namespace
}  // namespace chartbook
