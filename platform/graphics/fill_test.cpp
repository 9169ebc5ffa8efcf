// Unit tests of the graphics kernel's fills and images.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/graphics/graphics_test_util.h"

namespace {

using gfxtest::art;
using gfxtest::rows;
using Fill = gfxtest::SmallPage;

// Six columns (3..8) by four rows (2..5) give the 24 pixels. Colour 14 must not appear, since bar
// draws no outline.
TEST_F(Fill, BarFillsEitherCornerOrderWithoutAnOutline) {
    pc::setcolor(14);
    pc::setfillstyle(pc::SOLID_FILL, 4);
    pc::bar(3, 2, 8, 5);
    const std::string a = art();
    EXPECT_EQ(gfxtest::count(4), 24);
    EXPECT_EQ(gfxtest::count(14), 0);
    pc::cleardevice();
    pc::bar(8, 5, 3, 2);
    EXPECT_EQ(art(), a);
    // The far corner at INT_MAX needs coordinates wider than int. Bottom 0 leaves row 0 as the
    // only visible row, filled across all 16 columns.
    pc::bar(-5, -5, INT_MAX, 0);  // clipped to the page
    EXPECT_EQ(art(0, 0, 15, 0), "4444444444444444\n");
}

TEST_F(Fill, PatternsAreAnchoredToTheScreenAndDistinct) {
    // Two pages are needed: page 0 holds the pattern over the whole screen, page 1 a smaller bar
    // to compare with it pixel by pixel.
    ASSERT_TRUE(pc::gfx::set_custom_mode(32, 32, 2));
    std::set<std::string> seen;
    for (int p = pc::EMPTY_FILL; p <= pc::CLOSE_DOT_FILL; ++p) {
        SCOPED_TRACE(p);
        pc::setactivepage(0);
        // Painting colour 7 first makes a transparent pattern detectable: a clear bit that left
        // the pixel alone would show 7 instead of 0.
        pc::setfillstyle(pc::SOLID_FILL, 7);
        pc::bar(0, 0, 31, 31);
        pc::setfillstyle(p, 9);
        pc::bar(0, 0, 31, 31);
        pc::setactivepage(1);
        pc::cleardevice();
        // The corner (3, 5) is deliberately not a multiple of 8. A pattern that started at the
        // bar's own corner would be shifted against page 0 and fail the comparison.
        pc::bar(3, 5, 20, 17);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const int c = pc::gfx::page_pixel(0, x, y);
                ASSERT_TRUE(c == 0 || c == 9);  // opaque: the clear bits paint colour 0
                ASSERT_EQ(c, pc::gfx::page_pixel(0, x % 8, y % 8));
                if (x >= 3 && x <= 20 && y >= 5 && y <= 17) {
                    ASSERT_EQ(pc::gfx::page_pixel(1, x, y), c);
                }
            }
        const std::string cell = art(0, 0, 7, 7);
        seen.insert(cell);
        if (p == pc::EMPTY_FILL) {
            EXPECT_EQ(gfxtest::count(0), 32 * 32);
        }
        if (p == pc::SOLID_FILL) {
            // The bar on page 1 covers only 18 x 13 = 234 pixels, so the full 1024 is reached only
            // by counting on page 0, although page 1 is the active one.
            EXPECT_EQ(gfxtest::count(9), 32 * 32);
        }
    }
    EXPECT_EQ(seen.size(), 12u);
}

TEST_F(Fill, UserPatternAndRefusedPatterns) {
    const char mine[8] = {char(0x80), 0, 0, 0, 0, 0, 0, 0x01};
    // The colour is masked to four bits, so 0x13 becomes 3. Byte 0 (0x80) paints x = 0 and 8 in
    // rows 0 and 8; byte 7 (0x01) paints x = 7 in row 7.
    pc::setfillpattern(mine, 0x13);
    pc::bar(0, 0, 15, 11);
    EXPECT_EQ(art(0, 0, 9, 8), rows({"3.......3.", "..........", "..........", "..........", "..........",
                                     "..........", "..........", ".......3..", "3.......3."}));
    pc::fillsettingstype fs;
    pc::getfillsettings(&fs);
    EXPECT_EQ(fs.pattern, pc::USER_FILL);
    EXPECT_EQ(fs.color, 3);
    pc::setfillstyle(pc::HATCH_FILL, 2);
    // USER_FILL is refused here too, because only setfillpattern supplies the eight bytes that go
    // with it.
    for (int bad : {-1, int(pc::USER_FILL), 15, INT_MAX}) {
        pc::setfillstyle(bad, 5);
        EXPECT_EQ(pc::graphresult(), pc::grError);
        pc::getfillsettings(&fs);
        EXPECT_EQ(fs.pattern, pc::HATCH_FILL);  // the pattern stays, the colour is taken
        EXPECT_EQ(fs.color, 5);
    }
}

TEST_F(Fill, FillpolyFillsInsideItsOutline) {
    pc::setcolor(14);
    pc::setfillstyle(pc::SOLID_FILL, 4);
    const int square[] = {2, 2, 8, 2, 8, 6, 2, 6};
    // The spans cover columns 2 to 8 including the edges, and the outline then overwrites their
    // ends. That leaves a 5 x 3 interior in the fill colour.
    pc::fillpoly(4, square);
    EXPECT_EQ(art(1, 1, 9, 7), rows({".........", ".EEEEEEE.", ".E44444E.", ".E44444E.", ".E44444E.", ".EEEEEEE.",
                                     "........."}));
    pc::cleardevice();
    // A U: the notch between its arms stays empty.
    const int u[] = {1, 1, 4, 1, 4, 6, 8, 6, 8, 1, 11, 1, 11, 9, 1, 9};
    // Row 3 crosses the edges at x = 1, 4, 8 and 11, which pair into 1..4 and 8..11 and skip the
    // notch. On row 6 the inner edges have ended, as their lower end is excluded, so a single span
    // runs from 1 to 11.
    pc::fillpoly(8, u);
    EXPECT_EQ(art(0, 0, 12, 10), rows({".............", ".EEEE...EEEE.", ".E44E...E44E.", ".E44E...E44E.",
                                       ".E44E...E44E.", ".E44E...E44E.", ".E44EEEEE44E.", ".E444444444E.",
                                       ".E444444444E.", ".EEEEEEEEEEE.", "............."}));
    pc::cleardevice();
    // Around y = 0 this triangle is about half its full width, roughly -2^30 to 2^30, so it covers
    // the whole 16 x 12 page and its outline lies off screen.
    const int huge[] = {INT_MIN, INT_MIN, INT_MAX, INT_MIN, 0, INT_MAX};
    pc::fillpoly(3, huge);
    EXPECT_EQ(gfxtest::count(4), 16 * 12);
    // Fewer than two points, or a null array, returns before anything is read or drawn.
    pc::fillpoly(1, huge);
    pc::fillpoly(3, nullptr);
}

TEST_F(Fill, FilledEllipseMeetsItsOutline) {
    pc::setcolor(14);
    pc::setfillstyle(pc::SOLID_FILL, 4);
    pc::fillellipse(8, 6, 6, 4);
    EXPECT_EQ(art(1, 1, 15, 11), rows({"...............", ".....EEEEE.....", "...EE44444EE...", "..E444444444E..",
                                       ".E44444444444E.", ".E44444444444E.", ".E44444444444E.", "..E444444444E..",
                                       "...EE44444EE...", ".....EEEEE.....", "..............."}));
}

TEST_F(Fill, PieslicesFillTheirWedge) {
    pc::setcolor(14);
    pc::setfillstyle(pc::SOLID_FILL, 2);
    // Angles run counter-clockwise with y pointing up, so 0 to 90 degrees is the quadrant right of
    // and above the centre on screen.
    pc::pieslice(7, 6, 0, 90, 5);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            if (pc::getpixel(x, y)) {
                EXPECT_TRUE(x >= 7 && y <= 6) << x << "," << y;
            }
    EXPECT_EQ(pc::getpixel(9, 4), 2u);
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(pc::getpixel(7 + i, 6), 14u) << i;  // the radii
        EXPECT_EQ(pc::getpixel(7, 6 - i), 14u) << i;
    }
    pc::arccoordstype ac;
    pc::getarccoords(&ac);
    // The arc starts at (7 + 5, 6) and ends at (7, 6 - 5), the end points that pieslice stores for
    // getarccoords.
    EXPECT_EQ(ac.xstart, 12);
    EXPECT_EQ(ac.yend, 1);

    pc::cleardevice();
    // A span of 270 degrees takes the wedge test's wide branch, which rejects only points in the
    // gap. (9, 4) lies at 45 degrees, inside the gap; the other three probes lie at 225, 315 and
    // 135.
    pc::pieslice(7, 6, 90, 360, 5);  // three quarters
    EXPECT_EQ(pc::getpixel(9, 4), 0u);
    EXPECT_EQ(pc::getpixel(5, 8), 2u);
    EXPECT_EQ(pc::getpixel(9, 8), 2u);
    EXPECT_EQ(pc::getpixel(5, 4), 2u);

    pc::cleardevice();
    pc::sector(7, 6, 180, 270, 6, 3);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            if (pc::getpixel(x, y)) {
                EXPECT_TRUE(x <= 7 && y >= 6) << x << "," << y;
            }
    EXPECT_EQ(pc::getpixel(4, 7), 2u);
}

TEST_F(Fill, Bar3dDrawsTheSideAndTheTop) {
    pc::setfillstyle(pc::SOLID_FILL, 1);
    // Depth 3 shifts the back edges by (+3, -3): the front's right corners (6, 9) and (6, 5) lead
    // to (9, 6) and (9, 2).
    pc::bar3d(2, 5, 6, 9, 3, 1);
    EXPECT_EQ(art(0, 1, 10, 10), rows({"...........", ".....FFFFF.", "....F...FF.", "...F...F.F.", "..FFFFF..F.",
                                       "..F111F..F.", "..F111F.F..", "..F111FF...", "..FFFFF....",
                                       "..........."}));
    pc::cleardevice();
    // The corners are sorted before the depth is applied, so the side still extends from the right
    // edge. Without the top flag, the slanted line from (6, 5) to (9, 2) is missing as well.
    pc::bar3d(6, 9, 2, 5, 3, 0);  // no top, corners in either order
    EXPECT_EQ(art(0, 1, 10, 10), rows({"...........", ".........F.", ".........F.", ".........F.", "..FFFFF..F.",
                                       "..F111F..F.", "..F111F.F..", "..F111FF...", "..FFFFF....",
                                       "..........."}));
}

TEST_F(Fill, FloodfillStaysWithinItsBorder) {
    pc::setcolor(14);
    pc::rectangle(2, 2, 10, 8);
    pc::setfillstyle(pc::SOLID_FILL, 3);
    pc::floodfill(5, 5, 14);
    EXPECT_EQ(art(1, 1, 11, 9), rows({"...........", ".EEEEEEEEE.", ".E3333333E.", ".E3333333E.", ".E3333333E.",
                                      ".E3333333E.", ".E3333333E.", ".EEEEEEEEE.", "..........."}));
    pc::floodfill(2, 2, 14);  // on the border: nothing
    // The interior spans columns 3..9 and rows 3..7, which is 7 x 5 = 35 pixels.
    EXPECT_EQ(gfxtest::count(3), 35);
    // Outside the box, bounded by the viewport.
    pc::setviewport(0, 0, 11, 9, 1);
    pc::setfillstyle(pc::LINE_FILL, 5);
    // The area is marked completely before it is painted, so the colour 0 rows of the pattern
    // cannot disturb the search. The closed rectangle keeps its 35 inner pixels.
    pc::floodfill(0, 0, 14);
    // Rows 2 and 3 are clear rows of the pattern.
    EXPECT_EQ(art(0, 0, 12, 4), rows({"555555555555.", "555555555555.", "..EEEEEEEEE..", "..E3333333E..",
                                      "55E3333333E5."}));
    EXPECT_EQ(gfxtest::count(3), 35);
}

// --- images -----------------------------------------------------------------------------

using Image = gfxtest::SmallPage;

TEST_F(Image, SizesAndHeader) {
    // Four header bytes plus one byte for each of the 10 x 5 pixels.
    EXPECT_EQ(pc::imagesize(0, 0, 9, 4), 54u);
    EXPECT_EQ(pc::imagesize(9, 4, 0, 0), 54u);
    EXPECT_EQ(pc::imagesize(0, 0, 639, 240), 4u + 640u * 241u);  // more than 64 KB
    EXPECT_EQ(pc::imagesize(INT_MIN, 0, INT_MAX, 0), 0u);
    EXPECT_EQ(pc::graphresult(), pc::grError);
    std::vector<uint8_t> img(pc::imagesize(0, 0, 9, 4));
    pc::getimage(0, 0, 9, 4, img.data());
    // The header stores width - 1 and height - 1, each as two bytes with the low one first.
    EXPECT_EQ(img[0], 9);
    EXPECT_EQ(img[1], 0);
    EXPECT_EQ(img[2], 4);
    EXPECT_EQ(img[3], 0);
}

TEST_F(Image, GetAndPutRestoreARectangle) {
    pc::line(0, 0, 5, 3);
    pc::putpixel(5, 0, 9);
    std::vector<uint8_t> img(pc::imagesize(0, 0, 5, 3));
    pc::getimage(0, 0, 5, 3, img.data());
    const std::string before = art(0, 0, 5, 3);
    pc::putimage(8, 6, img.data(), pc::COPY_PUT);
    EXPECT_EQ(art(8, 6, 13, 9), before);
    // Partly off the page: only the visible part, from the right offset.
    pc::cleardevice();
    // Image pixel (2, 1) lands on (0, 0), so the first two columns and the top row, including the
    // pixel of colour 9, are cut off.
    pc::putimage(-2, -1, img.data(), pc::COPY_PUT);
    EXPECT_EQ(art(0, 0, 3, 2), rows({"F...", ".FF.", "...F"}));
    pc::putimage(14, 10, img.data(), pc::COPY_PUT);
    EXPECT_EQ(art(14, 10, 15, 11), rows({"F.", ".F"}));
    pc::putimage(INT_MAX, INT_MIN, img.data(), pc::COPY_PUT);
    // Reading off the page gives 0.
    std::vector<uint8_t> edge(pc::imagesize(14, 10, 17, 13));
    pc::getimage(14, 10, 17, 13, edge.data());
    EXPECT_EQ(edge[4], 15);
    // The block is four pixels wide, so offset 2 is x = 16, just past the right edge; the last
    // check is (17, 13), beyond both edges.
    EXPECT_EQ(edge[4 + 2], 0);
    EXPECT_EQ(edge[4 + 4 * 3 + 3], 0);
}

TEST_F(Image, PutimageOperations) {
    struct Case {
        int op, expected;
    } cases[] = {{pc::COPY_PUT, 3}, {pc::XOR_PUT, 5}, {pc::OR_PUT, 7}, {pc::AND_PUT, 2}, {pc::NOT_PUT, 12}};
    const uint8_t img[] = {0, 0, 0, 0, 3};  // one pixel of colour 3
    for (const Case& c : cases) {
        // Each operation changes the pixel, so it is reset to 6 every time. With 6 (0110) and 3
        // (0011), XOR gives 5, OR 7 and AND 2, while NOT stores the inverted source, 12.
        pc::putpixel(4, 4, 6);
        pc::putimage(4, 4, img, c.op);
        EXPECT_EQ(pc::getpixel(4, 4), unsigned(c.expected)) << c.op;
    }
    pc::putimage(4, 4, img, 7);
    EXPECT_EQ(pc::graphresult(), pc::grError);
}

TEST_F(Image, PutimageIsClippedToTheViewport) {
    std::vector<uint8_t> img(pc::imagesize(0, 0, 5, 5));
    pc::setfillstyle(pc::SOLID_FILL, 2);
    pc::bar(0, 0, 5, 5);
    pc::getimage(0, 0, 5, 5, img.data());
    pc::cleardevice();
    pc::setviewport(4, 4, 7, 7, 1);
    // Relative to the viewport origin, the image covers page pixels (2, 2) to (7, 7). Only the 4 x
    // 4 part inside the viewport is drawn, so (3, 3) stays 0.
    pc::putimage(-2, -2, img.data(), pc::COPY_PUT);
    EXPECT_EQ(gfxtest::count(2), 16);
    EXPECT_EQ(pc::gfx::page_pixel(0, 3, 3), 0);
    EXPECT_EQ(pc::gfx::page_pixel(0, 4, 4), 2);
}

}  // namespace
