/*
 * Runs htset on varied file contents, zeroing Nchx and Nchy first so that a 5 can only come from
 * the default. In "-3 100" the first number fails the range check, yet the second is still taken.
 */
#include "chartbook/document/settings_file.h"

#include "chartbook/document/doc_test_support.h"

namespace chartbook {
namespace {

using namespace testing;
using SettingsTest = MachineTest;

TEST_F(SettingsTest, ReadsTheFileAndKeepsDefaultsForWhatItDoesNotGive) {
    struct Case { const char* contents; int x, y; };
    const Case cases[] = {
        {"12 7", 12, 7},   {"12\n\t 7", 12, 7}, {"12", 12, 5},    {"", 5, 5},
        {"garbage", 5, 5}, {"0 250", 5, 5},     {"-3 100", 5, 100}, {"1 1\r\n", 1, 1},
    };
    for (const Case& c : cases) {
        put_file("qv_set.qv", c.contents);
        Nchx = Nchy = 0;
        htset();
        EXPECT_EQ(Nchx, c.x) << c.contents;
        EXPECT_EQ(Nchy, c.y) << c.contents;
    }
}

}  // namespace
}  // namespace chartbook
