#include "chartbook/shell/screen_kit.h"

#include "chartbook/shell/test_support.h"
#include "platform/bios/console.h"
#include "platform/text.h"

namespace chartbook {
namespace {

using testing::ShellTest;
using testing::kKeyDown;
using testing::kKeyEnter;
using testing::kKeyEsc;
using KitTest = ShellTest;

TEST_F(KitTest, WritefCutsAndPadsToTheWidth) {
    writef(1, 1, 0x1F, 80, "%s", "");
    writef(5, 3, 112, 4, "%s", "abcdefgh");
    EXPECT_EQ(cells(5, 3, 4), "abcd");
    EXPECT_EQ(attr(9, 3), 7);
    writef(5, 4, 31, 6, "%d", 42);
    EXPECT_EQ(cells(5, 4, 6), "42    ");
    EXPECT_EQ(attr(10, 4), 31);
    EXPECT_EQ(attr(11, 4), 7);  // nothing past the width changes
    // A long argument never overflows: the line holds 80 characters.
    const std::string huge(300, 'x');
    writef(75, 25, 112, 80, "%s", huge.c_str());
    EXPECT_EQ(cells(75, 25, 6), "xxxxxx");
    EXPECT_EQ(ch(1, 1), ' ');  // nothing wrapped to another row
}

TEST_F(KitTest, MenuCursorWrapsWithinItsRange) {
    struct Case { int vg, key, min, max, from, to; };
    const Case cases[] = {
        {0, 72, 0, 8, 0, 8},    // Up on the first item
        {0, 80, 0, 8, 8, 0},    // Down on the last
        {0, '5', 0, 8, 2, 5},   // a digit selects
        {0, '9', 0, 8, 2, 2},   // a digit past the range changes nothing
        {0, 'H', 0, 8, 3, 2},   // capital H acts as Up (low byte 72)
        {0, 75, 0, 8, 3, 3},    // Left does nothing in a vertical menu
        {1, '0', 1, 3, 2, 3},   // below the range: the last item
        {1, 75, 1, 3, 1, 3},    // Left on the first
        {1, 77, 1, 3, 3, 1},    // Right on the last
        {1, '4', 1, 3, 2, 2},
        {1, 13, 0, 1, 1, 1},    // Enter changes nothing
    };
    for (const Case& c : cases) {
        int v = c.from;
        unzp(c.vg, c.key, c.min, c.max, &v);
        EXPECT_EQ(v, c.to) << "key " << c.key << " from " << c.from;
    }
}

// The menu loop ends on the low byte of one of its ending keys: Enter and Esc
// by default, F1 as well where the menu adds it; other keys move the cursor
// and repaint the two items that changed.
TEST_F(KitTest, MenuLoopEndsOnItsKeys) {
    constexpr uint16_t kKeyF1 = 0x3B00;
    std::string painted;
    const auto paint = [&painted](int item, bool current) {
        painted += std::to_string(item) + (current ? "+" : "-");
    };
    int choice = 0;
    keys({kKeyDown, kKeyF1, kKeyEnter});
    EXPECT_EQ(menu_loop(0, 0, 3, &choice, paint), kEnter);
    EXPECT_EQ(choice, 1);
    EXPECT_EQ(painted, "0-1+");

    painted.clear();
    keys({kKeyDown, kKeyF1, kKeyEnter});
    EXPECT_EQ(menu_loop(0, 0, 3, &choice, paint, nullptr, {kEnter, kEsc, kF1 & 0xFF}), kF1 & 0xFF);
    EXPECT_EQ(choice, 2);
    EXPECT_EQ(painted, "1-2+");
    keys({kKeyEsc});  // the Enter left over, then Esc: both still end it
    EXPECT_EQ(menu_loop(0, 0, 3, &choice, paint, nullptr, {kEnter, kEsc, kF1 & 0xFF}), kEnter);
    EXPECT_EQ(menu_loop(0, 0, 3, &choice, paint, nullptr, {kEnter, kEsc, kF1 & 0xFF}), kEsc);
}

TEST_F(KitTest, BoxesDrawTheirGlyphs) {
    ramka(1, 11, 9, 57, 11, 0, 112);
    EXPECT_EQ(ch(11, 9), 201);
    EXPECT_EQ(ch(67, 9), 187);
    EXPECT_EQ(ch(11, 19), 200);
    EXPECT_EQ(ch(67, 19), 188);
    EXPECT_EQ(ch(30, 9), 205);
    EXPECT_EQ(ch(11, 12), 186);
    EXPECT_EQ(attr(67, 19), 112);
    // Type 8: half blocks on top and bottom; fill 2 blanks the sides.
    writef(1, 2, 0x4E, 80, "%s", "########");
    ramka(8, 1, 1, 6, 3, 2, 5);
    EXPECT_EQ(ch(3, 1), 223);
    EXPECT_EQ(ch(3, 3), 220);
    EXPECT_EQ(ch(1, 2), ' ');
    EXPECT_EQ(ch(3, 2), ' ');
    EXPECT_EQ(ch(7, 2), '#');
    // A box two rows high has no inner rows to fill.
    writef(1, 5, 0x4E, 80, "%s", "########");
    ramka(0, 1, 5, 6, 2, 1, 3);
    EXPECT_EQ(ch(1, 5), 218);
    EXPECT_EQ(ch(1, 6), 192);
    EXPECT_EQ(ch(7, 5), '#');
}

TEST_F(KitTest, SavedCellsAreClippedToTheScreenAndBlanked) {
    writef(1, 24, 0x1E, 80, "%s", "row 24");
    writef(1, 25, 0x2E, 80, "%s", "row 25");
    uint16_t buf[2 * 81 * 3] = {};
    save_video(1, 81, 24, 26, buf);
    EXPECT_EQ(buf[0], 'r');
    EXPECT_EQ(buf[1], 0x1E);
    EXPECT_EQ(buf[160], 'r');
    EXPECT_EQ(buf[161], 0x2E);
    EXPECT_EQ(buf[320], 0);  // 160 cells, 320 words
    EXPECT_EQ(ch(1, 24), ' ');
    EXPECT_EQ(attr(1, 24), 0x1E);
    restore_video(1, 81, 24, 26, buf);
    EXPECT_EQ(text(1, 25, 6), "row 25");
}

TEST_F(KitTest, MonochromeColourTable) {
    pc::set_text_mode(7);
    initcolortable();
    struct Case { int in, out; };
    for (const Case c : {Case{31, 112}, Case{79, 112}, Case{7, 7}, Case{15, 15}, Case{112, 112},
                         Case{0x17, 0x77}, Case{0x71, 0x77}, Case{0x8F, 0x8F}, Case{0, 0}}) {
        EXPECT_EQ(colortable[c.in], c.out) << c.in;
    }
    pc::set_text_mode(3);
    initcolortable();
    EXPECT_EQ(colortable[31], 31);
}

TEST_F(KitTest, ScrollMovesTheWindowAndClearsTheStrip) {
    for (int r = 3; r <= 5; ++r) writef(7, r, 7, 10, "line %d", r);
    scroll(2, 1, 7, 3, 16, 5, 7);
    EXPECT_EQ(text(7, 3, 6), "line 4");
    EXPECT_EQ(text(7, 4, 6), "line 5");
    EXPECT_EQ(text(7, 5, 6), "      ");
    scroll(3, 1, 7, 3, 16, 5, 7);
    EXPECT_EQ(text(7, 4, 6), "line 4");
    EXPECT_EQ(text(7, 3, 6), "      ");
}

}  // namespace
}  // namespace chartbook
