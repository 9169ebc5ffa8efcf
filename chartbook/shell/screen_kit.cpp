// screen_kit.cpp - direct text video output, cursor, speaker, mouse call,
// boxes and the menu cursor.
#include "chartbook/shell/screen_kit.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "chartbook/shell/input.h"
#include "chartbook/document/model.h"
#include "platform/bios/bios.h"
#include "platform/clock.h"
#include "platform/bios/console.h"
#include "platform/cpu.h"
#include "platform/ports.h"

namespace chartbook {

namespace {

// Columns and rows count from 1 throughout, and the limits themselves are valid cells.
bool on_screen(int col, int row) { return col >= 1 && col <= kScreenCols && row >= 1 && row <= kScreenRows; }

// A cell takes two bytes, character then attribute. With 80 columns, column 5 of row 6 gives (5 *
// 80 + 4) * 2 = 808.
uint16_t cell_offset(int col, int row) { return uint16_t(((row - 1) * kScreenCols + (col - 1)) * 2); }

// Formats into an 81-byte line, cut at width and padded with blanks to it.
void format_line(char* line, int width, const char* format, va_list ap) {
    // The clamp keeps the padding and the closing zero inside the caller's buffer of kScreenCols +
    // 1 bytes; a negative width gives an empty line.
    if (width < 0) width = 0;
    if (width > kScreenCols) width = kScreenCols;
    char text[kScreenCols + 1];
    std::vsnprintf(text, sizeof text, format, ap);
    size_t len = std::strlen(text);
    if (len > size_t(width)) len = size_t(width);
    std::memcpy(line, text, len);
    std::memset(line + len, ' ', size_t(width) - len);
    line[width] = 0;
}

}  // namespace

// Cells off the screen are dropped silently, which lets callers such as ramka draw partly outside
// without touching other memory.
void write_char(int x, int y, int ch, int attrib) {
    if (!on_screen(x, y)) return;
    const uint16_t off = cell_offset(x, y);
    vid_mem[off] = uint8_t(ch);
    vid_mem[uint16_t(off + 1)] = uint8_t(attrib);
}

void write_string(int x, int y, const char* p, int attrib) {
    // The text stays within its row: cells past column 80 are dropped.
    for (; *p && x <= kScreenCols; ++p, ++x) write_char(x, y, static_cast<unsigned char>(*p), attrib);
}

// The color goes to video memory as it is, without colortable, and the cursor does not move;
// writefred differs in both.
void writef(int col, int row, int color, int width, const char* format, ...) {
    char line[kScreenCols + 1];
    va_list ap;
    va_start(ap, format);
    format_line(line, width, format, ap);
    va_end(ap);
    write_string(col, row, line, color);
}

void writefred(int col, int row, int color, int width, const char* format, ...) {
    char line[kScreenCols + 1];
    va_list ap;
    va_start(ap, format);
    format_line(line, width, format, ap);
    va_end(ap);
    if (!on_screen(col, row)) return;
    // A text reaching the last cell of the screen would scroll the console.
    const size_t room = size_t(kScreenCols - col + (row == kScreenRows ? 0 : 1));
    if (std::strlen(line) > room) line[room] = 0;
    setcolort(color);
    pc::gotoxy(col, row);
    pc::cputs(line);
}

void setcolort(int color) { pc::textattr(colortable[color & 0xFF]); }

void initcolortable() {
    pc::text_info ti;
    pc::gettextinfo(&ti);
    // In 80-column colour mode attributes map to themselves; other modes get the reduced black,
    // grey and white table below.
    if (ti.currmode == pc::C80) {
        for (int n = 0; n < 256; ++n) colortable[n] = uint8_t(n);
        return;
    }
    for (int f = 0; f < 16; ++f) {
        // Black stays black, colours 1 to 7 become grey and 8 to 15 bright white.
        int g = f == 0 ? 0 : (f < 8 ? 7 : 15);
        for (int b = 0; b < 8; ++b) {
            if (b == 0) {
                colortable[f] = uint8_t(g);
                continue;
            }
            // The change lasts for the remaining backgrounds of this f, and b = 0 has already been
            // stored. For f = 14, entry 14 is 15, but entry 30 (background 1) is 7 * 16 + 0 = 112.
            if (g == 15) g = 0;  // bright white on grey would be unreadable
            colortable[b * 16 + f] = uint8_t(7 * 16 + g);
        }
    }
    // The upper half repeats the lower one with the top attribute bit kept, so it has to be filled
    // last.
    for (int n = 0; n < 128; ++n) colortable[n + 128] = uint8_t(colortable[n] | 0x80);
}

// Moves the text of an inclusive rectangle left (0), right (1), up (2) or down (3) and clears the
// strip this frees. Zero lines clears the whole rectangle.
void scroll(int direction, int lines, int x1, int y1, int x2, int y2, int attrib) {
    if (x1 < 1) x1 = 1;
    if (y1 < 1) y1 = 1;
    if (x2 > kScreenCols) x2 = kScreenCols;
    if (y2 > kScreenRows) y2 = kScreenRows;
    if (x1 > x2 || y1 > y2) return;
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    if (lines < 0) lines = 0;
    // A shift as large as the rectangle leaves nothing to move, so it becomes a full clear and
    // movetext never gets an inverted source.
    if ((direction <= 1 && lines >= w) || (direction >= 2 && lines >= h)) lines = 0;
    // Must come before clrscr, which fills with the current text attribute. That attribute stays
    // set after the return.
    setcolort(attrib);
    int cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;  // the strip to clear
    if (lines > 0) {
        switch (direction) {
        case 0:
            // For columns 1 to 10 and 3 lines, columns 4..10 move to 1..7 and the strip 8..10 is
            // cleared.
            pc::movetext(x1 + lines, y1, x2, y2, x1, y1);
            cx1 = x2 - lines + 1;
            break;
        case 1:
            pc::movetext(x1, y1, x2 - lines, y2, x1 + lines, y1);
            cx2 = x1 + lines - 1;
            break;
        case 2:
            pc::movetext(x1, y1 + lines, x2, y2, x1, y1);
            cy1 = y2 - lines + 1;
            break;
        case 3:
            pc::movetext(x1, y1, x2, y2 - lines, x1, y1 + lines);
            cy2 = y1 + lines - 1;
            break;
        default: return;
        }
    }
    // clrscr clears just the active window, so the window shrinks to the strip and is then opened
    // to the full screen again for later console output.
    pc::window(cx1, cy1, cx2, cy2);
    pc::clrscr();
    pc::window(1, 1, kScreenCols, kScreenRows);
}

namespace {
// The saved rectangle, clipped to the screen.
bool clip_rect(int* startx, int* endx, int* starty, int* endy) {
    // endx and endy lie one past the last cell, hence the + 1 in their limits. An empty rectangle
    // returns false and the callers do nothing.
    if (*startx < 1) *startx = 1;
    if (*starty < 1) *starty = 1;
    if (*endx > kScreenCols + 1) *endx = kScreenCols + 1;
    if (*endy > kScreenRows + 1) *endy = kScreenRows + 1;
    return *startx < *endx && *starty < *endy;
}
}  // namespace

// buf needs two words per cell, one for the character and one for the attribute: a 10 by 3 area
// takes 60 words.
void save_video(int startx, int endx, int starty, int endy, uint16_t* buf) {
    if (!clip_rect(&startx, &endx, &starty, &endy)) return;
    size_t n = 0;
    for (int r = starty; r < endy; ++r)
        for (int c = startx; c < endx; ++c) {
            const uint16_t off = cell_offset(c, r);
            buf[n++] = vid_mem[off];
            buf[n++] = vid_mem[uint16_t(off + 1)];
            // The area is left blank, but its attributes remain, so the background colours still
            // show.
            vid_mem[off] = ' ';
        }
}

// Needs the same rectangle as save_video, since buf holds no size and the cells are matched by
// order alone.
void restore_video(int startx, int endx, int starty, int endy, const uint16_t* buf) {
    if (!clip_rect(&startx, &endx, &starty, &endy)) return;
    size_t n = 0;
    for (int r = starty; r < endy; ++r)
        for (int c = startx; c < endx; ++c) {
            write_char(c, r, buf[n], buf[n + 1]);
            n += 2;
        }
}

int video_mode() {
    pc::Regs r;
    r.set_ah(0x0F);
    pc::interrupt(0x10, r);
    return r.al();
}

void setcursor(unsigned shape) {
    pc::Regs r;
    r.set_ah(0x01);
    r.cx = uint16_t(shape);
    pc::interrupt(0x10, r);
}

unsigned getcursor() {
    pc::Regs r;
    r.set_ah(0x03);
    r.set_bh(0);
    pc::interrupt(0x10, r);
    return r.cx;
}

void initcursor() {
    // Read before any new shape is set, so that the shape found at start can be put back.
    oldcursor = uint16_t(getcursor());
    // Mode 7 is the monochrome text mode, whose character cell has more scan lines, so the cursor
    // lines lie lower. The high byte is the first line, the low byte the last.
    if (video_mode() == 7) {
        shortcursor = 0x0A0C;
        tallcursor = 0x090C;
    } else {
        shortcursor = 0x0607;
        tallcursor = 0x0507;
    }
}

void GetXY(int* pcol, int* prow) {
    pc::Regs r;
    r.set_ah(0x03);
    r.set_bh(0);
    pc::interrupt(0x10, r);
    *pcol = r.dl() + 1;
    *prow = r.dh() + 1;
}

void Sound(int Freq, int Time) {
    if (Freq > 0) {
        // For 523 the divisor is 2544, or 0x09F0. The limits keep it within the timer's 16 bits; a
        // Freq of 20 would give 66550 and is capped.
        long divisor = 1331000L / Freq;
        if (divisor > 0xFFFF) divisor = 0xFFFF;
        if (divisor < 1) divisor = 1;
        // The control word comes first: it selects timer channel 2 as a square wave and makes it
        // expect the low byte, then the high byte.
        pc::outportb(0x43, 0xB6);
        pc::outportb(0x42, uint8_t(divisor & 0xFF));
        pc::outportb(0x42, uint8_t(divisor >> 8));
    }
    // The low two bits of port 61h connect the timer to the speaker. Putting the old value back
    // ends the tone, and a Freq of 0 gives a plain pause.
    const uint8_t old = pc::inportb(0x61);
    if (Freq > 0) pc::outportb(0x61, uint8_t(old | 3));
    // Time counts in steps of 25 ms.
    if (Time > 0) pc::clock::wait_ms(uint64_t(Time) * 25);
    pc::outportb(0x61, old);
}

void zwuk() {
    static const int kNotes[] = {523, 587, 659, 698, 784, 880, 987};
    for (int f : kNotes) Sound(f, 1);
}

// The three pointers are read as well as written, so they must point to set values even for calls
// that only return data.
int Mouse(int code, int* pbuttons, int* px, int* py) {
    pc::Regs r;
    r.ax = uint16_t(code);
    r.bx = uint16_t(*pbuttons);
    r.cx = uint16_t(*px);
    r.dx = uint16_t(*py);
    pc::interrupt(0x33, r);
    *pbuttons = r.bx;
    *px = r.cx;
    *py = r.dx;
    return r.ax;
}

namespace {
struct BoxGlyphs {
    uint8_t ul, ur, ll, lr, top, bottom, side;
};
// Indexed by tipr; the range check in ramka must follow if rows are added.
constexpr BoxGlyphs kBoxes[] = {
    {218, 191, 192, 217, 196, 196, 179},  // 0 single line
    {201, 187, 200, 188, 205, 205, 186},  // 1 double line
    {213, 184, 212, 190, 205, 205, 179},  // 2 double top and bottom
    {214, 183, 211, 189, 196, 196, 186},  // 3 double sides
    {176, 176, 176, 176, 176, 176, 176},  // 4..6 shades
    {177, 177, 177, 177, 177, 177, 177},
    {178, 178, 178, 178, 178, 178, 178},
    {219, 219, 219, 219, 219, 219, 219},  // 7 full block
    {219, 219, 219, 219, 223, 220, 219},  // 8 half blocks top and bottom
    {42, 42, 42, 42, 42, 42, 42},         // 9 stars
    {4, 4, 4, 4, 4, 4, 4},                // 10 diamonds
    {2, 2, 2, 2, 2, 2, 2},                // 11 faces
    {32, 32, 32, 32, 32, 32, 32},         // 12 blanks
};
}  // namespace

void ramka(int tipr, int curx, int cury, int dsx, int dsy, int zap, int color) {
    if (tipr < 0 || tipr > 12 || dsx < 1 || dsy < 1) return;
    const BoxGlyphs& g = kBoxes[tipr];
    const int right = curx + dsx - 1, bottom = cury + dsy - 1;
    for (int c = curx + 1; c < right; ++c) {
        write_char(c, cury, g.top, color);
        write_char(c, bottom, g.bottom, color);
    }
    // zap 1 fills the inside and keeps the sides, 2 blanks the sides too, and other values leave
    // what is inside the frame untouched.
    const uint8_t side = zap == 2 ? ' ' : g.side;
    for (int r = cury + 1; r < bottom; ++r) {
        write_char(curx, r, side, color);
        write_char(right, r, side, color);
        if (zap == 1 || zap == 2) writef(curx + 1, r, color, dsx - 2, "%s", "");
    }
    write_char(curx, cury, g.ul, color);
    write_char(right, cury, g.ur, color);
    write_char(curx, bottom, g.ll, color);
    write_char(right, bottom, g.lr, color);
}

// Arrow keys arrive as scan codes in the low byte: 75 and 77 for left and right when vg is 1,
// otherwise 72 and 80 for up and down.
void unzp(int vg, int chd, int min, int max, int* znn) {
    const int c = chd & 0xFF;
    int v = *znn;
    if (vg == 1) {
        if (c == 75) --v;
        if (c == 77) ++v;
    } else {
        if (c == 72) --v;
        if (c == 80) ++v;
    }
    if (c >= '0' && c <= '0' + max) v = c - '0';
    // Wraps at both ends. For 0..2, -1 becomes 2 and 3 % 3 becomes 0; for 1..3, 4 % 4 gives 0,
    // which the last test lifts to 1.
    if (v < min) v = max;
    if (max >= 0) v %= max + 1;
    if (v < min) v = min;
    *znn = v;
}

// Paints only on a change, so the caller must have drawn the list with its current item
// beforehand.
int menu_loop(int vg, int min, int max, int* choice, const std::function<void(int item, bool current)>& paint,
              const std::function<void(int key)>& on_poll, std::initializer_list<int> ends) {
    if (instmous == 1) mouse_reset();
    for (;;) {
        const int key = GetKeyM();
        const int old = *choice;
        // Runs on each poll, even with no key (0), and before the choice moves.
        if (on_poll) on_poll(key);
        if (key == 0) continue;
        const int c = key & 0xFF;
        unzp(vg, c, min, max, choice);
        if (*choice != old) {
            paint(old, false);
            paint(*choice, true);
        }
        // Tested after unzp, so an end key that is also a valid digit selects its item first and
        // then leaves.
        for (const int end : ends)
            if (c == end) return c;
    }
}

}  // namespace chartbook
