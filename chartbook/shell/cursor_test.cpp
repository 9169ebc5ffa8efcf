/*
 * Checks the readout of the graphic cursor and the drawing of its cross against values worked out
 * by hand. The fixture fills the model's global arrays for frame 0, dependency 0, and derives the
 * axis limits from the points; at() then asks GRM for a point and a tenth. The model is shared
 * global state, so a test sets the method and points it needs before it reads. The cross test
 * works on real pixels and follows the order save, draw, restore.
 */
#include "chartbook/shell/cursor.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "chartbook/document/model.h"
#include "chartbook/engine/axis_scale.h"
#include "chartbook/engine/spline.h"
#include "platform/graphics/graphics.h"
#include "platform/machine.h"

namespace chartbook {
namespace {

// Frame 0, dependency 0 with its points, on a frame of 500 x 240 pixels
// whose lower left corner is (70, 360).
class Cursor : public ::testing::Test {
protected:
    void SetUp() override {
        pc::boot_for_test();
        // The cross test reads pixels back, so a real mode is needed; without it the assertion
        // ends the test here.
        ASSERT_TRUE(pc::gfx::set_custom_mode(640, 480, 1));
        MaxX = 639;
        MaxY = 479;
        braz = 4;
        bst = 96;
        colfon = 0;
        x00i[0] = 70, y00i[0] = 360, ddxi[0] = 500, ddyi[0] = 240;
    }
    static void points(int method, std::initializer_list<std::pair<float, float>> pts) {
        tipz[0][0] = method;
        int n = 0;
        for (auto [px, py] : pts) {
            x[0][0][n] = px;
            y[0][0][n] = py;
            ++n;
        }
        // kt holds the index of the last point, not the count: three points give 2.
        kt[0][0] = n - 1;
        // The limits start inside out so that the first point replaces both. This needs at least
        // one point and values within a million of zero.
        xmini[0] = ymini[0] = 1e6;
        xmaxi[0] = ymaxi[0] = -1e6;
        for (int k = 0; k < n; ++k) {
            xmini[0] = std::min(xmini[0], double(x[0][0][k]));
            xmaxi[0] = std::max(xmaxi[0], double(x[0][0][k]));
            ymini[0] = std::min(ymini[0], double(y[0][0][k]));
            ymaxi[0] = std::max(ymaxi[0], double(y[0][0][k]));
        }
    }
    struct Reading {
        int px, py;
        float X, Y;
    };
    static Reading at(int point, int tenth) {
        Reading r{};
        GRM(0, 0, point, &r.px, &r.py, &r.X, &r.Y, tenth);
        return r;
    }
};

TEST_F(Cursor, StepsAlongPointsAndPolylinesByTenths) {
    for (int method : {0, 1}) {
        points(method, {{0, 0}, {10, 20}, {12, 10}});
        struct Case {
            int point, tenth;
            float X, Y;
        };
        // Point 1 is (10, 20): five tenths back toward (0, 0) gives (5, 10), five tenths on toward
        // (12, 10) gives (11, 15).
        for (const Case c : {Case{0, 0, 0, 0}, Case{0, 3, 3, 6}, Case{1, 0, 10, 20}, Case{1, -5, 5, 10},
                             Case{1, 5, 11, 15}, Case{2, 0, 12, 10}}) {
            const Reading r = at(c.point, c.tenth);
            EXPECT_FLOAT_EQ(r.X, c.X) << method << " " << c.point << " " << c.tenth;
            EXPECT_FLOAT_EQ(r.Y, c.Y) << method << " " << c.point << " " << c.tenth;
        }
    }
}

TEST_F(Cursor, FollowsTheSplinePieceOnEitherSideOfAPoint) {
    points(2, {{0, 0}, {1, 1}, {2, 4}, {3, 9}});
    // The same place reached forward from point 0 and backward from point 1.
    const Reading fwd = at(0, 5), back = at(1, -5);
    EXPECT_FLOAT_EQ(fwd.X, 0.5f);
    EXPECT_FLOAT_EQ(back.X, 0.5f);
    EXPECT_FLOAT_EQ(fwd.Y, back.Y);
    float expected = 0;
    // Piece 0 lies between points 0 and 1, and it serves both readings: forward from point 0 and
    // backward from point 1.
    splmar(3, x[0][0], y[0][0], 0.5, 0, &expected);
    EXPECT_FLOAT_EQ(fwd.Y, expected);
    EXPECT_NE(fwd.Y, 0.5f);  // not the straight line between the points
    const Reading p = at(2, 0);
    EXPECT_FLOAT_EQ(p.X, 2);
    EXPECT_FLOAT_EQ(p.Y, 4);
}

TEST_F(Cursor, SplinePointsSharingTheirAbscissaStepInAStraightLine) {
    // Points 1 and 2 share abscissa 2, so the interval between them has no width and the spline
    // piece is passed over. Four tenths from 3 toward 8 give 5, and four tenths back from 8 give
    // 6.
    points(2, {{1, 1}, {2, 3}, {2, 8}, {3, 4}});
    const Reading r = at(1, 4);
    EXPECT_FLOAT_EQ(r.X, 2);
    EXPECT_FLOAT_EQ(r.Y, 3 + 0.4f * 5);
    const Reading b = at(2, -4);
    EXPECT_FLOAT_EQ(b.Y, 8 - 0.4f * 5);
}

TEST_F(Cursor, FollowsTheFittedPolynomial) {
    points(3, {{0, 1}, {1, 10}, {2, 49}, {3, 142}});
    const float c[4] = {1, 2, 3, 4};
    for (int k = 0; k < kCoefs; ++k) kpol[0][0][k] = k < 4 ? c[k] : 99;  // slots above the degree are not used
    const Reading r = at(1, 5);
    EXPECT_FLOAT_EQ(r.X, 1.5f);
    // At 1.5 the terms are 1 + 3 + 6.75 + 13.5 = 24.25; a slot holding 99 would show at once.
    EXPECT_FLOAT_EQ(r.Y, 1 + 2 * 1.5f + 3 * 2.25f + 4 * 3.375f);
}

TEST_F(Cursor, ReadsTheHeightOfTheBarUnderIt) {
    bst = 50;  // each bar reaches a quarter of the way to its neighbours
    points(9, {{1, 2}, {2, 4}, {3, 3}});
    double ymin = ymini[0], ymax = ymaxi[0];
    float cy = 0;
    // ROK changes ymin in place, and GRM uses the rounded value as the baseline between bars, so
    // the test has to round it too.
    ROK(&ymin, &ymax, &cy, &braz);
    struct Case {
        int tenth;
        float X, Y;
    };
    // The middle bar spans 1.75 to 2.25. So 2.2 is inside, 2.3 falls on the baseline, 2.8 is past
    // 2.75 and reads the right bar, 1.2 is below 1.25 and reads the left one, and 1.3 is on the
    // baseline again.
    for (const Case c : {Case{0, 2, 4}, Case{2, 2.2f, 4}, Case{3, 2.3f, float(ymin)}, Case{8, 2.8f, 3},
                         Case{-8, 1.2f, 2}, Case{-7, 1.3f, float(ymin)}}) {
        const Reading r = at(1, c.tenth);
        EXPECT_FLOAT_EQ(r.X, c.X) << c.tenth;
        EXPECT_FLOAT_EQ(r.Y, c.Y) << c.tenth;
    }
    // The first bar is as wide toward the left as toward its neighbour.
    EXPECT_FLOAT_EQ(at(0, 2).Y, 2);
}

TEST_F(Cursor, LoneBarHasNoWidth) {
    // Without neighbours both edges of the bar fall on 5, and the cursor at exactly 5 still reads
    // its height.
    points(9, {{5, 7}});
    const Reading r = at(0, 0);
    EXPECT_FLOAT_EQ(r.X, 5);
    EXPECT_FLOAT_EQ(r.Y, 7);
}

TEST_F(Cursor, PixelUsesWholePixelsPerTickStepOfTheFrame) {
    points(1, {{0, 0}, {7, 7}});
    double lo = 0, hi = 7;
    float cx = 0;
    ROK(&lo, &hi, &cx, &braz);
    // The pixel sums below hold just for an axis of 0 to 7 with step 1, so a different rounding
    // stops the test here.
    ASSERT_EQ(lo, 0);
    ASSERT_EQ(hi, 7);
    ASSERT_EQ(cx, 1);
    const Reading end = at(1, 0);
    EXPECT_EQ(end.px, 70 + 7 * (500 / 7));  // 497, not 500
    EXPECT_EQ(end.py, 360 - 7 * (240 / 7));
    const Reading start = at(0, 0);
    EXPECT_EQ(start.px, 70);
    EXPECT_EQ(start.py, 360);
    // The placement of the frame under the cursor becomes the current one.
    x00i[1] = 11, y00i[1] = 222, ddxi[1] = 33, ddyi[1] = 44;
    kt[1][0] = 0;
    int px, py;
    float X, Y;
    GRM(1, 0, 0, &px, &py, &X, &Y, 0);
    EXPECT_EQ(x00, 11);
    EXPECT_EQ(y00, 222);
    EXPECT_EQ(ddx, 33);
    EXPECT_EQ(ddy, 44);
}

TEST_F(Cursor, CrossIsDrawnOverThePageAndPutBack) {
    // A pattern under the cross, partly off the screen at the left edge.
    for (int yy = 0; yy < 12; ++yy)
        for (int xx = 0; xx < 12; ++xx) pc::putpixel(xx, yy, (xx * 3 + yy) % 16);
    for (const int bg : {0, 12}) {
        colfon = bg;
        // The second centre puts the arms at x -3 and y -2, off the screen.
        for (const auto& [cx, cy] : {std::pair{6, 6}, std::pair{1, 2}}) {
            savekrest(cx, cy);
            nankrest(cx, cy);
            const int ink = bg >= 10 ? 0 : 15;
            for (int k = -4; k <= 4; ++k) {
                if (cx + k >= 0) {
                    EXPECT_EQ(int(pc::getpixel(cx + k, cy)), ink);
                }
                if (cy + k >= 0) {
                    EXPECT_EQ(int(pc::getpixel(cx, cy + k)), ink);
                }
            }
            // The diagonal neighbour lies on neither arm and must keep the pattern.
            EXPECT_EQ(int(pc::getpixel(cx + 1, cy + 1)), ((cx + 1) * 3 + cy + 1) % 16);
            restorekrest(cx, cy);
            for (int yy = 0; yy < 12; ++yy)
                for (int xx = 0; xx < 12; ++xx) ASSERT_EQ(int(pc::getpixel(xx, yy)), (xx * 3 + yy) % 16);
        }
    }
}

}  // namespace
}  // namespace chartbook
