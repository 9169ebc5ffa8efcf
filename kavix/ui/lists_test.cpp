// Tests of the selection bar: keys, paging, sideways scrolling and the mouse.
#include "kavix/ui/lists.h"

#include <cstdio>

#include "kavix/ui/kit_test_support.h"

namespace kavix::test {
namespace {

const ColourPair kList = {{0x30, 0x70}};
const ColourPair kBar = {{0x1F, 0x0F}};
const ColourPair kOwnBar = {{0x1B, 0x07}};
const ColourPair kErased = {{0x31, 0x87}};

// A 40-line list of 13 inner rows, like a page of changed files.
class Lists : public KitTest {
protected:
    Window w;
    LineStore store;
    ListBar bar;
    void SetUp() override {
        KitTest::SetUp();
        store.capacity = 40;
        ASSERT_EQ(alloc_text_lines(&store), 0);
        for (int i = 0; i < 40; ++i) {
            char t[16];
            std::snprintf(t, sizeof t, "file %02d", i);
            append_text_line(0, nullptr, t, &store);
        }
        store.longest = 100;
        w = make_window(2, 16, 15, 48, &kList, kSingleFrame);
        w.vertical_bar = 1;
        w.store = &store;
        ASSERT_EQ(open_window(&w), 0);
    }
    void TearDown() override {
        close_list(&bar);
        close_window(0, &w);
        free_text_lines(&store);
        KitTest::TearDown();
    }
    void start(int selected) {
        open_list(&w, selected, &kBar, &kOwnBar, &bar);
        move_list_cursor(&bar, 0, false);  // the first call draws the bar
    }
    int bar_row() const { return bar.bar.top; }
};

TEST_F(Lists, KeysMoveTheSelectionAndTheView) {
    struct Case {
        int selected, first;
        int16_t key;
        int want_selected, want_first;
    };
    const Case cases[] = {
        {0, 0, kKeyPgDn, 13, 13},
        {0, 0, kKeyEnd, 39, 27},
        {13, 13, kKeyPgUp, 0, 0},   // first visible line equal to the height: to the top
        {14, 14, kKeyPgUp, 1, 1},   // one more: a page
        {27, 27, kKeyPgDn, 39, 27},
        {0, 0, kKeyUp, 0, 0},
        {12, 0, kKeyDown, 13, 1},   // the bar on the bottom row scrolls the view
        {5, 5, kKeyUp, 4, 4},       // and on the top row
        {6, 5, kMouseLineUp, 5, 5},
        {39, 27, kKeyDown, 39, 27},
        {20, 10, kKeyHome, 0, 0},
        {30, 0, kKeyF1, 30, 18},    // any other key brings the selection into view
        {5, 20, kKeyF1, 5, 5},
        {10, 5, kKeyEnter, 10, 5},  // Enter does not move unless asked to
    };
    for (const Case& c : cases) {
        start(c.selected);
        w.first_line = int16_t(c.first);
        EXPECT_EQ(move_list_cursor(&bar, c.key, false), c.want_selected) << c.selected << " key " << c.key;
        EXPECT_EQ(w.first_line, c.want_first) << c.selected << " key " << c.key;
        EXPECT_EQ(bar_row(), 3 + c.want_selected - c.want_first);
        EXPECT_EQ(attr(bar_row(), 20), 0x1F);
    }
    start(10);
    w.first_line = 5;
    EXPECT_EQ(move_list_cursor(&bar, kKeyEnter, true), 11);
}

TEST_F(Lists, SidewaysScrollingStopsAtTheLongestLine) {
    struct Case {
        int column;
        int16_t key;
        int want;
    };
    const Case cases[] = {
        {0, kKeyRight, 1}, {54, kKeyRight, 54}, {0, kKeyLeft, 0},  // range = 100 - 46
        {10, kKeyCtrlRight, 54}, {3, kKeyCtrlRight, 49}, {30, kKeyCtrlLeft, 0},
        {7, kKeyHome, 0}, {7, kKeyEnd, 0},
    };
    for (const Case& c : cases) {
        start(0);
        w.first_column = uint8_t(c.column);
        move_list_cursor(&bar, c.key, false);
        EXPECT_EQ(w.first_column, c.want) << c.column << " key " << c.key;
    }
}

TEST_F(Lists, OpeningBelowTheViewPutsTheBarOnTheBottomRow) {
    start(13);
    EXPECT_EQ(w.first_line, 1);
    EXPECT_EQ(bar_row(), 15);
    EXPECT_EQ(attr(15, 30), 0x1F);
    EXPECT_EQ(attr(14, 30), 0x30);
    EXPECT_EQ(text(15, 17, 7), "file 13");  // the bar recolours, the text stays
}

TEST_F(Lists, LinesWithTheirOwnColoursGetTheirOwnBar) {
    highlight_line(2, 0, &kErased, &store);
    start(1);
    EXPECT_EQ(attr(4, 20), 0x1F);
    move_list_cursor(&bar, kKeyDown, false);
    EXPECT_EQ(attr(5, 20), 0x1B);
    EXPECT_EQ(attr(4, 20), 0x30);
}

TEST_F(Lists, MouseSelectsScrollsAndChooses) {
    key('k');  // a held button looks at the keyboard between its steps: never let it find it empty
    start(0);
    // Held inside the list: the selection follows the pointer; the release chooses.
    mouse(3 + 4, 30, kLeftButton);
    EXPECT_EQ(mouse_list_hit(-1, -1, -1, -1, &bar), 0);
    EXPECT_EQ(bar.selected, 4);
    EXPECT_EQ(bar_row(), 7);
    mouse(3 + 4, 30, 0);
    EXPECT_EQ(mouse_list_hit(-1, -1, -1, -1, &bar), kMouseChosen);
    EXPECT_EQ(mouse_list_hit(-1, -1, -1, -1, &bar), 0);

    struct Case {
        int row, column, buttons;
        int16_t want;
    };
    const Case cases[] = {
        {1, 30, kLeftButton, kMouseLineUp},   {20, 30, kLeftButton, kMouseLineDown},
        {8, 70, kLeftButton, kMouseColumnRight}, {8, 5, kLeftButton, kMouseColumnLeft},
        {8, 30, kRightButton, kMouseRight},   {8, 30, kLeftButton | kRightButton, kMouseBoth},
        {0, 0, kLeftButton, kMouseLineUp},    // no caller area: row 0 is just above the list
    };
    for (const Case& c : cases) {
        mouse(c.row, c.column, c.buttons);
        EXPECT_EQ(mouse_list_hit(-1, -1, -1, -1, &bar), c.want) << c.row << "," << c.column;
        mouse(c.row, c.column, 0);
        mouse_list_hit(-1, -1, -1, -1, &bar);
    }

    // The caller's line (row 22, columns 57-61): a press elsewhere on it leaves,
    // a press in it comes back as -10 on release.
    mouse(22, 30, kLeftButton);
    EXPECT_EQ(mouse_list_hit(22, 22, 57, 61, &bar), kMouseRight);
    mouse(22, 30, 0);
    mouse_list_hit(22, 22, 57, 61, &bar);
    mouse(22, 58, kLeftButton);
    EXPECT_EQ(mouse_list_hit(22, 22, 57, 61, &bar), kMouseLineDown);
    mouse(22, 58, 0);
    EXPECT_EQ(mouse_list_hit(22, 22, 57, 61, &bar), kMouseReleaseInArea);
}

TEST_F(Lists, AHeldButtonCountsOnce) {
    start(0);
    mouse(8, 30, kRightButton);
    EXPECT_EQ(mouse_list_hit(-1, -1, -1, -1, &bar), kMouseRight);
    EXPECT_EQ(mouse_list_hit(-1, -1, -1, -1, &bar), 0);  // still held
    mouse(8, 30, 0);
    mouse_list_hit(-1, -1, -1, -1, &bar);
    mouse(8, 30, kRightButton);
    EXPECT_EQ(mouse_list_hit(-1, -1, -1, -1, &bar), kMouseRight);
}

}  // namespace
}  // namespace kavix::test
