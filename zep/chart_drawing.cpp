// chart_drawing.cpp - checks, axes, bars, lines and pies, and the key loop
// that every chart runs.
#include "zep/chart_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/graphics/graphics.h"

namespace zep {

namespace {

constexpr int kMaxTextWidth = 80;  // labels and axis texts
constexpr int kPullRadius = 16;    // the pulled-out sector moves by half of it
constexpr int kPercentGap = 6;     // from the circle to a sector's percent label

void default_text() {
    pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
    pc::settextjustify(pc::LEFT_TEXT, pc::TOP_TEXT);
}

// A value in pixels, truncated towards zero and kept within what a
// coordinate can hold.
int to_pixel(double v) {
    // Any comparison with NaN is false, so the negated test catches it before the conversion to
    // int, which would be undefined.
    if (!(v > -30000.0)) return -30000;  // also NaN
    if (v > 30000.0) return 30000;
    return int(v);
}

int nearest(double v) { return to_pixel(std::round(v)); }

// Gives the number of horizontal pixels as long as one vertical pixel. Horizontal offsets on a
// circle are multiplied by it, since the radius is counted in vertical pixels there.
void aspect(double* x_per_y) {
    int xasp = 10000, yasp = 10000;
    pc::getaspectratio(&xasp, &yasp);
    *x_per_y = xasp > 0 ? double(yasp) / double(xasp) : 1.0;
}

int width_of(const char* s) { return pc::textwidth(s); }

void number_text(char* out, size_t size, long v) { std::snprintf(out, size, "%ld", v); }

// Ticks from the minimum to the maximum, every step.
long tick_count(long min, long max, long step) { return step > 0 && max >= min ? (max - min) / step + 1 : 0; }

// A rectangle whose edges belong to it, so two boxes sharing a single pixel column or row already
// overlap.
struct box {
    int x0, y0, x1, y1;
    bool overlaps(const box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

// --- checks ---------------------------------------------------------------------

int check_labels(const chart_text<kLabelLength>* labels, long min, long max, long step) {
    // All kMaxLabels entries are measured, even those no tick will use.
    for (int i = 0; i < kMaxLabels; ++i)
        if (width_of(labels[i].c_str()) > kMaxTextWidth) return 1;
    // Both ends get a tick: 0..100 in steps of 10 needs 11 labels, not 10.
    return tick_count(min, max, step) > kMaxLabels ? 1 : 0;
}

// Returns 0 or 1, the code for a badly filled record. Bars measure their axes from 0 whatever
// x_min and y_min hold; only line charts use those fields.
int check_axes(const chart_record& r) {
    // Comes first because tick_count answers 0 for such a step, which would pass the label check.
    if (r.x_step <= 0 || r.y_step <= 0) return 1;
    const bool bars = r.kind != kind_lines;
    const long x_min = bars ? 0 : r.x_min, y_min = bars ? 0 : r.y_min;
    // Each axis must hold at least one whole step. With positive steps this also makes both ranges
    // positive, so layout_axes gets a real scale.
    if (long(r.y_max) - y_min < r.y_step || long(r.x_max) - x_min < r.x_step) return 1;
    // For bars, special is the gap between them in X units, so it cannot exceed the axis.
    if (bars && (r.special < 0 || r.special > r.x_max)) return 1;
    if (r.x_labels_given && check_labels(r.x_labels, x_min, r.x_max, r.x_step)) return 1;
    if (r.y_labels_given && check_labels(r.y_labels, y_min, r.y_max, r.y_step)) return 1;
    if (width_of(r.x_text.c_str()) > kMaxTextWidth || width_of(r.y_text.c_str()) > kMaxTextWidth) return 1;
    return 0;
}

// The first count that is too large, not the largest allowed one: check_chart compares with >=.
int item_limit(uint8_t kind) {
    switch (kind) {
    case kind_pie: return kMaxSectors + 1;
    case kind_lines: return kMaxSeries + 1;
    default: return kMaxBars + 1;
    }
}

// --- axes -----------------------------------------------------------------------

const char* tick_label(const chart_text<kLabelLength>* labels, bool given, long index, long value, char* buf,
                       size_t size) {
    // Given labels go by tick number, not by value, and a tick past the table gets an empty text.
    // Otherwise the result points into buf and lasts until the next call overwrites it.
    if (given) return index < kMaxLabels ? labels[index].c_str() : "";
    number_text(buf, size, value);
    return buf;
}

// Ticks are all drawn, but a label that would leave the window or touch an earlier one is left out
// rather than moved. Coordinates are relative to the window, whose last column and row are w and
// h.
void draw_axes(const chart_record& r, const axis_layout& a, int w, int h) {
    default_text();
    pc::setcolor(max_colour);
    pc::setlinestyle(pc::SOLID_LINE, 0, pc::NORM_WIDTH);
    const int ox = a.origin_x, oy = a.origin_y, lh = a.label_h;
    pc::line(ox, oy - a.plot_h - 3, ox, oy);
    pc::line(ox, oy, ox + a.plot_w + 3, oy);

    // The X text at the right end of the X axis, on the row of the X labels;
    // the Y text at the top, right of the Y axis.
    const int label_top = oy + 4;
    // Starts as an empty place just right of the window. If the X text does not fit, this box
    // cannot hold back any tick label.
    box x_text{w + 1, label_top, w + 1, label_top + lh - 1};
    const int xtw = width_of(r.x_text.c_str());
    if (xtw > 0 && w + 1 - xtw > ox && label_top + lh - 1 <= h) {
        x_text = box{w + 1 - xtw, label_top, w, label_top + lh - 1};
        pc::outtextxy(x_text.x0, x_text.y0, r.x_text.c_str());
    }
    const int ytw = width_of(r.y_text.c_str());
    // layout_axes puts the top of the plot 8 rows down, so a text 8 pixels high fills rows 0..7
    // and just fits above it.
    if (ytw > 0 && ox + 4 + ytw - 1 <= w && lh - 1 < oy - a.plot_h) pc::outtextxy(ox + 4, 0, r.y_text.c_str());

    char buf[24];
    const long xn = tick_count(a.x_min, a.x_max, r.x_step);
    // Lets the first label begin at column 0. Later ones must start at last_right + 2 or beyond,
    // leaving one empty column between neighbours.
    int last_right = -2;
    for (long k = 0; k < xn; ++k) {
        // At 2 pixels per unit and a step of 10, tick 3 lies 60 pixels right of the origin.
        const int x = ox + to_pixel(double(k * r.x_step) * a.x_ppu);
        pc::line(x, oy, x, oy + 2);
        const char* text = tick_label(r.x_labels, r.x_labels_given, k, a.x_min + k * r.x_step, buf, sizeof buf);
        const int tw = width_of(text);
        if (tw == 0) continue;
        const box b{x - tw / 2, label_top, x - tw / 2 + tw - 1, label_top + lh - 1};
        if (b.x0 < 0 || b.x1 > w || b.y1 > h || b.x0 <= last_right + 1 || b.overlaps(x_text)) continue;
        pc::outtextxy(b.x0, b.y0, text);
        last_right = b.x1;
    }

    const long yn = tick_count(a.y_min, a.y_max, r.y_step);
    int last_top = label_top;  // labels go upwards from the X labels' row
    for (long k = 0; k < yn; ++k) {
        const int y = oy - to_pixel(double(k * r.y_step) * a.y_ppu);
        pc::line(ox - 2, y, ox, y);
        const char* text = tick_label(r.y_labels, r.y_labels_given, k, a.y_min + k * r.y_step, buf, sizeof buf);
        const int tw = width_of(text);
        if (tw == 0) continue;
        // Centred on the tick and right-aligned, so the text ends before the tick mark, which
        // starts at label_w + 1.
        const int top = y - lh / 2, left = a.label_w - tw;
        if (top < 0 || left < 0 || top + lh > last_top) continue;
        pc::outtextxy(left, top, text);
        last_top = top;
    }
}

// --- the kinds -----------------------------------------------------------------

void render_bars(const chart_record& r, int w, int h) {
    const axis_layout a = layout_axes(r, work_window);
    const int n = std::clamp<int>(r.item_count, 0, kMaxBars);
    // Half a gap before the first bar, whole gaps between the rest: with special = 2 and 10 pixels
    // per unit, 10 pixels and then 20.
    double pos = a.origin_x + r.special * a.x_ppu / 2;
    for (int i = 0; i < n; ++i) {
        const bar_item& b = r.bars[i];
        const double width = b.width * a.x_ppu;
        // A bar of height 0 is not drawn but still takes up its width and gap below.
        if (b.height != 0) {
            const int left = to_pixel(pos), right = to_pixel(pos + width);
            const int top = a.origin_y - to_pixel(b.height * a.y_ppu);
            // The depth of a 3-D bar is a quarter of its width; 0 makes bar3d draw a flat one.
            const int depth = r.kind == kind_bars_3d ? std::abs(right - left) / 4 : 0;
            pc::setfillstyle(b.pattern, b.colour);
            pc::setcolor(b.colour);
            pc::bar3d(left, top, right, a.origin_y, depth, 1);
        }
        pos += width + r.special * a.x_ppu;
    }
    // The axes come last so that the bars do not cover them.
    draw_axes(r, a, w, h);
}

void render_lines(const chart_record& r, int w, int h) {
    const axis_layout a = layout_axes(r, work_window);
    const int n = std::clamp<int>(r.item_count, 0, kMaxSeries);
    for (int i = 0; i < n; ++i) {
        const line_series& s = r.series[i];
        pc::setcolor(s.colour);
        pc::setlinestyle(s.style, 0, pc::NORM_WIDTH);
        const int points = std::clamp<int>(s.point_count, 0, kMaxPoints);
        int px = 0, py = 0;
        for (int j = 0; j < points; ++j) {
            const int x = a.origin_x + to_pixel((s.x[j] - a.x_min) * a.x_ppu);
            const int y = a.origin_y - to_pixel((s.y[j] - a.y_min) * a.y_ppu);
            // The first point has nothing to join. A series of just one point is shown as a single
            // pixel, since no line would ever be drawn for it.
            if (j > 0) pc::line(px, py, x, y);
            else if (points == 1) pc::putpixel(x, y, s.colour);
            px = x;
            py = y;
        }
    }
    pc::setlinestyle(pc::SOLID_LINE, 0, pc::NORM_WIDTH);
    draw_axes(r, a, w, h);
}

void render_pie(const chart_record& r, int w, int h) {
    default_text();
    double x_per_y = 1;
    aspect(&x_per_y);
    const pie_plan p = plan_pie(r);
    const int cx = w / 2, cy = h / 2, radius = pie_radius;
    const int lh = label_height();
    box drawn[kMaxSectors];
    int labels = 0;
    for (int i = 0; i < p.count; ++i) {
        const pie_sector& s = r.sectors[i];
        const double a = p.middle[i] * std::numbers::pi / 180.0;
        int dx = 0, dy = 0;
        // special numbers the sectors from 1 here, so 0 pulls none out.
        if (i + 1 == r.special) {  // pulled out along its middle angle by a half point
            dx = nearest(kPullRadius * std::cos(a) * x_per_y / 2);
            // Screen rows grow downwards while angles grow upwards, hence the minus sign.
            dy = -nearest(kPullRadius * std::sin(a) / 2);
        }
        // A sector that rounds to 0 degrees gets no slice, but its label is still tried.
        if (p.span[i] > 0) {
            if (!hercules_screen) pc::setfillstyle(s.pattern, s.colour);
            pc::setcolor(s.colour);
            pc::pieslice(cx + dx, cy + dy, p.start[i], p.start[i] + p.span[i], radius);
        }
        // The value and "%" outside the circle, justified by the quadrant of
        // its middle angle, where it fits without touching another label.
        char text[24];
        std::snprintf(text, sizeof text, "%g%%", s.value);
        const int tw = width_of(text);
        const int rl = radius + kPercentGap;
        const int px = cx + dx + nearest(rl * std::cos(a) * x_per_y), py = cy + dy - nearest(rl * std::sin(a));
        // The double remainder brings negative angles into 0..359: -30 becomes 330, quadrant 3.
        const int quadrant = ((p.middle[i] % 360) + 360) % 360 / 90;
        // On the right half the text starts at the point, on the left half it ends there; the next
        // line does the same for upper and lower. The label thus grows away from the circle.
        const int left = (quadrant == 0 || quadrant == 3) ? px : px - tw + 1;
        const int top = (quadrant < 2) ? py - lh + 1 : py;
        const box b{left, top, left + tw - 1, top + lh - 1};
        if (b.x0 < 0 || b.y0 < 0 || b.x1 > w || b.y1 > h) continue;
        // Labels drawn earlier win, and a later one that touches them is dropped.
        if (std::any_of(drawn, drawn + labels, [&](const box& o) { return o.overlaps(b); })) continue;
        pc::setcolor(max_colour);
        pc::outtextxy(b.x0, b.y0, text);
        drawn[labels++] = b;
    }
}

// Random colours (and bar patterns, line styles) of a record whose colours
// are not given, kept in its items.
void choose_colours(chart_record& r) {
    // Set by show_chart after the first drawing, so a chart keeps its colours in later rounds.
    if (r.colours_given) return;
    if (r.kind == kind_lines) {
        for (int i = 0; i < std::clamp<int>(r.item_count, 0, kMaxSeries); ++i) {
            r.series[i].colour = int16_t(random_below(max_colour) + 1);
            // Styles 0..3 are the predefined ones; the fifth series starts over with 0.
            r.series[i].style = int16_t(i % 4);
        }
    } else if (r.kind == kind_pie) {
        for (int i = 0; i < std::clamp<int>(r.item_count, 0, kMaxSectors); ++i)
            r.sectors[i].colour = int16_t(random_below(max_colour) + 1);
    } else {
        // Patterns 1..11 by the bar's number, so that no bar is drawn in
        // the background pattern or in one the kernel does not have.
        for (int i = 0; i < std::clamp<int>(r.item_count, 0, kMaxBars); ++i) {
            r.bars[i].colour = int16_t(random_below(max_colour) + 1);
            // The twelfth bar, i = 11, wraps round to pattern 1.
            r.bars[i].pattern = int16_t(i % pc::CLOSE_DOT_FILL + 1);
        }
    }
}

// Draws the chart in the window in use, first painting over where it was
// drawn before when the window has changed.
void paint_window(const chart_record& r) {
    if (!(drawn_window == work_window)) {
        // The old rectangle is in screen coordinates, while drawing coordinates count from the
        // viewport's corner, so the whole screen has to be the viewport for this bar.
        pc::setviewport(0, 0, pc::getmaxx(), pc::getmaxy(), 1);
        pc::setfillstyle(pc::SOLID_FILL, 0);
        pc::bar(drawn_window.x1, drawn_window.y1, drawn_window.x2, drawn_window.y2);
    }
    // From here on drawing counts from the window's corner and is clipped to it, which the render
    // functions rely on.
    pc::setviewport(work_window.x1, work_window.y1, work_window.x2, work_window.y2, 1);
    pc::clearviewport();
    render_chart(r);
    drawn_window = work_window;
}

// Draws the chart again: on two-page screens on the hidden page, which is
// then shown.
void redraw(const chart_record& r) {
    if (single_page_screen) return paint_window(r);
    // Painting touches only the old and the new window, so everything else on the hidden page must
    // be brought over first.
    copy_to_hidden_page();
    paint_window(r);
    show_drawn_page();
}

using key_handler = void (*)(chart_record&, int);

// Runs until F10, which returns 0 for the next chart, or Esc, which returns 5 to end the cycle.
// After any other key the chart is drawn again, whether or not the handler changed something.
int key_loop(chart_record& r, key_handler handle) {
    for (;;) {
        next_key();
        switch (pending_key) {
        case key_f10:
            take_down_legends();
            // Only F10 keeps the window in the record; leaving with Esc does not.
            store_window_rect(r);
            draw_key_line(r.kind, 10);
            return 0;
        case key_esc:
            take_down_legends();
            return 5;
        case key_ins:
            move_window_frame(work_window);
            // Makes both rectangles equal, so paint_window skips painting over an old window after
            // a move.
            drawn_window = work_window;
            pending_key = key_new;
            break;
        default: handle(r, pending_key); break;
        }
        redraw(r);
    }
}

// Checks, takes the window, draws the chart the first time and runs the
// key loop.
int show_chart(chart_record& r, key_handler handle) {
    // A record that fails is returned before the window, the colours or the screen are touched.
    const int code = check_chart(r);
    if (code) return code;
    load_window_rect(r);
    const int w = work_window.x2 - work_window.x1, h = work_window.y2 - work_window.y1;
    // One step is about a thirtieth of the width and a twenty-fifth of the height, but at least 1,
    // so that small windows can still be resized.
    resize_xstep = int16_t(std::max(1, w / 30));
    resize_ystep = int16_t(std::max(1, h / 25));
    // Needs the window loaded above; render_pie takes its radius from pie_radius.
    if (r.kind == kind_pie) pie_radius = pie_max_radius = int16_t(pie_first_radius(work_window));
    choose_colours(r);
    paint_window(r);
    r.colours_given = 1;
    return key_loop(r, handle);
}

}  // namespace

// Width to reserve left of the Y axis: the widest entry of the whole label table if labels are
// given, otherwise the number y_max.
int label_width(const chart_record& r) {
    default_text();
    if (!r.y_labels_given) {
        char buf[24];
        number_text(buf, sizeof buf, r.y_max);
        return width_of(buf);
    }
    int widest = 0;
    for (const auto& l : r.y_labels) widest = std::max(widest, width_of(l.c_str()));
    return widest;
}

int label_height() {
    // textheight answers for the font in use, so the default one is set before measuring.
    default_text();
    return pc::textheight("1");
}

// Works from the record and window alone, so check_chart can test a layout before anything is
// drawn. Sizes are pixels within the window.
axis_layout layout_axes(const chart_record& r, const window_rect& window) {
    axis_layout a;
    const bool bars = r.kind != kind_lines;
    a.label_w = label_width(r);
    a.label_h = label_height();
    const int w = window.x2 - window.x1, h = window.y2 - window.y1;
    a.origin_x = a.label_w + 3;
    a.origin_y = h - a.label_h - 3;
    // The 11 is the 3 before the axis plus 8 left free at the far end. With w = 639 and labels 24
    // wide, the origin is 27, the plot 604, and the axis ends at 631.
    a.plot_w = w - a.label_w - 11;
    a.plot_h = h - a.label_h - 11;
    a.x_min = bars ? 0 : r.x_min;
    a.y_min = bars ? 0 : r.y_min;
    a.x_max = r.x_max;
    a.y_max = r.y_max;
    // Pixels per unit over the whole range of each axis, so that every tick
    // from the minimum to the maximum lies inside the window.
    const long xr = long(a.x_max) - a.x_min, yr = long(a.y_max) - a.y_min;
    // An empty range gives scale 0 instead of a division by zero, which puts every value on the
    // origin.
    a.x_ppu = xr > 0 ? double(a.plot_w) / double(xr) : 0;
    a.y_ppu = yr > 0 ? double(a.plot_h) / double(yr) : 0;
    return a;
}

// Turns percentages into whole degrees. Each sector starts where the one before ended, so rounding
// opens no gap between neighbours: 33.3 gives 119.88, drawn as 120, and the next starts at 120.
pie_plan plan_pie(const chart_record& r) {
    pie_plan p;
    p.count = std::clamp<int>(r.item_count, 0, kMaxSectors);
    int start = 0;
    for (int i = 0; i < p.count; ++i) {
        const double span = std::clamp(r.sectors[i].value * 3.6, -360.0, 360.0);
        p.start[i] = start;
        p.span[i] = int(std::lround(span));
        p.middle[i] = start + p.span[i] / 2;
        start += p.span[i];
    }
    return p;
}

int pie_first_radius(const window_rect& window) {
    const int w = window.x2 - window.x1, h = window.y2 - window.y1;
    // With square pixels, labels 8 high and a two-page screen, w = 639 and h = 479 give a rule of
    // 239 - 48 = 191. The fit is the smaller of 239 - 24 = 215 and 319 - 56 = 263, so the radius
    // is 191.
    const int rule = single_page_screen ? h - 48 : h / 2 - 48;
    double x_per_y = 1;
    aspect(&x_per_y);
    // Room around the circle for the pulled-out sector and a label of
    // "100%" on every side.
    const int room_y = kPullRadius / 2 + kPercentGap + label_height() + 2;
    const int room_x = kPullRadius + kPercentGap + 4 * 8 + 2;
    const int fit = std::min(h / 2 - room_y, to_pixel((w / 2 - room_x) / x_per_y));
    return std::min(rule, fit);
}

// Returns 0 or the first failure: 1 for bad fields, 2 for the window, 3 for the pie's sum, 4 for
// too many items. Counts are tested before the loops that index the arrays with them.
int check_chart(const chart_record& r) {
    if (r.x2 < r.x1 || r.y2 < r.y1 || r.x1 < screen_xmin || r.x2 > screen_xmax || r.y1 < screen_ymin ||
        r.y2 > screen_ymax)
        return 2;
    if (r.item_count >= item_limit(r.kind)) return 4;
    // A negative item_count is refused only below, so the loop bound is raised to 0 here.
    if (r.kind == kind_lines)
        for (int i = 0; i < std::max<int>(r.item_count, 0); ++i)
            if (r.series[i].point_count > kMaxPoints) return 4;
    if (r.item_count < 0) return 1;
    const window_rect window{r.x1, r.y1, r.x2, r.y2};
    if (r.kind == kind_pie) {
        double sum = 0;
        for (int i = 0; i < r.item_count; ++i) sum += r.sectors[i].value;
        // Compared exactly, without tolerance: sectors adding up to 99 give 3.
        if (sum != 100.0) return 3;
        return pie_first_radius(window) < 1 ? 2 : 0;
    }
    if (const int code = check_axes(r)) return code;
    if (r.kind == kind_lines)
        for (int i = 0; i < r.item_count; ++i)
            if (r.series[i].point_count < 0) return 1;
    // Only valid once check_axes has passed. The window must leave at least one pixel of plot in
    // each direction beside the labels and margins.
    const axis_layout a = layout_axes(r, window);
    return a.plot_w <= 0 || a.plot_h <= 0 ? 2 : 0;
}

// Expects the viewport to be set to work_window already, as paint_window does.
void render_chart(const chart_record& r) {
    const int w = work_window.x2 - work_window.x1, h = work_window.y2 - work_window.y1;
    switch (r.kind) {
    case kind_pie: render_pie(r, w, h); break;
    case kind_lines: render_lines(r, w, h); break;
    case kind_bars:
    case kind_bars_3d: render_bars(r, w, h); break;
    default: break;
    }
    // Text and line settings persist in the graphics library, so they are put back for whatever
    // draws next.
    default_text();
    pc::setlinestyle(pc::SOLID_LINE, 0, pc::NORM_WIDTH);
}

// The three entry points differ only in the key handler. Each returns 0 for F10, 5 for Esc, or the
// code from check_chart.
int draw_pie_chart(chart_record& r) { return show_chart(r, handle_pie_keys); }
int draw_bar_chart(chart_record& r) { return show_chart(r, handle_resize_keys); }
int draw_line_chart(chart_record& r) { return show_chart(r, handle_resize_keys); }

}  // namespace zep
