// The kavix window kit end to end: kavix_kit_demo driven by key scripts.
// Cells in the comments are 0-based (row, column); the harness counts from 1.
#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"
#include "tests/harness/harness.h"

namespace {

using namespace pc::literals;

harness::Result demo(const std::string& screen, const std::string& keys, harness::Options o = {}) {
    o.args = {screen};
    o.keys = keys;
    return harness::run(KAVIX_KIT_DEMO_BIN, o);
}

// The pointer starts at the top-left cell: this moves it to a cell (8 mickeys
// a column, 16 a row).
std::string pointer_to(int row, int column) {
    return " mouse:" + std::to_string(column * 8) + "," + std::to_string(row * 16) + " ";
}
// A press held for a while, as a hand makes it.
const std::string kClick = " press:left wait:30 release:left ";
const std::string kRightClick = " press:right wait:30 release:right ";

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(KavixKit, DialogButtonsByKeys) {
    struct Case {
        const char* keys;
        int exit_code;  // 10 + the button
    };
    const Case cases[] = {
        {"Enter", 11}, {"Right Enter", 12}, {"Left Enter", 12}, {"Right Right Enter", 11},
        {"End Enter", 12}, {"Right Home Enter", 11}, {"Esc", 10},
    };
    for (const Case& c : cases) {
        auto r = demo("dialog", c.keys);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.keys << r.err;
    }

    auto r = demo("dialog", "snap:open Right snap:moved Enter");
    ASSERT_EQ(r.exit_code, 12) << r.err;
    auto open = r.snapshot("open");
    EXPECT_EQ(open.text(24, 10, 34), "┌── Закончить работу с Kavix ? ──╖");
    EXPECT_EQ(open.text(24, 12, 34), "╘════════════════════════════════╝");
    EXPECT_EQ(open.text(27, 11, 12), "  Закончить ");  // (10, 26..37)
    EXPECT_EQ(open.text(43, 11, 12), " Продолжить ");  // (10, 42..53)
    EXPECT_EQ(open.attr(27, 11), 0x30);
    EXPECT_EQ(open.attr(43, 11), 0x40);
    EXPECT_EQ(open.attr(40, 11), 0x4E);
    EXPECT_EQ(open.attr(26, 13), 0x07);  // shadow: the row below from column + 2
    EXPECT_EQ(open.attr(25, 13), 0x17);
    EXPECT_EQ(open.attr(58, 11), 0x07);  // and the two columns at the right
    auto moved = r.snapshot("moved");
    EXPECT_EQ(moved.attr(27, 11), 0x40);
    EXPECT_EQ(moved.attr(43, 11), 0x30);
    EXPECT_EQ(moved.text(17, 25, 18), "Продолжение работы");
    // At the end the DOS screen is back.
    EXPECT_EQ(r.snapshot().text(24, 10, 34), std::string(34, ' '));
}

TEST(KavixKit, DialogButtonsByMouse) {
    struct Case {
        std::string keys;
        int exit_code;
    };
    const Case cases[] = {
        {pointer_to(10, 45) + kClick, 12},
        {pointer_to(10, 27) + kClick, 11},
        {pointer_to(3, 3) + kRightClick, 10},
        {pointer_to(10, 40) + kClick + "Enter", 11},  // between the buttons: nothing
    };
    for (const Case& c : cases) {
        auto r = demo("dialog", c.keys);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.keys << r.err;
    }
}

TEST(KavixKit, MonochromeDisplayTakesTheSecondColours) {
    harness::Options o;
    o.env["DOSPC_DISPLAY"] = "mono";
    auto r = demo("dialog", "snap:open Esc", o);
    ASSERT_EQ(r.exit_code, 10) << r.err;
    auto s = r.snapshot("open");
    EXPECT_EQ(s.attr(40, 11), 0x07);  // window {4Eh,07h}
    EXPECT_EQ(s.attr(27, 11), 0x70);  // chosen button {30h,70h}
    EXPECT_EQ(s.attr(43, 11), 0x07);  // button {40h,07h}
}

TEST(KavixKit, F10EndsEveryScreenWithExitCodeZero) {
    struct Case {
        const char* screen;
        const char* keys;
    };
    const Case cases[] = {
        {"dialog", "Right F10"}, {"list", "PgDn F10"},     {"edit", "\"abc\" F10"},
        {"message", "F10"},      {"progress", "F10"},      {"keys", "Alt-H F10"},  // inside the help
    };
    for (const Case& c : cases) {
        auto r = demo(c.screen, c.keys);
        EXPECT_EQ(r.exit_code, 0) << c.screen << r.err;
        // The exit handler put the DOS screen back.
        EXPECT_EQ(r.snapshot().text(1, 11, 80), std::string(80, ' ')) << c.screen;
    }
}

TEST(KavixKit, ListScrollsByKeys) {
    auto r = demo("list", "PgDn snap:page End snap:end Home Down Down Down snap:own Enter");
    ASSERT_EQ(r.exit_code, 23) << r.err;
    // PgDn from the top: line 13 selected, the view starts at 13.
    auto page = r.snapshot("page");
    EXPECT_EQ(page.text(18, 4, 17), "C:\\DIR\\FILE13.COM");
    EXPECT_EQ(page.attr(18, 4), 0x1F);
    EXPECT_EQ(page.attr(18, 5), 0x30);
    EXPECT_EQ(page.text(64, 9, 1), "■");  // thumb: 13 x 10 / 27 = 4 below the track's top
    EXPECT_EQ(page.text(17, 25, 17), "C:\\DIR\\FILE13.COM");
    // End: line 39 on the bottom row, the view from 27, the thumb at the track's end.
    auto end = r.snapshot("end");
    EXPECT_EQ(end.text(18, 16, 17), "C:\\DIR\\FILE39.COM");
    EXPECT_EQ(end.attr(18, 16), 0x1F);
    EXPECT_EQ(end.text(18, 4, 17), "C:\\ОЧЕНЬ\\ДЛИННЫЙ\\");  // line 27, one of the long ones
    EXPECT_EQ(end.text(64, 15, 1), "■");
    EXPECT_EQ(end.text(64, 4, 1), "▲");
    EXPECT_EQ(end.text(64, 16, 1), "▼");
    // Line 3 has colours of its own, and so has its bar.
    EXPECT_EQ(r.snapshot("own").attr(18, 7), 0x1B);
}

TEST(KavixKit, ListScrollsSideways) {
    auto r = demo("list", repeat("Down ", 7) + "snap:zero Right snap:one Ctrl-Right Ctrl-Right snap:far Esc");
    ASSERT_EQ(r.exit_code, 10) << r.err;
    // The bottom frame carries the bar: arrows at (16, 26) and (16, 61).
    auto zero = r.snapshot("zero");
    EXPECT_EQ(zero.text(27, 17, 36), "◄■" + repeat("▒", 33) + "►");
    auto one = r.snapshot("one");
    EXPECT_EQ(one.text(27, 17, 3), "◄▒■");  // scrolled at all: off the first cell
    EXPECT_EQ(one.text(18, 11, 10), ":\\ОЧЕНЬ\\ДЛ");
    auto far = r.snapshot("far");
    EXPECT_EQ(far.text(60, 17, 3), "▒■►");  // at the longest line's end
}

TEST(KavixKit, ListByMouse) {
    struct Case {
        std::string keys;
        int exit_code;
    };
    const Case cases[] = {
        {pointer_to(5, 30) + kClick, 22},                 // a line of the list: chosen on release
        {"PgDn" + pointer_to(3, 30) + kClick, 33},        // the view starts at 13
        {pointer_to(2, 35) + kClick, 9},                  // the caller's area (the title)
        {pointer_to(10, 30) + kRightClick, 10},
    };
    for (const Case& c : cases) {
        auto r = demo("list", c.keys);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.keys << r.err;
    }
}

TEST(KavixKit, LineEditor) {
    struct Case {
        std::string keys;
        std::string result;  // RESULT.TXT without its line end, CP866
    };
    const Case cases[] = {
        {"\"d\" Enter", "0|d"},
        {"\"д\" Enter", "0|KORMIDAN *д"_cp},  // a first letter beyond ASCII keeps the text
        {"Ins Home \"XY\" Enter", "0|XYRMIDAN *"},
        {"Home \"ab\" Enter", "0|abKORMIDAN *"},
        {"Tab", "9|KORMIDAN *" + std::string(52, ' ')},  // the stop key keeps the text
        {"\"x\" Esc", "-1|x" + std::string(61, ' ')},
        {"\"" + std::string(70, 'a') + "\" Enter", "0|" + std::string(61, 'a')},
        {pointer_to(9, 12) + kClick + "\"Z\" Enter", "0|KORZMIDAN *"},
        {pointer_to(3, 3) + kRightClick, "-1|KORMIDAN *" + std::string(52, ' ')},
    };
    for (const Case& c : cases) {
        auto r = demo("edit", c.keys + " Enter");
        EXPECT_EQ(r.exit_code, 10) << c.keys << r.err;
        EXPECT_EQ(r.file("RESULT.TXT"), c.result + "\r\n") << c.keys;
    }
    auto r = demo("edit", "snap:start Enter Enter");
    auto s = r.snapshot("start");
    EXPECT_EQ(s.text(9, 9, 64), "┌" + repeat("─", 21) + " Введите команду DOS " + repeat("─", 20) + "╖");
    EXPECT_EQ(s.text(10, 10, 11), "KORMIDAN * ");
    EXPECT_EQ(s.attr(10, 10), 0x0F);
}

TEST(KavixKit, MessageBoxWithItsSiren) {
    auto r = demo("message", "wait:1500 snap:box Enter");
    ASSERT_EQ(r.exit_code, 11) << r.err;
    auto s = r.snapshot("box");
    // Three lines, width 40: column 19, row 7, six rows high.
    EXPECT_EQ(s.text(20, 8, 42), "╔" + repeat("═", 14) + " Внимание ! " + repeat("═", 14) + "╗");
    EXPECT_EQ(s.text(20, 13, 1), "╚");
    EXPECT_EQ(s.text(34, 9, 13), "Первая строка");
    EXPECT_EQ(s.attr(34, 9), 0xCF);
    EXPECT_EQ(s.text(36, 12, 11), "Нажмите ESC");
    EXPECT_EQ(s.attr(36, 12), 0x30);
    auto tones = r.tones();
    ASSERT_GE(tones.size(), 25u);
    for (int i = 0; i < 25; ++i) {
        const long hz = i < 12 ? 800 + 100 * i : 2000 - 100 * (i - 12);
        EXPECT_EQ(tones[size_t(i)].divisor, 59642 / hz * 20) << hz;
        EXPECT_EQ(tones[size_t(i)].ms, 40) << hz;
    }
    // The key read after the siren clicks.
    EXPECT_EQ(tones.back().divisor, 59642 / 900 * 20);
    EXPECT_EQ(tones.back().ms, 1);

    // Esc cuts the siren short and shows the box; a second key closes it.
    auto cut = demo("message", "Esc snap:box Esc");
    ASSERT_EQ(cut.exit_code, 10) << cut.err;
    EXPECT_EQ(cut.snapshot("box").text(36, 12, 11), "Нажмите ESC");
    int siren = 0;
    for (const auto& t : cut.tones()) siren += t.ms == 40;
    EXPECT_LT(siren, 25);
}

TEST(KavixKit, ProgressWindow) {
    auto r = demo("progress", "snap:zero Enter snap:half Enter");
    ASSERT_EQ(r.exit_code, 10) << r.err;
    auto zero = r.snapshot("zero");
    EXPECT_EQ(zero.text(27, 18, 45), "╔" + repeat("═", 43) + "╗");
    EXPECT_EQ(zero.text(41, 19, 17), "Проверка диска C:");
    EXPECT_EQ(zero.attr(41, 19), 0x1E);
    EXPECT_EQ(zero.text(30, 21, 39), "█" + repeat("▒", 38));  // never fewer than one block
    EXPECT_EQ(zero.text(48, 22, 2), "0%");
    auto half = r.snapshot("half");
    EXPECT_EQ(half.text(30, 21, 39), repeat("█", 20) + repeat("▒", 19));
    EXPECT_EQ(half.text(48, 22, 3), "50%");
}

TEST(KavixKit, HelpScreenByKeyAndByClick) {
    auto r = demo("keys", "Alt-H snap:help Alt-H snap:closed Esc");
    ASSERT_EQ(r.exit_code, 10) << r.err;
    auto help = r.snapshot("help");
    EXPECT_EQ(help.text(13, 5, 1), "┌");
    EXPECT_EQ(help.text(68, 18, 1), "┘");
    EXPECT_EQ(help.text(38, 5, 6), " Help ");
    EXPECT_EQ(help.attr(38, 5), 0x7E);
    EXPECT_EQ(help.text(14, 7, 36), "                   Антивирус-ревизор");
    EXPECT_EQ(help.text(14, 12, 45), "         F10    - немедленный выход из Kavix,");
    EXPECT_EQ(help.text(47, 18, 21), " Нажмите клавишу ... ");
    // Alt+H inside the help closes it like any key, and the screen is as before.
    auto closed = r.snapshot("closed");
    EXPECT_EQ(closed.text(13, 5, 56), repeat("░", 56));
    EXPECT_EQ(closed.text(17, 25, 5), "     ");  // Alt+H itself never reached the caller

    // A click on the status line's help field: column 66 is not in it, 67 is.
    auto m = demo("keys", pointer_to(24, 66) + kClick + "snap:c66" + " mouse:8,0 " + kClick +
                              "snap:c67 Esc Esc");
    ASSERT_EQ(m.exit_code, 10) << m.err;
    EXPECT_EQ(m.snapshot("c66").text(38, 5, 6), repeat("░", 6));
    EXPECT_EQ(m.snapshot("c67").text(38, 5, 6), " Help ");
}

}  // namespace
