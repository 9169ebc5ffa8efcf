// Unit tests of the graphics kernel: modes, pages, palette, the BIOS pixel
// services, viewports and clipping, lines with their styles, arcs.
#include "platform/graphics/graphics.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/cpu.h"
#include "platform/graphics/graphics_test_util.h"
#include "platform/host/snapshot.h"
#include "platform/machine.h"
#include "platform/memory.h"

namespace {

using gfxtest::art;
using gfxtest::rows;

// Exercises the graphics kernel from outside, through its public calls, the BIOS interrupt and the
// bytes of video and BIOS memory. The first group of tests boots a machine under a chosen adapter,
// enters real modes and checks the reported state, the error codes and the picture. The second
// group starts from a booted 16 x 12 page with two pages and compares drawn pixels with rows of
// text. The error code is cleared when it is read, so graphresult has to follow the call it
// judges. Cases that share a test clear the page or boot again in between, because drawing and
// settings carry over.
pc::Regs int10(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    pc::Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    pc::interrupt(0x10, r);
    return r;
}

// Reads the mode from the BIOS data area and not from the kernel, so the tests see what a program
// peeking at that memory would see.
uint8_t mode_byte() { return pc::peekb(pc::bda::kSeg, pc::bda::kVideoMode); }

// The settings travel through environment variables, which belong to the whole process and would
// leak into later tests if they were left set.
class Modes : public ::testing::Test {
protected:
    // The variables are set before the machine boots so that they are in place at start-up. A null
    // argument leaves its variable as it stands, and a second boot in the same test overwrites the
    // earlier value.
    void boot(const char* adapter = nullptr, const char* driver_setting = nullptr) {
        if (adapter) setenv("DOSPC_ADAPTER", adapter, 1);
        if (driver_setting) setenv("DOSPC_GRAPHICS_DRIVER", driver_setting, 1);
        pc::boot_for_test();
    }
    void TearDown() override {
        unsetenv("DOSPC_ADAPTER");
        unsetenv("DOSPC_GRAPHICS_DRIVER");
    }
};

// driver and mode are the request; the got_ fields are what initgraph has to write back through
// its pointers, and bios_mode is the byte expected in the BIOS data area.
struct ModeCase {
    const char* adapter;
    int driver, mode;
    int got_driver, got_mode, width, height, pages;
    uint8_t bios_mode;
};

// Covers detection on both adapters and each named mode. VGALO on a VGA, for example, has to give
// 640 x 200 with four pages and BIOS mode 0x0E, the same as EGALO.
TEST_F(Modes, InitgraphGivesTheModesOfTheDriver) {
    const ModeCase cases[] = {
        {"vga", pc::DETECT, 0, pc::VGA, pc::VGAHI, 640, 480, 1, 0x12},
        {"ega", pc::DETECT, 0, pc::EGA, pc::EGAHI, 640, 350, 2, 0x10},
        {"vga", pc::EGA, pc::EGALO, pc::EGA, pc::EGALO, 640, 200, 4, 0x0E},
        {"vga", pc::EGA, pc::EGAHI, pc::EGA, pc::EGAHI, 640, 350, 2, 0x10},
        {"ega", pc::EGA, pc::EGAHI, pc::EGA, pc::EGAHI, 640, 350, 2, 0x10},
        {"vga", pc::VGA, pc::VGALO, pc::VGA, pc::VGALO, 640, 200, 4, 0x0E},
        {"vga", pc::VGA, pc::VGAMED, pc::VGA, pc::VGAMED, 640, 350, 2, 0x10},
        {"vga", pc::VGA, pc::VGAHI, pc::VGA, pc::VGAHI, 640, 480, 1, 0x12},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.adapter << " driver " << c.driver << " mode " << c.mode);
        boot(c.adapter);
        // initgraph overwrites both variables, so it gets copies and the row keeps the request for
        // the trace message.
        int d = c.driver, m = c.mode;
        pc::initgraph(&d, &m, "");
        ASSERT_EQ(pc::graphresult(), pc::grOk);
        EXPECT_EQ(d, c.got_driver);
        EXPECT_EQ(m, c.got_mode);
        EXPECT_EQ(pc::getgraphmode(), c.got_mode);
        EXPECT_TRUE(pc::gfx::active());
        // getmaxx and getmaxy give the last valid coordinate, so a width of 640 reads as 639.
        EXPECT_EQ(pc::getmaxx(), c.width - 1);
        EXPECT_EQ(pc::getmaxy(), c.height - 1);
        EXPECT_EQ(pc::gfx::pages(), c.pages);
        EXPECT_EQ(mode_byte(), c.bios_mode);
        EXPECT_EQ(pc::getmaxcolor(), 15);
        pc::closegraph();
    }
}

// A refusal is reported twice, in the driver variable and through graphresult. The rows keep three
// errors apart: a mode the driver does not have, a driver the kernel does not offer, and a driver
// that needs a better adapter than the one fitted.
TEST_F(Modes, RefusedDriversAndModes) {
    struct Case {
        const char* adapter;
        int driver, mode, error;
    } cases[] = {
        {"vga", pc::EGA, pc::VGAHI, pc::grInvalidMode},
        {"vga", pc::VGA, 7, pc::grInvalidMode},
        {"vga", pc::CGA, 0, pc::grInvalidDriver},
        {"vga", -5, 0, pc::grInvalidDriver},
        {"ega", pc::VGA, pc::VGAHI, pc::grNotDetected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.adapter << " driver " << c.driver << " mode " << c.mode);
        boot(c.adapter);
        int d = c.driver, m = c.mode;
        pc::initgraph(&d, &m, "");
        EXPECT_EQ(d, c.error);
        EXPECT_EQ(pc::graphresult(), c.error);
        EXPECT_EQ(pc::graphresult(), pc::grOk);  // read once, then cleared
        EXPECT_FALSE(pc::gfx::active());
        // The machine has to stay in text mode 3 after a refusal, so the check of the mode must
        // come before the switch.
        EXPECT_EQ(mode_byte(), 3);
    }
}

TEST_F(Modes, DetectgraphAndTheLinkedInDriver) {
    boot("ega");
    // Starts from values that are not valid answers, so a detectgraph that wrote nothing would
    // fail the checks.
    int d = -1, m = -1;
    pc::detectgraph(&d, &m);
    EXPECT_EQ(d, pc::EGA);
    EXPECT_EQ(m, pc::EGAHI);
    EXPECT_GE(pc::registerbgidriver(pc::EGAVGA_driver), 0);
    EXPECT_EQ(pc::graphresult(), pc::grOk);
    // The plus sign turns the lambda into a plain function pointer, which stands for a driver
    // other than the linked-in one.
    EXPECT_EQ(pc::registerbgidriver(+[] {}), pc::grInvalidDriver);
    EXPECT_EQ(pc::graphresult(), pc::grInvalidDriver);
}

// Three settings are tried: "missing" fails at each attempt, "missing-once" fails only at the
// first, and "none" acts as a machine without a graphics adapter.
TEST_F(Modes, DriverSettingMakesStartUpFail) {
    boot("vga", "missing");
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The request is set afresh in each round because a failed initgraph leaves its error code
        // in d.
        int d = pc::DETECT, m = 0;
        pc::initgraph(&d, &m, "C:\\DRIVERS");
        EXPECT_EQ(d, pc::grFileNotFound);
        EXPECT_EQ(pc::graphresult(), pc::grFileNotFound);
        EXPECT_FALSE(pc::gfx::active());
    }
    EXPECT_STREQ(pc::grapherrormsg(pc::grFileNotFound), "driver file not found");

    boot("vga", "missing-once");
    int d = pc::DETECT, m = 0;
    pc::initgraph(&d, &m, "");
    EXPECT_EQ(d, pc::grFileNotFound);
    // d holds grFileNotFound at this point; without the reset the second call would ask for that
    // number as a driver and not for detection.
    d = pc::DETECT;
    pc::initgraph(&d, &m, "");
    EXPECT_EQ(d, pc::VGA);
    EXPECT_TRUE(pc::gfx::active());

    boot("vga", "none");
    pc::detectgraph(&d, &m);
    EXPECT_EQ(d, pc::grNotDetected);
    d = pc::DETECT;
    pc::initgraph(&d, &m, "");
    EXPECT_EQ(d, pc::grNotDetected);
    EXPECT_EQ(pc::graphresult(), pc::grNotDetected);
    d = pc::EGA;  // a named driver finds no adapter either
    m = pc::EGAHI;
    pc::initgraph(&d, &m, "");
    EXPECT_EQ(d, pc::grNotDetected);
    EXPECT_FALSE(pc::gfx::active());
}

TEST_F(Modes, EveryErrorHasAText) {
    for (int code : {0, -1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12, -13, -14, -18, -99}) {
        const char* text = pc::grapherrormsg(code);
        // Has to stop the test on null, since building a std::string from a null pointer is
        // undefined.
        ASSERT_NE(text, nullptr);
        EXPECT_GT(std::string(text).size(), 5u) << code;
    }
}

// Plants a character and its attribute in the first text cell, at the even and the odd byte, and
// expects a blank in light grey on black (0x07) after closing.
TEST_F(Modes, ClosegraphReturnsToAClearedTextScreen) {
    boot();
    pc::pokeb(0xB800, 0, 'X');
    pc::pokeb(0xB800, 1, 0x4E);
    int d = pc::DETECT, m = 0;
    pc::initgraph(&d, &m, "");
    pc::putpixel(1, 1, 5);
    pc::closegraph();
    EXPECT_FALSE(pc::gfx::active());
    EXPECT_EQ(mode_byte(), 3);
    EXPECT_EQ(pc::peekb(0xB800, 0), ' ');
    EXPECT_EQ(pc::peekb(0xB800, 1), 0x07);
    // With no graphics mode active the largest column is reported as 0.
    EXPECT_EQ(pc::getmaxx(), 0);
    pc::closegraph();  // a second close does nothing
    EXPECT_EQ(mode_byte(), 3);
}

// restorecrtmode leaves graphics without ending the session, so setgraphmode can go back in
// without another initgraph, and in a different mode from the first.
TEST_F(Modes, RestorecrtmodeAndSetgraphmode) {
    boot();
    int d = pc::VGA, m = pc::VGAHI;
    pc::initgraph(&d, &m, "");
    pc::restorecrtmode();
    EXPECT_FALSE(pc::gfx::active());
    EXPECT_EQ(mode_byte(), 3);
    pc::setgraphmode(pc::VGAMED);
    EXPECT_EQ(pc::graphresult(), pc::grOk);
    EXPECT_TRUE(pc::gfx::active());
    EXPECT_EQ(pc::getmaxy(), 349);
    EXPECT_EQ(mode_byte(), 0x10);
    pc::setgraphmode(5);
    EXPECT_EQ(pc::graphresult(), pc::grInvalidMode);
    // The highest mode depends on the driver, so neither the change to VGAMED nor the refused mode
    // 5 alters it.
    EXPECT_EQ(pc::getmaxmode(), pc::VGAHI);
}

// Moves each setting away from its default first, since a check on an untouched setting would pass
// even if initgraph reset nothing.
TEST_F(Modes, EveryInitgraphBringsBackTheDefaults) {
    boot();
    int d = pc::DETECT, m = 0;
    pc::initgraph(&d, &m, "");
    pc::setcolor(3);
    pc::setbkcolor(2);
    pc::setlinestyle(pc::DASHED_LINE, 0, pc::THICK_WIDTH);
    pc::setfillstyle(pc::HATCH_FILL, 4);
    pc::settextstyle(pc::DEFAULT_FONT, pc::VERT_DIR, 3);
    pc::settextjustify(pc::CENTER_TEXT, pc::CENTER_TEXT);
    pc::setviewport(10, 10, 100, 100, 0);
    pc::moveto(5, 6);
    pc::setusercharsize(3, 2, 5, 4);
    pc::setpalette(3, 9);
    pc::closegraph();
    // d and m still hold the driver and mode found by the first call, so this one is a named
    // request and not a detection.
    pc::initgraph(&d, &m, "");

    EXPECT_EQ(pc::getcolor(), 15);
    EXPECT_EQ(pc::getbkcolor(), 0);
    pc::linesettingstype ls;
    pc::getlinesettings(&ls);
    EXPECT_EQ(ls.linestyle, pc::SOLID_LINE);
    EXPECT_EQ(ls.thickness, pc::NORM_WIDTH);
    pc::fillsettingstype fs;
    pc::getfillsettings(&fs);
    EXPECT_EQ(fs.pattern, pc::SOLID_FILL);
    EXPECT_EQ(fs.color, 15);
    pc::textsettingstype ts;
    pc::gettextsettings(&ts);
    EXPECT_EQ(ts.font, pc::DEFAULT_FONT);
    EXPECT_EQ(ts.direction, pc::HORIZ_DIR);
    EXPECT_EQ(ts.charsize, 1);
    EXPECT_EQ(ts.horiz, pc::LEFT_TEXT);
    EXPECT_EQ(ts.vert, pc::TOP_TEXT);
    pc::viewporttype vp;
    pc::getviewsettings(&vp);
    EXPECT_EQ(vp.left, 0);
    EXPECT_EQ(vp.top, 0);
    EXPECT_EQ(vp.right, 639);
    EXPECT_EQ(vp.bottom, 479);
    EXPECT_EQ(vp.clip, 1);
    EXPECT_EQ(pc::getx(), 0);
    EXPECT_EQ(pc::gety(), 0);
    pc::palettetype pal;
    pc::getpalette(&pal);
    // These are six-bit colour values, one per palette entry. Entry 6 is 20, which gives brown,
    // and entries 8 to 15 run from 56 to 63; entry 3, changed to 9 above, has to be 3 again.
    const signed char standard[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    EXPECT_EQ(pal.size, 16);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(pal.colors[i], standard[i]) << i;
}

// The active page takes the drawing and the visual page is the one shown; changing one must not
// move the other.
TEST_F(Modes, HiddenPageAndTheBiosPixelServices) {
    boot();
    int d = pc::EGA, m = pc::EGAHI;
    pc::initgraph(&d, &m, "");
    pc::setactivepage(1);
    pc::putpixel(100, 50, 9);
    EXPECT_EQ(pc::gfx::page_pixel(1, 100, 50), 9);
    EXPECT_EQ(pc::gfx::page_pixel(0, 100, 50), 0);
    EXPECT_EQ(pc::gfx::visual_page(), 0);
    // AH 0x0D reads a pixel, with the page in BH, the column in CX and the row in DX, and the
    // colour comes back in AL. BX 0x0100 therefore means page 1.
    EXPECT_EQ(int10(0x0D00, 0x0100, 100, 50).al(), 9);  // read page 1
    EXPECT_EQ(int10(0x0D00, 0x0000, 100, 50).al(), 0);
    pc::setvisualpage(1);
    EXPECT_EQ(pc::gfx::visual_page(), 1);

    pc::setactivepage(0);
    // AH 0x0C writes the colour in AL, so 0x0C05 sets colour 5; getpixel then finds it because
    // page 0 is active.
    int10(0x0C05, 0x0000, 7, 8);  // write page 0
    EXPECT_EQ(pc::getpixel(7, 8), 5u);

    // This mode has two pages, 0 and 1, so 2 is the first number to be refused.
    pc::setactivepage(2);
    EXPECT_EQ(pc::graphresult(), pc::grError);
    pc::putpixel(1, 1, 3);
    EXPECT_EQ(pc::gfx::page_pixel(0, 1, 1), 3);  // still page 0
}

TEST_F(Modes, SnapshotShowsTheVisualPageAtItsOwnSize) {
    boot();
    int d = pc::EGA, m = pc::EGAHI;
    pc::initgraph(&d, &m, "");
    pc::setactivepage(1);
    // The bottom right pixel of the page, on a row that a picture of fewer lines would lose.
    pc::putpixel(639, 349, 14);
    pc::setvisualpage(1);
    const pc::snapshot::Picture pic = pc::snapshot::render();
    ASSERT_EQ(pic.width, 640);
    ASSERT_EQ(pic.height, 350);  // the 350-line grid, not scaled
    // Pixels are stored row by row: 349 * 640 + 639 is 223999, the last of 224000.
    EXPECT_EQ(pic.pixels[size_t(349) * 640 + 639], 14);
    const std::string prefix = testing::TempDir() + "gfxsnap";
    ASSERT_TRUE(pc::snapshot::write(prefix));
    std::ifstream png(prefix + ".png", std::ios::binary);
    // A PNG starts with an 8-byte signature and the length and name of its first chunk, 4 bytes
    // each. The width follows at byte 16 and the height at byte 20, both big-endian, so 24 bytes
    // are enough.
    std::vector<uint8_t> head(24);
    png.read(reinterpret_cast<char*>(head.data()), 24);
    EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], 640);
    EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], 350);
}

// The expected values follow from the line count against 480, rounded down: 350 / 480 * 10000 is
// 7291 and 200 / 480 * 10000 is 4166.
TEST_F(Modes, AspectRatioFollowsThePixelShape) {
    boot();
    struct Case {
        int driver, mode, xasp;
    } cases[] = {{pc::VGA, pc::VGAHI, 10000}, {pc::VGA, pc::VGAMED, 7291}, {pc::EGA, pc::EGALO, 4166}};
    for (const Case& c : cases) {
        int d = c.driver, m = c.mode, xa = 0, ya = 0;
        pc::initgraph(&d, &m, "");
        pc::getaspectratio(&xa, &ya);
        EXPECT_EQ(xa, c.xasp);
        EXPECT_EQ(ya, 10000);
    }
    // On 350 lines a circle is 69 pixels wide for 50 high, as x = r cos a * yasp / xasp.
    int d = pc::VGA, m = pc::VGAMED;
    pc::initgraph(&d, &m, "");
    // The height keeps the radius, so the top is at 175 - 50 = 125. The width is 50 * 10000 / 7291
    // = 68.6, rounded to 69, so the right edge is at 320 + 69 = 389 and column 390 stays dark.
    pc::circle(320, 175, 50);
    EXPECT_EQ(pc::getpixel(320, 125), 15u);
    EXPECT_EQ(pc::getpixel(320, 124), 0u);
    EXPECT_EQ(pc::getpixel(389, 175), 15u);
    EXPECT_EQ(pc::getpixel(390, 175), 0u);
}

TEST_F(Modes, PaletteAndColours) {
    boot();
    int d = pc::DETECT, m = 0;
    pc::initgraph(&d, &m, "");
    uint8_t rgb[16][3];
    pc::gfx::palette_rgb(rgb);
    EXPECT_EQ(rgb[6][0], 0xAA);  // brown
    EXPECT_EQ(rgb[6][1], 0x55);
    EXPECT_EQ(rgb[6][2], 0x00);
    EXPECT_EQ(rgb[15][0], 0xFF);
    pc::setpalette(1, 63);
    pc::gfx::palette_rgb(rgb);
    EXPECT_EQ(rgb[1][2], 0xFF);
    // Entries run from 0 to 15 and colour values from 0 to 63, so 16 here and 64 below are each
    // one too high.
    pc::setpalette(16, 1);
    EXPECT_EQ(pc::graphresult(), pc::grError);
    pc::setpalette(2, 64);
    EXPECT_EQ(pc::graphresult(), pc::grError);
    // Entry 1 was set to 63 above, with a blue of 0xFF, yet entry 0 is expected to show 0xAA. The
    // background therefore takes the standard value of colour 1 and not what entry 1 holds now.
    pc::setbkcolor(1);
    EXPECT_EQ(pc::getbkcolor(), 1);
    pc::gfx::palette_rgb(rgb);
    EXPECT_EQ(rgb[0][2], 0xAA);  // entry 0 now shows blue
    pc::setbkcolor(0x21);        // masked
    EXPECT_EQ(pc::getbkcolor(), 1);
    pc::setcolor(0x1F);
    EXPECT_EQ(pc::getcolor(), 15);
    pc::setcolor(-1);
    EXPECT_EQ(pc::getcolor(), 15);
}

// --- drawing on a small page ------------------------------------------------------

using Draw = gfxtest::SmallPage;

// Row y is 3x / 7 rounded: column 2 gives 0.86 and lands on row 1, column 4 gives 1.71 and lands
// on row 2, which makes two pixels a row.
TEST_F(Draw, LineEndsAreDrawnAndBothDirectionsAgree) {
    pc::line(0, 0, 7, 3);
    const std::string forward = art(0, 0, 7, 3);
    EXPECT_EQ(forward, rows({"FF......", "..FF....", "....FF..", "......FF"}));
    pc::cleardevice();
    pc::line(7, 3, 0, 0);
    EXPECT_EQ(art(0, 0, 7, 3), forward);
    pc::cleardevice();
    pc::line(2, 1, 2, 1);  // a point
    pc::line(1, 9, 1, 6);  // vertical, upwards
    EXPECT_EQ(art(0, 0, 3, 10), rows({"....", "..F.", "....", "....", "....", "....", ".F..", ".F..", ".F..",
                                      ".F..", "...."}));
}

// The pattern argument counts only for USERBIT_LINE, where 0x8001 lights the first and last of 16
// pixels.
TEST_F(Draw, LineStylesRestartAtEveryLine) {
    struct Case {
        int style;
        unsigned pattern;
        const char* row;
    } cases[] = {
        {pc::SOLID_LINE, 0, "FFFFFFFFFFFFFFFF"},   {pc::DOTTED_LINE, 0, "FF..FF..FF..FF.."},
        {pc::CENTER_LINE, 0, "FFFFFFFF...FF..."},  {pc::DASHED_LINE, 0, "FFFFFFFF........"},
        {pc::USERBIT_LINE, 0x8001, "F..............F"},
    };
    for (const Case& c : cases) {
        pc::cleardevice();
        pc::setlinestyle(c.style, c.pattern, pc::NORM_WIDTH);
        pc::line(0, 0, 15, 0);
        EXPECT_EQ(art(0, 0, 15, 0), std::string(c.row) + "\n") << c.style;
    }
    pc::cleardevice();
    pc::setlinestyle(pc::DOTTED_LINE, 0, pc::NORM_WIDTH);
    pc::line(0, 0, 5, 0);
    pc::line(6, 0, 11, 0);
    // Each line begins with its own FF. Had the pattern run on from the first line, columns 6 and
    // 7 would be dark.
    EXPECT_EQ(art(0, 0, 11, 0), "FF..FFFF..FF\n");
}

TEST_F(Draw, BadLineStylesAreRefused) {
    pc::setlinestyle(pc::DASHED_LINE, 0, pc::THICK_WIDTH);
    // The list takes its element type from the first entry, so that one has to name std::pair. Two
    // entries have a bad style, two a bad thickness.
    for (auto [style, thickness] : {std::pair{5, 1}, {-1, 1}, {1, 2}, {0, 0}}) {
        pc::setlinestyle(style, 0, thickness);
        EXPECT_EQ(pc::graphresult(), pc::grError);
    }
    pc::linesettingstype ls;
    pc::getlinesettings(&ls);
    EXPECT_EQ(ls.linestyle, pc::DASHED_LINE);
    EXPECT_EQ(ls.thickness, pc::THICK_WIDTH);
}

// A thick line is three pixels wide, one on either side of the thin one, and gets no longer: row 2
// becomes rows 1 to 3 while the columns stay 2 to 6.
TEST_F(Draw, ThickLinesSpreadAcrossTheMinorAxis) {
    pc::setlinestyle(pc::SOLID_LINE, 0, pc::THICK_WIDTH);
    pc::line(2, 2, 6, 2);
    pc::line(12, 1, 12, 4);
    EXPECT_EQ(art(0, 0, 14, 4), rows({"...............", "..FFFFF....FFF.", "..FFFFF....FFF.",
                                      "..FFFFF....FFF.", "...........FFF."}));
    pc::cleardevice();
    pc::setlinestyle(pc::SOLID_LINE, 0, pc::THICK_WIDTH);
    pc::line(0, 0, 15, 0);  // the row above the page is clipped away
    EXPECT_EQ(art(0, 0, 15, 2), rows({"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "................"}));
}

TEST_F(Draw, XorLinesUndoThemselvesAndRectanglesKeepTheirCorners) {
    pc::setwritemode(pc::XOR_PUT);
    pc::setcolor(6);
    pc::line(1, 1, 9, 5);
    pc::line(1, 1, 9, 5);
    EXPECT_EQ(gfxtest::count(0), 16 * 12);
    // Each corner lies on two sides. If both drew it, 6 ^ 6 would give 0 and leave a hole there.
    pc::rectangle(1, 1, 5, 4);
    EXPECT_EQ(art(0, 0, 6, 5), rows({".......", ".66666.", ".6...6.", ".6...6.", ".66666.", "......."}));
    pc::rectangle(1, 1, 5, 4);
    EXPECT_EQ(gfxtest::count(0), 16 * 12);
    pc::setwritemode(pc::COPY_PUT);
    pc::rectangle(5, 4, 1, 1);  // corners in either order
    EXPECT_EQ(art(0, 0, 6, 5), rows({".......", ".66666.", ".6...6.", ".6...6.", ".66666.", "......."}));
}

// The count is in points, so three points take six ints. linerel moves from (10, 1) to (10, 3) and
// draws, moverel goes on to (12, 0) and leaves no mark.
TEST_F(Draw, PolylinesAndTheCurrentPosition) {
    const int pts[] = {1, 1, 4, 1, 4, 3};
    pc::drawpoly(3, pts);
    pc::moveto(8, 1);
    pc::lineto(10, 1);
    pc::linerel(0, 2);
    EXPECT_EQ(pc::getx(), 10);
    EXPECT_EQ(pc::gety(), 3);
    pc::moverel(2, -3);
    EXPECT_EQ(pc::getx(), 12);
    EXPECT_EQ(pc::gety(), 0);
    EXPECT_EQ(art(0, 0, 11, 3), rows({"............", ".FFFF...FFF.", "....F.....F.", "....F.....F."}));
    pc::drawpoly(1, pts);  // too few points: nothing
    // A null list has to be turned away before it is read; returning is the whole check.
    pc::drawpoly(3, nullptr);
}

TEST_F(Draw, ViewportMovesAndClipsDrawing) {
    // Coordinates now count from (4, 2), for reading as well as drawing, so y = 1 is page row 3
    // and the line fills columns 4 to 11.
    pc::setviewport(4, 2, 11, 7, 1);
    pc::line(-100, 1, 100, 1);
    pc::putpixel(0, 0, 2);
    pc::putpixel(-1, 0, 3);  // outside the viewport: clipped
    EXPECT_EQ(pc::getpixel(0, 0), 2u);
    EXPECT_EQ(pc::getpixel(0, 1), 15u);
    EXPECT_EQ(art(0, 2, 15, 3), rows({"....2...........", "....FFFFFFFF...."}));
    pc::setviewport(4, 2, 11, 7, 0);  // no clipping: the page still bounds it
    pc::line(-100, 3, 100, 3);
    EXPECT_EQ(art(0, 5, 15, 5), "FFFFFFFFFFFFFFFF\n");
    pc::clearviewport();
    EXPECT_EQ(art(4, 2, 11, 7), rows({"........", "........", "........", "........", "........", "........"}));
    EXPECT_EQ(pc::gfx::page_pixel(0, 0, 5), 15);  // outside the viewport it stays
}

TEST_F(Draw, BadViewportsAreRefused) {
    pc::setviewport(2, 2, 5, 5, 1);
    // On a 16 x 12 page the last column is 15 and the last row 11, so 16 and 12 are just too far.
    // The last two entries have left beyond right and top beyond bottom.
    for (auto v : {std::array{-1, 0, 5, 5}, {0, 0, 16, 5}, {0, 0, 5, 12}, {6, 0, 5, 5}, {0, 6, 5, 5}}) {
        pc::setviewport(v[0], v[1], v[2], v[3], 1);
        EXPECT_EQ(pc::graphresult(), pc::grError);
    }
    pc::viewporttype vp;
    pc::getviewsettings(&vp);
    EXPECT_EQ(vp.left, 2);
    EXPECT_EQ(vp.right, 5);
}

TEST_F(Draw, NothingIsWrittenOrReadOutsideThePage) {
    pc::putpixel(-1, 0, 5);
    pc::putpixel(16, 11, 5);
    pc::putpixel(0, 12, 5);
    pc::putpixel(INT_MAX, INT_MIN, 5);
    EXPECT_EQ(gfxtest::count(0), 16 * 12);
    EXPECT_EQ(pc::getpixel(-1, 0), 0u);
    EXPECT_EQ(pc::getpixel(0, 12), 0u);
    EXPECT_EQ(pc::getpixel(INT_MIN, INT_MAX), 0u);
    // Far-out ends: the visible part is exact, here the diagonal.
    pc::line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(pc::getpixel(x, y), x == y ? 15u : 0u) << x << "," << y;
    pc::cleardevice();
    pc::setviewport(10, 5, 15, 11, 1);
    pc::line(INT_MAX, INT_MAX, INT_MAX - 5, INT_MAX);  // the offset does not wrap around
    pc::line(INT_MIN, 0, INT_MAX, 0);
    // Only the second line is visible: y = 0 is page row 5 and the viewport covers columns 10 to
    // 15, six pixels.
    EXPECT_EQ(gfxtest::count(15), 6);
}

// Draws each random line twice, unclipped on page 0 and clipped on page 1, and wants the same
// pixels inside the viewport and none outside. Dashes must therefore be counted from the line's
// own start and not from the clip edge.
TEST_F(Draw, ClippedLinesArePartsOfTheWholeLines) {
    ASSERT_TRUE(pc::gfx::set_custom_mode(64, 48, 2));
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-300, 360);
    for (int i = 0; i < 300; ++i) {
        const int x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
        // Style changes with each line and thickness after every four, so eight lines go through
        // all the pairs.
        const int style = i % 4, thickness = (i / 4) % 2 ? pc::THICK_WIDTH : pc::NORM_WIDTH;
        pc::setlinestyle(style, 0, thickness);
        pc::setactivepage(0);
        pc::cleardevice();
        // The viewport is not kept per page, so the small one left by the previous round has to be
        // undone here.
        pc::setviewport(0, 0, 63, 47, 0);
        pc::line(x1, y1, x2, y2);
        pc::setactivepage(1);
        pc::cleardevice();
        pc::setviewport(10, 8, 50, 40, 1);
        // Subtracting the viewport's origin puts the line on the same page pixels as the first
        // one.
        pc::line(x1 - 10, y1 - 8, x2 - 10, y2 - 8);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool inside = x >= 10 && x <= 50 && y >= 8 && y <= 40;
                ASSERT_EQ(pc::gfx::page_pixel(1, x, y), inside ? pc::gfx::page_pixel(0, x, y) : 0)
                    << "line " << x1 << "," << y1 << " " << x2 << "," << y2 << " at " << x << "," << y;
            }
    }
}

TEST_F(Draw, CirclesAndQuarterArcs) {
    pc::circle(5, 5, 3);
    EXPECT_EQ(art(1, 1, 9, 9), rows({".........", "...FFF...", "..F...F..", ".F.....F.", ".F.....F.",
                                     ".F.....F.", "..F...F..", "...FFF...", "........."}));
    pc::cleardevice();
    // Angles start at the right and run counter-clockwise while y grows downwards, so 0 to 90 goes
    // from (8, 5) up to (5, 2).
    pc::arc(5, 5, 0, 90, 3);
    EXPECT_EQ(art(2, 2, 8, 8), rows({"...FF..", ".....F.", "......F", "......F", ".......", ".......",
                                     "......."}));
    pc::arccoordstype ac;
    pc::getarccoords(&ac);
    EXPECT_EQ(ac.x, 5);
    EXPECT_EQ(ac.y, 5);
    EXPECT_EQ(ac.xstart, 8);
    EXPECT_EQ(ac.ystart, 5);
    EXPECT_EQ(ac.xend, 5);
    EXPECT_EQ(ac.yend, 2);
    pc::cleardevice();
    pc::circle(5, 5, 0);  // a point
    EXPECT_EQ(gfxtest::count(15), 1);
}

TEST_F(Draw, FourQuarterArcsMakeTheWholeEllipse) {
    ASSERT_TRUE(pc::gfx::set_custom_mode(64, 48, 2));
    pc::ellipse(30, 20, 0, 360, 25, 13);
    pc::setactivepage(1);
    for (int a = 0; a < 360; a += 90) pc::ellipse(30, 20, a, a + 90, 25, 13);
    EXPECT_EQ(art(0), art(1));
    // Two blank pages would also be equal, so this makes sure that something was drawn.
    EXPECT_GT(gfxtest::count(15, 0), 100);
    // Wrapping angles: 270..90 is the right half.
    pc::cleardevice();
    pc::ellipse(30, 20, 270, 90, 25, 13);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 30; ++x) EXPECT_EQ(pc::gfx::page_pixel(1, x, y), 0) << x << "," << y;
    EXPECT_EQ(pc::gfx::page_pixel(1, 55, 20), 15);
    EXPECT_EQ(pc::gfx::page_pixel(1, 30, 7), 15);
    EXPECT_EQ(pc::gfx::page_pixel(1, 30, 33), 15);
}

TEST_F(Draw, ThickArcsAndHugeRadii) {
    pc::setlinestyle(pc::DOTTED_LINE, 0, pc::THICK_WIDTH);  // arcs take the thickness, not the style
    pc::circle(7, 6, 3);
    // The pen reaches one pixel to either side of radius 3, so the ring extends 4 from the centre
    // and leaves a plus-shaped hole of five pixels.
    EXPECT_EQ(art(2, 1, 12, 11), rows({"...........", "...FFFFF...", "..FFFFFFF..", ".FFFFFFFFF.", ".FFFF.FFFF.",
                                       ".FFF...FFF.", ".FFFF.FFFF.", ".FFFFFFFFF.", "..FFFFFFF..", "...FFFFF...",
                                       "..........."}));
    pc::cleardevice();
    pc::setlinestyle(pc::SOLID_LINE, 0, pc::NORM_WIDTH);
    pc::circle(8, INT_MAX, INT_MAX);  // only the rows on the page are worked out
    // The right edge is at INT_MIN + INT_MAX = -1, just off the page. The negative radius below
    // has no positive counterpart in 32 bits. These calls only have to return.
    pc::ellipse(INT_MIN, 5, 0, 360, INT_MAX, 3);
    pc::circle(8, 6, INT_MIN);
}

}  // namespace
