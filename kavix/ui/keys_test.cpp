// Tests of read_key: key codes, type-ahead and the hot keys that stay with the caller.
#include "kavix/ui/keys.h"

#include "kavix/ui/kit_test_support.h"

namespace kavix::test {
namespace {

class Keys : public KitTest {};

TEST_F(Keys, CharactersAndExtendedKeys) {
    struct Case {
        uint16_t bios;
        int16_t code;
    };
    const Case cases[] = {
        {0x1E61, 'a'}, {0x26A4, 0xA4} /* Cyrillic, 128 and above */, {kBiosEnter, 13}, {kBiosEsc, 27},
        {0x3B00, -59}, {kBiosLeft, -75}, {0x7400, -116}, {0x5600 /* Shift+F3 */, -86}, {0x6A00 /* Alt+F3 */, -106},
    };
    for (const Case& c : cases) {
        key(c.bios);
        if (c.code == 0) key(kBiosEsc);  // closes the box that opens
        EXPECT_EQ(read_key(), c.code) << std::hex << c.bios;
    }
    // Two keys typed ahead come back from two calls.
    key(0x1E61);
    key(0x3062);
    EXPECT_EQ(read_key(), 'a');
    EXPECT_EQ(read_key(), 'b');
}

TEST_F(Keys, HotKeysReachTheCallerWhileTheirScreenIsBlocked) {
    struct Case {
        uint16_t bios;
        uint8_t box_blocked, help_open;
        int16_t code;
    };
    const Case cases[] = {
        {kBiosAltD, 1, 0, kKeyAltD},
        {kBiosAltV, 1, 0, kKeyAltV},
        {kBiosAltD, 0, 0, 0},  // the DOS command box ran
        {kBiosAltV, 0, 0, 0},  // Alt+V acts as Alt+D
        {kBiosAltH, 0, 1, kKeyAltH},
        {kBiosAltH, 1, 1, kKeyAltH},
    };
    for (const Case& c : cases) {
        command_box_blocked = c.box_blocked;
        help_shown = c.help_open;
        key(c.bios);
        if (c.code == 0) key(kBiosEsc);  // closes the box that opens
        EXPECT_EQ(read_key(), c.code) << std::hex << c.bios;
    }
}

TEST_F(Keys, F10EndsTheProgramWithExitCodeZero) {
    command_box_blocked = 1;
    help_shown = 1;  // also where the other hot keys are blocked
    key(kBiosF10);
    EXPECT_EXIT(read_key(), ::testing::ExitedWithCode(0), "");
}

TEST_F(Keys, WaitKeyDiscardsTypeAhead) {
    // Both keys are gone, so wait_key finds an empty keyboard; the test
    // machine has no more keys and ends the run.
    key(0x1E61);
    key(kBiosF10);
    EXPECT_EXIT(wait_key(), ::testing::ExitedWithCode(97), "key script ended");
}

TEST_F(Keys, HelpTextCanBeSwitchedAndPutBack) {
    static const char* const lines[] = {"one", "two"};
    const HelpText own{lines, 2, 19, 66};
    const HelpText before = set_help_text(own);
    EXPECT_EQ(before.lines, standard_help().lines);
    EXPECT_EQ(before.rows, 14);
    EXPECT_EQ(before.columns, 56);
    EXPECT_EQ(set_help_text(before).lines, lines);
}

}  // namespace
}  // namespace kavix::test
