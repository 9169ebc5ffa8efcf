// The viewer's page arithmetic and the layout of a dump row.
#include "kavix/file_viewer.h"

#include <gtest/gtest.h>

#include <string>

namespace kavix {
namespace {

TEST(FileViewer, LastPageEndsWithTheLastRow) {
    struct Case {
        int64_t length, last;
    } cases[] = {
        {0, 0}, {100, 0}, {368, 0}, {369, 0x10}, {384, 0x10}, {385, 0x20}, {1000, 1000 / 16 * 16 - 352},
        {0x1A2B3 + 400, (0x1A2B3 + 400) / 16 * 16 - 352},
    };
    for (const Case& c : cases) EXPECT_EQ(last_page_start(c.length), c.last) << c.length;
}

TEST(FileViewer, DumpRowLayout) {
    char row[81];
    const uint8_t letters[] = "ABCDEFGHIJKLMNOP";
    format_dump_row(0, letters, 16, row);
    EXPECT_EQ(std::string(row, 60), "00000000:  41 42 43 44 45 46 47 48 - 49 4A 4B 4C 4D 4E 4F 50");
    EXPECT_EQ(uint8_t(row[60]), 0xB3);
    EXPECT_EQ(std::string(row + 61, 16), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(uint8_t(row[77]), 0xB3);

    // A partial last row: the bytes there are, the rest blank; a zero byte
    // shows as a point, any other byte as its own glyph.
    const uint8_t odd[] = {0x00, 0x07};
    format_dump_row(0x170, odd, 2, row);
    EXPECT_EQ(std::string(row, 17), "00000170:  00 07 ");
    EXPECT_EQ(std::string(row + 17, 43), std::string(43, ' '));  // no "-" without a ninth byte
    EXPECT_EQ(std::string(row + 61, 3), ".\x07 ");
    // A row past the end keeps only the two bars.
    format_dump_row(0x180, nullptr, 0, row);
    EXPECT_EQ(std::string(row, 60), std::string(60, ' '));
    EXPECT_EQ(uint8_t(row[60]), 0xB3);
    EXPECT_EQ(uint8_t(row[77]), 0xB3);
}

TEST(FileViewer, PositionIndicator) {
    struct Case {
        int64_t offset, length;
        int first, height;
    } cases[] = {
        {0, 0, 0, 23},          // an empty file: a full bar, no division by zero
        {0, 368, 0, 23},        // one page
        {0, 3680, 0, 2},        // ten pages: a bar of 2 rows at the top
        {1840, 3680, 11, 2},    // half way
        {3312, 3680, 21, 2},    // the last page ends at the bottom
        {0, 1000000, 0, 1},     // never less than a row
    };
    for (const Case& c : cases) {
        int first = -1, height = -1;
        position_indicator(c.offset, c.length, &first, &height);
        EXPECT_EQ(first, c.first) << c.offset << "/" << c.length;
        EXPECT_EQ(height, c.height) << c.offset << "/" << c.length;
    }
}

}  // namespace
}  // namespace kavix
