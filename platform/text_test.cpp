/*
 * Checks the CP866 conversions in both directions, at run time and through the compile-time
 * literal, along with the glyph table and the upper-case rule. The tests share no state, and their
 * expected bytes are written out by hand except in the round trip, which compares each code with
 * itself.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

using namespace pc::literals;

TEST(Cp866, EveryCodeRoundTripsThroughUnicode) {
    // Code 0 is left out because its glyph is a plain blank, which converts back to 32.
    for (int c = 1; c < 256; ++c) {
        std::string one(1, char(c));
        std::string utf8 = pc::cp866_to_utf8(one, true);
        EXPECT_EQ(pc::utf8_to_cp866(utf8), one) << "code " << c;
    }
}

TEST(Cp866, GlyphTableLandmarks) {
    struct Case { int code; char32_t glyph; };
    const Case cases[] = {
        {0, U' '}, {1, U'☺'}, {2, U'☻'}, {15, U'☼'}, {24, U'↑'}, {25, U'↓'}, {26, U'→'}, {27, U'←'},
        {30, U'▲'}, {31, U'▼'}, {127, U'⌂'}, {0x80, U'А'}, {0x9F, U'Я'}, {0xA0, U'а'}, {0xAF, U'п'},
        {0xB0, U'░'}, {0xC4, U'─'}, {0xDB, U'█'}, {0xE0, U'р'}, {0xEF, U'я'}, {0xF0, U'Ё'}, {0xF1, U'ё'},
        {0xFC, U'№'}, {0xFE, U'■'}, {0xFF, U'\u00A0'},
    };
    for (const Case& c : cases) EXPECT_EQ(pc::kCp866Glyphs[size_t(c.code)], c.glyph) << c.code;
}

TEST(Cp866, ControlCodesStayControlCodesUnlessPictographsAreAsked) {
    EXPECT_EQ(pc::cp866_to_utf8("a\r\n\x01"), "a\r\n\x01");
    // The explicit length keeps the leading zero byte, which would otherwise end the string at
    // once.
    EXPECT_EQ(pc::cp866_to_utf8(std::string("\0\x01\x7F", 3), true), " ☺⌂");
}

TEST(Cp866, CompileTimeLiteral) {
    EXPECT_STREQ("Меню"_cp, "\x8C\xA5\xAD\xEE");
    EXPECT_STREQ("Ёё №"_cp, "\xF0\xF1 \xFC");
    EXPECT_STREQ("↑↓→←"_cp, "\x18\x19\x1A\x1B");
    EXPECT_STREQ("ascii\t"_cp, "ascii\t");
}

TEST(Cp866, UnknownAndBrokenUtf8BecomeTheReplacement) {
    EXPECT_EQ(pc::utf8_to_cp866("a€b"), "a?b");          // no CP866 code
    // D0 announces two bytes but the input ends after one.
    EXPECT_EQ(pc::utf8_to_cp866("x\xD0"), "x?");          // cut sequence
    EXPECT_EQ(pc::utf8_to_cp866("\xFFz", '#'), "#z");     // invalid lead byte
    EXPECT_EQ(pc::utf8_to_cp866("\xD0\x41"), "?A");       // bad continuation
    EXPECT_EQ(pc::cp866_code(U'Ж'), 0x86);
    EXPECT_EQ(pc::cp866_code(U'€'), -1);
}

TEST(Cp866, UpperCaseAsDosNamesUseIt) {
    struct Case { unsigned char in, out; };
    // The last three inputs have no lower-case meaning: a capital, a box-drawing shade and the
    // no-break space must come back unchanged.
    const Case cases[] = {{'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'1', '1'}, {0xA0, 0x80}, {0xAF, 0x8F},
                          {0xE0, 0x90}, {0xEF, 0x9F}, {0xF1, 0xF0}, {0xF0, 0xF0}, {0xB0, 0xB0}, {0xFF, 0xFF}};
    for (const Case& c : cases) EXPECT_EQ(pc::cp866_upper(c.in), c.out) << int(c.in);
}
