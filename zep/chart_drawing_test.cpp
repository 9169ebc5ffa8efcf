/*
 * These tests drive the chart code at two levels: check_chart, plan_pie and layout_axes are
 * compared with plain numbers, while render_chart is judged by the pixels it leaves on the screen.
 * Records come from the built-in charts, changed in a copy or in place. The pixel tests go through
 * render_in, which sets the shared window and pie radius before it draws. Probes use screen
 * coordinates, so a window's corner is added to every chart coordinate.
 */
#include "zep/chart_drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "zep/test_support.h"

namespace zep {
namespace {

using test::ChartScreen;

class ChartDrawing : public ChartScreen {
protected:
    // Draws a record into a window on a cleared screen, as the key loop does.
    static void render_in(const chart_record& r, const window_rect& w) {
        // The viewport may still be the window of an earlier call, so it is widened to the whole
        // screen for the clear and narrowed to w only afterwards.
        pc::setviewport(0, 0, pc::getmaxx(), pc::getmaxy(), 1);
        pc::cleardevice();
        work_window = w;
        // The radius is not part of the record but lives in shared variables, so it has to be
        // worked out again for each window before a pie is drawn.
        if (r.kind == kind_pie) pie_radius = pie_max_radius = int16_t(pie_first_radius(w));
        pc::setviewport(w.x1, w.y1, w.x2, w.y2, 1);
        render_chart(r);
    }
    static window_rect window_of(const chart_record& r) { return window_rect{r.x1, r.y1, r.x2, r.y2}; }
};

TEST_F(ChartDrawing, Checks) {
    struct Case {
        const char* what;
        int record;
        std::function<void(chart_record&)> change;
        int code;
    };
    // Replaces the values and the count but leaves colours and names alone. The list must not be
    // longer than kMaxSectors, because the index is not checked here.
    auto sectors = [](chart_record& r, std::initializer_list<double> values) {
        r.item_count = 0;
        for (double v : values) r.sectors[r.item_count++].value = v;
    };
    // Several cases sit right at a limit: a gap of 70 passes and 71 fails, and an X range of 0..20
    // in steps of 2 has 20 / 2 + 1 = 11 ticks, one more than the 10 labels a record holds. The
    // inverted window with 19 bars also fixes the order of the checks, since the window's code 2
    // must win over code 4.
    const Case cases[] = {
        {"built-in pie", 1, [](chart_record&) {}, 0},
        {"built-in lines", 2, [](chart_record&) {}, 0},
        {"built-in bars", 3, [](chart_record&) {}, 0},
        {"3-D bars", 3, [](chart_record& r) { r.kind = kind_bars_3d; }, 0},
        {"pie adding up to 99", 1, [](chart_record& r) { r.sectors[0].value = 9; }, 3},
        {"pie adding up to 100.5", 1, [](chart_record& r) { r.sectors[0].value = 10.5; }, 3},
        {"pie of non-integer values adding up to 100", 1, [&](chart_record& r) { sectors(r, {12.5, 37.5, 50}); }, 0},
        {"pie of 11 sectors", 1, [](chart_record& r) { r.item_count = 11; }, 4},
        {"19 bars", 3, [](chart_record& r) { r.item_count = 19; }, 4},
        {"6 line series", 2, [](chart_record& r) { r.item_count = 6; }, 4},
        {"a series of 26 points", 2, [](chart_record& r) { r.series[1].point_count = 26; }, 4},
        {"a series of -1 points", 2, [](chart_record& r) { r.series[1].point_count = -1; }, 1},
        {"bars with an X step of 0", 3, [](chart_record& r) { r.x_step = 0; }, 1},
        {"bars with a Y step of -1", 3, [](chart_record& r) { r.y_step = -1; }, 1},
        {"bars with a Y maximum below the step", 3, [](chart_record& r) { r.y_max = 0; }, 1},
        {"bars with a gap of -1", 3, [](chart_record& r) { r.special = -1; }, 1},
        {"bars with a gap above the X maximum", 3, [](chart_record& r) { r.special = 71; }, 1},
        {"bars with a gap of the X maximum", 3, [](chart_record& r) { r.special = 70; }, 0},
        {"lines whose X range is below the step", 2, [](chart_record& r) { r.x_min = 13; }, 1},
        {"11 X labels needed", 2, [](chart_record& r) { r.x_max = 20; }, 1},
        {"11 X numbers need no labels", 2, [](chart_record& r) { r.x_max = 20; r.x_labels_given = 0; }, 0},
        {"11 Y labels needed", 2, [](chart_record& r) { r.y_labels_given = 1; }, 1},
        {"inverted window", 1, [](chart_record& r) { std::swap(r.x1, r.x2); }, 2},
        {"window past the right limit", 2, [](chart_record& r) { r.x2 = int16_t(screen_xmax + 1); }, 2},
        {"window over the title bar", 2, [](chart_record& r) { r.y1 = int16_t(screen_ymin - 1); }, 2},
        {"inverted window with 19 bars", 3, [](chart_record& r) { r.y2 = int16_t(r.y1 - 1); r.item_count = 19; }, 2},
        {"line window with no room for the plot", 2, [](chart_record& r) { r.x2 = int16_t(r.x1 + 27); }, 2},
        {"pie window with no room for the pie", 1, [](chart_record& r) { r.y2 = int16_t(r.y1 + 90); }, 2},
    };
    for (const Case& c : cases) {
        // Each case starts from freshly filled records and changes only a copy, so no case depends
        // on the one before.
        fill_built_in_charts();
        chart_record r = charts[c.record];
        c.change(r);
        EXPECT_EQ(check_chart(r), c.code) << c.what;
    }
}

TEST_F(ChartDrawing, PieSectorAngles) {
    // One percent is 3.6 degrees. The third sector has 22%, so 79.2 becomes 79, and the fifth has
    // 18%, so 64.8 becomes 65; the six spans still add up to 360. A middle is the start plus half
    // the span cut to a whole number, as in 223 + 65 / 2 = 255.
    const pie_plan p = plan_pie(charts[1]);
    ASSERT_EQ(p.count, 6);
    const int starts[] = {0, 36, 90, 169, 223, 288}, spans[] = {36, 54, 79, 54, 65, 72},
              middles[] = {18, 63, 129, 196, 255, 324};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(p.start[i], starts[i]) << i;
        EXPECT_EQ(p.span[i], spans[i]) << i;
        EXPECT_EQ(p.middle[i], middles[i]) << i;
    }
}

TEST_F(ChartDrawing, AxesSpanTheRangeOfEachAxis) {
    // Bars: (635 - 8 - 11) / 70 and (169 - 8 - 11) / 8; lines: (425 - 16 - 11) / 14
    // and (160 - 8 - 11) / 10.
    const axis_layout bars = layout_axes(charts[3], window_of(charts[3]));
    EXPECT_DOUBLE_EQ(bars.x_ppu, 8.8);
    EXPECT_DOUBLE_EQ(bars.y_ppu, 18.75);
    EXPECT_EQ(bars.origin_x, 11);
    EXPECT_EQ(bars.origin_y, 158);
    const axis_layout lines = layout_axes(charts[2], window_of(charts[2]));
    EXPECT_DOUBLE_EQ(lines.x_ppu, 398.0 / 14);
    EXPECT_DOUBLE_EQ(lines.y_ppu, 14.1);
    // This origin lies 8 pixels further right than that of the bars, because the Y maximum 10 has
    // two digits and 8 has one.
    EXPECT_EQ(lines.origin_x, 19);
}

TEST_F(ChartDrawing, BuiltInBarsStandOnTheAxisAfterAnEmptyFirstPlace) {
    chart_record& r = charts[3];
    // render_chart takes the record as const and cannot fill in colours, so the test sets them. A
    // solid fill lets a single pixel stand for the whole bar.
    for (int i = 0; i < r.item_count; ++i) {
        r.bars[i].colour = int16_t(9 + i % 6);
        r.bars[i].pattern = pc::SOLID_FILL;
    }
    const window_rect w = window_of(r);
    const int oy = w.y1 + 158;
    // Left edges from half a gap right of the axis: 11 + 8.8 * (2 + 5 + 10 k).
    const int heights[] = {7, 1, 2, 4, 5, 3};
    for (uint8_t kind : {kind_bars, kind_bars_3d}) {
        r.kind = kind;
        render_in(r, w);
        // The first place (units 2..3) stays empty.
        EXPECT_EQ(lit(w.x1 + 11 + 18, w.y1 + 20, w.x1 + 11 + 26, oy - 1), 0);
        for (int k = 0; k < 6; ++k) {
            // For the first real bar this gives 11 + int(61.6) = 72 and 11 + int(114.4) = 125 from
            // the window's left edge, a width of 53 and so a depth of 13.
            const int left = w.x1 + 11 + int((7 + 10 * k) * 8.8), right = w.x1 + 11 + int((13 + 10 * k) * 8.8);
            const int top = oy - int(heights[k] * 18.75);
            // The empty first place is item 0, so bar k is item k + 1 and takes that item's
            // colour.
            const int colour = 9 + (k + 1) % 6;
            EXPECT_EQ(pixel((left + right) / 2, (top + oy) / 2), colour) << "bar " << k + 2;
            EXPECT_EQ(pixel((left + right) / 2, top - 1), 0) << "bar " << k + 2;
            // The depth of a 3-D bar is a quarter of its width.
            const int depth = (right - left) / 4;
            EXPECT_EQ(pixel(right + depth, top - depth) == colour, kind == kind_bars_3d) << "bar " << k + 2;
        }
    }
}

// Every built-in chart in its own window, in the smallest window the keys
// allow, in the whole area, and with points far outside its range, draws
// nothing outside its window.
TEST_F(ChartDrawing, NothingIsDrawnOutsideTheWindow) {
    chart_record wild = charts[2];
    // 1e300 fits no integer type, so such a point must be clipped before its coordinates are
    // converted to int.
    wild.series[0].x[3] = 1e9;
    wild.series[1].y[4] = -1e9;
    wild.series[2].y[0] = 1e300;
    const window_rect whole{screen_xmin, screen_ymin, screen_xmax, screen_ymax};
    for (const chart_record* r : {&charts[1], &charts[2], &charts[3], &wild}) {
        chart_record c = *r;
        for (auto& s : c.series) s.colour = 15;
        for (auto& b : c.bars) b.colour = 15, b.pattern = 1;
        // The 3-D kind is the harder test, as its depth reaches up and to the right of each bar.
        if (c.kind == kind_bars) c.kind = kind_bars_3d;
        const window_rect own = window_of(c);
        const int lw = label_width(c);
        const window_rect smallest{own.x1, own.y1, int16_t(own.x1 + lw + 50), int16_t(own.y1 + label_height() + 40)};
        for (const window_rect& w : {own, smallest, whole}) {
            // The smallest window follows the limits of the edge keys, which a pie does not have;
            // its window changes with its radius.
            if (c.kind == kind_pie && w == smallest) continue;
            render_in(c, w);
            // Without this check a chart that drew nothing at all would pass the next one.
            EXPECT_GT(lit(w.x1, w.y1, w.x2, w.y2), 0) << int(c.kind);
            EXPECT_EQ(lit_outside(w), 0) << int(c.kind) << " in " << w.x1 << "," << w.y1 << "-" << w.x2 << "," << w.y2;
        }
    }
}

TEST_F(ChartDrawing, PulledOutSectorMovesOutwards) {
    chart_record r = charts[1];
    for (auto& s : r.sectors) s.pattern = pc::SOLID_FILL;
    const window_rect w = window_of(r);
    const int cx = w.x1 + (w.x2 - w.x1) / 2, cy = w.y1 + (w.y2 - w.y1) / 2;
    render_in(r, w);
    // "август" spans 36..90 degrees: its corner leaves the centre.
    EXPECT_EQ(pixel(cx + 1, cy - 2), 0);
    r.special = 0;
    render_in(r, w);
    EXPECT_NE(pixel(cx + 1, cy - 2), 0);
}

}  // namespace
}  // namespace zep
