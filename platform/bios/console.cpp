// The run-time library's console (conio) on text video RAM and the BIOS cursor.
#include "platform/bios/console.h"

#include <cstdio>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/bios/bios_internal.h"
#include "platform/cpu.h"
#include "platform/host/host.h"
#include "platform/ports_internal.h"

namespace pc {

namespace {
// The window in 0-based screen cells, inclusive.
int g_left = 0, g_top = 0, g_right = 79, g_bottom = 24;
uint8_t g_attr = 0x07;
uint8_t g_normattr = 0x07;
uint8_t g_last_mode = 3;
int g_ungot = -1;        // ungetch
int g_pending_scan = -1;  // second byte of an extended key for getch

void clip_window() {
    const int cols = video::columns(), rows = video::rows();
    if (g_right >= cols) g_right = cols - 1;
    if (g_bottom >= rows) g_bottom = rows - 1;
    if (g_left > g_right) g_left = 0;
    if (g_top > g_bottom) g_top = 0;
}

void put_one(uint8_t c) {
    int x, y;
    video::get_cursor(&x, &y);
    switch (c) {
    case '\a': beep(); return;
    case '\b': if (x > g_left) --x; break;
    case '\n': ++y; break;
    case '\r': x = g_left; break;
    default:
        if (video::text_mode() && x < video::columns() && y < video::rows()) {
            far_ptr cell = video::cell(x, y);
            cell[0] = c;
            cell[1] = g_attr;
        }
        ++x;
        break;
    }
    if (x > g_right) {
        x = g_left;
        ++y;
    }
    if (y > g_bottom) {
        video::scroll(g_left, g_top, g_right, g_bottom, 1, g_attr, true);
        y = g_bottom;
    }
    video::set_cursor(x, y);
}

bool valid_rect(int left, int top, int right, int bottom) {
    return left >= 1 && top >= 1 && right <= video::columns() && bottom <= video::rows() && left <= right &&
           top <= bottom;
}

void set_shape(uint16_t shape) {
    Regs r;
    r.set_ah(1);
    r.cx = shape;
    interrupt(0x10, r);
}
}  // namespace

void console_reset() {
    g_left = g_top = 0;
    g_right = video::columns() - 1;
    g_bottom = video::rows() - 1;
    g_attr = g_normattr = 0x07;
    g_ungot = -1;
    g_pending_scan = -1;
}

void gettextinfo(text_info* r) {
    clip_window();
    int x, y;
    video::get_cursor(&x, &y);
    r->winleft = uint8_t(g_left + 1);
    r->wintop = uint8_t(g_top + 1);
    r->winright = uint8_t(g_right + 1);
    r->winbottom = uint8_t(g_bottom + 1);
    r->attribute = g_attr;
    r->normattr = g_normattr;
    r->currmode = video_mode();
    r->screenheight = uint8_t(video::rows());
    r->screenwidth = uint8_t(video::columns());
    r->curx = uint8_t(x - g_left + 1);
    r->cury = uint8_t(y - g_top + 1);
}

void textmode(int mode) {
    uint8_t current = video_mode();
    uint8_t want = mode == LASTMODE ? g_last_mode : (mode == MONO ? 7 : 3);
    g_last_mode = current;
    set_text_mode(want);
}

void window(int left, int top, int right, int bottom) {
    if (!valid_rect(left, top, right, bottom)) return;
    g_left = left - 1;
    g_top = top - 1;
    g_right = right - 1;
    g_bottom = bottom - 1;
    video::set_cursor(g_left, g_top);
}

void gotoxy(int x, int y) {
    clip_window();
    if (x < 1 || y < 1 || x > g_right - g_left + 1 || y > g_bottom - g_top + 1) return;
    video::set_cursor(g_left + x - 1, g_top + y - 1);
}

int wherex() {
    int x, y;
    video::get_cursor(&x, &y);
    return x - g_left + 1;
}

int wherey() {
    int x, y;
    video::get_cursor(&x, &y);
    return y - g_top + 1;
}

void clrscr() {
    clip_window();
    video::scroll(g_left, g_top, g_right, g_bottom, 0, g_attr, true);
    video::set_cursor(g_left, g_top);
    host::current().screen_changed();
}

void clreol() {
    int x, y;
    video::get_cursor(&x, &y);
    if (x > g_right) return;
    video::scroll(x, y, g_right, y, 0, g_attr, true);
}

void insline() {
    int x, y;
    video::get_cursor(&x, &y);
    if (y < g_top || y > g_bottom) return;
    video::scroll(g_left, y, g_right, g_bottom, 1, g_attr, false);
}

void delline() {
    int x, y;
    video::get_cursor(&x, &y);
    if (y < g_top || y > g_bottom) return;
    video::scroll(g_left, y, g_right, g_bottom, 1, g_attr, true);
}

void textattr(int attr) { g_attr = uint8_t(attr); }
void textcolor(int color) { g_attr = uint8_t((g_attr & 0x70) | (color & 0x8F)); }
void textbackground(int color) { g_attr = uint8_t((g_attr & 0x8F) | ((color & 7) << 4)); }
void highvideo() { g_attr = uint8_t(g_attr | 0x08); }
void lowvideo() { g_attr = uint8_t(g_attr & ~0x08); }
void normvideo() { g_attr = g_normattr; }

void _setcursortype(int type) {
    const bool mono = video_mode() == 7;
    switch (type) {
    case _NOCURSOR: set_shape(0x2000); break;
    case _SOLIDCURSOR: set_shape(mono ? 0x000C : 0x0007); break;
    default: set_shape(mono ? 0x0B0C : 0x0607); break;
    }
}

int putch(int c) {
    put_one(uint8_t(c));
    host::current().screen_changed();
    return uint8_t(c);
}

int cputs(const char* s) {
    int last = 0;
    for (; *s; ++s) {
        last = uint8_t(*s);
        put_one(uint8_t(*s));
    }
    host::current().screen_changed();
    return last;
}

int vcprintf(const char* fmt, va_list ap) {
    char small[256];
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return n;
    if (size_t(n) < sizeof small) {
        cputs(small);
        return n;
    }
    std::vector<char> big(size_t(n) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, ap);
    cputs(big.data());
    return n;
}

int cprintf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    int n = vcprintf(fmt, ap);
    va_end(ap);
    return n;
}

int gettext(int left, int top, int right, int bottom, void* dest) {
    if (!valid_rect(left, top, right, bottom)) return 0;
    uint8_t* out = static_cast<uint8_t*>(dest);
    for (int y = top - 1; y < bottom; ++y)
        for (int x = left - 1; x < right; ++x) {
            far_ptr c = video::cell(x, y);
            *out++ = c[0];
            *out++ = c[1];
        }
    return 1;
}

int puttext(int left, int top, int right, int bottom, const void* src) {
    if (!valid_rect(left, top, right, bottom)) return 0;
    const uint8_t* in = static_cast<const uint8_t*>(src);
    for (int y = top - 1; y < bottom; ++y)
        for (int x = left - 1; x < right; ++x) {
            far_ptr c = video::cell(x, y);
            c[0] = *in++;
            c[1] = *in++;
        }
    host::current().screen_changed();
    return 1;
}

int movetext(int left, int top, int right, int bottom, int destleft, int desttop) {
    const int destright = destleft + right - left, destbottom = desttop + bottom - top;
    if (!valid_rect(left, top, right, bottom) || !valid_rect(destleft, desttop, destright, destbottom)) return 0;
    std::vector<uint8_t> buf(size_t(right - left + 1) * size_t(bottom - top + 1) * 2);
    gettext(left, top, right, bottom, buf.data());
    return puttext(destleft, desttop, destright, destbottom, buf.data());
}

int getch() {
    if (g_ungot >= 0) {
        int c = g_ungot;
        g_ungot = -1;
        return c;
    }
    if (g_pending_scan >= 0) {
        int c = g_pending_scan;
        g_pending_scan = -1;
        return c;
    }
    int key = bioskey(0);
    int ch = key & 0xFF;
    // Only a zero character marks an extended key: E0h is the Cyrillic 'р'.
    if (ch == 0) {
        g_pending_scan = (key >> 8) & 0xFF;
        return 0;
    }
    return ch;
}

int getche() {
    int c = getch();
    if (c != 0) putch(c);
    return c;
}

int kbhit() {
    if (g_ungot >= 0 || g_pending_scan >= 0) return 1;
    Regs r;
    r.set_ah(1);
    interrupt(0x16, r);
    return r.zero() ? 0 : 1;
}

int ungetch(int c) {
    if (g_ungot >= 0) return EOF;
    g_ungot = c & 0xFF;
    return g_ungot;
}

char* cgets(char* buffer) {
    // buffer[0] counts the place of the terminating zero: a buffer of
    // buffer[0] + 2 bytes holds buffer[0] - 1 characters.
    const int max = uint8_t(buffer[0]) > 0 ? uint8_t(buffer[0]) - 1 : 0;
    int len = 0;
    for (;;) {
        int c = getch();
        if (c == 0) {  // extended keys do not edit the line
            getch();
            continue;
        }
        if (c == '\r') break;
        if (c == '\b') {
            if (len > 0) {
                --len;
                cputs("\b \b");
            }
            continue;
        }
        if (len >= max) continue;
        buffer[2 + len++] = char(c);
        putch(c);
    }
    buffer[1] = char(len);
    buffer[2 + len] = 0;
    return buffer + 2;
}

}  // namespace pc
