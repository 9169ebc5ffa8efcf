// chrfont - makes the stroked font files of the graphics kernel from the
// Hershey font data (hershey-fonts-data, .jhf files).
//
//   chrfont HERSHEY_DIR OUT_DIR
//
// Writes default.chr, litt.chr, trip.chr, lcom.chr, simp.chr, isim.chr,
// ilco.chr and isan.chr in the format of platform/graphics/font_file.h: 256
// glyphs in code page 866 order. ASCII comes from a Latin set; the Cyrillic
// letters (80h..AFh, E0h..F1h) from the Hershey Cyrillic sets, which are drawn
// in one style: the triplex font thickens them and the italic fonts slant them.
// What the data lacks is composed (Й, Ё and ё, Ы and ы, э, Ў, Ї, Є, №, arrows,
// box drawing, shades and blocks); any other code gets an empty box.
//
// A .jhf line is a glyph: 5 columns of number, 3 of vertex count, then pairs
// of letters, each the coordinate + 'R'; the first pair holds the left and
// right bearings, " R" lifts the pen. y grows downwards, the base line is 9.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "platform/graphics/font_file.h"

namespace {

struct Pt {
    int x, y;  // font units, y upwards from the base line
};
using Stroke = std::vector<Pt>;
struct Glyph {
    std::vector<Stroke> strokes;
    int advance = 0;
    bool present = false;
};
using GlyphSet = std::vector<Glyph>;  // index = code - 32 for a .jhf set

constexpr int kBase = 9;    // base line of the .jhf coordinates
constexpr int kCap = 21;    // capital height in font units
constexpr int kXHeight = 14;

bool fail(const std::string& why) {
    std::fprintf(stderr, "chrfont: %s\n", why.c_str());
    return false;
}

// Reads a .jhf file: 96 glyphs for the codes 32..127.
bool read_jhf(const std::string& path, GlyphSet* out) {
    std::ifstream in(path);
    if (!in) return fail("cannot read " + path);
    std::string line, pending;
    out->clear();
    while (std::getline(in, line)) {
        pending += line;
        if (pending.size() < 8) continue;
        const int n = std::atoi(pending.substr(5, 3).c_str());
        if (int(pending.size()) - 8 < 2 * n) continue;  // continued on the next line
        const std::string body = pending.substr(8, size_t(2 * n));
        pending.clear();
        if (n < 1) return fail("bad glyph in " + path);
        Glyph g;
        int left = body[0] - 'R', right = body[1] - 'R';
        Stroke s;
        int minx = 1000, maxx = -1000;
        for (int i = 1; i < n; ++i) {
            const char a = body[size_t(2 * i)], b = body[size_t(2 * i + 1)];
            if (a == ' ' && b == 'R') {
                if (!s.empty()) g.strokes.push_back(s);
                s.clear();
                continue;
            }
            const int x = a - 'R', y = b - 'R';
            minx = std::min(minx, x);
            maxx = std::max(maxx, x);
            s.push_back({x, kBase - y});
        }
        if (!s.empty()) g.strokes.push_back(s);
        // Some glyphs of the data have no width; give them their ink and a margin.
        if (right - left <= 0 && !g.strokes.empty()) {
            left = minx - 3;
            right = maxx + 3;
        }
        for (Stroke& st : g.strokes)
            for (Pt& p : st) p.x -= left;
        g.advance = right - left;
        g.present = true;
        out->push_back(g);
    }
    if (out->size() != 96) return fail(path + " does not hold 96 glyphs");
    return true;
}

const Glyph& at(const GlyphSet& set, char c) { return set[size_t(static_cast<unsigned char>(c) - 32)]; }

// --- composing --------------------------------------------------------------

Glyph shifted(Glyph g, int dx) {
    for (Stroke& s : g.strokes)
        for (Pt& p : s) p.x += dx;
    return g;
}

// b drawn after a, kerned by `kern` units.
Glyph joined(const Glyph& a, const Glyph& b, int kern) {
    Glyph g = a;
    for (const Stroke& s : shifted(b, a.advance - kern).strokes) g.strokes.push_back(s);
    g.advance = a.advance + b.advance - kern;
    return g;
}

Glyph with(Glyph g, const std::vector<Stroke>& extra) {
    for (const Stroke& s : extra) g.strokes.push_back(s);
    return g;
}

// Scaled by fx across and fy up: a small letter made from its capital.
Glyph scaled(Glyph g, double fx, double fy) {
    for (Stroke& s : g.strokes)
        for (Pt& p : s) {
            p.x = int(std::lround(p.x * fx));
            p.y = int(std::lround(p.y * fy));
        }
    g.advance = int(std::lround(g.advance * fx));
    return g;
}

Glyph mirrored(Glyph g) {
    for (Stroke& s : g.strokes)
        for (Pt& p : s) p.x = g.advance - p.x;
    return g;
}

// Without the strokes that lie wholly above y (the dot of an i).
Glyph below(Glyph g, int y) {
    std::vector<Stroke> keep;
    for (const Stroke& s : g.strokes) {
        bool low = false;
        for (const Pt& p : s) low = low || p.y <= y;
        if (low) keep.push_back(s);
    }
    g.strokes = keep;
    return g;
}

Stroke dot(int x, int y) { return {{x - 1, y - 1}, {x + 1, y - 1}, {x + 1, y + 1}, {x - 1, y + 1}, {x - 1, y - 1}}; }

std::vector<Stroke> diaeresis(int centre, int y) { return {dot(centre - 4, y), dot(centre + 4, y)}; }

std::vector<Stroke> breve(int centre, int y) {
    Stroke s;
    for (int i = 0; i <= 8; ++i) {
        const double t = std::numbers::pi * i / 8.0;
        s.push_back({int(std::lround(centre - 5 * std::cos(t))), int(std::lround(y + 3 - 3 * std::sin(t)))});
    }
    return {s};
}

Stroke circle(int cx, int cy, int r) {
    Stroke s;
    for (int i = 0; i <= 16; ++i) {
        const double t = 2 * std::numbers::pi * i / 16.0;
        s.push_back({int(std::lround(cx + r * std::cos(t))), int(std::lround(cy + r * std::sin(t)))});
    }
    return s;
}

Glyph shape(int advance, std::vector<Stroke> strokes) {
    Glyph g;
    g.strokes = std::move(strokes);
    g.advance = advance;
    g.present = true;
    return g;
}

// An empty box: the glyph of a code the data has nothing for.
Glyph tofu() { return shape(16, {{{3, 0}, {13, 0}, {13, kCap}, {3, kCap}, {3, 0}}}); }

// Box drawing: a cell 16 wide from the descender line to the top of the body;
// arms of weight 0 (none), 1 (single) or 2 (double) from the centre.
constexpr int kCellW = 16, kCellLo = -7, kCellHi = 25, kMidX = 8, kMidY = 9;

Glyph box_char(int left, int right, int up, int down) {
    std::vector<Stroke> s;
    auto horizontal = [&](int x0, int x1, int w) {
        if (w == 1) s.push_back({{x0, kMidY}, {x1, kMidY}});
        if (w == 2) {
            s.push_back({{x0, kMidY - 2}, {x1, kMidY - 2}});
            s.push_back({{x0, kMidY + 2}, {x1, kMidY + 2}});
        }
    };
    auto vertical = [&](int y0, int y1, int w) {
        if (w == 1) s.push_back({{kMidX, y0}, {kMidX, y1}});
        if (w == 2) {
            s.push_back({{kMidX - 2, y0}, {kMidX - 2, y1}});
            s.push_back({{kMidX + 2, y0}, {kMidX + 2, y1}});
        }
    };
    horizontal(0, kMidX, left);
    horizontal(kMidX, kCellW, right);
    vertical(kMidY, kCellHi, up);
    vertical(kCellLo, kMidY, down);
    return shape(kCellW, s);
}

// Hatching of part of the cell: a line every `step` units.
Glyph hatch(int x0, int y0, int x1, int y1, int step, bool diagonal) {
    std::vector<Stroke> s;
    if (!diagonal) {
        for (int y = y0; y <= y1; y += step) s.push_back({{x0, y}, {x1, y}});
    } else {
        for (int d = 0; d <= (x1 - x0) + (y1 - y0); d += step) {
            // the line x - x0 + y - y0 = d inside the rectangle
            int ax = x0 + d, ay = y0, bx = x0, by = y0 + d;
            if (ax > x1) { ay += ax - x1; ax = x1; }
            if (by > y1) { bx += by - y1; by = y1; }
            s.push_back({{ax, ay}, {bx, by}});
        }
    }
    return shape(kCellW, s);
}

// The arms of the box drawing characters B3h..DAh: left, right, up, down.
const int kBoxArms[40][4] = {
    {0, 0, 1, 1}, {1, 0, 1, 1}, {2, 0, 1, 1}, {1, 0, 2, 2}, {1, 0, 0, 2}, {2, 0, 0, 1}, {2, 0, 2, 2},  // B3-B9
    {0, 0, 2, 2}, {2, 0, 0, 2}, {2, 0, 2, 0}, {1, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 0, 1},                // BA-BF
    {0, 1, 1, 0}, {1, 1, 1, 0}, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 1, 0, 0}, {1, 1, 1, 1}, {0, 2, 1, 1},  // C0-C6
    {0, 1, 2, 2}, {0, 2, 2, 0}, {0, 2, 0, 2}, {2, 2, 2, 0}, {2, 2, 0, 2}, {0, 2, 2, 2}, {2, 2, 0, 0},  // C7-CD
    {2, 2, 2, 2}, {2, 2, 1, 0}, {1, 1, 2, 0}, {2, 2, 0, 1}, {1, 1, 0, 2}, {0, 1, 2, 0}, {0, 2, 1, 0},  // CE-D4
    {0, 2, 0, 1}, {0, 1, 0, 2}, {1, 1, 2, 2}, {2, 2, 1, 1}, {1, 0, 1, 0}, {0, 1, 0, 1},                // D5-DA
};

Glyph arrow(int dir) {  // 0 up, 1 down, 2 right, 3 left
    std::vector<Stroke> s;
    switch (dir) {
    case 0: s = {{{8, -2}, {8, 21}}, {{3, 15}, {8, 21}, {13, 15}}}; break;
    case 1: s = {{{8, 21}, {8, -2}}, {{3, 4}, {8, -2}, {13, 4}}}; break;
    case 2: s = {{{1, 9}, {15, 9}}, {{10, 14}, {15, 9}, {10, 4}}}; break;
    default: s = {{{15, 9}, {1, 9}}, {{6, 14}, {1, 9}, {6, 4}}}; break;
    }
    return shape(16, s);
}

Glyph triangle(int dir) {  // 0 up, 1 down, 2 right, 3 left
    switch (dir) {
    case 0: return shape(16, {{{2, 2}, {14, 2}, {8, 16}, {2, 2}}, {{5, 5}, {11, 5}, {8, 12}, {5, 5}}});
    case 1: return shape(16, {{{2, 16}, {14, 16}, {8, 2}, {2, 16}}, {{5, 13}, {11, 13}, {8, 6}, {5, 13}}});
    case 2: return shape(16, {{{2, 2}, {2, 16}, {14, 9}, {2, 2}}, {{5, 5}, {5, 13}, {11, 9}, {5, 5}}});
    default: return shape(16, {{{14, 2}, {14, 16}, {2, 9}, {14, 2}}, {{11, 5}, {11, 13}, {5, 9}, {11, 5}}});
    }
}

// --- a font -------------------------------------------------------------------

enum class Look { plain, bold, slanted };

struct Recipe {
    const char* file;
    const char* latin;        // .jhf set for ASCII
    Look cyrillic_look;       // how the Cyrillic letters are drawn
    bool slant_latin;         // slant the Latin set too (italics made from uprights)
    int scale_num, scale_den; // pixels per unit at the natural size
    int height;               // textheight in font units
};

Glyph styled(Glyph g, Look look) {
    if (look == Look::slanted) {
        for (Stroke& s : g.strokes)
            for (Pt& p : s) p.x += int(std::lround(0.25 * p.y));
    } else if (look == Look::bold) {
        const size_t n = g.strokes.size();
        for (size_t i = 0; i < n; ++i) {
            Stroke s = g.strokes[i];
            for (Pt& p : s) p.x += 1;
            g.strokes.push_back(s);
        }
        g.advance += 1;
    }
    return g;
}

struct Sets {
    GlyphSet alpha;     // cyrilc_1: А..Щ on A..Z, а..щ on a..z
    GlyphSet phonetic;  // cyrillic: the letters after Щ and after щ
    GlyphSet roman;     // timesr: the Roman of the same drawing, for the stems of Ы and ы
};

// The 64 Cyrillic letters of code page 866 plus Ё and ё, by code.
std::map<int, Glyph> cyrillic(const Sets& s, Look look) {
    std::map<int, Glyph> out;
    for (int i = 0; i < 26; ++i) {
        out[0x80 + i] = at(s.alpha, char('A' + i));                        // А..Щ
        out[i < 16 ? 0xA0 + i : 0xE0 + (i - 16)] = at(s.alpha, char('a' + i));  // а..п, р..щ
    }
    // Ъ Ы Ь Э Ю Я and ъ ы ь э ю я.
    const Glyph& hard = at(s.phonetic, ']');
    const Glyph& soft = at(s.phonetic, '_');
    out[0x9A] = hard;
    out[0x9B] = joined(soft, at(s.roman, 'I'), 2);
    out[0x9C] = soft;
    out[0x9D] = at(s.phonetic, 'C');
    out[0x9E] = at(s.phonetic, 'U');
    out[0x9F] = at(s.phonetic, '^');
    const Glyph& small_soft = at(s.phonetic, '~');
    out[0xEA] = at(s.phonetic, '|');
    out[0xEB] = joined(small_soft, below(at(s.roman, 'i'), kXHeight + 1), 2);
    out[0xEC] = small_soft;
    out[0xED] = scaled(at(s.phonetic, 'C'), 0.8, double(kXHeight) / kCap);  // the data has only the capital
    out[0xEE] = at(s.phonetic, 'u');
    out[0xEF] = at(s.phonetic, '}');
    out[0xF0] = with(out[0x85], diaeresis(out[0x85].advance / 2, kCap + 4));  // Ё
    out[0xF1] = with(out[0xA5], diaeresis(out[0xA5].advance / 2, kXHeight + 4));  // ё
    out[0xF2] = mirrored(out[0x9D]);  // Є
    out[0xF3] = mirrored(out[0xED]);  // є
    out[0xF6] = with(out[0x93], breve(out[0x93].advance / 2, kCap + 2));  // Ў
    out[0xF7] = with(out[0xE3], breve(out[0xE3].advance / 2, kXHeight + 2));  // ў
    for (auto& [code, g] : out) g = styled(g, look);
    return out;
}

bool build(const Recipe& r, const std::string& dir, const Sets& sets, std::vector<uint8_t>* file) {
    GlyphSet latin;
    if (!read_jhf(dir + "/" + r.latin + ".jhf", &latin)) return false;
    std::vector<Glyph> glyphs(256);
    for (int c = 32; c < 127; ++c) glyphs[size_t(c)] = at(latin, char(c));
    for (auto& [code, g] : cyrillic(sets, r.cyrillic_look)) glyphs[size_t(code)] = g;
    const Glyph dotless_i = below(at(latin, 'i'), kXHeight + 1);
    glyphs[0xF4] = with(at(latin, 'I'), diaeresis(at(latin, 'I').advance / 2, kCap + 4));  // Ї
    glyphs[0xF5] = with(dotless_i, diaeresis(dotless_i.advance / 2, kXHeight + 4));         // ї
    glyphs[0xF8] = shape(12, {circle(6, kCap - 3, 3)});                                     // °
    glyphs[0xF9] = shape(10, {{{3, 7}, {7, 7}, {7, 11}, {3, 11}, {3, 7}}});                                      // ∙
    glyphs[0xFA] = shape(8, {{{3, 8}, {5, 8}, {5, 10}, {3, 10}, {3, 8}}});                  // ·
    glyphs[0xFB] = shape(20, {{{2, 10}, {6, 12}, {10, -2}, {18, 27}}});                     // √
    glyphs[0xFC] = joined(at(latin, 'N'), shape(12, {circle(5, 15, 4), {{1, 7}, {10, 7}}}), 0);  // №
    glyphs[0xFD] = shape(18, {circle(9, 9, 5), {{3, 3}, {5, 5}}, {{15, 3}, {13, 5}},
                              {{3, 15}, {5, 13}}, {{15, 15}, {13, 13}}});                    // ¤
    glyphs[0xFE] = hatch(3, 3, 13, 15, 1, false);                                          // ■
    glyphs[0xFF] = shape(16, {});                                                          // no-break space
    glyphs[0x7F] = shape(18, {{{3, 0}, {15, 0}, {15, 10}, {9, 17}, {3, 10}, {3, 0}}});     // ⌂
    glyphs[0x18] = arrow(0);
    glyphs[0x19] = arrow(1);
    glyphs[0x1A] = arrow(2);
    glyphs[0x1B] = arrow(3);
    glyphs[0x1E] = triangle(0);
    glyphs[0x1F] = triangle(1);
    glyphs[0x10] = triangle(2);
    glyphs[0x11] = triangle(3);
    glyphs[0xB0] = hatch(0, kCellLo, kCellW, kCellHi, 6, true);  // ░ ▒ ▓
    glyphs[0xB1] = hatch(0, kCellLo, kCellW, kCellHi, 4, true);
    glyphs[0xB2] = hatch(0, kCellLo, kCellW, kCellHi, 2, true);
    for (int c = 0xB3; c <= 0xDA; ++c) {
        const int* a = kBoxArms[c - 0xB3];
        glyphs[size_t(c)] = box_char(a[0], a[1], a[2], a[3]);
    }
    glyphs[0xDB] = hatch(0, kCellLo, kCellW, kCellHi, 1, false);  // █ ▄ ▌ ▐ ▀
    glyphs[0xDC] = hatch(0, kCellLo, kCellW, kMidY, 1, false);
    glyphs[0xDD] = hatch(0, kCellLo, kMidX, kCellHi, 1, false);
    glyphs[0xDE] = hatch(kMidX, kCellLo, kCellW, kCellHi, 1, false);
    glyphs[0xDF] = hatch(0, kMidY, kCellW, kCellHi, 1, false);
    for (int c = 1; c < 256; ++c)
        if (!glyphs[size_t(c)].present) glyphs[size_t(c)] = tofu();
    glyphs[0] = shape(0, {});
    if (r.slant_latin)
        for (int c = 32; c < 127; ++c) glyphs[size_t(c)] = styled(glyphs[size_t(c)], Look::slanted);

    // The file.
    using namespace pc::gk::fontfile;
    std::vector<uint8_t> table, points;
    auto put16 = [](std::vector<uint8_t>& v, int x) {
        v.push_back(uint8_t(x));
        v.push_back(uint8_t(x >> 8));
    };
    auto put32 = [&](std::vector<uint8_t>& v, uint32_t x) {
        put16(v, int(x & 0xFFFF));
        put16(v, int(x >> 16));
    };
    uint32_t count = 0;
    for (int c = 0; c < 256; ++c) {
        const Glyph& g = glyphs[size_t(c)];
        const uint32_t first = count;
        bool any = false;
        for (const Stroke& s : g.strokes) {
            if (s.size() < 2) continue;
            if (any) {
                points.push_back(uint8_t(kPenUp));
                points.push_back(0);
                ++count;
            }
            for (const Pt& p : s) {
                if (p.x <= -128 || p.x > 127 || p.y < -128 || p.y > 127)
                    return fail(std::string(r.file) + ": a point is out of range");
                points.push_back(uint8_t(int8_t(p.x)));
                points.push_back(uint8_t(int8_t(p.y)));
                ++count;
            }
            any = true;
        }
        if (count - first > 0xFFFF || g.advance < 0 || g.advance > 255)
            return fail(std::string(r.file) + ": a glyph is too big");
        put32(table, first);
        put16(table, int(count - first));
        table.push_back(uint8_t(g.advance));
        table.push_back(0);
    }
    file->clear();
    file->reserve(kPointsOffset + points.size());
    for (char c : kMagic) file->push_back(uint8_t(c));
    put16(*file, kVersion);
    put16(*file, r.scale_num);
    put16(*file, r.scale_den);
    put16(*file, kCap);
    put16(*file, 7);
    put16(*file, r.height);
    put16(*file, kGlyphs);
    put32(*file, count);
    file->insert(file->end(), table.begin(), table.end());
    file->insert(file->end(), points.begin(), points.end());
    return true;
}

// The fonts by file name. Heights make textheight x the programs' height
// factor come out as the capital height.
const Recipe kRecipes[] = {
    {"default.chr", "rowmans", Look::plain, false, 1, 1, 21},
    {"litt.chr", "rowmans", Look::plain, false, 7, 20, 42},   // small and simple
    {"trip.chr", "rowmant", Look::bold, false, 1, 1, 26},     // triplex
    {"lcom.chr", "timesr", Look::plain, false, 1, 1, 30},     // complex
    {"simp.chr", "futural", Look::plain, false, 1, 1, 21},
    {"isim.chr", "rowmans", Look::slanted, true, 1, 1, 21},
    {"ilco.chr", "timesi", Look::slanted, false, 1, 1, 30},
    {"isan.chr", "futural", Look::slanted, true, 1, 1, 21},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: chrfont HERSHEY_DIR OUT_DIR\n");
        return 2;
    }
    const std::string in = argv[1], out = argv[2];
    Sets sets;
    if (!read_jhf(in + "/cyrilc_1.jhf", &sets.alpha) || !read_jhf(in + "/cyrillic.jhf", &sets.phonetic) ||
        !read_jhf(in + "/timesr.jhf", &sets.roman))
        return 1;
    for (const Recipe& r : kRecipes) {
        std::vector<uint8_t> bytes;
        if (!build(r, in, sets, &bytes)) return 1;
        const std::string path = out + "/" + r.file;
        FILE* f = std::fopen(path.c_str(), "wb");
        const bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        if (!f || std::fclose(f) != 0 || !ok) {
            fail("cannot write " + path);
            return 1;
        }
    }
    return 0;
}
