// The rules of the table name editor.
#include "kavix/menus.h"

#include <gtest/gtest.h>

namespace kavix {
namespace {

TEST(Menus, TableNameCursorPassesTheLetterAndTheDot) {
    struct Case {
        int pos, step, to;
    } cases[] = {
        {5, 1, 7}, {7, 1, 9}, {9, -1, 7}, {7, -1, 5}, {11, 1, 11}, {0, -1, 0}, {10, 1, 11},
        {6, 0, 7}, {8, 0, 9}, {3, 0, 3}, {40, 0, 11},  // a click lands behind the fixed places
    };
    for (const Case& c : cases) EXPECT_EQ(table_name_cursor(c.pos, c.step), c.to) << c.pos << " " << c.step;
}

TEST(Menus, TableNameTakesOnlyCharactersOfDosNames) {
    for (char c : std::string("*./?\\|:<>\"+,;=[]\x01")) EXPECT_FALSE(table_name_char_allowed(uint8_t(c))) << c;
    for (char c : std::string("aZ09_-!#$%&'()@^`{}~\xB0\xCD\xA0"))
        EXPECT_TRUE(table_name_char_allowed(uint8_t(c))) << c;
}

}  // namespace
}  // namespace kavix
