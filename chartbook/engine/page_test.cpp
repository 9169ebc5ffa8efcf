#include "chartbook/engine/page.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "chartbook/document/model.h"
#include "chartbook/engine/plot_fonts.h"
#include "platform/graphics/graphics.h"
#include "platform/machine.h"

namespace chartbook {
namespace {

// One page in graphics mode with the pixel font: the task of the fixture
// frames (no markers, names, legend or stamp; axes with ticks), format 2.
class Page : public ::testing::Test {
protected:
    void SetUp() override { screen(640, 480); }
    void screen(int w, int h) {
        pc::boot_for_test();
        ASSERT_TRUE(pc::gfx::set_custom_mode(w, h, 1));
        MaxX = MaxXn = w - 1;
        MaxY = MaxYn = h - 1;
        multx = multy = divx = divy = 1;
        nz();
        mark = 0;
        kod = 0;
        set = 0;
        stzap = 1;
        robz = 0;
        vraz = 0;
        kp = 1;
        kg[0] = 0;
        xo[0][0] = "X";
        yo[0][0] = "Y";
        zadfont(0);
        zone(500, 240);
    }
    // The quantity names go back to the empty texts of the model.
    void TearDown() override {
        for (auto* names : {&xo, &yo})
            for (auto& row : *names)
                for (auto& n : row) n = "";
    }
    // The page zone centred as the work-mode loop places it.
    void zone(int w, int h) {
        ddx = w;
        ddy = h;
        x00 = (MaxXn - ddx) / 2;
        y00 = MaxYn - (MaxYn - ddy) / 2;
    }
    static void points(int a, int d, int method, std::initializer_list<std::pair<float, float>> pts) {
        tipz[a][d] = method;
        int n = 0;
        for (auto [px, py] : pts) {
            x[a][d][n] = px;
            y[a][d][n] = py;
            ++n;
        }
        kt[a][d] = n - 1;
    }
    void draw() { GR(&ogxin, &ogyin, &ogstrin); }
    static int at(int px, int py) { return pc::gfx::page_pixel(0, px, py); }
    static int lit(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int yy = y0; yy <= y1; ++yy)
            for (int xx = x0; xx <= x1; ++xx) n += at(xx, yy) != 0;
        return n;
    }
    int ogxin = -1, ogyin = -1, ogstrin = -1;
};

TEST_F(Page, Polyline) {
    points(0, 0, 1, {{1, 2}, {2, 4}, {3, 6}, {4, 8}});
    draw();
    // Axes 0..4 step 0.5 (62 pixels) and 0..8 step 1 (30 pixels).
    for (auto [px, py] : {std::pair{348, 225}, {193, 300}, {565, 120}, {300, 360}, {69, 200}, {131, 364},
                          {131, 355}, {64, 330}, {73, 330}})
        EXPECT_EQ(at(px, py), 15) << px << "," << py;
    for (auto [px, py] : {std::pair{348, 230}, {570, 360}, {69, 119}, {131, 365}, {63, 330}, {600, 50}})
        EXPECT_EQ(at(px, py), 0) << px << "," << py;
    // "0.5" centred under its tick on the base line 375, the Y labels at x 49.
    EXPECT_GT(lit(119, 368, 142, 375), 0);
    EXPECT_EQ(lit(119, 377, 142, 385), 0);
    EXPECT_GT(lit(49, 293, 56, 304), 0);  // "2"
    EXPECT_EQ(lit(40, 293, 48, 304), 0);
    EXPECT_EQ(xmini[0], 1);
    EXPECT_EQ(ymaxi[0], 8);
}

TEST_F(Page, Bars) {
    bst = 50;
    points(0, 0, 9, {{1, 2}, {2, 4}, {3, 3}});
    draw();
    EXPECT_DOUBLE_EQ(xmini[0], 0.75);  // half a bar group of room on each side
    EXPECT_DOUBLE_EQ(xmaxi[0], 3.25);
    for (auto [px, py] : {std::pair{210, 330}, {350, 200}, {500, 250}, {179, 300}, {242, 300}, {200, 280}})
        EXPECT_EQ(at(px, py), 15) << px << "," << py;
    for (auto [px, py] : {std::pair{178, 300}, {243, 300}, {260, 330}, {420, 330}, {500, 195}, {200, 279}})
        EXPECT_EQ(at(px, py), 0) << px << "," << py;
}

TEST_F(Page, SplineAndPolynomial) {
    points(0, 0, 2, {{0, 0}, {1, 1}, {2, 4}});
    draw();
    EXPECT_EQ(at(193, 345), 15);
    EXPECT_EQ(at(317, 300), 15);
    EXPECT_EQ(at(193, 340), 0);

    // The cubic through ten exact points: kpol holds it, and the curve
    // passes the pixel of every point.
    SetUp();
    std::vector<std::pair<float, float>> cubic;
    for (int i = 0; i < 10; ++i) cubic.push_back({float(i), float(1 + 2 * i + 3 * i * i + 4 * i * i * i)});
    tipz[0][0] = 3;
    for (int i = 0; i < 10; ++i) {
        x[0][0][i] = cubic[i].first;
        y[0][0][i] = cubic[i].second;
    }
    kt[0][0] = 9;
    for (float& c : kpol[0][0]) c = 99;
    draw();
    EXPECT_FLOAT_EQ(kpol[0][0][0], 1);
    EXPECT_FLOAT_EQ(kpol[0][0][3], 4);
    for (int k = 4; k < 9; ++k) EXPECT_EQ(kpol[0][0][k], 0) << k;
    EXPECT_EQ(kpoldeg[0][0], 3);  // the degree of the fit this page drew
    // Axes 0..10 step 2 (100 pixels) and 0..3500 step 500 (34 pixels).
    for (int i = 0; i < 10; i += 3) {
        const int px = 69 + i * 50, py = int(360 - cubic[i].second * 34 / 500.0);
        EXPECT_GT(lit(px - 1, py - 1, px + 1, py + 1), 0) << i;
    }
    // Drawn next as a polyline, the dependency holds no fit of the new page.
    tipz[0][0] = 1;
    draw();
    EXPECT_EQ(kpoldeg[0][0], 0);
}

TEST_F(Page, BudgetAndStampArea) {
    std::strcpy(ptekst, "T");
    points(0, 0, 1, {{1, 2}, {2, 4}});
    draw();
    EXPECT_EQ(y00, 360);
    EXPECT_EQ(ogxin, 315);
    EXPECT_EQ(ogstrin, 61);
    EXPECT_EQ(ogyin, 108);
    EXPECT_GT(lit(315, 51, 323, 58), 0);  // the title, centred on its base line 58

    ptekst[0] = 0;
    draw();
    EXPECT_EQ(ogxin, 319);
    EXPECT_EQ(ogstrin, 319);
}

TEST_F(Page, TextsThatDoNotFitShrinkTheZone) {
    screen(640, 350);
    std::strcpy(ptekst, "T");
    zone(600, 328);  // format 9
    points(0, 0, 1, {{1, 2}, {2, 4}});
    draw();
    EXPECT_EQ(ddy, 284);  // 349 - hsum 65
    EXPECT_EQ(y00, 312);
    EXPECT_EQ(ogyin, 16);
    EXPECT_EQ(ry, 34);  // twice the letter height, then the frame spacing minimum

    // On a 200-line screen the zone moves up until the space below balances.
    screen(640, 200);
    std::strcpy(ptekst, "T");
    zone(500, 100);
    EXPECT_EQ(y00, 150);
    points(0, 0, 1, {{1, 2}, {2, 4}});
    draw();
    EXPECT_EQ(y00, 137);
}

TEST_F(Page, PixelFontMargin) {
    rx = 20;
    points(0, 0, 1, {{1, 2}, {2, 4}, {3, 6}, {4, 8}});
    draw();
    EXPECT_EQ(rx, 28);  // (1 character of the widest Y label + 2.5) x 8
    EXPECT_EQ(multx, 1);
}

TEST_F(Page, LegendMarkersAndNames) {
    mp = 2;
    mark = 1;
    robz = 2;
    vraz = 3;
    kp = 2;
    kg[1] = 0;
    xo[1][0] = "X";
    yo[1][0] = "Y";
    points(0, 0, 1, {{1, 2}, {2, 4}});
    points(1, 0, 9, {{1, 1}, {2, 2}});
    draw();
    // The first legend entry: the line sample of the polyline with its
    // marker, the second frame's letter below.
    const int x12 = dstrmx / 2 + 69 + ddxi[0] + 5;
    EXPECT_GT(lit(x12 + 3, 100, x12 + 27, 200), 0);
    EXPECT_GT(lit(x12 + 30, 100, x12 + 60, 200), 0);
}

// Pages that cannot be drawn as the data ask: never a crash, a loop or a
// wild value; the frame gets at least its axes.
TEST_F(Page, BadInputDrawsAtLeastTheAxes) {
    std::vector<std::pair<float, float>> many, descending;
    for (int i = 0; i < 120; ++i) many.push_back({float(i), float((i * 7) % 13)});
    for (int i = 0; i < 5; ++i) descending.push_back({float(5 - i), float(i + 1)});
    struct Case {
        const char* what;
        int method;
        std::vector<std::pair<float, float>> pts;
        int ros = 0;
    };
    const Case cases[] = {
        {"no point", 1, {}},
        {"one point polyline", 1, {{3, 4}}},
        {"one point bar", 9, {{3, 4}}},
        {"one point spline", 2, {{3, 4}}},
        {"two point spline", 2, {{3, 4}, {5, 1}}},
        {"one point polynomial", 3, {{3, 4}}},
        {"all equal", 5, {{5, 5}, {5, 5}, {5, 5}, {5, 5}}},
        {"all equal, common range", 1, {{5, 5}, {5, 5}}, 2},
        {"near 1e30", 8, {{1e30f, 1e-30f}, {2e30f, 3e30f}, {3e30f, -1e30f}}},
        {"near 1e-30", 2, {{1e-30f, 1e-30f}, {2e-30f, 3e-30f}, {3e-30f, 1e-30f}}},
        {"degree 8 on 9 points", 8, {{0, 1}, {1, 5}, {2, 0}, {3, 9}, {4, 2}, {5, 7}, {6, 1}, {7, 8}, {8, 3}}},
        {"degree 8 on 120 points", 8, many},
        {"bars, lowest X last", 9, descending},
        {"bars, 120 points", 9, many},
        {"infinite point", 1, {{1, 1}, {INFINITY, 2}, {3, NAN}, {4, 4}}},
        {"equal abscissas at 0", 2, {{0, 1}, {0, 2}, {0, 3}}},
    };
    for (const Case& c : cases) {
        SetUp();
        ros = c.ros;
        points(0, 0, c.method, {});
        for (size_t j = 0; j < c.pts.size(); ++j) {
            x[0][0][j] = c.pts[j].first;
            y[0][0][j] = c.pts[j].second;
        }
        kt[0][0] = int(c.pts.size()) - 1;
        draw();
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(std::isfinite(xmini[0]) && std::isfinite(xmaxi[0]) && xmini[0] <= xmaxi[0]);
        EXPECT_TRUE(std::isfinite(ymini[0]) && std::isfinite(ymaxi[0]) && ymini[0] <= ymaxi[0]);
        for (int k = 0; k < 9; ++k) EXPECT_TRUE(std::fabs(kpol[0][0][k]) <= FLT_MAX) << k;
        EXPECT_EQ(at(x00i[0], y00i[0]), 15);       // the corner of the axes
        EXPECT_EQ(at(x00i[0] + 5, y00i[0]), 15);   // the X axis
        EXPECT_EQ(at(x00i[0], y00i[0] - 5), 15);   // the Y axis
    }
}

TEST_F(Page, NineFramesOnATinyPage) {
    vraz = 8;
    kp = 9;
    for (int a = 0; a < 9; ++a) {
        kg[a] = 0;
        xo[a][0] = "X";
        yo[a][0] = "Y";
        points(a, 0, 1, {{0, 1}, {1, 2}});
    }
    zone(60, 40);
    draw();
    for (int a = 0; a < 9; ++a) EXPECT_TRUE(ddxi[a] != 0 || ddyi[a] != 0) << a;
}

TEST(Markers, GlyphTable) {
    const int want[] = {0, 254, 30, 31, '*', '+', 4, 15, 16, 17};
    char b[2] = {1, 0};
    for (int ii = 0; ii < 10; ++ii) {
        zmark(ii, b);
        EXPECT_EQ((unsigned char)b[0], want[ii]) << ii;
    }
    for (int ii : {10, -1, 1000}) {
        zmark(ii, b);
        EXPECT_EQ(b[0], 0) << ii;
    }
}

TEST(TextFitting, EndsWhenNothingFits) {
    pc::boot_for_test();
    ASSERT_TRUE(pc::gfx::set_custom_mode(640, 480, 1));
    pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
    multx = 5;
    multy = divx = divy = 1;
    int m = 0;
    fumdlstr("abc", 5, 2, &m);  // the pixel font does not get narrower
    EXPECT_EQ(m, 1);
    fumdlstr("abc", -10, 1, &m);
    EXPECT_EQ(m, 5);
    fumdlstr("abc", 100, 1, &m);
    EXPECT_EQ(m, 5);
    multx = 1;
}

}  // namespace
}  // namespace chartbook
