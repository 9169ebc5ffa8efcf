// The window's picture: monitor aspect, scaling, blinking, cursor, pointer.
#include "platform/host/sdl/sdl_screen.h"

#include <algorithm>

#include "platform/bios/bios_internal.h"
#include "platform/bios/mouse.h"
#include "platform/memory.h"

namespace pc::host::sdl {

// Works out where a picture goes in the window and adds what the still picture lacks.
// display_size, whole_scale and fit are arithmetic on sizes alone. add_text_effects changes
// palette indices in place, so it has to run before to_argb turns them into colours, while
// draw_pointer paints on the ARGB pixels and comes after it. add_text_effects reads cells, cursor
// and pointer from the running machine, so the picture must show that same screen.
void display_size(int picture_w, int picture_h, bool graphics, int* w, int* h) {
    *w = picture_w;
    *h = picture_h;
    if (graphics && (picture_h == 200 || picture_h == 350)) *h = picture_w * 3 / 4;
}

int whole_scale(int max_w, int max_h, int w, int h) {
    if (w <= 0 || h <= 0) return 1;
    return std::max(1, std::min(max_w / w, max_h / h));
}

Rect fit(int out_w, int out_h, int w, int h) {
    Rect r;
    if (w <= 0 || h <= 0 || out_w <= 0 || out_h <= 0) return r;
    // Whole division gives 0 as soon as one side is too small, which sends such outputs to the
    // shrinking branches. 1300 x 1000 for 640 x 480 gives min(2, 2) = 2, so 1280 x 960.
    const int k = std::min(out_w / w, out_h / h);
    if (k >= 1) {
        r.w = k * w;
        r.h = k * h;
    } else if (int64_t(out_w) * h <= int64_t(out_h) * w) {  // the width limits
        // The ratios are compared by cross-multiplying in 64 bits, which avoids rounding and
        // overflow. 320 x 300 for 640 x 400 compares 128000 with 192000, so the width is filled
        // and the height is 320 * 400 / 640 = 200. The minimum of 1 keeps a very flat picture from
        // vanishing.
        r.w = out_w;
        r.h = std::max(1, int(int64_t(out_w) * h / w));
    } else {
        r.h = out_h;
        r.w = std::max(1, int(int64_t(out_h) * w / h));
    }
    r.x = (out_w - r.w) / 2;
    r.y = (out_h - r.h) / 2;
    return r;
}

bool cursor_lines(uint16_t shape, int char_height, int* first, int* last) {
    const int start_byte = shape >> 8;
    if (start_byte & 0x20) return false;
    const int start = start_byte & 0x1F, end = shape & 0x1F;
    if (start > end) return false;
    // 0x0607 in a 16-line cell gives 6 * 2 + 1 = 13 to 14; 0x0007 starts at 0 and fills 0 to 15.
    if (char_height > 8 && end <= 7) {
        // Given for 8-line cells: each line is two, and a shape that reaches
        // the cell's bottom line keeps the cell's last line free unless it
        // fills the cell.
        *first = start ? start * 2 + 1 : 0;
        *last = end == 7 ? (start ? 14 : 15) : end * 2 + 1;
        return true;
    }
    // Other shapes are in the cell's own lines and are stretched to the 16 lines drawn; a height
    // of 0 counts as 16. 0x0B0C in a 14-line cell gives 11 * 16 / 14 = 12 and 13 * 16 / 14 - 1 =
    // 13. An end below the cell is cut to its last line.
    const int h = char_height > 0 ? char_height : 16;
    if (start >= h) return false;
    *first = start * 16 / h;
    *last = std::min(15, (std::min(end, h - 1) + 1) * 16 / h - 1);
    // In cells taller than 16 lines a thin shape can round away: start and end 8 of 32 lines give
    // first 4 and last 3.
    return *first <= *last;
}

namespace {
// Foreground and background colour of a cell as the screen shows it.
void colours(uint8_t attr, bool mono, uint8_t* fg, uint8_t* bg) {
    if (!mono) {
        *fg = attr & 0x0F;
        *bg = (attr >> 4) & 0x07;
        return;
    }
    // An attribute with foreground 0 that is not reverse still gives 7 here, so the cursor remains
    // visible on a cell whose text is invisible.
    const bool reverse = (attr & 0x70) == 0x70 && (attr & 0x07) == 0;
    *bg = reverse ? 7 : 0;
    *fg = reverse ? 0 : ((attr & 0x08) ? 15 : 7);
}
}  // namespace

void add_text_effects(snapshot::Picture& picture, bool blink_visible, bool cursor_on) {
    const int cols = video::columns(), rows = video::rows();
    // fill_lines does not check its bounds, so a picture too small for the current columns and
    // rows is left as it is.
    if (picture.width < cols * 8 || picture.height < rows * 16) return;
    const bool mono = peekb(bda::kSeg, bda::kVideoMode) == 7;
    int pointer_col = -1, pointer_row = -1;
    if (mouse::pointer_visible()) {
        int mx, my;
        mouse::position(&mx, &my);
        pointer_col = mx / 8;
        pointer_row = my / 8;
    }
    // The pointer's cell is inverted as in snapshot::render, so blanking it uses the background
    // shown there. 0xCF becomes 0xB8: the background changes from 4 to 3, and bit 7 still marks it
    // as blinking.
    auto attr_at = [&](int x, int y) {
        uint8_t a = video::cell(x, y)[1];
        if (x == pointer_col && y == pointer_row) a ^= 0x77;
        return a;
    };
    auto fill_lines = [&](int x, int y, int first, int last, uint8_t colour) {
        for (int gy = first; gy <= last; ++gy) {
            uint8_t* row = &picture.pixels[size_t(y * 16 + gy) * size_t(picture.width) + size_t(x * 8)];
            std::fill(row, row + 8, colour);
        }
    };
    // Blanking comes before the cursor; the other way round, the dark phase would wipe out a
    // cursor on a blinking cell.
    if (!blink_visible) {
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x) {
                const uint8_t a = attr_at(x, y);
                if (!(a & 0x80)) continue;
                uint8_t fg, bg;
                colours(a, mono, &fg, &bg);
                fill_lines(x, y, 0, 15, bg);
            }
    }
    if (!cursor_on) return;
    int col, row, first, last;
    video::get_cursor(&col, &row);
    if (col < 0 || row < 0 || col >= cols || row >= rows) return;
    if (!cursor_lines(peek(bda::kSeg, bda::kCursorShape), peek(bda::kSeg, bda::kCharHeight), &first, &last))
        return;
    uint8_t fg, bg;
    colours(attr_at(col, row), mono, &fg, &bg);
    if (mono && fg == 0) fg = 7;  // the cursor shows on a reverse cell too
    fill_lines(col, row, first, last, fg);
}

void to_argb(const snapshot::Picture& picture, std::vector<uint32_t>* out) {
    uint32_t colour[16];
    for (int i = 0; i < 16; ++i)
        colour[i] = 0xFF000000u | uint32_t(picture.rgb[i][0]) << 16 | uint32_t(picture.rgb[i][1]) << 8 |
                    uint32_t(picture.rgb[i][2]);
    out->resize(picture.pixels.size());
    // The mask keeps an index above 15 inside the 16-entry table.
    for (size_t i = 0; i < picture.pixels.size(); ++i) (*out)[i] = colour[picture.pixels[i] & 15];
}

void draw_pointer(std::vector<uint32_t>* argb, int w, int h, int x, int y) {
    // 'X' edge, '#' body.
    static const char* const kArrow[] = {
        "X",          "XX",          "X#X",        "X##X",       "X###X",      "X####X",
        "X#####X",    "X######X",    "X#######X",  "X########X", "X#####XXXXX", "X##X##X",
        "X#X X##X",   "XX  X##X",    "X    X##X",  "     XXXX",
    };
    if (argb->size() < size_t(w) * size_t(h)) return;
    // The rows differ in length, so each ends at its terminating zero, and spaces leave the
    // picture as it was. Clipping goes pixel by pixel, so a tip outside the picture can still show
    // part of the arrow.
    for (int dy = 0; dy < int(std::size(kArrow)); ++dy)
        for (int dx = 0; kArrow[dy][dx]; ++dx) {
            const char c = kArrow[dy][dx];
            const int px = x + dx, py = y + dy;
            if (c == ' ' || px < 0 || py < 0 || px >= w || py >= h) continue;
            (*argb)[size_t(py) * size_t(w) + size_t(px)] = c == 'X' ? 0xFF000000u : 0xFFFFFFFFu;
        }
}

}  // namespace pc::host::sdl
