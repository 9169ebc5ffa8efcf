// zep end to end: the real program on the headless host (640 x 350, two
// pages), checked on the pixels of its snapshots, its output and its exit
// code.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/harness/harness.h"

namespace {

struct Rect {
    int x1, y1, x2, y2;
};

// The built-in windows within the screen limits (2, 10)-(637, 339).
constexpr Rect kPie{2, 10, 212, 170}, kLines{212, 10, 637, 170}, kBars{2, 170, 637, 339};
constexpr Rect kWhole{2, 10, 637, 339};
// Between the title bar (rows 0..7) and the key line (rows 341..349).
constexpr Rect kChartArea{0, 8, 639, 340};
constexpr int kKeyLineTop = 341;

harness::Result run_zep(const std::string& keys, std::map<std::string, std::string> env = {}) {
    harness::Options o;
    o.keys = keys;
    o.env = std::move(env);
    return harness::run(ZEP_BIN, o);
}

int lit(const harness::Snapshot& s, const Rect& r) {
    int n = 0;
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x) n += s.colour(x, y) != 0;
    return n;
}

// Lit pixels of the chart area outside a window.
int lit_outside(const harness::Snapshot& s, const Rect& w) { return lit(s, kChartArea) - lit(s, w); }

bool same(const harness::Snapshot& a, const harness::Snapshot& b, const Rect& r) {
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x)
            if (a.colour(x, y) != b.colour(x, y)) return false;
    return true;
}

std::set<int> colours(const harness::Snapshot& s, const Rect& r) {
    std::set<int> c;
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x) c.insert(s.colour(x, y));
    return c;
}

// Pixels of the key line's text (red) in the 8 columns from a column.
int hint_ink(const harness::Snapshot& s, int column, int width = 8) {
    int n = 0;
    for (int y = kKeyLineTop; y < 350; ++y)
        for (int x = 8 * column; x < 8 * (column + width); ++x) n += s.colour(x, y) == 4;
    return n;
}

TEST(ZepCycle, StepsThroughTheThreeChartsAndBackWithTheSameColours) {
    auto r = run_zep("snap:pie F10 snap:lines F10 snap:bars F10 snap:pie2 F10 snap:lines2 F10 snap:bars2 Esc");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "");  // no report
    const auto pie = r.snapshot("pie"), lines = r.snapshot("lines"), bars = r.snapshot("bars");
    ASSERT_EQ(pie.width, 640);
    ASSERT_EQ(pie.height, 350);

    // Each chart is in its own window; the one before it was cleared.
    const struct {
        const harness::Snapshot& s;
        Rect w;
    } shown[] = {{pie, kPie}, {lines, kLines}, {bars, kBars}};
    for (const auto& c : shown) {
        EXPECT_GT(lit(c.s, c.w), 500);
        EXPECT_EQ(lit_outside(c.s, c.w), 0);
        EXPECT_EQ(c.s.colour(0, 0), 2);               // title bar
        EXPECT_EQ(c.s.colour(639, kKeyLineTop), 3);  // key line
    }
    for (int colour = 9; colour <= 14; ++colour) EXPECT_TRUE(colours(pie, kPie).count(colour)) << colour;

    // The bars: an empty first place, then six bars centred on the ticks
    // 10..60, 8.8 pixels a unit from the Y axis at x = 2 + 11.
    const int row = 170 + 158 - 2;
    EXPECT_EQ(lit(bars, {2 + 11 + 18, 200, 2 + 11 + 26, row}), 0);
    for (int k = 0; k < 6; ++k) {
        EXPECT_NE(bars.colour(2 + 11 + int((7 + 10 * k) * 8.8), row), 0) << k;
        EXPECT_EQ(bars.colour(2 + 11 + int((15 + 10 * k) * 8.8), row), 0) << k;
    }

    // The random colours of the line and bar charts stay the same.
    EXPECT_TRUE(same(pie, r.snapshot("pie2"), kChartArea));
    EXPECT_TRUE(same(lines, r.snapshot("lines2"), kChartArea));
    EXPECT_TRUE(same(bars, r.snapshot("bars2"), kChartArea));
    EXPECT_GE(colours(lines, kLines).size(), 3u);
}

TEST(ZepCycle, TitleBarAndStartingHints) {
    auto r = run_zep("snap:pie F10 snap:lines Esc");
    const auto pie = r.snapshot("pie"), lines = r.snapshot("lines");
    // The line chart's title of 41 characters is centred whole: its final
    // "." in the cell at 476..483.
    EXPECT_GT(colours(lines, {476, 0, 483, 7}).count(15), 0u);
    EXPECT_EQ(colours(lines, {484, 0, 639, 7}), std::set<int>{2});
    EXPECT_EQ(colours(lines, {0, 0, 155, 7}), std::set<int>{2});
    // Hints on a grid of 8 pixels: bar and line charts " F1-help" 0,
    // "<- dec X" 20, up arrow " dec Y" 40, "Ins-lock" 50, "Esc-exit" 60,
    // "F10-end" 70; the pie " F2-pred" 0, " F9-big" 10, up arrow " inc" 30.
    for (int column : {0, 20, 40, 50, 60, 70}) EXPECT_GT(hint_ink(lines, column), 0) << column;
    for (int column : {10, 30}) EXPECT_EQ(hint_ink(lines, column), 0) << column;
    for (int column : {0, 10, 30, 50, 60, 70}) EXPECT_GT(hint_ink(pie, column), 0) << column;
    for (int column : {20, 40}) EXPECT_EQ(hint_ink(pie, column), 0) << column;
}

TEST(ZepWindows, ResizeToTheSmallestAndBackToTheLimits) {
    // Left and Up repeat until the window is as small as the keys allow:
    // x2 from 637 by 14 while 212 + 16 + 56 < x2, y2 from 170 by 6 while
    // 10 + 8 + 42 < y2.
    auto r = run_zep("F10 Left wait:2000 Up wait:2000 snap:small F10 F10 F10 snap:again "
                     "Right wait:2000 Down wait:2000 snap:large Esc");
    EXPECT_EQ(r.exit_code, 0);
    // Coming back, the steps are those of the small window: 61 / 30, 46 / 25.
    const Rect small{212, 10, 273, 56}, large{212, 10, 637, 339};
    const auto s = r.snapshot("small"), again = r.snapshot("again"), l = r.snapshot("large");
    EXPECT_GT(lit(s, small), 100);
    EXPECT_EQ(lit_outside(s, small), 0);
    EXPECT_GT(hint_ink(s, 10), 0);  // "-> inc X" offered
    EXPECT_EQ(hint_ink(s, 20), 0);  // "<- dec X" gone
    EXPECT_GT(hint_ink(s, 30), 0);
    EXPECT_EQ(hint_ink(s, 40), 0);
    // The window comes back as it was left.
    EXPECT_TRUE(same(s, again, kChartArea));
    // Right and Down stop at the screen limits.
    EXPECT_EQ(lit_outside(l, large), 0);
    EXPECT_NE(l.colour(212 + 19, 300), 0);  // the Y axis reaches down
    EXPECT_NE(l.colour(600, 339 - 11), 0);  // the X axis reaches the right
}

TEST(ZepWindows, F9EnlargesToTheWholeArea) {
    auto r = run_zep("F9 snap:pie F10 F9 snap:lines Esc");
    const auto pie = r.snapshot("pie"), lines = r.snapshot("lines");
    // The pie of radius 329 / 2 - 48 in the middle of the whole area.
    EXPECT_GT(lit(pie, {314, 174 - 105, 324, 174 - 95}), 20);
    EXPECT_GT(lit(pie, {314 + 130, 169, 324 + 130, 179}), 20);
    EXPECT_EQ(pie.colour(319, 174 - 125), 0);
    EXPECT_GT(lit(lines, {2, 10, 211, 339}), 1000);
    EXPECT_NE(lines.colour(2 + 19, 200), 0);  // the Y axis
    EXPECT_EQ(lit_outside(lines, kWhole), 0);
}

TEST(ZepWindows, InsMovesTheWindowUntilTheLimitAndF10EndsTheMove) {
    // One Right keeps the window moving until the limit: x2 212 -> 636,
    // then Down: y2 170 -> 338.
    auto r = run_zep("Ins snap:frame Right wait:5000 Down wait:5000 F10 snap:moved Esc");
    EXPECT_EQ(r.exit_code, 0);
    const auto frame = r.snapshot("frame"), moved = r.snapshot("moved");
    EXPECT_EQ(frame.colour(1, 9), 15);
    EXPECT_EQ(frame.colour(213, 171), 15);
    const Rect at{426, 178, 636, 338};
    EXPECT_EQ(lit_outside(moved, at), 0);  // the old place is clear, the frame gone
    for (int colour = 9; colour <= 14; ++colour) EXPECT_TRUE(colours(moved, at).count(colour)) << colour;
    // The picture moved whole.
    for (int y = 0; y <= 160; y += 4)
        for (int x = 0; x <= 210; x += 3) ASSERT_EQ(moved.colour(426 + x, 178 + y), frame.colour(2 + x, 10 + y));
}

TEST(ZepLegend, LinesLegendBesideTheWindowAndAfterShrinking) {
    auto r = run_zep("F10 snap:lines F1 snap:legend F10 snap:after "
                     "Left wait:2000 Up wait:2000 snap:small F1 snap:legend2 F10 Esc");
    EXPECT_EQ(r.exit_code, 0);
    const auto lines = r.snapshot("lines"), legend = r.snapshot("legend"), after = r.snapshot("after");
    // Three entries of up to 11 characters: a box 6 + 16 + 4 + 8 + 88 wide
    // and 6 + 3 x 8 high, left of the window.
    const Rect box{88, 10, 209, 39};
    EXPECT_EQ(legend.colour(box.x1, box.y1), 15);
    EXPECT_EQ(legend.colour(box.x2, box.y2), 15);
    EXPECT_GT(colours(legend, box).size(), 4u);  // the samples in the series' colours and white names
    EXPECT_TRUE(same(lines, legend, kLines));
    // While it can be moved the box has a frame around it.
    EXPECT_EQ(legend.colour(box.x1 - 1, box.y1 - 1), 15);
    EXPECT_EQ(lit_outside(legend, kLines), lit(legend, {87, 9, 210, 40}));
    // F10 leaves the legend on the screen beside the chart.
    EXPECT_TRUE(same(legend, after, box));
    EXPECT_EQ(lit_outside(after, kLines), lit(after, box));
    EXPECT_TRUE(same(lines, after, kLines));

    // Next to the smallest window the legend goes on its right, off the plot.
    const Rect small{212, 10, 273, 56};
    const auto s = r.snapshot("small"), l2 = r.snapshot("legend2");
    EXPECT_TRUE(same(s, l2, small));
    EXPECT_GT(lit(l2, {276, 10, 400, 40}), 100);
    EXPECT_EQ(lit(s, {276, 10, 400, 40}), 0);
}

TEST(ZepLegend, TheLegendGoesWithTheLineChartsTurn) {
    struct Case {
        const char* what;
        std::string legend;  // keys from the line chart on, ending with the legend in place
    };
    const Case cases[] = {
        {"where it was put", "F1 F10 "},
        {"moved to the left limit", "F1 Left wait:5000 F10 "},
        {"opened twice, the first one moved down", "F1 Down wait:40 F10 F1 F10 "},
    };
    for (const Case& c : cases) {
        auto r = run_zep("F10 " + c.legend + "snap:legend F10 snap:bars F2 snap:prev Space F10 snap:pie Esc");
        EXPECT_EQ(r.exit_code, 0) << c.what;
        const auto legend = r.snapshot("legend"), bars = r.snapshot("bars"), prev = r.snapshot("prev"),
                   pie = r.snapshot("pie");
        ASSERT_GT(lit_outside(legend, kLines), 100) << c.what;
        // The bar chart, the picture before it and the pie show nothing of it.
        EXPECT_EQ(lit_outside(bars, kBars), 0) << c.what;
        EXPECT_EQ(lit(prev, kChartArea), 0) << c.what;
        EXPECT_EQ(lit_outside(pie, kPie), 0) << c.what;
    }
}

TEST(ZepLegend, BarsWithoutNamesHaveNoHelp) {
    auto r = run_zep("F10 F10 F1 snap:nohelp Space snap:back Esc");
    const auto nohelp = r.snapshot("nohelp"), back = r.snapshot("back");
    // "Help not present. press a key..." centred: 32 characters at 192..447.
    EXPECT_GT(hint_ink(nohelp, 24, 32), 200);
    EXPECT_EQ(hint_ink(nohelp, 0, 24), 0);
    EXPECT_EQ(hint_ink(nohelp, 56, 24), 0);
    EXPECT_GT(hint_ink(back, 0), 0);  // the hints are back
    EXPECT_TRUE(same(nohelp, back, kChartArea));
}

TEST(ZepScreen, F2ShowsThePreviousPictureUntilAKey) {
    auto r = run_zep("F10 snap:lines F2 snap:prev Space snap:back Esc");
    const auto lines = r.snapshot("lines"), prev = r.snapshot("prev"), back = r.snapshot("back");
    // Before the line chart: the pie's title (34 characters, from x 184),
    // the key line cleared, the chart area empty.
    EXPECT_EQ(lit(prev, kChartArea), 0);
    EXPECT_EQ(colours(prev, {156, 0, 183, 7}), std::set<int>{2});
    EXPECT_GT(colours(prev, {184, 0, 191, 7}).count(15), 0u);
    EXPECT_EQ(hint_ink(prev, 0, 80), 0);
    EXPECT_EQ(prev.colour(0, kKeyLineTop), 3);
    EXPECT_TRUE(same(lines, back, {0, 0, 639, 349}));
}

TEST(ZepScreen, RepeatedKeysEndNormally) {
    auto r = run_zep("Up Up Down Down F9 F9 Up Ins Left Up F10 F2 F2 F10 "
                     "Right Right Down Down F9 F9 Left Left Up Up F1 F10 F2 F2 Ins Down F10 F10 "
                     "F9 F9 F1 Space F2 Space F10 F10 Esc");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
}

TEST(ZepStart, AsksForAnotherDriverPathWhenTheDriverFileIsMissing) {
    auto r = run_zep("\"C:\\\\BGI\" Enter snap:pie Esc", {{"DOSPC_GRAPHICS_DRIVER", "missing-once"}});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.out.find("Graphics error: driver file not found\n"), std::string::npos) << r.out;
    const auto pie = r.snapshot("pie");
    EXPECT_EQ(pie.colour(0, 0), 2);
    EXPECT_GT(lit(pie, kPie), 500);
}

TEST(ZepStart, GivesUpAtTheEndOfInput) {
    auto r = run_zep("\"D:\\\\\" Enter Ctrl-Z Enter", {{"DOSPC_GRAPHICS_DRIVER", "missing"}});
    EXPECT_EQ(r.exit_code, 1);
    const std::string message = "Graphics error: driver file not found\n";
    const size_t first = r.out.find(message);
    ASSERT_NE(first, std::string::npos) << r.out;
    EXPECT_NE(r.out.find(message, first + 1), std::string::npos) << r.out;
}

TEST(ZepStart, OtherGraphicsErrorsEndWithExitCode1) {
    auto r = run_zep("", {{"DOSPC_GRAPHICS_DRIVER", "none"}});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "Graphics error: graphics adapter not detected\n");
}

TEST(ZepStart, EgaAdapterGivesTheSameScreen) {
    auto r = run_zep("snap:pie Esc", {{"DOSPC_ADAPTER", "ega"}});
    EXPECT_EQ(r.exit_code, 0);
    const auto pie = r.snapshot("pie");
    ASSERT_EQ(pie.width, 640);
    ASSERT_EQ(pie.height, 350);
    EXPECT_GT(lit(pie, kPie), 500);
    EXPECT_EQ(lit_outside(pie, kPie), 0);
}

}  // namespace
