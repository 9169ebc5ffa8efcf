// chart_record.cpp - the three charts built into the program.
#include "zep/chart_record.h"

#include "platform/text.h"
#include "zep/chart_screen.h"

namespace zep {

using namespace pc::literals;

chart_record charts[kChartCount + 1];

namespace {

void fill_pie(chart_record& r) {
    // Starting from an empty record also sets item_count back to 0, so a second filling replaces
    // the items instead of adding to them.
    r = chart_record{};
    r.kind = kind_pie;
    r.title.set("процентное соотношение аккредитива"_cp);
    // The sectors below bring their own colours and patterns, so none are chosen at random.
    r.colours_given = 1;
    r.x1 = screen_xmin;
    r.y1 = screen_ymin;
    // With limits of 637 and 339 the pie's window ends at x = 212 and y = 170. The line chart
    // starts at the same x, and the bar chart at the same y.
    r.x2 = int16_t(screen_xmax / 3);
    r.y2 = int16_t(screen_ymax - screen_ymax / 2);
    r.special = 2;  // "август" is pulled out
    struct Sector {
        double value;
        int16_t colour, pattern;
        const char* name;
    };
    // The values must add up to 100 (10 + 15 + 22 + 15 + 18 + 20), or check_chart returns 3.
    const Sector sectors[] = {
        {10, 9, 7, "июль"_cp},     {15, 10, 8, "август"_cp}, {22, 11, 9, "сентябрь"_cp},
        {15, 12, 10, "октябрь"_cp}, {18, 13, 11, "ноябрь"_cp}, {20, 14, 6, "декабрь"_cp},
    };
    for (const Sector& s : sectors) {
        pie_sector& p = r.sectors[r.item_count++];
        p.value = s.value;
        p.colour = s.colour;
        p.pattern = s.pattern;
        p.name.set(s.name);
    }
}

// A chart with axes: months along X in millions of roubles.
void start_axis_chart(chart_record& r, uint8_t kind, const char* title, const char* const (&months)[6]) {
    // The reset wipes the whole record, so callers set window, scale and items after this call.
    r = chart_record{};
    r.kind = kind;
    r.title.set(title);
    r.x_text.set("месяц"_cp);
    r.y_text.set("млн.руб."_cp);
    r.x_labels_given = 1;
    for (int i = 0; i < 6; ++i) r.x_labels[i].set(months[i]);
}

void fill_lines(chart_record& r) {
    const char* const months[] = {"VII", "VIII", "IX", "X", "XI", "XII"};
    start_axis_chart(r, kind_lines, "поступления и выплаты за III-IV кв.1989г."_cp, months);
    r.x1 = int16_t(screen_xmax / 3);
    r.y1 = screen_ymin;
    r.x2 = screen_xmax;
    r.y2 = int16_t(screen_ymax - screen_ymax / 2);
    // A range of 14 in steps of 2 gives 8 ticks, within the 10 labels a record can hold.
    r.x_step = 2;
    r.y_step = 1;
    r.x_max = 14;
    r.y_max = 10;
    // All three series share these X values, which stay inside the axis range of 0..14.
    const double xs[8] = {0, 2, 4, 6, 8, 10, 12, 13};
    struct Series {
        const char* name;
        double y[8];
    };
    const Series series[] = {
        {"наличность"_cp, {3, 3.4, 3.9, 4.6, 4.4, 5.2, 5.8, 6.1}},
        {"поступления"_cp, {4, 4, 6, 2, 1, 9, 9, 7}},
        {"выплаты"_cp, {10, 3.6, 6.1, 1.3, 1.2, 8.2, 8.4, 6.7}},
    };
    for (const Series& s : series) {
        line_series& l = r.series[r.item_count++];
        l.point_count = 8;
        for (int i = 0; i < 8; ++i) {
            l.x[i] = xs[i];
            l.y[i] = s.y[i];
        }
        l.name.set(s.name);
    }
}

void fill_bars(chart_record& r) {
    const char* const months[] = {"июль"_cp, "август"_cp, "сентябрь"_cp, "октябрь"_cp, "ноябрь"_cp, "декабрь"_cp};
    start_axis_chart(r, kind_bars, "оборот капитала за II полугодие 1989 года"_cp, months);
    r.x1 = screen_xmin;
    r.y1 = int16_t(screen_ymax - screen_ymax / 2);
    r.x2 = screen_xmax;
    r.y2 = screen_ymax;
    // One step equals a bar of 6 plus the gap of 4, so there is one tick for each bar.
    r.x_step = 10;
    r.y_step = 1;
    r.x_max = 70;
    r.y_max = 8;
    r.special = 4;  // the gap between bars
    // An empty first place of width 1, then six bars without names.
    const int16_t sizes[7][2] = {{1, 0}, {6, 7}, {6, 1}, {6, 2}, {6, 4}, {6, 5}, {6, 3}};
    // The empty place shifts the bars onto the ticks: half a gap, width 1 and a whole gap make 2 +
    // 1 + 4 = 7, so the first bar covers 7..13 with its middle at 10, and the next has its middle
    // at 20.
    for (const auto& s : sizes) {
        bar_item& b = r.bars[r.item_count++];
        b.width = s[0];
        b.height = s[1];
    }
}

}  // namespace

// Calling this again discards the windows and random colours that the records have gathered since.
void fill_built_in_charts() {
    fill_pie(charts[1]);
    fill_lines(charts[2]);
    fill_bars(charts[3]);
}

}  // namespace zep
