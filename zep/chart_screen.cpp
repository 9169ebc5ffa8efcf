// chart_screen.cpp - graphics start-up, the frame of the screen, pages,
// pictures, and the window keys of the charts.
#include "zep/chart_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/bios/console.h"
#include "platform/clock.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "zep/chart_drawing.h"

namespace zep {

// These starting values match a screen of 640 by 350; set_screen_limits works them out again from
// the real size.
int16_t screen_xmin = 2, screen_ymin = 10, screen_xmax = 637, screen_ymax = 339;
bool single_page_screen = false;
bool two_colour_screen = false;
bool hercules_screen = false;
int max_colour = 15;
// The page being drawn on, 0 or 1. It is flipped before drawing on the hidden page, and the page
// is made visible once the drawing is done.
int page_flag = 0;
// Either a key still in force or key_new, which asks next_key to wait for one. A key that is left
// here acts again on the next round, and so it repeats.
int pending_key = key_new;
// The window keys change work_window at once; drawn_window follows only when take_window puts the
// window into place.
window_rect work_window;
window_rect drawn_window;
int16_t resize_xstep = 1, resize_ystep = 1;
int16_t pie_radius = 0, pie_max_radius = 0;
// Each picture is a whole screen in two halves, upper first, in buffers sized by
// allocate_picture_buffers.
std::vector<uint8_t> current_picture[2];
std::vector<uint8_t> previous_picture[2];
bool exit_handler_current = false;

namespace {

constexpr const char* kDriverPath = "c:\\turbo";
constexpr const char* kNoHelp = "Help not present. press a key...";
constexpr int kMoveStep = 2;
constexpr unsigned kMoveDelayMs = 75;  // per step on single-page screens
// Compared before a step is taken, so a radius of 29 still shrinks by 8 to 21 and only then is the
// next step refused.
constexpr int kSmallestPieRadius = 28;
constexpr int kPieStep = 8;

uint32_t random_state = 1;

void chart_exit_handler() {
    // The flag is cleared before the graphics are closed, so a second run does nothing.
    if (!exit_handler_current) return;
    exit_handler_current = false;
    pc::closegraph();
}

// Makes the whole screen the viewport while it lives, then puts the old
// viewport back.
struct whole_screen {
    // Only the viewport is saved. Colours, line styles, text alignment and the active page stay as
    // the enclosed code leaves them. Objects may be nested, as each puts back the viewport it
    // found.
    pc::viewporttype saved{};
    whole_screen() {
        pc::getviewsettings(&saved);
        pc::setviewport(0, 0, pc::getmaxx(), pc::getmaxy(), 1);
    }
    ~whole_screen() { pc::setviewport(saved.left, saved.top, saved.right, saved.bottom, saved.clip); }
};

// On 350 rows getmaxy() is 349, so the upper half is rows 0..174 and the lower 175..349. Saving,
// restoring and cutting all use this split and must agree on it.
int upper_half_bottom() { return pc::getmaxy() / 2; }

// The screen of the page drawn on, in two halves.
void save_screen(std::vector<uint8_t>* halves) {
    // Image coordinates count from the viewport's corner, so the whole screen must be the viewport
    // here. The buffers must already have their size, since getimage gets only a bare pointer.
    whole_screen ws;
    pc::getimage(0, 0, pc::getmaxx(), upper_half_bottom(), halves[0].data());
    pc::getimage(0, upper_half_bottom() + 1, pc::getmaxx(), pc::getmaxy(), halves[1].data());
}

void restore_screen(const std::vector<uint8_t>* halves) {
    whole_screen ws;
    pc::putimage(0, 0, halves[0].data(), pc::COPY_PUT);
    pc::putimage(0, upper_half_bottom() + 1, halves[1].data(), pc::COPY_PUT);
}

// An empty image of a rectangle.
std::vector<uint8_t> blank_image(const window_rect& r) {
    // An image is a header of 4 bytes, width - 1 and height - 1 with the low byte first, followed
    // by one byte per pixel, row by row. A width of 300 is stored as 299, the bytes 0x2B and 0x01.
    const int w = r.x2 - r.x1 + 1, h = r.y2 - r.y1 + 1;
    std::vector<uint8_t> out(4 + size_t(w) * size_t(h), 0);
    out[0] = uint8_t(w - 1);
    out[1] = uint8_t((w - 1) >> 8);
    out[2] = uint8_t(h - 1);
    out[3] = uint8_t((h - 1) >> 8);
    return out;
}

// Copies the pixels where two images overlap, each placed on the screen with
// its top left corner at the given point.
void copy_overlap(const std::vector<uint8_t>& from, int fx, int fy, std::vector<uint8_t>& to, int tx, int ty) {
    if (from.size() < 4 || to.size() < 4) return;
    const int fw = (from[0] | (from[1] << 8)) + 1, fh = (from[2] | (from[3] << 8)) + 1;
    const int tw = (to[0] | (to[1] << 8)) + 1, th = (to[2] | (to[3] << 8)) + 1;
    // A buffer may be longer than its header says, as the screen halves can be, but never shorter.
    if (from.size() < 4 + size_t(fw) * size_t(fh) || to.size() < 4 + size_t(tw) * size_t(th)) return;
    // x1 and y1 are one past the last shared pixel. A half at x 0 with width 640 and a target at x
    // 1 with width 637 share columns 1..637.
    const int x0 = std::max(fx, tx), x1 = std::min(fx + fw, tx + tw);
    const int y0 = std::max(fy, ty), y1 = std::min(fy + fh, ty + th);
    // Only the columns need this test: without shared rows the loop does not run, but a negative
    // column count would become a huge size in memcpy.
    if (x0 >= x1) return;
    for (int y = y0; y < y1; ++y)
        std::memcpy(to.data() + 4 + size_t(y - ty) * size_t(tw) + size_t(x0 - tx),
                    from.data() + 4 + size_t(y - fy) * size_t(fw) + size_t(x0 - fx), size_t(x1 - x0));
}

// An image of a rectangle of the screen (inside it) cut from saved halves.
std::vector<uint8_t> image_from_halves(const std::vector<uint8_t>* halves, const window_rect& r) {
    std::vector<uint8_t> out = blank_image(r);
    // Each half supplies only the rows it shares with the rectangle, so a rectangle across the
    // split is joined from both.
    copy_overlap(halves[0], 0, 0, out, r.x1, r.y1);
    copy_overlap(halves[1], 0, upper_half_bottom() + 1, out, r.x1, r.y1);
    return out;
}

std::vector<uint8_t> grab(const window_rect& r) {
    // Expects the whole screen as viewport. A size of 0 gives an empty image, which
    // move_window_frame takes as a sign to give up.
    std::vector<uint8_t> image(pc::imagesize(r.x1, r.y1, r.x2, r.y2));
    if (!image.empty()) pc::getimage(r.x1, r.y1, r.x2, r.y2, image.data());
    return image;
}

void read_key() {
    int c = pc::getch();
    // An extended key such as an arrow arrives as 0 and then its scan code. Only the scan code is
    // kept.
    if (c == 0) c = pc::getch();
    pending_key = c;
}

void wait_any_key() {
    // The second half of an extended key is read as well, or it would count as the next key press.
    if (pc::getch() == 0) pc::getch();
}

void set_window_viewport() { pc::setviewport(work_window.x1, work_window.y1, work_window.x2, work_window.y2, 1); }

// Puts the window in use into place: viewport, cleared, a new key wanted.
void take_window() {
    // The viewport comes first, so that the clear touches only the window and not the rest of the
    // screen.
    set_window_viewport();
    pc::clearviewport();
    drawn_window = work_window;
    pending_key = key_new;
}

void frame_screen(const chart_record& r) {
    // The screen is saved before anything is drawn over it, so the picture shown by F2 still has
    // its old title and key line.
    save_screen(previous_picture);
    draw_key_line(r.kind, 0);
    draw_title_bar(r.title.c_str());
}

// --- key line --------------------------------------------------------------------

const char* hint_text(int n) {
    static const char* const texts[] = {
        "",          " F1-help",  "-> inc X",  "<- dec X", "\x19 inc Y", "\x18 dec Y", "Ins-lock",
        "Esc-exit",  "F10-end",   " F2-pred",  " F9-big",  "\x19 dec ",  "\x18 inc",
    };
    return n >= 1 && n <= 12 ? texts[n] : "";
}

// Columns are in characters. The pie's hints 9 to 12 reuse the first four places of the line,
// while 6, 7 and 8 serve both kinds of chart.
int hint_column(int n) {
    switch (n) {
    case 9: return 0;
    case 10: return 10;
    case 11: return 20;
    case 12: return 30;
    default: return 10 * (n - 1);
    }
}

window_rect whole_area() { return window_rect{screen_xmin, screen_ymin, screen_xmax, screen_ymax}; }

bool fits_window(const window_rect& w) {
    // A window may touch the limits; an inverted one does not fit.
    return w.x1 >= screen_xmin && w.x2 <= screen_xmax && w.y1 >= screen_ymin && w.y2 <= screen_ymax &&
           w.x1 <= w.x2 && w.y1 <= w.y2;
}

// --- moving ------------------------------------------------------------------------

struct mover {
    window_rect limits;               // the screen limits and the frame around them
    std::vector<uint8_t> background;  // the area within them, without the moved picture
    std::vector<uint8_t> picture;     // what is moved

    void show(const window_rect& at, bool frame) {
        whole_screen ws;
        // With two pages the step is built on the hidden page and shown when complete. That page
        // holds an older step, so the whole current picture is restored first, including the title
        // and key line outside the limits.
        if (!single_page_screen) {
            page_flag ^= 1;
            pc::setactivepage(page_flag);
            restore_screen(current_picture);
        }
        // The background wipes out the old picture and its frame before the picture is put at its
        // new place.
        pc::putimage(limits.x1, limits.y1, background.data(), pc::COPY_PUT);
        pc::putimage(at.x1, at.y1, picture.data(), pc::COPY_PUT);
        if (frame) {
            pc::setcolor(15);
            pc::setlinestyle(pc::SOLID_LINE, 0, pc::NORM_WIDTH);
            pc::rectangle(at.x1 - 1, at.y1 - 1, at.x2 + 1, at.y2 + 1);
        }
        if (!single_page_screen) pc::setvisualpage(page_flag);
    }
    // What the screen has under the moved picture at a place.
    std::vector<uint8_t> under(const window_rect& at) const {
        std::vector<uint8_t> image = blank_image(at);
        copy_overlap(background, limits.x1, limits.y1, image, at.x1, at.y1);
        return image;
    }
};

// The legends shown during the chart's turn, each with what was under it,
// oldest first.
struct shown_legend {
    window_rect box;
    std::vector<uint8_t> under;
};
std::vector<shown_legend> legends_shown;

}  // namespace

// --- start-up -----------------------------------------------------------------------

void set_screen_class(int driver, int mode) {
    // A VGA counts as single-page only in its high mode; init_chart_graphics asks for the medium
    // one, which has two pages.
    single_page_screen = driver == pc::CGA || driver == pc::MCGA || driver == pc::EGA64 || driver == pc::ATT400 ||
                         driver == pc::PC3270 || (driver == pc::VGA && mode == pc::VGAHI);
    two_colour_screen = (driver == pc::CGA && mode == 4) || (driver == pc::MCGA && (mode == 4 || mode == 5)) ||
                        driver == pc::HERCMONO || driver == pc::ATT400 || driver == pc::PC3270;
    hercules_screen = driver == pc::HERCMONO;
}

void set_screen_limits() {
    // On 350 rows the area is 10..339. A frame one pixel outside it lies on rows 9 and 340, clear
    // of the title bar on 0..7 and the key line, which starts at 341.
    screen_xmin = 2;
    screen_ymin = 10;
    screen_xmax = int16_t(pc::getmaxx() - 2);
    screen_ymax = int16_t(pc::getmaxy() - 10);
}

void allocate_picture_buffers() {
    // This is one row more than the upper half, so the buffers are large enough for either half.
    const size_t size = pc::imagesize(0, 0, pc::getmaxx(), pc::getmaxy() / 2 + 1);
    for (auto* set : {current_picture, previous_picture})
        for (int i = 0; i < 2; ++i) set[i].assign(size, 0);
}

void init_chart_graphics() {
    static bool installed = false;
    // Start-up may run more than once, but the exit handler must be registered only once.
    if (!installed) {
        installed = true;
        std::atexit(chart_exit_handler);
    }
    exit_handler_current = true;
    char path[80];
    std::snprintf(path, sizeof path, "%s", kDriverPath);
    int driver = 0, mode = 0;
    for (;;) {
        // Detection overwrites both variables, so they are set afresh for every attempt.
        driver = pc::DETECT;
        mode = 0;
        pc::detectgraph(&driver, &mode);
        int error = pc::graphresult();
        // Detection reports a missing adapter as a negative driver number, which is treated as the
        // error code.
        if (error == pc::grOk && driver < 0) error = driver;
        if (error == pc::grOk) {
            if (driver == pc::VGA) mode = pc::VGAMED;  // two pages
            pc::initgraph(&driver, &mode, path);
            error = pc::graphresult();
        }
        if (error == pc::grOk) break;
        pc::printf("Graphics error: %s\n", pc::grapherrormsg(error));
        // Only a missing driver file can be cured by typing another path; any other error ends the
        // program.
        if (error != pc::grFileNotFound) pc::exit(1);
        // Another driver path, one line; the end of input gives up.
        pc::gets_line(path, sizeof path);
        if (path[0] == 0x1A) pc::exit(1);
        pc::printf("\n");
    }
    // From here on the graphics are running: the class needs the driver and mode now in use, and
    // the buffers and limits need the screen size.
    set_screen_class(driver, mode);
    allocate_picture_buffers();
    randomize();
    max_colour = pc::getmaxcolor();
    set_screen_limits();
    page_flag = 0;
}

// --- random numbers -------------------------------------------------------------------

void seed_random(uint32_t seed) { random_state = seed; }

void randomize() {
    pc::time t{};
    pc::gettime(&t);
    // The seed is the number of hundredths of a second since midnight: 01:02:03.04 gives 4 + 100 *
    // 3723 = 372304.
    seed_random(uint32_t(t.ti_hund) + 100u * (t.ti_sec + 60u * (t.ti_min + 60u * t.ti_hour)));
}

int random_below(int n) {
    // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The result comes from
    // the upper bits, as the low ones repeat quickly. From state 1 the value is 16838, so
    // random_below(6) returns 2. For n of 0 or less the result is 0, but the state still moves on.
    random_state = random_state * 1103515245u + 12345u;
    const int value = int((random_state >> 16) & 0x7FFF);
    return n > 0 ? value % n : 0;
}

// --- title bar and key line ---------------------------------------------------------

void draw_title_bar(const char* title) {
    whole_screen ws;
    pc::setviewport(0, 0, pc::getmaxx(), 7, 1);
    pc::clearviewport();
    pc::setfillstyle(pc::SOLID_FILL, two_colour_screen ? 15 : 2);
    pc::bar(0, 0, pc::getmaxx(), 7);
    pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
    pc::settextjustify(pc::CENTER_TEXT, pc::CENTER_TEXT);
    pc::setcolor(two_colour_screen ? max_colour : 15);
    pc::outtextxy((pc::getmaxx() + 1) / 2, 4, title);
    // whole_screen does not restore text alignment, so it is put back to left and top by hand for
    // later texts.
    pc::settextjustify(pc::LEFT_TEXT, pc::TOP_TEXT);
}

void draw_key_line(uint8_t kind, int action) {
    whole_screen ws;
    const int maxx = pc::getmaxx(), top = pc::getmaxy() - 8;
    pc::setviewport(0, top, maxx, pc::getmaxy(), 1);
    const int fill = two_colour_screen ? 15 : 3, ink = two_colour_screen ? max_colour : 4;
    // The width of a character cell on an 80-column line: 8 pixels on a screen 640 wide.
    const int cell = (maxx + 1) / 80;
    const bool pie = kind == kind_pie;
    pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
    pc::settextjustify(pc::LEFT_TEXT, pc::TOP_TEXT);
    auto clear = [&] {
        pc::setfillstyle(pc::SOLID_FILL, fill);
        pc::bar(0, 0, maxx, 8);
    };
    auto hint = [&](int n, int colour) {
        pc::setcolor(colour);
        pc::outtextxy(hint_column(n) * cell, 1, hint_text(n));
    };
    if (action == 0) {
        clear();
        static const int bar_hints[] = {1, 3, 5, 6, 7, 8}, pie_hints[] = {9, 10, 12, 6, 7, 8};
        for (int n : pie ? pie_hints : bar_hints) hint(n, ink);
    } else if (action >= 1 && action <= 8) {
        // Odd actions write a hint; even ones write it over in the fill
        // colour, so that it disappears, and ask for a new key.
        const int n = pie ? (action <= 2 ? 11 : 12) : 2 + (action - 1) / 2;
        // For bars and lines the action pairs 1-2, 3-4, 5-6 and 7-8 stand for hints 2 to 5; for a
        // pie 1-2 is hint 11 and the rest hint 12. An odd action leaves pending_key alone, so the
        // key that led here goes on repeating; an even one stops it.
        if (action % 2) {
            hint(n, ink);
        } else {
            hint(n, fill);
            pending_key = key_new;
        }
    } else if (action == 10) {
        clear();
    } else if (action == 11) {
        clear();
        pc::setcolor(ink);
        pc::settextjustify(pc::CENTER_TEXT, pc::CENTER_TEXT);
        pc::outtextxy((maxx + 1) / 2, 4, kNoHelp);
        pc::settextjustify(pc::LEFT_TEXT, pc::TOP_TEXT);
    }
}

// --- pages and pictures --------------------------------------------------------------

void copy_to_hidden_page() {
    // The picture is read while the old page is still the active one, then drawn on the other. The
    // user sees no change until show_drawn_page.
    save_screen(current_picture);
    page_flag ^= 1;
    pc::setactivepage(page_flag);
    {
        whole_screen ws;
        pc::cleardevice();
    }
    restore_screen(current_picture);
}

void show_drawn_page() { pc::setvisualpage(page_flag); }

void flip_page_copy() {
    copy_to_hidden_page();
    show_drawn_page();
}

void load_window_rect(chart_record& r) {
    // Legends of the chart before are forgotten, not taken down, because what lay under them
    // belongs to a picture that is being replaced.
    legends_shown.clear();
    frame_screen(r);
    work_window = window_rect{r.x1, r.y1, r.x2, r.y2};
    take_window();
}

void store_window_rect(chart_record& r) {
    // The previous picture must be saved before take_window clears the window.
    frame_screen(r);
    r.x1 = work_window.x1;
    r.y1 = work_window.y1;
    r.x2 = work_window.x2;
    r.y2 = work_window.y2;
    take_window();
}

void show_previous_picture() {
    {
        whole_screen ws;
        // The current screen is kept first, as it has to come back after the key press.
        save_screen(current_picture);
        pc::cleardevice();
        restore_screen(previous_picture);
        wait_any_key();
        restore_screen(current_picture);
    }
    set_window_viewport();
}

// --- legend ----------------------------------------------------------------------------

legend_shape legend_layout(int entries) {
    legend_shape s;
    // No entries return the shape as it was created; show_legend leaves before it could divide by
    // its rows.
    if (entries <= 0) return s;
    if (entries <= 6) {
        s.columns = 1;
        s.rows = entries;
    } else if (entries <= 12) {
        s.columns = 2;
        // Half an entry rounds up: 7 entries give lround(3.5) = 4 rows. In three columns 13
        // entries give 4 + 1 = 5 rows.
        s.rows = int(std::lround(entries / 2.0));
    } else {
        s.columns = 3;
        s.rows = entries / 3 + (entries % 3 ? 1 : 0);
    }
    return s;
}

window_rect place_legend(const window_rect& window, int width, int height) {
    const int xmin = screen_xmin, xmax = screen_xmax, ymin = screen_ymin, ymax = screen_ymax;
    // Keeps a box of this size between lo and hi. A wish for 600 with a limit of 637 and size 60
    // becomes 578, so that the box ends exactly at 637. A box too large for the range starts at
    // lo.
    auto along = [](int want, int lo, int hi, int size) { return std::max(lo, std::min(want, hi - size + 1)); };
    // Beside the window, where the box and its frame stay clear of it: on
    // the right, the left, below, above.
    const int gap = 3;
    struct spot {
        int x, y;
    };
    const spot spots[] = {
        {window.x2 + gap, along(window.y1, ymin, ymax, height)},
        {window.x1 - gap - width + 1, along(window.y1, ymin, ymax, height)},
        {along(window.x1, xmin, xmax, width), window.y2 + gap},
        {along(window.x1, xmin, xmax, width), window.y1 - gap - height + 1},
    };
    // The first place that lies wholly within the limits wins, so the order of the list is the
    // order of preference.
    for (const spot& s : spots) {
        const window_rect r{int16_t(s.x), int16_t(s.y), int16_t(s.x + width - 1), int16_t(s.y + height - 1)};
        if (fits_window(r)) return r;
    }
    // No room outside: the top right corner of the window.
    const int x = along(window.x2 - width, xmin, xmax, width), y = along(window.y1 + 1, ymin, ymax, height);
    return window_rect{int16_t(x), int16_t(y), int16_t(x + width - 1), int16_t(y + height - 1)};
}

void show_legend(const chart_record& r) {
    // move_window_frame takes what lies under the box from previous_picture, so the screen has to
    // be saved before the legend is drawn.
    save_screen(previous_picture);
    const bool lines = r.kind == kind_lines;
    const int n = std::clamp<int>(r.item_count, 0, lines ? kMaxSeries : kMaxBars);
    auto name = [&](int i) { return lines ? r.series[i].name.c_str() : r.bars[i].name.c_str(); };
    pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
    pc::settextjustify(pc::LEFT_TEXT, pc::TOP_TEXT);
    int widest = 0;
    for (int i = 0; i < n; ++i) widest = std::max(widest, pc::textwidth(name(i)));
    // No names at all also end here. The built-in bars have none, so F1 shows the message for them
    // and waits for a key.
    if (widest == 0 || widest > 104) {
        draw_key_line(r.kind, 11);
        wait_any_key();
        draw_key_line(r.kind, 0);
        pending_key = key_new;
        return;
    }
    const legend_shape shape = legend_layout(n);
    const int margin = 3, sample = 16, column_gap = 8, row_height = 8;
    // For the built-in lines the widest name has 11 characters, 88 pixels, so a column is 16 + 4 +
    // 8 + 88 = 116 wide and the box 122 by 30.
    const int column_width = sample + 4 + pc::textwidth("-") + widest;
    const int width = 2 * margin + shape.columns * column_width + (shape.columns - 1) * column_gap;
    const int height = 2 * margin + shape.rows * row_height;
    window_rect box = place_legend(work_window, width, height);
    {
        whole_screen ws;
        pc::setviewport(box.x1, box.y1, box.x2, box.y2, 1);
        pc::clearviewport();
        pc::setcolor(max_colour);
        pc::rectangle(0, 0, box.x2 - box.x1, box.y2 - box.y1);
        char text[kItemNameLength + 2];
        for (int i = 0; i < n; ++i) {
            // Entries run down a column before the next one starts: with 4 rows, entry 5 goes to
            // column 1, row 1. rows is at least 1 here, because a name was found.
            const int x = margin + (i / shape.rows) * (column_width + column_gap);
            const int y = margin + (i % shape.rows) * row_height;
            if (lines) {
                const line_series& s = r.series[i];
                pc::setcolor(s.colour);
                pc::setlinestyle(s.style, 0, pc::NORM_WIDTH);
                pc::line(x, y + 6, x + sample - 1, y);
                // The line style stays in force until changed, so it is set back to solid after
                // each sample.
                pc::setlinestyle(pc::SOLID_LINE, 0, pc::NORM_WIDTH);
            } else {
                const bar_item& b = r.bars[i];
                pc::setfillstyle(b.pattern, b.colour);
                pc::bar(x, y, x + sample - 1, y + 5);
            }
            std::snprintf(text, sizeof text, "-%s", name(i));
            pc::setcolor(max_colour);
            pc::outtextxy(x + sample + 4, y, text);
        }
    }
    std::vector<uint8_t> under;
    // box comes back at the place where the user left it, and that place is stored with the pixels
    // under it.
    move_window_frame(box, &under);
    if (!under.empty()) legends_shown.push_back({box, std::move(under)});
    set_window_viewport();
}

void take_down_legends() {
    whole_screen ws;
    // The newest goes first: a later legend may have covered an earlier one and holds part of it
    // in its saved pixels, which would reappear if the order were turned round.
    for (auto it = legends_shown.rbegin(); it != legends_shown.rend(); ++it)
        pc::putimage(it->box.x1, it->box.y1, it->under.data(), pc::COPY_PUT);
    legends_shown.clear();
}

// --- moving the window ---------------------------------------------------------------

void move_window_frame(window_rect& rect, std::vector<uint8_t>* under) {
    mover m;
    {
        whole_screen ws;
        // previous_picture must already show the screen without the moved rectangle; this call
        // saves the screen with it.
        save_screen(current_picture);
        m.picture = grab(rect);
        m.limits = window_rect{int16_t(screen_xmin - 1), int16_t(screen_ymin - 1), int16_t(screen_xmax + 1),
                               int16_t(screen_ymax + 1)};
        // The background: the screen as it was before, within the limits.
        m.background = image_from_halves(previous_picture, m.limits);
        // Outside the moved rectangle the screen keeps what it shows now.
        std::vector<uint8_t> now = image_from_halves(current_picture, m.limits);
        const int lw = m.limits.x2 - m.limits.x1 + 1;
        for (int y = m.limits.y1; y <= m.limits.y2; ++y)
            for (int x = m.limits.x1; x <= m.limits.x2; ++x) {
                // The rectangle and a rim of one pixel for its frame keep the older picture;
                // everything around them is taken from the present screen.
                if (x >= rect.x1 - 1 && x <= rect.x2 + 1 && y >= rect.y1 - 1 && y <= rect.y2 + 1) continue;
                const size_t at = 4 + size_t(y - m.limits.y1) * size_t(lw) + size_t(x - m.limits.x1);
                m.background[at] = now[at];
            }
    }
    // Nothing was grabbed, so nothing moves: rect and *under stay as they were.
    if (m.picture.empty()) return;
    m.show(rect, true);
    pending_key = key_new;
    // Only F10 ends the loop. An arrow key stays in pending_key and moves the picture by 2 pixels
    // each round until another key is pressed or a limit is reached.
    for (;;) {
        next_key();
        if (pending_key == key_f10) break;
        int dx = 0, dy = 0;
        switch (pending_key) {
        case key_left: dx = -kMoveStep; break;
        case key_right: dx = kMoveStep; break;
        case key_up: dy = -kMoveStep; break;
        case key_down: dy = kMoveStep; break;
        default: break;
        }
        const window_rect next{int16_t(rect.x1 + dx), int16_t(rect.y1 + dy), int16_t(rect.x2 + dx),
                               int16_t(rect.y2 + dy)};
        // A step that would cross a limit is dropped whole, not shortened, and the repeating
        // stops.
        if ((dx == 0 && dy == 0) || !fits_window(next)) {
            pending_key = key_new;  // nothing to repeat: wait for a key
            continue;
        }
        rect = next;
        m.show(rect, true);
        // With a single page nothing else paces the repeated steps in this loop, so a pause does.
        if (single_page_screen) pc::delay(kMoveDelayMs);
    }
    // The last drawing leaves out the frame, so only the picture remains on the screen.
    m.show(rect, false);
    pending_key = key_new;
    if (under) *under = m.under(rect);
}

// --- window keys -------------------------------------------------------------------------

namespace {
// F2 shows the previous picture; any key without a use only asks for a new one.
void other_key(int key) {
    if (key == key_f2) show_previous_picture();
    pending_key = key_new;
}
}  // namespace

void handle_resize_keys(chart_record& r, int key) {
    window_rect& w = work_window;
    // Moves an edge when it can and offers the opposite key, or writes the
    // key's own hint over.
    auto edge = [&](int16_t& e, int delta, bool can, int changed, int refused) {
        // A step that is made leaves the key in force, so the edge keeps moving; a refused one
        // ends in an even action of draw_key_line, which asks for a new key.
        if (can) e = int16_t(e + delta);
        draw_key_line(r.kind, can ? changed : refused);
    };
    switch (key) {
    case key_right: edge(w.x2, resize_xstep, w.x2 + resize_xstep <= screen_xmax, 3, 2); break;
    case key_down: edge(w.y2, resize_ystep, w.y2 + resize_ystep <= screen_ymax, 7, 6); break;
    // The window must stay wide enough for labels and plot. With x1 at 2, a label 8 wide and a
    // step of 1, x2 can shrink to 66 and no further.
    case key_left: edge(w.x2, -resize_xstep, w.x1 + label_width(r) + 56 < w.x2, 1, 4); break;
    case key_up: edge(w.y2, -resize_ystep, w.y1 + label_height() + 42 < w.y2, 5, 8); break;
    case key_f9:
        w = whole_area();
        pending_key = key_new;
        break;
    case key_f1:
        show_legend(r);
        pending_key = key_new;
        break;
    default: other_key(key); break;
    }
}

void handle_pie_keys(chart_record& r, int key) {
    window_rect& w = work_window;
    int xasp = 10000, yasp = 10000;
    pc::getaspectratio(&xasp, &yasp);
    // Turns a vertical distance into the horizontal one that looks equally long. With aspect
    // values of 7750 and 10000 a step of 8 becomes 10. The divisor is kept at 1 or more, so that
    // it is never 0.
    auto sideways = [&](int step) { return int(std::lround(double(step) * yasp / std::max(xasp, 1))); };
    switch (key) {
    case key_down:
        if (pie_radius < pie_max_radius) {
            // The last step is shortened to end exactly at the maximum: 3 pixels below it, the
            // radius grows by 3, not 8.
            const int step = std::min(kPieStep, pie_max_radius - pie_radius);
            pie_radius = int16_t(pie_radius + step);
            // The window grows with the pie, within the screen limits.
            const int dx = sideways(step), dy = step / 2;
            // Each edge stops at its own limit, so near a border the window may grow on one side
            // only.
            w.x1 = int16_t(std::max<int>(screen_xmin, w.x1 - dx));
            w.x2 = int16_t(std::min<int>(screen_xmax, w.x2 + dx));
            w.y1 = int16_t(std::max<int>(screen_ymin, w.y1 - dy));
            w.y2 = int16_t(std::min<int>(screen_ymax, w.y2 + dy));
            draw_key_line(r.kind, 3);
        } else {
            draw_key_line(r.kind, 2);
        }
        break;
    case key_up:
        if (pie_radius > kSmallestPieRadius) {
            pie_radius = int16_t(pie_radius - kPieStep);
            const int dx = sideways(kPieStep), dy = kPieStep / 2;
            // Each axis shrinks only when more than both cuts remain, so the window cannot become
            // inverted.
            if (w.x2 - w.x1 > 2 * dx) {
                w.x1 = int16_t(w.x1 + dx);
                w.x2 = int16_t(w.x2 - dx);
            }
            if (w.y2 - w.y1 > 2 * dy) {
                w.y1 = int16_t(w.y1 + dy);
                w.y2 = int16_t(w.y2 - dy);
            }
            draw_key_line(r.kind, 1);
        } else {
            draw_key_line(r.kind, 4);
        }
        break;
    case key_f9:
        w = whole_area();
        // A new window has a new largest radius, so the maximum is reset along with the radius.
        pie_radius = pie_max_radius = int16_t(pie_first_radius(w));
        pending_key = key_new;
        break;
    default: other_key(key); break;
    }
}

void next_key() {
    // Waits only when a key is wanted. Otherwise it returns at once with the old key still in
    // force, unless a newer one has been pressed and takes its place.
    if (pending_key == key_new || pc::kbhit()) read_key();
}

}  // namespace zep
