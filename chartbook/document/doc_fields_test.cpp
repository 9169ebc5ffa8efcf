/*
 * Feeds short byte strings to the field readers through scratch streams and compares the verdict,
 * and where it matters the value or the bytes left over, with what is expected. The tables pair
 * accepted input with its nearest refused neighbour, so a limit moved by one shows up. Each table
 * row gets a stream of its own, while the word test reads several fields from one stream to check
 * where each read stops.
 */
#include "chartbook/document/doc_fields.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "chartbook/document/doc_test_support.h"

namespace chartbook {
namespace {

using namespace testing;

// The bounds are those of a 16-bit integer. read_int lets the magnitude reach 32768 while it
// collects digits, so that a minus sign can still make it -32768; the same digits without the sign
// fail the final range check. The row of fourteen nines fits the word buffer and is refused at its
// fifth digit, where the running value passes 32768.
TEST(DocFields, Integers) {
    struct Case { const char* text; bool ok; int value; };
    const Case cases[] = {
        {"  42 ", true, 42}, {"\r\n-7", true, -7}, {"+3", true, 3}, {"32767", true, 32767},
        {"-32768", true, -32768}, {"32768", false, 0}, {"99999999999999", false, 0},
        {"12abc", false, 0}, {"1.5", false, 0}, {"-", false, 0}, {"x", false, 0}, {"", false, 0}, {"  \n", false, 0},
    };
    for (const Case& c : cases) {
        auto s = stream_of(c.text);
        int v = -1;
        EXPECT_EQ(read_int(s.get(), &v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

// 1e39 is finite as a double and is refused only by the comparison with FLT_MAX, about 3.4e38.
// 0x10 stops at the x after one digit, 1e lacks exponent digits, and e5 and a lone point have no
// mantissa digit.
TEST(DocFields, Reals) {
    struct Case { const char* text; bool ok; float value; };
    const Case cases[] = {
        {"1", true, 1.0f}, {"-2.5", true, -2.5f}, {".5", true, 0.5f}, {"3.", true, 3.0f},
        {"1.23457e+06", true, 1234570.0f}, {"1E-3", true, 0.001f}, {"3.4e38", true, 3.4e38f},
        {"nan", false, 0}, {"-inf", false, 0}, {"infinity", false, 0}, {"1e39", false, 0}, {"0x10", false, 0},
        {"1,5", false, 0}, {"1e", false, 0}, {"e5", false, 0}, {".", false, 0}, {"5-", false, 0}, {"", false, 0},
    };
    for (const Case& c : cases) {
        auto s = stream_of(c.text);
        float v = -1;
        EXPECT_EQ(read_real(s.get(), &v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_FLOAT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(DocFields, WordsAreBoundedAndLeaveTheRestForTheNextField) {
    auto s = stream_of(" T1.DAT\r\nABCDEFGHIJKLM next");
    char w[kDocNameChars + 1];
    ASSERT_TRUE(read_word(s.get(), w, kDocNameChars));
    EXPECT_STREQ(w, "T1.DAT");
    // The long word is consumed whole although it is refused, so the next call starts at "next"
    // and not in the middle of it.
    EXPECT_FALSE(read_word(s.get(), w, kDocNameChars));  // 13 characters do not fit
    ASSERT_TRUE(read_word(s.get(), w, kDocNameChars));
    EXPECT_STREQ(w, "next");
    EXPECT_FALSE(read_word(s.get(), w, kDocNameChars));
    // The explicit length 3 is needed: built from the literal alone, the string would end before
    // the zero byte.
    auto z = stream_of(std::string("a\0b", 3));
    EXPECT_FALSE(read_word(z.get(), w, kDocNameChars));
}

// A null line in an accepted row stands for at_limit. The limit with CR LF puts 69 characters
// before the LF; read_line keeps one character more than the limit, so it can strip the CR and
// come back to 68.
TEST(DocFields, Lines) {
    const std::string at_limit(kCaptionChars, 'A');
    struct Case { std::string text; bool ok; const char* line; };
    const Case cases[] = {
        {"Sales\nnext", true, "Sales"},
        {"  Sales\r\n", true, "  Sales"},  // leading blanks and the CR of a DOS line end
        {"\n", true, ""},
        {"last", true, "last"},           // a last line without a line end keeps its last character
        {at_limit + "\n", true, nullptr},
        {at_limit + "\r\n", true, nullptr},
        {at_limit + "B\n", false, nullptr},
        {std::string(200, 'C'), false, nullptr},
        {std::string("a\0b\n", 4), false, nullptr},
        {"", false, nullptr},
    };
    for (const Case& c : cases) {
        auto s = stream_of(c.text);
        // The "?" makes the empty-line row meaningful: the buffer compares equal to "" only if
        // read_line stored a terminator.
        char line[kCaptionChars + 1] = "?";
        EXPECT_EQ(read_line(s.get(), line, kCaptionChars), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(std::string(line), c.line ? c.line : at_limit) << c.text;
        }
    }
}

TEST(DocFields, SkipToNextLineKeepsTheBlanksOfTheLineItReaches) {
    struct Case { const char* text; const char* rest; };
    const Case cases[] = {
        {"  \n  Sales\n", "  Sales\n"},
        {"\n\n\nTitle", "Title"},          // empty lines are skipped
        {"\r\n   \nX", "   \nX"},          // a line of blanks is not empty
        {" Sales\n", "Sales\n"},           // more on the same line: it starts there
        {"", ""},
    };
    for (const Case& c : cases) {
        auto s = stream_of(c.text);
        skip_to_next_line(s.get());
        std::string rest;
        // Collects everything still unread, including a character that skip_to_next_line pushed
        // back with ungetc.
        for (int ch; (ch = std::fgetc(s.get())) != EOF;) rest += char(ch);
        EXPECT_EQ(rest, c.rest) << c.text;
    }
}

// doc_word_ok checks length and characters, not the 8.3 shape: ABCDEFGHI.CDR fails because it has
// 13 characters, one over kDocNameChars.
TEST(DocFields, NamesThatReadBackAsOneWord) {
    for (const char* good : {"T1.DAT", "ABCDEFGH.CDR", "x"}) EXPECT_TRUE(doc_word_ok(good)) << good;
    for (const char* bad : {"", "A B.DAT", "ABCDEFGHI.CDR", "A\tB", "\x7f"}) EXPECT_FALSE(doc_word_ok(bad)) << bad;
}

}  // namespace
}  // namespace chartbook
