// sdlprobe - a test-only program that shows what reaches it, for the window
// host's end-to-end test (the same keys in a window and in a key script must
// leave the same screen).
//
// Text screen, rows 1-based, written straight into video memory:
//   1      title (1Fh)
//   2..9   the 256 characters, 32 a row, in attributes that run through the
//          16 foregrounds and 8 backgrounds
//   10     blinking cells (8Eh, CFh)
//   12..19 every key read, its BIOS word in hex, 16 a row; the cursor stands
//          after the last one
//   21     the mouse: position and buttons (function 3), presses and releases
//          of the left and right button (functions 5 and 6) and the motion
//          (function 0Bh), added up since the start
//   22     the shift-state byte: cells "0".."7", 4Fh for a set bit, 07h else
// The mouse pointer is shown in text mode only.
// Keys: F1 sounds 440 Hz for 200 ms through the timer ports; F9 enters
// 640 x 350 graphics and shows a picture drawn on page 1 with colour 1
// changed; F10 enters 640 x 480 graphics; in graphics Esc goes back to text.
// Every key read is written to PROBE.LOG ("key XXXX"), which is left to the
// exit path to flush and close; an exit handler writes "end" last.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/bios/bios.h"
#include "platform/bios/console.h"
#include "platform/clock.h"
#include "platform/cpu.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "platform/text.h"

using namespace pc::literals;

namespace {

constexpr int kKeysPerRow = 16, kKeyRows = 8, kFirstKeyRow = 12;

FILE* g_log = nullptr;
uint16_t g_keys[kKeysPerRow * kKeyRows];
int g_key_count = 0;
long g_presses[2], g_releases[2], g_motion_x, g_motion_y;

void put_cell(int col, int row, uint8_t attr, uint8_t ch) {
    pc::far_ptr screen(pc::text_segment(), 0);
    const uint16_t off = uint16_t(((row - 1) * 80 + (col - 1)) * 2);
    screen[off] = ch;
    screen[uint16_t(off + 1)] = attr;
}

void write_at(int col, int row, uint8_t attr, const char* text) {
    for (int i = 0; text[i] && col + i <= 80; ++i) put_cell(col + i, row, attr, uint8_t(text[i]));
}

pc::Regs mouse(uint16_t fn, uint16_t bx = 0) {
    pc::Regs r;
    r.ax = fn;
    r.bx = bx;
    pc::interrupt(0x33, r);
    return r;
}

void show_keys() {
    for (int i = 0; i < g_key_count; ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", g_keys[i]);
        write_at(1 + (i % kKeysPerRow) * 5, kFirstKeyRow + i / kKeysPerRow, 0x0A, hex);
    }
    const int next = g_key_count < kKeysPerRow * kKeyRows ? g_key_count : kKeysPerRow * kKeyRows - 1;
    pc::gotoxy(1 + (next % kKeysPerRow) * 5, kFirstKeyRow + next / kKeysPerRow);
}

void show_text_screen() {
    pc::textattr(0x07);
    pc::clrscr();
    char title[81];
    std::snprintf(title, sizeof title, "%-80s", "sdlprobe: окно и клавиши"_cp);
    write_at(1, 1, 0x1F, title);
    for (int i = 0; i < 256; ++i)
        put_cell(1 + i % 32, 2 + i / 32, uint8_t(((i / 32) << 4) | ((i + i / 32) % 16)), uint8_t(i));
    write_at(1, 10, 0x8E, "Мигает"_cp);
    write_at(8, 10, 0xCF, " blink ");
    show_keys();
    mouse(1);
}

void show_mouse() {
    pc::Regs pos = mouse(3);
    for (int b = 0; b < 2; ++b) {
        g_presses[b] += mouse(5, uint16_t(b)).bx;
        g_releases[b] += mouse(6, uint16_t(b)).bx;
    }
    pc::Regs motion = mouse(0x0B);
    g_motion_x += int16_t(motion.cx);
    g_motion_y += int16_t(motion.dx);
    char line[81];
    std::snprintf(line, sizeof line, "mouse %3d %3d b%d  left %ld/%ld  right %ld/%ld  motion %ld %ld        ",
                  int16_t(pos.cx), int16_t(pos.dx), pos.bx, g_presses[0], g_releases[0], g_presses[1],
                  g_releases[1], g_motion_x, g_motion_y);
    write_at(1, 21, 0x07, line);
}

void show_shift() {
    const int flags = pc::bioskey(2);
    for (int bit = 0; bit < 8; ++bit) put_cell(1 + bit, 22, (flags >> bit) & 1 ? 0x4F : 0x07, uint8_t('0' + bit));
}

void tone(unsigned hz, unsigned ms) {
    const unsigned divisor = 1193182u / hz;
    pc::outportb(0x43, 0xB6);
    pc::outportb(0x42, uint8_t(divisor));
    pc::outportb(0x42, uint8_t(divisor >> 8));
    const uint8_t gate = pc::inportb(0x61);
    pc::outportb(0x61, uint8_t(gate | 3));
    pc::delay(ms);
    pc::outportb(0x61, uint8_t(gate & ~3));
}

void draw_picture(const char* caption) {
    const int w = pc::getmaxx() + 1, h = pc::getmaxy() + 1;
    for (int c = 0; c < 16; ++c) {
        pc::setfillstyle(pc::SOLID_FILL, c);
        pc::bar(c * w / 16, 0, (c + 1) * w / 16 - 1, h / 8);
    }
    pc::setcolor(pc::WHITE);
    pc::rectangle(0, h / 8 + 2, w - 1, h - 1);
    for (int i = 0; i < 4; ++i) {
        pc::setlinestyle(i, 0, i % 2 ? pc::THICK_WIDTH : pc::NORM_WIDTH);
        pc::setcolor(9 + i);
        pc::line(10, h / 4 + i * 20, w / 2 - 10, h / 2 + i * 30);
    }
    pc::setlinestyle(pc::SOLID_LINE, 0, pc::NORM_WIDTH);
    pc::setcolor(pc::YELLOW);
    pc::circle(3 * w / 4, h / 2, h / 5);
    pc::setfillstyle(pc::HATCH_FILL, pc::LIGHTGREEN);
    pc::pieslice(3 * w / 4, h / 2, 30, 300, h / 6);
    pc::setcolor(pc::LIGHTCYAN);
    pc::outtextxy(20, h - 30, caption);
    for (int x = 0; x < w; x += 2) pc::putpixel(x, h - 10, x / 2 % 16);
}

void graphics(int mode) {
    mouse(2);  // the pointer shows in text mode only
    int driver = pc::VGA;
    pc::initgraph(&driver, &mode, "");
    if (pc::graphresult() != pc::grOk) return;
    if (mode == pc::VGAMED) {
        // The hidden page 1 is drawn and then shown; page 0 stays different.
        pc::setactivepage(1);
        pc::setbkcolor(pc::BLUE);
        pc::cleardevice();
        draw_picture("Страница 1: 640x350"_cp);
        pc::setpalette(1, 0x2A);
        pc::setactivepage(0);
        pc::setfillstyle(pc::SOLID_FILL, pc::RED);
        pc::bar(0, 0, 639, 349);
        pc::setvisualpage(1);
    } else {
        draw_picture("Графика 640x480"_cp);
    }
}

void log_key(uint16_t key) {
    if (g_key_count < kKeysPerRow * kKeyRows) g_keys[g_key_count++] = key;
    if (g_log) std::fprintf(g_log, "key %04X\n", key);
}

void close_log() {
    if (!g_log) return;
    std::fprintf(g_log, "end\n");
    std::fclose(g_log);
    g_log = nullptr;
}

}  // namespace

int program_main(int, char**) {
    g_log = pc::fopen("PROBE.LOG", "wt");
    std::atexit(close_log);
    mouse(0);
    show_text_screen();
    for (;;) {
        const bool text = !pc::gfx::active();
        if (text) {
            show_mouse();
            show_shift();
        }
        if (!pc::bioskey(1)) {
            pc::delay(10);
            continue;
        }
        const uint16_t key = uint16_t(pc::bioskey(0));
        log_key(key);
        if (!text) {
            if (key == 0x011B) {
                pc::closegraph();
                show_text_screen();
            }
            continue;
        }
        if (key == 0x3B00) tone(440, 200);
        if (key == 0x4300) graphics(pc::VGAMED);
        if (key == 0x4400) graphics(pc::VGAHI);
        if (!pc::gfx::active()) show_keys();
    }
}
