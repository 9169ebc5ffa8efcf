// text.cpp - text of the graphics kernel: the 8x8 bitmap font, the
// stroked fonts, text styles, justification and measurement.
//
// Metrics. Bitmap font: textwidth = 8 * size * length, textheight = 8 * size.
// Stroked font: textwidth = the sum of the advance widths times the scale
// (rounded down), textheight = the font's height times the scale. Both are
// the same in either direction.
//
// Placement of a text w wide and h high at (x, y):
//   horizontal: left x..x+w-1, centre from x - w/2, right ending at x; the
//   bitmap cell is top y..y+h-1, centred from y - h/2, or bottom ending at y;
//   a stroked text has its capitals' top at y (top), their middle at y
//   (centre) or its base line at y (bottom).
//   vertical (turned a quarter turn counter-clockwise, reading upwards): the
//   horizontal justification places the turned block's x extent (glyph tops
//   to the left) and the vertical one its y extent: bottom starts the text at
//   y going up, top ends it at y, centre centres it on y.
// Text is clipped per pixel. Stroked text is drawn in thin solid lines
// whatever the line style.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bios/console_fonts.h"
#include "platform/dos/dos.h"
#include "platform/graphics/font_file.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/graphics_internal.h"

namespace pc {
namespace gk {
namespace {

constexpr size_t kMaxFontFile = 1 << 20;
constexpr size_t kMaxFontName = 127;

// The stroked font scales of sizes 1..10 (size 4 is the natural size).
const int kSizeScale[11][2] = {{1, 1}, {1, 2}, {3, 5}, {3, 4}, {1, 1}, {4, 3},
                               {5, 3}, {2, 1}, {5, 2}, {3, 1}, {4, 1}};

const char* const kStandardFonts[kFirstUserFont] = {"", "trip.chr", "litt.chr", "sans.chr", "goth.chr"};

bool read_from_dos(const char* name, std::vector<uint8_t>& bytes) {
    const int h = _open(name, DOS_RDONLY);
    if (h < 0) return false;
    bytes.clear();
    uint8_t buf[4096];
    bool ok = true;
    for (;;) {
        const int n = _read(h, buf, sizeof buf);
        if (n < 0) ok = false;
        if (n <= 0) break;
        bytes.insert(bytes.end(), buf, buf + n);
        if (bytes.size() > kMaxFontFile) break;  // too big to be a font; the parser refuses it
    }
    _close(h);
    return ok;
}

gfx::FontReader font_reader = &read_from_dos;

uint16_t u16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }
uint32_t u32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) | (uint32_t(b[at + 3]) << 24);
}

// Checks and takes a font file; false when it is not one.
bool parse_font(const std::vector<uint8_t>& b, StrokeFont& f) {
    using namespace fontfile;
    if (b.size() < kPointsOffset || b.size() > kMaxFontFile) return false;
    if (std::memcmp(b.data(), kMagic, 4) != 0 || u16(b, 4) != kVersion) return false;
    const int num = u16(b, 6), den = u16(b, 8), ascent = int16_t(u16(b, 10)), descent = int16_t(u16(b, 12));
    const int height = u16(b, 14);
    const uint32_t points = u32(b, 18);
    if (num == 0 || den == 0 || height == 0 || ascent <= 0 || descent < 0 || u16(b, 16) != kGlyphs) return false;
    if (b.size() != kPointsOffset + size_t(points) * 2) return false;
    for (int g = 0; g < kGlyphs; ++g) {
        const size_t at = kHeaderSize + size_t(g) * kGlyphEntrySize;
        const uint32_t first = u32(b, at);
        const uint16_t count = u16(b, at + 4);
        if (first > points || count > points - first) return false;
        f.glyphs[g] = StrokeFont::Glyph{first, count, b[at + 6]};
    }
    f.points.assign(b.begin() + ptrdiff_t(kPointsOffset), b.end());
    for (size_t i = 0; i < f.points.size(); i += 2)  // a pen lift carries no y
        if (f.points[i] == kPenUp && f.points[i + 1] != 0) return false;
    f.scale_num = num;
    f.scale_den = den;
    f.ascent = ascent;
    f.descent = descent;
    f.height = height;
    f.loaded = true;
    return true;
}

// Loads font number n if it is not loaded yet; the graphresult code.
int load_font(int n) {
    StrokeFont& f = k.fonts[n];
    if (f.loaded) return grOk;
    std::vector<uint8_t> bytes;
    if (!font_reader(f.name.c_str(), bytes)) return grFontNotFound;
    StrokeFont parsed;
    parsed.name = f.name;
    if (!parse_font(bytes, parsed)) return grInvalidFont;
    f = std::move(parsed);
    return grOk;
}

bool same_name(const std::string& a, const char* b) {
    const size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A scale as an exact fraction of pixels per font unit.
struct Scale {
    int64_t num = 1, den = 1;
    int64_t apply(int64_t units) const { return int64_t((__int128(units) * num) / den); }
    double value() const { return double(num) / double(den); }
};

const StrokeFont* current_stroked() {
    if (k.text.font <= DEFAULT_FONT || k.text.font >= k.font_count) return nullptr;
    const StrokeFont& f = k.fonts[k.text.font];
    return f.loaded ? &f : nullptr;
}

void stroked_scales(const StrokeFont& f, Scale* x, Scale* y) {
    const int c = k.text.charsize;
    if (c >= 1 && c <= 10) {
        *x = *y = Scale{int64_t(f.scale_num) * kSizeScale[c][0], int64_t(f.scale_den) * kSizeScale[c][1]};
    } else {
        *x = Scale{int64_t(f.scale_num) * k.multx, int64_t(f.scale_den) * k.divx};
        *y = Scale{int64_t(f.scale_num) * k.multy, int64_t(f.scale_den) * k.divy};
    }
}

int bitmap_size() { return std::clamp(k.text.charsize, 1, 10); }

int64_t width_of(const char* text) {
    if (!text) return 0;
    const size_t n = std::strlen(text);
    if (const StrokeFont* f = current_stroked()) {
        int64_t units = 0;
        for (size_t i = 0; i < n; ++i) units += f->glyphs[static_cast<unsigned char>(text[i])].advance;
        Scale x, y;
        stroked_scales(*f, &x, &y);
        return x.apply(units);
    }
    return int64_t(n) * 8 * bitmap_size();
}

int64_t height_of() {
    if (const StrokeFont* f = current_stroked()) {
        Scale x, y;
        stroked_scales(*f, &x, &y);
        return y.apply(f->height);
    }
    return 8 * int64_t(bitmap_size());
}

int clamp_int(int64_t v) { return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// A block of s x s pixels at screen (x, y), clipped.
void block(const Rect& clip, int64_t x, int64_t y, int64_t s, uint8_t colour) {
    const int64_t x0 = std::max(x, clip.x0), x1 = std::min(x + s - 1, clip.x1);
    if (x0 > x1) return;
    for (int64_t py = std::max(y, clip.y0); py <= std::min(y + s - 1, clip.y1); ++py)
        std::memset(row(py) + x0, colour, size_t(x1 - x0 + 1));
}

void draw_bitmap(const char* text, int64_t x, int64_t y) {
    const Rect clip = clip_rect();
    const int64_t s = bitmap_size(), cell = 8 * s, w = width_of(text), h = cell;
    const uint8_t colour = uint8_t(k.colour);
    const size_t n = std::strlen(text);
    if (k.text.direction == HORIZ_DIR) {
        const int64_t x0 = k.text.horiz == CENTER_TEXT ? x - w / 2 : k.text.horiz == RIGHT_TEXT ? x - w + 1 : x;
        const int64_t y0 = k.text.vert == TOP_TEXT ? y : k.text.vert == CENTER_TEXT ? y - h / 2 : y - h + 1;
        if (y0 > clip.y1 || y0 + h - 1 < clip.y0) return;
        for (size_t i = 0; i < n; ++i) {
            const int64_t cx = x0 + int64_t(i) * cell;
            if (cx > clip.x1 || cx + cell - 1 < clip.x0) continue;
            const uint8_t* g = font8x8[static_cast<unsigned char>(text[i])];
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c)
                    if (g[r] & (0x80 >> c)) block(clip, cx + c * s, y0 + r * s, s, colour);
        }
        return;
    }
    // Turned: glyph rows run left to right, glyph columns bottom to top.
    const int64_t xl = k.text.horiz == CENTER_TEXT ? x - h / 2 : k.text.horiz == RIGHT_TEXT ? x - h + 1 : x;
    const int64_t yb = k.text.vert == BOTTOM_TEXT ? y : k.text.vert == TOP_TEXT ? y + w - 1 : y - w / 2 + w - 1;
    if (xl > clip.x1 || xl + h - 1 < clip.x0) return;
    for (size_t i = 0; i < n; ++i) {
        const int64_t bottom = yb - int64_t(i) * cell;
        if (bottom < clip.y0 || bottom - cell + 1 > clip.y1) continue;
        const uint8_t* g = font8x8[static_cast<unsigned char>(text[i])];
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (g[r] & (0x80 >> c)) block(clip, xl + r * s, bottom - (c + 1) * s + 1, s, colour);
    }
}

void draw_stroked(const StrokeFont& f, const char* text, int64_t x, int64_t y) {
    const Rect clip = clip_rect();
    Scale xs, ys;
    stroked_scales(f, &xs, &ys);
    const double fx = xs.value(), fy = ys.value();
    const int64_t w = width_of(text), cap = ys.apply(f.ascent);
    const bool horiz = k.text.direction == HORIZ_DIR;
    // Origin of the base line and its direction on the screen.
    int64_t bx, by;
    if (horiz) {
        bx = k.text.horiz == CENTER_TEXT ? x - w / 2 : k.text.horiz == RIGHT_TEXT ? x - w + 1 : x;
        by = k.text.vert == TOP_TEXT ? y + cap : k.text.vert == CENTER_TEXT ? y + cap / 2 : y;
    } else {
        bx = k.text.horiz == LEFT_TEXT ? x + cap : k.text.horiz == CENTER_TEXT ? x + cap / 2 : x;
        by = k.text.vert == BOTTOM_TEXT ? y : k.text.vert == TOP_TEXT ? y + w - 1 : y - w / 2 + w - 1;
    }
    const uint8_t colour = uint8_t(k.colour);
    int64_t pen = 0;  // font units along the base line
    for (const char* p = text; *p; ++p) {
        const StrokeFont::Glyph& g = f.glyphs[static_cast<unsigned char>(*p)];
        const int8_t* pt = f.points.data() + size_t(g.first) * 2;
        bool down = false;
        int64_t lx = 0, ly = 0;
        for (uint16_t i = 0; i < g.count; ++i, pt += 2) {
            if (pt[0] == fontfile::kPenUp) {
                down = false;
                continue;
            }
            const int64_t along = std::llround(double(pen + pt[0]) * fx), up = std::llround(double(pt[1]) * fy);
            const int64_t px = horiz ? bx + along : bx - up, py = horiz ? by - up : by - along;
            if (down) draw_line(clip, lx, ly, px, py, colour, 0xFFFF, NORM_WIDTH, false);
            lx = px;
            ly = py;
            down = true;
        }
        pen += g.advance;
    }
}

}  // namespace

void forget_fonts() {
    for (int i = 0; i < kMaxFonts; ++i) k.fonts[i] = StrokeFont{};
    for (int i = 1; i < kFirstUserFont; ++i) k.fonts[i].name = kStandardFonts[i];
    k.font_count = kFirstUserFont;
}

}  // namespace gk

using gk::k;

namespace gfx {
void set_font_reader(FontReader reader) { gk::font_reader = reader ? reader : &gk::read_from_dos; }
}  // namespace gfx

// --- text -------------------------------------------------------------------------

int installuserfont(const char* name) {
    if (!name || !*name || std::strlen(name) > gk::kMaxFontName) {
        gk::set_error(grError);
        return grError;
    }
    for (int i = gk::kFirstUserFont; i < k.font_count; ++i)
        if (gk::same_name(k.fonts[i].name, name)) return i;
    if (k.font_count >= gk::kMaxFonts) {
        gk::set_error(grError);
        return grError;
    }
    k.fonts[k.font_count] = gk::StrokeFont{};
    k.fonts[k.font_count].name = name;
    return k.font_count++;
}

void settextstyle(int font, int direction, int charsize) {
    if (font < DEFAULT_FONT || font >= k.font_count) return gk::set_error(grInvalidFontNum);
    if ((direction != HORIZ_DIR && direction != VERT_DIR) || charsize < 0 || charsize > 10)
        return gk::set_error(grError);
    if (font != DEFAULT_FONT) {
        const int code = gk::load_font(font);
        if (code != grOk) {
            // Without its file the text falls back to the bitmap font.
            gk::set_error(code);
            k.text.font = DEFAULT_FONT;
            k.text.direction = direction;
            k.text.charsize = std::max(charsize, 1);
            return;
        }
    }
    k.text.font = font;
    k.text.direction = direction;
    k.text.charsize = charsize;
}

void gettextsettings(textsettingstype* ts) {
    if (ts) *ts = k.text;
}

void setusercharsize(int multx, int divx, int multy, int divy) {
    if (multx <= 0 || divx <= 0 || multy <= 0 || divy <= 0) return gk::set_error(grError);
    k.multx = multx;
    k.divx = divx;
    k.multy = multy;
    k.divy = divy;
}

void settextjustify(int horiz, int vert) {
    if (horiz < LEFT_TEXT || horiz > RIGHT_TEXT || vert < BOTTOM_TEXT || vert > TOP_TEXT)
        return gk::set_error(grError);
    k.text.horiz = horiz;
    k.text.vert = vert;
}

int textwidth(const char* text) { return gk::clamp_int(gk::width_of(text)); }

int textheight(const char* text) {
    (void)text;  // the height of a font does not depend on the text
    return gk::clamp_int(gk::height_of());
}

void outtextxy(int x, int y, const char* text) {
    if (!k.active || !text || !*text) return;
    const int64_t ax = gk::sx(x), ay = gk::sy(y);
    if (const gk::StrokeFont* f = gk::current_stroked()) gk::draw_stroked(*f, text, ax, ay);
    else gk::draw_bitmap(text, ax, ay);
}

// Draws at the current position and moves it past the text when the text
// starts there: horizontal and left-justified, or vertical and bottom-justified.
void outtext(const char* text) {
    if (!k.active || !text || !*text) return;
    const int64_t ax = gk::sx(k.cpx), ay = gk::sy(k.cpy);
    if (const gk::StrokeFont* f = gk::current_stroked()) gk::draw_stroked(*f, text, ax, ay);
    else gk::draw_bitmap(text, ax, ay);
    const int64_t w = gk::width_of(text);
    if (k.text.direction == HORIZ_DIR && k.text.horiz == LEFT_TEXT) k.cpx += w;
    else if (k.text.direction == VERT_DIR && k.text.vert == BOTTOM_TEXT) k.cpy -= w;
}

}  // namespace pc
