#include "vrk/key_source.h"

#include <gtest/gtest.h>

#include <vector>

namespace vrk {
namespace {

std::vector<int> replay(const std::vector<uint8_t>& bytes) {
    load_script_bytes(bytes.data(), bytes.size());
    std::vector<int> keys;
    for (int key; (key = read_script_key()) != kEndOfScript;) keys.push_back(key);
    return keys;
}

TEST(KeyScript, KeysAndTheirEnds) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<int> keys;
    } cases[] = {
        {"characters and extended keys up to Ctrl-End",
         {'a', 0, 0x11, 13, 0, 0x75, 'b'},
         {'a', extended_key(scan::kAltW), kKeyEnter, extended_key(scan::kCtrlEnd)}},
        {"no end mark: the data ends the script", {'x', 0, 0x47}, {'x', extended_key(scan::kHome)}},
        {"a 0 byte without its scan code", {'x', 0}, {'x'}},
        {"padding of the last record is no key", {'x', 0, 0, 0, 0, 'y', 0, 0}, {'x', 'y'}},
        {"a short record", {'q'}, {'q'}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(replay(c.bytes), c.keys) << c.name;
}

TEST(KeyScript, AtMostTwentyFiveRecordsAndNothingOfTheLastScript) {
    std::vector<uint8_t> long_script(2100, 'k');
    EXPECT_EQ(replay(long_script).size(), 2000u);
    EXPECT_EQ(script_length, 2000);

    // A shorter script after it replays only its own bytes.
    EXPECT_EQ(replay({'a', 'b'}), (std::vector<int>{'a', 'b'}));
    EXPECT_EQ(script_buffer[2], 0);
    EXPECT_EQ(script_buffer[1999], 0);
}

TEST(KeyScript, KeyNames) {
    EXPECT_STREQ(key_name(extended_key(scan::kRight)), "\x1A");
    EXPECT_STREQ(key_name(extended_key(scan::kCtrlLeft)), "Ctrl-\x1B");
    EXPECT_STREQ(key_name(kKeyBackspace), "BackSpace");
    EXPECT_STREQ(key_name(extended_key(scan::kAltF6)), "Alt-F6");
    EXPECT_STREQ(key_name('A'), "");
    EXPECT_STREQ(key_name(extended_key(1)), "");
}

}  // namespace
}  // namespace vrk
