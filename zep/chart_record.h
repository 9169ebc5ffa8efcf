// chart_record.h - the description of one business chart and the three
// charts built into the program.
//
// A chart record holds everything needed to draw one chart: its kind, the
// texts of its title and axes, its window on the screen, the scale of its
// axes, the tick labels and its items (pie sectors, bars or line series).
// The drawing routines keep the window in use and, at the first drawing, the
// colours they chose at random in the record, so a chart looks the same
// every time it comes back.
#pragma once
#include <cstdint>

namespace zep {

// A text of at most N characters (CP866), always terminated; longer texts
// are cut to N.
template <int N>
struct chart_text {
    char text[N + 1] = {};

    void set(const char* s) {
        int i = 0;
        for (; s && s[i] && i < N; ++i) text[i] = s[i];
        for (; i <= N; ++i) text[i] = 0;
    }
    const char* c_str() const { return text; }
    bool empty() const { return text[0] == 0; }
};

// Long enough for the built-in titles of 41 characters; the title bar has
// room for 80.
constexpr int kTitleLength = 41;
constexpr int kAxisTextLength = 10;
constexpr int kLabelLength = 10;
constexpr int kItemNameLength = 12;

constexpr int kMaxLabels = 10;
constexpr int kMaxSectors = 10;
constexpr int kMaxBars = 18;
constexpr int kMaxSeries = 5;
constexpr int kMaxPoints = 25;

// Kinds of chart; a record of another kind is passed over by the cycle.
enum : uint8_t { kind_bars = 2, kind_bars_3d = 3, kind_pie = 4, kind_lines = 5 };

struct pie_sector {
    double value = 0;  // percent of the whole
    int16_t colour = 0;
    int16_t pattern = 0;
    chart_text<kItemNameLength> name;
};

struct bar_item {
    int16_t colour = 0;
    int16_t pattern = 0;
    int16_t width = 0;   // in X units
    int16_t height = 0;  // in Y units; 0 keeps the place empty
    chart_text<kItemNameLength> name;
};

struct line_series {
    int16_t point_count = 0;
    int16_t colour = 0;
    int16_t style = 0;  // line style 0..3
    double x[kMaxPoints] = {};
    double y[kMaxPoints] = {};
    chart_text<kItemNameLength> name;
};

struct chart_record {
    chart_text<kTitleLength> title;
    chart_text<kAxisTextLength> x_text;  // name of the X axis
    chart_text<kAxisTextLength> y_text;  // name of the Y axis
    // 0: colours (and bar patterns, line styles) are chosen at random at the
    // first drawing and kept in the items; the field then becomes 1.
    int16_t colours_given = 0;
    int16_t x_labels_given = 0;  // 1: X ticks carry the X labels, 0: numbers
    int16_t y_labels_given = 0;  // 1: Y ticks carry the Y labels, 0: numbers
    // The window on the screen; rewritten with the window in use when the
    // chart is left for the next one.
    int16_t x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    int16_t x_step = 0, y_step = 0;  // tick distances, in axis units
    int16_t x_max = 0, y_max = 0;
    int16_t x_min = 0, y_min = 0;  // line charts only
    // Bars: the gap between bars in X units. Pie: the number of the sector
    // drawn pulled out of the pie, 0 for none.
    int16_t special = 0;
    int16_t item_count = 0;
    chart_text<kLabelLength> x_labels[kMaxLabels];
    chart_text<kLabelLength> y_labels[kMaxLabels];
    uint8_t kind = 0;
    // Items by kind, numbered from 0 here (the first item is item 1 to the user).
    pie_sector sectors[kMaxSectors];
    bar_item bars[kMaxBars];
    line_series series[kMaxSeries];
};

constexpr int kChartCount = 3;
// The charts of the program, numbered 1..kChartCount (entry 0 is unused).
extern chart_record charts[kChartCount + 1];

// Fills the three records with the built-in charts: 1 the pie, 2 the line
// chart, 3 the bar chart. Their windows depend on the screen limits, so the
// graphics must be started first.
void fill_built_in_charts();

}  // namespace zep
