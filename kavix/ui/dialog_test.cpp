// Tests of the dialog box: button layout, keys, mouse and the callback protocol.
#include "kavix/ui/dialog.h"

#include <string>
#include <vector>

#include "kavix/ui/kit_test_support.h"
#include "platform/text.h"

namespace kavix::test {
namespace {

using namespace pc::literals;

const ColourPair kWindow = {{0x4E, 0x07}};
const ColourPair kButton = {{0x40, 0x07}};
const ColourPair kChosen = {{0x30, 0x70}};

const char* const kTwo[] = {"  Закончить "_cp, " Продолжить "_cp};
const char* const kThree[] = {" A ", " B ", " C "};

// The frame takes row 9 and column 23, so the buttons stand on row 10 and the inner columns run
// from 24 to 55. The texts and colours are only pointed to, so what a test passes as buttons must
// outlive the dialog.
DialogSpec make_spec(const char* const* buttons, uint8_t count) {
    DialogSpec s;
    s.top = 9;
    s.left = 23;
    s.inner_width = 32;
    s.flags = kWinShadow;
    s.buttons = buttons;
    s.button_count = count;
    s.colour = &kWindow;
    s.button_colour = &kButton;
    s.chosen_colour = &kChosen;
    s.frame = kSingleFrame;
    return s;
}

// What a callback saw, and what it answers.
struct Call {
    int16_t chosen, key;
    uint8_t first;
};
std::vector<Call> g_calls;
std::vector<int16_t> g_answers;       // one per call; 1 when they run out
std::vector<int16_t> g_set_chosen;    // a new choice per call (-1 keeps)
// A DialogCallback gets no pointer to its dialog, so layout_callback finds the spec here; set it
// before dialog_box runs.
DialogSpec* g_dialog = nullptr;
std::vector<std::pair<int, int>> g_columns;
std::string g_row;

// Notes the arguments before it changes the choice, so Call.chosen is what the dialog passed in.
// Call n uses entry n of both lists; once the answers run out it returns 1, which ends the dialog
// instead of leaving it to wait for a key that was never queued.
int16_t recording_callback(int16_t* chosen, int16_t key, uint8_t first) {
    const size_t n = g_calls.size();
    g_calls.push_back(Call{*chosen, key, first});
    if (n < g_set_chosen.size() && g_set_chosen[n] >= 0) *chosen = g_set_chosen[n];
    return n < g_answers.size() ? g_answers[n] : 1;
}

class Dialogs : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // The lists are globals and outlive a test, so leftovers would shift the call numbers of
        // the next one.
        g_calls.clear();
        g_answers.clear();
        g_set_chosen.clear();
        g_columns.clear();
    }
};

int16_t layout_callback(int16_t*, int16_t, uint8_t) {
    // The columns are read during the call because button_start and button_end are filled in only
    // while the dialog is shown; afterwards the test finds button_start null.
    for (int i = 0; i < g_dialog->button_count; ++i) g_columns.emplace_back(g_dialog->button_start[i], g_dialog->button_end[i]);
    g_row.clear();
    for (int c = 0; c < 80; ++c) g_row += char(cell_at(g_dialog->button_row, c) & 0xFF);
    return 1;
}

TEST_F(Dialogs, ButtonsShareTheRowAndOverwideOnesGetAGapOfTwo) {
    const char* const menu[] = {"  Kavix  ", "  Диски  "_cp, "  Работа "_cp, "  Опции  "_cp,
                                " Контpоль "_cp, "  Список "_cp, "  Конец  "_cp};
    const char* const wide[] = {"12345678", "abcdefgh"};
    struct Case {
        DialogSpec dialog;
        int row;
        std::vector<std::pair<int, int>> columns;
    };
    DialogSpec exit_spec = make_spec(kTwo, 2);
    DialogSpec bar = make_spec(menu, 7);
    bar.top = 0;
    bar.left = 0;
    bar.inner_width = 80;
    bar.frame = nullptr;
    bar.flags = 0;
    DialogSpec narrow = make_spec(wide, 2);
    narrow.inner_width = 10;
    narrow.left = 5;
    // The free width divided by the number of buttons is the gap, and half a gap comes before the
    // first button. For exit_spec (32 - 24) / 2 = 4, so the buttons start at 24 + 2 = 26 and 38 +
    // 4 = 42; for the bar (80 - 64) / 7 gives 2 and a start at column 1.
    Case cases[] = {
        {exit_spec, 10, {{26, 37}, {42, 53}}},
        {bar, 0, {{1, 9}, {12, 20}, {23, 31}, {34, 42}, {45, 54}, {57, 65}, {68, 76}}},
        {narrow, 10, {{7, 14}, {17, 24}}},  // (10 - 16) / 2 < 0: a gap of 2
    };
    for (Case& c : cases) {
        g_columns.clear();
        c.dialog.callback = layout_callback;
        g_dialog = &c.dialog;
        key(kBiosEnter);
        EXPECT_EQ(dialog_box(&c.dialog), 1);
        EXPECT_EQ(c.dialog.button_row, c.row);
        EXPECT_EQ(g_columns, c.columns);
        EXPECT_EQ(c.dialog.button_start, nullptr);  // freed at the end
    }
    EXPECT_EQ(g_row.substr(6, 9), " 12345678");  // the last case: one column in from the frame
    EXPECT_EQ(open_window_count, 0);
}

TEST_F(Dialogs, KeysChooseAndEnd) {
    struct Case {
        std::vector<uint16_t> keys;
        uint8_t default_button;
        int16_t want;
    };
    const Case cases[] = {
        {{kBiosEnter}, 1, 1},
        {{kBiosRight, kBiosEnter}, 1, 2},
        {{kBiosRight, kBiosRight, kBiosRight, kBiosEnter}, 1, 1},  // wraps round
        {{kBiosLeft, kBiosEnter}, 1, 3},
        {{kBiosEnd, kBiosEnter}, 1, 3},
        {{kBiosHome, kBiosEnter}, 3, 1},
        {{kBiosEsc}, 2, 0},
        {{kBiosEnter}, 9, 3},  // the default is held to the buttons there are
        {{'x', kBiosTab, kBiosEnter}, 2, 2},
    };
    for (const Case& c : cases) {
        DialogSpec s = make_spec(kThree, 3);
        s.default_button = c.default_button;
        for (uint16_t k : c.keys) key(k);
        EXPECT_EQ(dialog_box(&s), c.want);
    }
    // No key is queued here: with no buttons the dialog has to return 1 without waiting for input.
    DialogSpec none = make_spec(kThree, 0);
    EXPECT_EQ(dialog_box(&none), 1);
}

TEST_F(Dialogs, TheChosenButtonIsDrawnInItsColour) {
    DialogSpec s = make_spec(kTwo, 2);
    s.default_button = 2;
    // The colours are checked from inside the callback, while the dialog is on the screen. The
    // lambda captures nothing because DialogCallback is a plain function pointer.
    s.callback = [](int16_t*, int16_t, uint8_t) -> int16_t {
        EXPECT_EQ(attr(10, 26), 0x40);
        EXPECT_EQ(attr(10, 42), 0x30);
        // The first button covers 26 to 37 and the second starts at 42, so column 40 lies in the
        // gap.
        EXPECT_EQ(attr(10, 40), 0x4E);  // between the buttons
        EXPECT_EQ(text(9, 23, 1), "┌"_cp);
        return 1;
    };
    key(kBiosEnter);
    EXPECT_EQ(dialog_box(&s), 2);
}

TEST_F(Dialogs, MouseClickChoosesAndRightButtonCancels) {
    DialogSpec s = make_spec(kTwo, 2);
    // The button is already down when the dialog opens, and column 45 falls in the second button
    // (42 to 53).
    mouse(10, 45, kLeftButton);
    EXPECT_EQ(dialog_box(&s), 2);
    mouse(10, 45, 0);
    mouse(3, 3, kRightButton);
    EXPECT_EQ(dialog_box(&s), 0);
    mouse(3, 3, 0);
}

TEST_F(Dialogs, CallbackDecidesWhenTheDialogEnds) {
    // Esc does not end it: the callback moves the choice to button 2 instead.
    {
        DialogSpec s = make_spec(kTwo, 2);
        s.callback = recording_callback;
        g_answers = {0, 1};
        g_set_chosen = {2, -1};
        key(kBiosEsc);
        key(kBiosEnter);
        EXPECT_EQ(dialog_box(&s), 2);
        ASSERT_EQ(g_calls.size(), 2u);
        EXPECT_EQ(g_calls[0].chosen, 0);  // Esc reaches the callback as no button
        EXPECT_EQ(g_calls[0].key, kKeyEsc);
        EXPECT_EQ(g_calls[1].chosen, 2);
        EXPECT_EQ(g_calls[1].key, kKeyEnter);
    }
    // -3 and -2 move the choice and call back at once with the first-call flag 0; -4 keeps it.
    {
        // SetUp ran once for both blocks, so the two calls of the first must be dropped or the
        // count below would be 7.
        g_calls.clear();
        DialogSpec s = make_spec(kThree, 3);
        s.callback = recording_callback;
        g_answers = {-3, -3, -4, -2, 1};
        g_set_chosen = {};
        // A single Enter drives all five calls: -3 moves 1 to 2, -3 moves 2 to 3, -4 stays at 3,
        // -2 goes back to 2, and 1 ends with it.
        key(kBiosEnter);
        EXPECT_EQ(dialog_box(&s), 2);
        ASSERT_EQ(g_calls.size(), 5u);
        const int16_t chosen[] = {1, 2, 3, 3, 2};
        const uint8_t first[] = {1, 0, 0, 0, 0};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(g_calls[i].chosen, chosen[i]) << i;
            EXPECT_EQ(g_calls[i].first, first[i]) << i;
            EXPECT_EQ(g_calls[i].key, kKeyEnter) << i;
        }
    }
}

}  // namespace
}  // namespace kavix::test
