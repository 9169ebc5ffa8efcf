#include "chartbook/engine/axes.h"

#include <gtest/gtest.h>

#include "chartbook/document/model.h"
#include "platform/graphics/graphics.h"
#include "platform/machine.h"

namespace chartbook {
namespace {

TEST(MinorDivisions, ByPixelsPerStep) {
    const int cases[][2] = {{1, 1}, {6, 1}, {7, 2}, {16, 2}, {17, 5}, {50, 5}, {51, 10}, {300, 10}};
    for (const auto& c : cases) {
        int hdel = -1;
        fhdel(c[0], &hdel);
        EXPECT_EQ(hdel, c[1]) << c[0];
    }
    int hdel = 7;
    fhdel(0, &hdel);
    fhdel(-3, &hdel);
    EXPECT_EQ(hdel, 7);
}

// One frame at (100, 300) with the pixel font on a 640 x 480 screen
// (text cell 8 x 19, letters 8 x 8).
class Axes : public ::testing::Test {
protected:
    void SetUp() override {
        pc::boot_for_test();
        ASSERT_TRUE(pc::gfx::set_custom_mode(640, 480, 1));
        kumh = 1;
        pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
        pc::setcolor(15);
    }
    // Frame a of kp, dx x dy pixels per step over ddx x ddy.
    void frame(int set, int braz, int dx, int dy, int ddx, int ddy, int vraz = 0, int a = 0, int kp = 1) {
        OK(100, 300, dx, dy, 0, 0, 1, 1, set, a, vraz, ddx, ddy, kp, 8, 19, 8, 0, braz);
    }
    static bool on(int x, int y) { return pc::gfx::page_pixel(0, x, y) != 0; }
    static int lit(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += on(x, y);
        return n;
    }
};

TEST_F(Axes, MinorTicksOfTheExtraFineDivision) {
    frame(0, 5, 40, 40, 80, 80);  // 5 divisions per step of 40 pixels
    for (int ie = 1; ie < 5; ++ie) {
        EXPECT_TRUE(on(100 + 8 * ie, 298)) << ie;  // 0.12 x 19 = 2 pixels up
        EXPECT_FALSE(on(100 + 8 * ie, 297)) << ie;
        EXPECT_TRUE(on(100 + 8 * ie, 302)) << ie;  // and down across the axis
    }
    EXPECT_FALSE(on(104, 298));

    SetUp();
    frame(0, 5, 60, 60, 120, 120);  // 10 divisions: the half step is longer
    EXPECT_TRUE(on(130, 297));
    EXPECT_FALSE(on(130, 296));
    EXPECT_TRUE(on(106, 298));
    EXPECT_FALSE(on(106, 297));
    EXPECT_TRUE(on(97, 270));  // on the Y axis: 0.45 x 8 = 3 pixels left at the half step
    EXPECT_FALSE(on(96, 270));
}

TEST_F(Axes, OuterTicksPointDownAndLeft) {
    frame(3, 4, 50, 50, 100, 100);  // 2 x 2 intervals: xr = 200, yt = 200
    EXPECT_TRUE(on(150, 303));   // below the lower edge
    EXPECT_FALSE(on(150, 297));
    EXPECT_TRUE(on(150, 203));   // below the upper edge, inside
    EXPECT_FALSE(on(150, 197));
    EXPECT_TRUE(on(97, 250));    // left of the left edge
    EXPECT_FALSE(on(103, 250));
    EXPECT_TRUE(on(197, 250));   // left of the right edge, inside
    EXPECT_FALSE(on(203, 250));
    EXPECT_TRUE(on(150, 200) && on(200, 250));  // the outline
}

TEST_F(Axes, YLabelsThinnedToTheirHeight) {
    frame(0, 4, 50, 5, 100, 45);  // ticks 5 pixels apart: every other label
    // Labels sit left/bottom with their base line 4 below the tick: "0",
    // "2", "4", "6", "8" are drawn, "1", "3" ... and "9" would overlap.
    for (int i = 0; i <= 9; ++i) {
        const int base = 300 - 5 * i + 4;
        EXPECT_EQ(lit(76, base - 4, 91, base - 3) > 0, i % 2 == 0 && i < 9) << i;
    }
}

TEST_F(Axes, StackedAndSideBySideFramesShareTheirLabels) {
    // Stacked on a common X axis: the upper frame has no X labels and no top Y label.
    frame(0, 4, 50, 50, 100, 100, 1, 0, 2);
    EXPECT_EQ(lit(90, 306, 210, 320), 0);
    EXPECT_EQ(lit(60, 195, 91, 205), 0);   // top label "2"
    EXPECT_EQ(lit(60, 295, 91, 305), 0);   // lowest label: not the last frame
    EXPECT_GT(lit(60, 245, 91, 255), 0);
    SetUp();
    frame(0, 4, 50, 50, 100, 100, 1, 1, 2);
    EXPECT_GT(lit(90, 306, 210, 320), 0);
    EXPECT_GT(lit(60, 295, 91, 305), 0);

    // Side by side on a common Y axis: only the first frame has Y labels,
    // and no frame labels its last X tick.
    SetUp();
    frame(0, 4, 50, 50, 100, 100, 2, 1, 2);
    EXPECT_EQ(lit(40, 190, 91, 310), 0);
    EXPECT_GT(lit(145, 306, 155, 320), 0);
    EXPECT_EQ(lit(195, 306, 205, 320), 0);
}

}  // namespace
}  // namespace chartbook
