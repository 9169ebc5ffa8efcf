// graphics_internal.h - the state and the inner routines of the graphics
// kernel, shared by its source files (not for programs: they use graphics.h).
//
// All coordinates inside the kernel are 64-bit screen coordinates, so that a
// viewport offset added to a far-out int coordinate can never overflow. Every
// write goes through the clip rectangle of the primitive, which is always
// inside the active page.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"

namespace pc::gk {

// An inclusive rectangle of screen coordinates.
struct Rect {
    int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool empty() const { return x0 > x1 || y0 > y1; }
    bool contains(int64_t x, int64_t y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// One stroked font: registered by name, loaded on first use.
struct StrokeFont {
    std::string name;          // as installed (compared without regard to case)
    bool loaded = false;
    // Pixels per font unit at the natural size: scale_num / scale_den.
    int scale_num = 1, scale_den = 1;
    int ascent = 0;            // capital height above the base line, font units
    int descent = 0;           // below the base line
    int height = 0;            // what textheight reports, font units
    struct Glyph {
        uint32_t first = 0;    // index of its first point
        uint16_t count = 0;    // number of points
        uint8_t advance = 0;   // width in font units
    };
    Glyph glyphs[256];
    std::vector<int8_t> points;  // x, y pairs; x == kPenUp starts a new stroke
};

inline constexpr int kMaxFonts = 20;   // built-in numbers 0..4 and installed ones
inline constexpr int kFirstUserFont = 5;

struct Kernel {
    // The mode.
    bool active = false;        // a graphics mode is shown
    bool initialised = false;   // initgraph succeeded and closegraph has not run
    int driver = 0;
    int mode = 0;
    uint8_t text_mode = 3;      // the text mode to return to
    int width = 0, height = 0, pages = 0;
    int visual = 0, active_page = 0;
    std::vector<uint8_t> data;  // pages * width * height palette indices
    palettetype palette{};

    int error = grOk;

    // Drawing state.
    int colour = 15;
    int bkcolour = 0;
    viewporttype view{};
    int64_t cpx = 0, cpy = 0;   // current position, viewport-relative
    linesettingstype line{};
    uint16_t line_bits = 0xFFFF;
    int write_mode = COPY_PUT;
    fillsettingstype fill{};
    uint8_t user_fill[8] = {};
    textsettingstype text{};
    int multx = 1, divx = 1, multy = 1, divy = 1;
    arccoordstype arc{};

    // Fonts by number: 1..4 are the standard stroked files, 5.. installed.
    StrokeFont fonts[kMaxFonts];
    int font_count = kFirstUserFont;
};

extern Kernel k;

void set_error(int code);

// Active page row pointer (y inside the page).
inline uint8_t* row(int64_t y) {
    return k.data.data() + (size_t(k.active_page) * size_t(k.height) + size_t(y)) * size_t(k.width);
}
Rect page_rect();
// The clip rectangle of drawing calls: the viewport when clipping is on,
// the page otherwise, always within the page.
Rect clip_rect();
// Viewport-relative to screen coordinates.
inline int64_t sx(int64_t x) { return x + k.view.left; }
inline int64_t sy(int64_t y) { return y + k.view.top; }

// Resets the drawing state to what every initgraph gives.
void defaults();
// Enters a mode of the given size; the pages are cleared.
void enter_mode(int width, int height, int pages, uint8_t bios_mode);

// --- pixels and lines (draw.cpp) ---------------------------------------------
inline void plot(const Rect& clip, int64_t x, int64_t y, uint8_t colour) {
    if (clip.contains(x, y)) row(y)[x] = colour;
}
// A line in screen coordinates with a 16-bit pattern (restarted at the first
// end) and a thickness of 1 or 3, in COPY_PUT or XOR_PUT.
void draw_line(const Rect& clip, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t colour,
               uint16_t pattern, int thickness, bool xor_mode);
// A line in the current colour, style and write mode (viewport-relative).
void user_line(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
// The outline of the ellipse (cx, cy, a, b) between the angles (degrees,
// counter-clockwise from 3 o'clock; full when the span is 360 or more).
void draw_arc(const Rect& clip, int64_t cx, int64_t cy, int64_t a, int64_t b, double start, double span,
              uint8_t colour, int thickness);
// Half width of row dy of the filled ellipse with radii a, b (-1 outside).
int64_t ellipse_half_width(int64_t a, int64_t b, int64_t dy);
// Horizontal radius of a circle of radius r under the aspect ratio.
int64_t aspect_x_radius(int64_t r);
// Start and span of an arc from the angles of a call.
void arc_angles(int stangle, int endangle, double* start, double* span);
// The point of the ellipse at angle deg (the arc's end points).
void arc_point(int64_t cx, int64_t cy, int64_t a, int64_t b, double deg, int64_t* x, int64_t* y);

// --- fills (fill.cpp) --------------------------------------------------------
// The 8 rows of the current fill pattern.
const uint8_t* fill_rows();
// Fills x0..x1 of screen row y with the current fill style (clipped).
void fill_span(const Rect& clip, int64_t y, int64_t x0, int64_t x1);

// --- text (text.cpp) ---------------------------------------------------------
void forget_fonts();

}  // namespace pc::gk
