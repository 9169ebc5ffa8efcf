// Tests of line stores: growth, ownership and the text and colour writers.
#include "kavix/ui/line_store.h"

#include <cstring>
#include <string>

#include "kavix/ui/kit_test_support.h"

namespace kavix::test {
namespace {

// Exercises line stores through their public functions and, where ownership matters, by reading
// the store's arrays directly. A fixture gives each test an empty store and frees it afterwards;
// the test picks the capacity and allocates. Comparing pointers, not only strings, shows whether a
// line is still borrowed, still shared or has been copied.
const ColourPair kRed = {{0x4E, 0x07}};
// The tests expect the first byte of a pair in the colour arrays: 0x1F here, 0x4E for kRed.
const ColourPair kBlue = {{0x1F, 0x70}};

class LineStores : public KitTest {
protected:
    LineStore store;
    // The store is freed before the base fixture is torn down, so its memory goes back while that
    // fixture is still set up.
    void TearDown() override {
        free_text_lines(&store);
        KitTest::TearDown();
    }
    // Goes through line_text, so an index outside the store reads as an empty string instead of
    // running off the arrays.
    std::string line(int i) const { return line_text(&store, i); }
};

TEST_F(LineStores, CapacityRules) {
    struct Case {
        uint16_t capacity;
        int16_t result;
    };
    // Tries both limits from each side: 0 and 0x4000 are refused, 1 and 0x3FFF accepted.
    for (const Case c : {Case{0, 1}, Case{1, 0}, Case{0x3FFF, 0}, Case{0x4000, 1}}) {
        LineStore s;
        s.capacity = c.capacity;
        EXPECT_EQ(alloc_text_lines(&s), c.result) << c.capacity;
        if (c.result == 0) {
            EXPECT_EQ(alloc_text_lines(&s), 1);  // already allocated
        }
        // TearDown frees only the fixture's store, so each local one is freed here, including
        // those whose allocation was refused.
        free_text_lines(&s);
    }
    store.capacity = 4;
    ASSERT_EQ(alloc_text_lines(&store), 0);
    EXPECT_EQ(grow_text_lines(3, &store), 1);
    EXPECT_EQ(grow_text_lines(0x4000, &store), 1);
    // With no allocations allowed, growing must report -1 and leave the capacity at 4. The budget
    // goes back to -1 before the test ends.
    kit_alloc_budget = 0;
    EXPECT_EQ(grow_text_lines(8, &store), -1);
    EXPECT_EQ(store.capacity, 4);
    kit_alloc_budget = -1;
}

TEST_F(LineStores, GrowingKeepsLinesAndWhoOwnsThem) {
    store.capacity = 2;
    ASSERT_EQ(alloc_text_lines(&store), 0);
    static const char* const kItems[] = {"borrowed"};
    ASSERT_EQ(set_menu_items(0, 1, kItems, &store), 0);
    ASSERT_EQ(put_text_line(1, 0, &kRed, "owned", &store), 0);
    EXPECT_EQ(store.count, 1);

    ASSERT_EQ(grow_text_lines(100, &store), 0);
    EXPECT_EQ(store.capacity, 100);
    EXPECT_EQ(store.texts[0], kItems[0]);  // still the caller's string
    EXPECT_EQ(store.text_owner[0], kBorrowed);
    EXPECT_EQ(line(1), "owned");
    EXPECT_EQ(store.text_owner[1], kOwned);
    EXPECT_EQ(line_colours(&store, 1)[0], 0x4E);
    EXPECT_EQ(line(99), "");
    EXPECT_EQ(store.texts[99], kEmptyLine);

    // Writing into a borrowed line copies it first: the caller's text is untouched.
    ASSERT_EQ(put_text_line(0, 0, nullptr, "B", &store), 0);
    EXPECT_EQ(line(0), "Borrowed");
    EXPECT_STREQ(kItems[0], "borrowed");
    EXPECT_EQ(store.text_owner[0], kOwned);

    // Appending past the capacity grows the store.
    store.count = 100;
    ASSERT_EQ(append_text_line(0, nullptr, "101st", &store), 0);
    EXPECT_GT(store.capacity, 100);
    EXPECT_EQ(line(100), "101st");
    EXPECT_EQ(store.count, 101);
}

TEST_F(LineStores, PutWidensShortLinesAndKeepsLongTails) {
    store.capacity = 3;
    ASSERT_EQ(alloc_text_lines(&store), 0);
    ASSERT_EQ(put_text_line(0, 5, nullptr, "abc", &store), 0);
    EXPECT_EQ(line(0), "     abc");
    // Fits inside the 8 characters already there, so the owned buffer is reused and the tail
    // stays.
    ASSERT_EQ(put_text_line(0, 1, nullptr, "X", &store), 0);
    EXPECT_EQ(line(0), " X   abc");
    // Ends at column 12, past the 8 characters held, so the line is copied to a larger buffer
    // first.
    ASSERT_EQ(put_text_line(0, 6, nullptr, "LONGER", &store), 0);
    EXPECT_EQ(line(0), " X   aLONGER");

    // Colours cover only the run written; the rest keeps the window colour.
    ASSERT_EQ(put_text_line(1, 2, &kBlue, "ab", &store), 0);
    const uint8_t* c = line_colours(&store, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c[1], 0);
    EXPECT_EQ(c[2], 0x1F);
    EXPECT_EQ(c[3], 0x1F);
    EXPECT_EQ(c[4], 0);

    // A line never gets longer than 255 characters.
    const std::string wide(300, 'w');
    // 250 blanks and the first 5 of the 300 characters make exactly 255.
    ASSERT_EQ(put_text_line(2, 250, nullptr, wide.c_str(), &store), 0);
    EXPECT_EQ(line(2).size(), 255u);
    // The last usable column is 254, so 255 is refused rather than cut to nothing.
    EXPECT_EQ(put_text_line(2, 255, nullptr, "x", &store), 1);
    EXPECT_EQ(put_text_line(3, 0, nullptr, "x", &store), 1);  // past the capacity
}

TEST_F(LineStores, CentringAndClearing) {
    store.capacity = 2;
    ASSERT_EQ(alloc_text_lines(&store), 0);
    // 10 columns less 4 characters leaves 6 blanks, 3 of them in front.
    ASSERT_EQ(center_text_line(0, 0, 9, nullptr, "abcd", &store), 0);
    EXPECT_EQ(line(0), "   abcd");
    ASSERT_EQ(center_text_line(0, 2, 4, nullptr, "toolong", &store), 0);  // cleared, then at from
    EXPECT_EQ(line(0), "  toolong");
    // A range of a single column counts as empty and is refused.
    EXPECT_EQ(center_text_line(0, 4, 4, nullptr, "x", &store), 1);
    ASSERT_EQ(put_text_line(1, 0, &kRed, "red", &store), 0);
    ASSERT_EQ(clear_text_line(1, &store), 0);
    EXPECT_EQ(store.texts[1], kEmptyLine);
    EXPECT_EQ(line_colours(&store, 1), nullptr);
}

TEST_F(LineStores, SpanColoursAndTheirRemoval) {
    store.capacity = 1;
    ASSERT_EQ(alloc_text_lines(&store), 0);
    ASSERT_EQ(put_text_line(0, 0, nullptr, "0123456789", &store), 0);
    EXPECT_EQ(set_span_colour(0, 3, 0, 4, &store), 0);  // 0 on a plain line: nothing to do
    EXPECT_EQ(line_colours(&store, 0), nullptr);
    ASSERT_EQ(draw_text_span(0, 3, 2, &kRed, &store), 0);
    EXPECT_EQ(line_colours(&store, 0)[4], 0x4E);
    // The text has 10 characters, so from column 8 only columns 8 and 9 are coloured.
    ASSERT_EQ(highlight_line(0, 8, &kBlue, &store), 0);
    EXPECT_EQ(line_colours(&store, 0)[9], 0x1F);
    EXPECT_EQ(line_colours(&store, 0)[10], 0);  // past the text
    // Columns 0 to 9 take in both coloured runs, so no colour is left and the array is dropped.
    ASSERT_EQ(set_span_colour(0, 0, 0, 10, &store), 0);
    EXPECT_EQ(line_colours(&store, 0), nullptr);  // all back to the window colour
}

TEST_F(LineStores, LockedLinesAreNotChanged) {
    store.capacity = 2;
    ASSERT_EQ(alloc_text_lines(&store), 0);
    ASSERT_EQ(put_text_line(0, 0, nullptr, "fixed", &store), 0);
    store.text_owner[0] = kLocked;
    store.colour_owner[1] = kLocked;
    EXPECT_EQ(put_text_line(0, 0, nullptr, "new", &store), 1);
    EXPECT_EQ(clear_text_line(0, &store), 1);
    EXPECT_EQ(put_text_line(1, 0, &kRed, "x", &store), 1);
    EXPECT_EQ(set_span_colour(1, 0, 0x4E, 1, &store), 1);
    const char* const items[] = {"a", "b"};
    EXPECT_EQ(set_menu_items(0, 2, items, &store), 1);
    EXPECT_EQ(line(0), "fixed");
    // The locked text is not the store's to free.
    char* keep = const_cast<char*>(store.texts[0]);
    // The line is pointed back at the shared text before the string is freed, so TearDown finds no
    // stale pointer.
    store.texts[0] = kEmptyLine;
    store.text_owner[0] = kBorrowed;
    kit_free(keep);
}

TEST_F(LineStores, MenuItemsBorrowAndDropColours) {
    store.capacity = 4;
    ASSERT_EQ(alloc_text_lines(&store), 0);
    ASSERT_EQ(put_text_line(2, 0, &kRed, "old", &store), 0);
    const char* const items[] = {"one", "two"};
    ASSERT_EQ(set_menu_items(1, 2, items, &store), 0);
    EXPECT_EQ(store.count, 3);
    EXPECT_EQ(store.texts[2], items[1]);
    EXPECT_EQ(line_colours(&store, 2), nullptr);
    EXPECT_EQ(set_menu_items(3, 2, items, &store), 1);  // would pass the capacity
}

}  // namespace
}  // namespace kavix::test
