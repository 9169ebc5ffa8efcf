/*
 * Checks the limits and defaults behind the chart style menus, then runs the menus themselves on
 * scripted input. The MenuRules tests call the rule functions directly with small tables of cases.
 * The StyleMenuTest tests queue keystrokes first and then call the menu, which takes its answers
 * from that queue. Choices mostly travel through globals such as hp, vraz, form and zdx, so a test
 * sets them before the call and reads them back after it.
 */
#include "chartbook/shell/style_menus.h"

#include "chartbook/shell/colour_menus.h"
#include "chartbook/shell/test_support.h"
#include "chartbook/shell/menu_kit.h"
#include "chartbook/shell/page_formats.h"
#include "chartbook/shell/param_choice.h"

namespace chartbook {
namespace {

using namespace testing;

TEST(MenuRules, ArrangementVariantsAgainstFrameCounts) {
    struct Case { int variant, frames; bool fits; };
    for (const Case c : {Case{0, 1, true}, Case{0, 2, false}, Case{3, 9, true}, Case{1, 9, true}, Case{5, 4, true},
                         Case{5, 5, false}, Case{6, 6, true}, Case{7, 7, false}, Case{8, 4, false},
                         Case{8, 9, true}, Case{9, 3, true}, Case{11, 4, false}, Case{12, 1, false}})
        EXPECT_EQ(variant_fits(c.variant, c.frames), c.fits) << c.variant << " for " << c.frames;
}

TEST(MenuRules, DefaultArrangementByFrames) {
    // Indexed by frame count; entry 0 is a filler the loop never reads.
    const int expected[10] = {-1, 0, 3, 3, 5, 3, 7, 1, 1, 8};
    for (int frames = 1; frames <= 9; ++frames) {
        hp = frames;
        // Reset on each pass so that the previous count's answer cannot pass for this one.
        vraz = -1;
        zvraz();
        EXPECT_EQ(vraz, expected[frames]) << frames;
    }
    // With no frames there is no default to choose, and vraz must stay as it was.
    hp = 0;
    vraz = 4;
    zvraz();
    EXPECT_EQ(vraz, 4);
}

TEST(MenuRules, SpacingLimitsAndPageFormats) {
    MaxXn = 639;
    MaxYn = 479;
    int xl = 0, yl = 0;
    spacing_limits(6, &xl, &yl);
    EXPECT_EQ(xl, 80);
    EXPECT_EQ(yl, 60);
    spacing_limits(4, &xl, &yl);
    EXPECT_EQ(xl, 160);
    EXPECT_EQ(yl, 120);
    struct Case { int maxy, form, w, h; };
    // Only the height follows the screen: 600 x 450 on 480 lines becomes 600 x 328 on 350, as 450
    // x 350 / 480 = 328.1 loses its fraction.
    for (const Case c : {Case{479, 1, 240, 240}, Case{479, 2, 500, 240}, Case{479, 9, 600, 450},
                         Case{349, 3, 300, 218}, Case{349, 9, 600, 328}, Case{349, 7, 420, 306}}) {
        MaxYn = c.maxy;
        int w = 0, h = 0;
        format_size(c.form, &w, &h);
        EXPECT_EQ(w, c.w) << c.form;
        EXPECT_EQ(h, c.h) << c.form;
    }
}

TEST(MenuRules, PaletteKeys) {
    struct Case { int prev, key, next; };
    // Codes 72 and 80 move by eight and 77 and 75 by one, wrapping within 0 to 15: 12 + 8 - 16 =
    // 4.
    for (const Case c : {Case{3, 72, 11}, Case{15, 77, 0}, Case{0, 75, 15}, Case{12, 80, 4}, Case{2, '5', 5},
                         Case{9, '1', 9}, Case{9, '?', 7}, Case{5, 'x', 5}})
        EXPECT_EQ(palette_step(c.prev, c.key), c.next) << c.prev << " " << c.key;
}

TEST(MenuRules, ColumnListSpillsToItsSecondLine) {
    const int eight[12] = {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
    ColumnSpot spots[12];
    column_spots(eight, 12, 6, spots);
    for (int c = 0; c < 6; ++c) EXPECT_EQ(spots[c].line, 0) << c;
    EXPECT_EQ(spots[5].col, 61);
    EXPECT_EQ(spots[6].line, 1);  // 6 + 6 x 11 = 72, the seventh makes 83
    EXPECT_EQ(spots[6].col, 6);
    EXPECT_EQ(spots[9].col, 6 + 3 * 11);  // the tenth has a number field of 4
    EXPECT_EQ(spots[10].col, 6 + 3 * 11 + 12);
}

class StyleMenuTest : public DocScreenTest {};

TEST_F(StyleMenuTest, ImpossibleVariantFallsBackToTheDefault) {
    hp = 4;
    vraz = 0;
    type("8");
    keys({kKeyEnter});
    menrr();
    // Four frames cannot take variant 8, so the result is their default, 5.
    EXPECT_EQ(vraz, 5);
    hp = 9;
    type("8");
    keys({kKeyEnter});
    menrr();
    EXPECT_EQ(vraz, 8);
}

TEST_F(StyleMenuTest, ThicknessMenuAndEscKeepingTheHighlight) {
    tol = 3;
    keys({kKeyEnter});
    mentollin();  // starts on the wide item
    EXPECT_EQ(tol, 3);
    keys({kKeyUp, kKeyEnter});
    mentollin();
    // One item up from 3 gives 1, so tol is not the item's position.
    EXPECT_EQ(tol, 1);
    style = 0;
    keys({kKeyDown, kKeyDown, kKeyEsc});
    mentiplin();
    EXPECT_EQ(style, 2);
}

TEST_F(StyleMenuTest, SpacingDialogue) {
    hp = 6;
    rx = ry = 50;
    // X 100 is lowered to 80; an empty Y asks X again; X 0 ends with the last X kept.
    keys({kKeyBackspace, kKeyBackspace});
    type("100");
    // The two backspaces erase the 50 offered for Y.
    keys({kKeyEnter, kKeyBackspace, kKeyBackspace, kKeyEnter, kKeyEsc});
    menrastram();
    EXPECT_EQ(rx, 80);
    EXPECT_EQ(ry, 50);
}

TEST_F(StyleMenuTest, CustomPageSize) {
    form = 9;
    zdx = zdy = 0;
    // "0" selects 10; a size never set starts from the format before (600 x 450).
    type("0");
    keys({kKeyEnter, kKeyEsc});  // Esc in X keeps the size
    menform();
    EXPECT_EQ(form, 10);
    EXPECT_EQ(zdx, 600);
    EXPECT_EQ(zdy, 450);
    // One-digit sizes, so a single backspace empties each field.
    zdx = 7;
    zdy = 3;
    type("0");
    keys({kKeyEnter, kKeyBackspace});
    type("700");
    keys({kKeyEnter, kKeyBackspace});
    type("300");
    keys({kKeyEnter});
    menform();
    // The typed 700 is lowered to 640, while 300 is within its limit and stays.
    EXPECT_EQ(zdx, 640);
    EXPECT_EQ(zdy, 300);
    zadform();  // a custom size survives
    EXPECT_EQ(zdx, 640);
}

}  // namespace
}  // namespace chartbook
