// chart_drawing.h - checking and drawing the three kinds of chart.
//
// draw_pie_chart, draw_bar_chart (flat or 3-D bars) and draw_line_chart
// check a record, draw the chart in its window and run the chart's key loop
// until the user leaves with F10 (result 0) or Esc (result 5). A record that
// fails a check is not drawn; its error code comes back at once:
//   1 a scale, label or axis text field is wrong,
//   2 the window is inverted, outside the screen limits, or leaves no room
//     for the chart,
//   3 the pie's sector values do not add up to 100,
//   4 too many items (or a line series with more points than it holds).
//
// Chart coordinates are relative to the window, which is the viewport while
// a chart is drawn: x from 0 to x2 - x1, y from 0 to y2 - y1.
#pragma once
#include <cstdint>

#include "zep/chart_record.h"
#include "zep/chart_screen.h"

namespace zep {

int check_chart(const chart_record& r);

int draw_pie_chart(chart_record& r);
int draw_bar_chart(chart_record& r);
int draw_line_chart(chart_record& r);

// Widest Y tick label (the Y labels when given, else the Y maximum as a
// number) and the height of a label, in pixels.
int label_width(const chart_record& r);
int label_height();

// The axes of a bar or line chart in a window.
struct axis_layout {
    int label_w = 0, label_h = 0;
    int origin_x = 0, origin_y = 0;  // where the axes meet
    int plot_w = 0, plot_h = 0;      // pixels from the origin to the maxima
    int x_min = 0, x_max = 0, y_min = 0, y_max = 0;
    double x_ppu = 0, y_ppu = 0;     // pixels per axis unit
};
axis_layout layout_axes(const chart_record& r, const window_rect& window);

// Angles of the pie's sectors in whole degrees, counter-clockwise from
// 3 o'clock.
struct pie_plan {
    int count = 0;
    int start[kMaxSectors] = {};
    int span[kMaxSectors] = {};
    int middle[kMaxSectors] = {};
};
pie_plan plan_pie(const chart_record& r);

// The radius a pie starts with in a window (the largest the keys allow): the
// window height less 48 on single-page screens, half of it less 48 on
// two-page screens, and never more than keeps the pie, the pulled-out
// sector and the percent labels inside the window.
int pie_first_radius(const window_rect& window);

// Draws the chart of a record into the current viewport (its window).
void render_chart(const chart_record& r);

}  // namespace zep
