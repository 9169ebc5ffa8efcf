// Tests of the one-line editor.
#include "kavix/ui/line_editor.h"

#include <cstring>
#include <string>
#include <vector>

#include "kavix/ui/kit_test_support.h"
#include "platform/text.h"

namespace kavix::test {
namespace {

using namespace pc::literals;

const ColourPair kBox = {{0x30, 0x30}};
const ColourPair kText = {{0x0F, 0x0F}};

class LineEditor : public KitTest {
protected:
    Window w;
    // A box like the DOS command box: 62 columns inside, holding `start`.
    void open_box(int width, const char* start) {
        // Height and width include the frame: 64 columns leave 62 inside and 3 rows leave one, at
        // screen row 9 from column 9.
        w = make_window(8, 8, 3, width, &kBox, kSingleFrame);
        ASSERT_EQ(open_window(&w), 0);
        print_in_window(0, 0, &kText, start, &w);
    }
    void TearDown() override {
        // Closed first, because KitTest::TearDown resets the window stack and frees the screen.
        close_window(0, &w);
        KitTest::TearDown();
    }
};

std::string trimmed(const char* s) {
    std::string t = s;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

TEST_F(LineEditor, KeysEditTheField) {
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;
        int16_t stop;
        int16_t want_result;
        std::string want_text;  // trailing blanks ignored
    };
    const uint16_t de = 0x2600 | 0xA4;  // Cyrillic "д"
    // The cursor starts at column 10, after the text. In "left and right" it goes 9, 8, 9, so the
    // '-' lands before the '*'; a Tab takes it to 18 and leaves eight blanks before the x. Ins and
    // Home as first keys keep the old text, whereas d and z replace it.
    const Case cases[] = {
        {"latin first replaces", {'d', kBiosEnter}, 0, 0, "d"},
        {"cyrillic first appends", {de, kBiosEnter}, 0, 0, "KORMIDAN *д"_cp},
        {"overwrite", {kBiosIns, kBiosHome, 'X', 'Y', kBiosEnter}, 0, 0, "XYRMIDAN *"},
        {"insert", {kBiosHome, 'a', 'b', kBiosEnter}, 0, 0, "abKORMIDAN *"},
        {"tab as stop key keeps the text", {kBiosTab}, kKeyTab, kKeyTab, "KORMIDAN *"},
        {"tab moves 8 columns", {kBiosTab, 'x', kBiosEnter}, 0, 0, "KORMIDAN *        x"},
        {"backspace", {kBiosBackspace, kBiosEnter}, 0, 0, "KORMIDAN"},
        {"delete", {kBiosHome, kBiosDel, kBiosEnter}, 0, 0, "ORMIDAN *"},
        {"end", {kBiosLeft, kBiosLeft, kBiosEnd, '!', kBiosEnter}, 0, 0, "KORMIDAN *!"},
        {"left and right", {kBiosLeft, kBiosLeft, kBiosRight, '-', kBiosEnter}, 0, 0, "KORMIDAN -*"},
        {"esc", {'z', kBiosEsc}, 0, -1, "z"},
    };
    for (const Case& c : cases) {
        // Each case gets a new box, because an edit leaves its text in the window's store.
        open_box(64, "KORMIDAN *");
        for (uint16_t k : c.keys) key(k);
        char buffer[80];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(edit_line(&w, 0, buffer, sizeof buffer, &kText, c.stop), c.want_result) << c.name;
        EXPECT_EQ(trimmed(buffer), c.want_text) << c.name;
        close_window(0, &w);
    }
}

TEST_F(LineEditor, EnterCutsTrailingBlanksAndOtherEndsKeepThePaddedField) {
    open_box(64, "abc");
    char buffer[80];
    key(kBiosEnter);
    EXPECT_EQ(edit_line(&w, 0, buffer, sizeof buffer, &kText, 0), 0);
    EXPECT_STREQ(buffer, "abc");
    // This edit starts from the abc that the first one left in the window. Esc does not trim, so
    // the buffer gets all 62 columns.
    key(kBiosEsc);
    EXPECT_EQ(edit_line(&w, 0, buffer, sizeof buffer, &kText, 0), -1);
    EXPECT_EQ(std::strlen(buffer), 62u);
    EXPECT_EQ(text(9, 9, 3), "abc");
}

TEST_F(LineEditor, AtMostWidthLessOneCharactersAreTyped) {
    open_box(10, "");  // eight columns inside
    // The first seven fill columns 0 to 6; the other five find the cursor at the limit and are
    // dropped.
    for (int i = 0; i < 12; ++i) key('a');
    key(kBiosEnter);
    char buffer[80];
    EXPECT_EQ(edit_line(&w, 0, buffer, sizeof buffer, &kText, 0), 0);
    EXPECT_EQ(std::string(buffer), std::string(7, 'a'));
}

TEST_F(LineEditor, InsertLosesWhatPassesTheLastTypableColumn) {
    open_box(7, "abcd");  // five columns inside, four can be typed
    // Home is no character, so abcd stays. The X then moves three letters right within the four
    // typable columns, and d is lost.
    key(kBiosHome);
    key('X');
    key(kBiosEnter);
    char buffer[8];
    EXPECT_EQ(edit_line(&w, 0, buffer, sizeof buffer, &kText, 0), 0);
    EXPECT_STREQ(buffer, "Xabc");
}

TEST_F(LineEditor, ASmallBufferIsNeverOverrun) {
    // A 13-byte record field edited in a 13-column box: 12 characters and the 0.
    struct Case {
        std::vector<uint16_t> keys;
        int16_t stop;
        int16_t result;
        std::string want;
    };
    // The limit is 12, so the m is dropped. In the other two cases ten characters are padded to 13
    // and cut to 12, which leaves two blanks.
    const Case cases[] = {
        {{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', kBiosEnter}, 0, 0, "abcdefghijkl"},
        {{kBiosTab}, kKeyTab, kKeyTab, "wpview.exe  "},
        {{kBiosEsc}, 0, -1, "wpview.exe  "},
    };
    for (const Case& c : cases) {
        open_box(15, "wpview.exe");
        for (uint16_t k : c.keys) key(k);
        // The two char arrays lie next to each other without padding, so a write past field would
        // change the # bytes in next.
        struct {
            char field[13];
            char next[4];
        } record;
        std::memset(&record, '#', sizeof record);
        EXPECT_EQ(edit_line(&w, 0, record.field, sizeof record.field, &kText, c.stop), c.result);
        EXPECT_EQ(std::string(record.field), c.want);
        EXPECT_EQ(std::string(record.next, 4), "####");
        close_window(0, &w);
    }
}

TEST_F(LineEditor, MouseMovesTheCursorAndTheRightButtonCancels) {
    open_box(64, "KORMIDAN *");
    // The press is handled before the queued keys and counts as the first action, so the Z that
    // follows is inserted at column 3 instead of replacing the text.
    mouse(9, 9 + 3, kLeftButton);  // on the field's row, fourth column
    key('Z');
    key(kBiosEnter);
    char buffer[80];
    EXPECT_EQ(edit_line(&w, 0, buffer, sizeof buffer, &kText, 0), 0);
    EXPECT_STREQ(buffer, "KORZMIDAN *");
    mouse(9, 12, 0);

    // The right button cancels wherever the pointer is; row 2 lies outside the box.
    mouse(2, 2, kRightButton);
    EXPECT_EQ(edit_line(&w, 0, buffer, sizeof buffer, &kText, 0), -1);
    mouse(2, 2, 0);
}

TEST_F(LineEditor, RefusesARowOutsideTheWindowOrAClosedWindow) {
    open_box(64, "x");
    char buffer[80];
    // A framed box of three rows has only inner row 0. The refusals come before input is read, so
    // no key is queued.
    EXPECT_EQ(edit_line(&w, 1, buffer, sizeof buffer, &kText, 0), 1);
    EXPECT_EQ(edit_line(&w, -1, buffer, sizeof buffer, &kText, 0), 1);
    close_window(0, &w);
    EXPECT_EQ(edit_line(&w, 0, buffer, sizeof buffer, &kText, 0), 1);
}

}  // namespace
}  // namespace kavix::test
