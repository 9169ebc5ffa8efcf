#include "zep/chart_screen.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "zep/chart_drawing.h"
#include "zep/test_support.h"

namespace zep {
namespace {

using test::ChartScreen;

// Red (key line text) pixels in a hint cell of the key line.
int hint_ink(int x) {
    int n = 0;
    for (int y = pc::getmaxy() - 8; y <= pc::getmaxy(); ++y)
        for (int dx = 0; dx < 64; ++dx) n += pc::gfx::page_pixel(page_flag, x + dx, y) == 4;
    return n;
}

// Presses a key until it no longer changes the window (at most 100 times).
window_rect press_until_stopped(chart_record& r, int key, void (*handler)(chart_record&, int)) {
    for (int i = 0; i < 100; ++i) {
        const window_rect before = work_window;
        handler(r, key);
        if (work_window == before) break;
    }
    return work_window;
}

TEST(LegendLayout, ColumnsAndRows) {
    struct Case {
        int entries, columns, rows;
    };
    const Case cases[] = {{1, 1, 1}, {6, 1, 6}, {7, 2, 4}, {9, 2, 5}, {12, 2, 6}, {13, 3, 5}, {15, 3, 5}, {18, 3, 6}};
    for (const Case& c : cases) {
        const legend_shape s = legend_layout(c.entries);
        EXPECT_EQ(s.columns, c.columns) << c.entries;
        EXPECT_EQ(s.rows, c.rows) << c.entries;
    }
}

TEST_F(ChartScreen, LegendGoesBesideTheWindowWhereThereIsRoom) {
    struct Case {
        window_rect window;
        bool beside;
    };
    const Case cases[] = {
        {{212, 10, 637, 170}, true},  // the line chart: on its left
        {{212, 10, 273, 56}, true},   // its smallest window: on its right
        {{2, 170, 637, 339}, true},   // the bar chart: above
        {{2, 10, 637, 339}, false},   // the whole area: inside, in the corner
    };
    for (const Case& c : cases) {
        const window_rect b = place_legend(c.window, 122, 30);
        EXPECT_EQ(b.x2 - b.x1 + 1, 122);
        EXPECT_EQ(b.y2 - b.y1 + 1, 30);
        EXPECT_TRUE(b.x1 >= screen_xmin && b.x2 <= screen_xmax && b.y1 >= screen_ymin && b.y2 <= screen_ymax);
        const bool clear = b.x2 + 1 < c.window.x1 || b.x1 - 1 > c.window.x2 || b.y2 + 1 < c.window.y1 ||
                           b.y1 - 1 > c.window.y2;
        EXPECT_EQ(clear, c.beside) << c.window.x1 << "," << c.window.y1;
    }
}

// Seven named bars: two columns of four rows, above the bar chart's window,
// each entry a 16 x 6 sample of the bar and its name.
TEST_F(ChartScreen, BarLegendInTwoColumns) {
    chart_record& r = charts[3];
    for (int i = 0; i < r.item_count; ++i) {
        const char name[] = {'b', char('1' + i), 0};
        r.bars[i].name.set(name);
        r.bars[i].colour = int16_t(8 + i);
        r.bars[i].pattern = pc::SOLID_FILL;
    }
    load_window_rect(r);
    test::push_keys({test::kF10});
    show_legend(r);
    // 6 + 2 x (16 + 4 + 8 + 16) + 8 wide, 6 + 4 x 8 high: (2, 130)-(103, 167).
    EXPECT_EQ(shown_pixel(2, 130), 15);
    EXPECT_EQ(shown_pixel(103, 167), 15);
    EXPECT_EQ(shown_pixel(104, 167), 0);
    for (int i = 0; i < 7; ++i) {
        const int x = 5 + (i / 4) * 52, y = 133 + (i % 4) * 8;
        EXPECT_EQ(shown_pixel(x + 8, y + 3), 8 + i) << i;
        EXPECT_EQ(shown_pixel(x + 8, y + 6), 0) << i;
        EXPECT_GT(lit(x + 20, y, x + 43, y + 7, pc::gfx::visual_page()), 0) << i;  // "-b1"...
    }
    EXPECT_EQ(pending_key, key_new);
}

TEST_F(ChartScreen, ResizeKeysStopAtTheSmallestWindowAndAtTheLimits) {
    chart_record& r = charts[2];  // the line chart, (212, 10)-(637, 170)
    load_window_rect(r);
    resize_xstep = 14;
    resize_ystep = 6;
    // Left while 212 + 16 + 56 < x2, Up while 10 + 8 + 42 < y2.
    EXPECT_EQ(press_until_stopped(r, key_left, handle_resize_keys).x2, 273);
    EXPECT_EQ(pending_key, key_new);
    EXPECT_GT(hint_ink(80), 0);   // "-> inc X" is offered now
    EXPECT_EQ(hint_ink(160), 0);  // "<- dec X" is gone
    EXPECT_EQ(press_until_stopped(r, key_up, handle_resize_keys).y2, 56);
    EXPECT_GT(hint_ink(240), 0);
    EXPECT_EQ(hint_ink(320), 0);
    EXPECT_EQ(press_until_stopped(r, key_right, handle_resize_keys).x2, 637);
    EXPECT_EQ(hint_ink(80), 0);
    EXPECT_EQ(press_until_stopped(r, key_down, handle_resize_keys).y2, 338);
    EXPECT_EQ(work_window.x1, 212);
    EXPECT_EQ(work_window.y1, 10);
    handle_resize_keys(r, key_f9);
    EXPECT_EQ(work_window, (window_rect{screen_xmin, screen_ymin, screen_xmax, screen_ymax}));
}

TEST_F(ChartScreen, PieKeysResizeThePieWithinTheLimits) {
    chart_record& r = charts[1];  // (2, 10)-(212, 170), radius 80 - 48
    load_window_rect(r);
    pie_radius = pie_max_radius = int16_t(pie_first_radius(work_window));
    ASSERT_EQ(pie_radius, 32);
    handle_pie_keys(r, key_up);
    EXPECT_EQ(pie_radius, 24);
    EXPECT_EQ(work_window, (window_rect{13, 14, 201, 166}));
    handle_pie_keys(r, key_up);  // not above 28: no change
    EXPECT_EQ(pie_radius, 24);
    EXPECT_EQ(pending_key, key_new);
    // Enlarging a pie at the screen's edge keeps its window inside.
    work_window = window_rect{screen_xmin, screen_ymin, 190, 162};
    handle_pie_keys(r, key_down);
    EXPECT_EQ(pie_radius, 32);
    EXPECT_EQ(work_window, (window_rect{screen_xmin, screen_ymin, 201, 166}));
    handle_pie_keys(r, key_down);  // already the largest
    EXPECT_EQ(pie_radius, 32);
    EXPECT_EQ(pending_key, key_new);
    handle_pie_keys(r, key_f9);
    EXPECT_EQ(work_window, (window_rect{screen_xmin, screen_ymin, screen_xmax, screen_ymax}));
    EXPECT_EQ(pie_radius, 329 / 2 - 48);
    EXPECT_EQ(pie_max_radius, pie_radius);
}

// A single-page screen moves the window step by step with a pause, putting
// back the previous picture where the window was.
TEST_F(ChartScreen, MoveOnASinglePageScreen) {
    ASSERT_TRUE(pc::gfx::set_custom_mode(640, 350, 1));
    single_page_screen = true;
    allocate_picture_buffers();
    set_screen_limits();
    page_flag = 0;
    pc::setfillstyle(pc::SOLID_FILL, 5);
    pc::bar(100, 100, 300, 200);  // the picture before the chart
    chart_record& r = charts[1];
    r.x1 = 300;
    r.x2 = 400;
    r.y1 = 150;
    r.y2 = 250;
    load_window_rect(r);
    pc::setfillstyle(pc::SOLID_FILL, 9);
    pc::bar(0, 0, 100, 100);  // the chart
    test::push_keys({test::kRight, test::kF10});
    const uint64_t before = pc::clock::now_ms();
    move_window_frame(work_window);
    EXPECT_GE(pc::clock::now_ms() - before, 75u);
    EXPECT_EQ(work_window, (window_rect{302, 150, 402, 250}));
    EXPECT_EQ(pixel(300, 150), 5);  // the previous picture is back
    EXPECT_EQ(pixel(301, 240), 0);
    EXPECT_EQ(pixel(302, 150), 9);
    EXPECT_EQ(pixel(402, 250), 9);
    EXPECT_EQ(pixel(403, 250), 0);  // the frame is gone
    EXPECT_EQ(pixel(301, 149), 0);

    // At the limit the window stays where it is.
    work_window = window_rect{536, 150, screen_xmax, 250};
    test::push_keys({test::kRight, test::kRight, test::kF10});
    move_window_frame(work_window);
    EXPECT_EQ(work_window.x2, screen_xmax);
}

TEST_F(ChartScreen, FlippingShowsTheSamePictureOnTheOtherPage) {
    pc::setfillstyle(pc::SOLID_FILL, 12);
    pc::bar(10, 20, 30, 330);
    const int shown = pc::gfx::visual_page();
    flip_page_copy();
    EXPECT_NE(pc::gfx::visual_page(), shown);
    EXPECT_EQ(pc::gfx::visual_page(), page_flag);
    EXPECT_EQ(shown_pixel(10, 20), 12);
    EXPECT_EQ(shown_pixel(30, 330), 12);
    EXPECT_EQ(shown_pixel(31, 330), 0);
}

}  // namespace
}  // namespace zep
