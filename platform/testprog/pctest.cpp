// pctest - a test-only program for the platform's end-to-end tests.
//
// Screen: row 1 a title written straight into video memory (attribute 1Fh),
// row 2 the arguments, row 3 argv[0], rows 5..10 columns 1..40 an echo window
// (attribute 2Fh) where typed characters appear through the console (so they
// wrap and scroll there), row 20 the mouse, row 21 the clock.
// Keys: characters are echoed, Enter starts a line; F1 sounds 440 Hz for
// 100 ms through the timer ports; F2 shows the mouse state; F3 the BIOS
// ticks and time; F4 moves the mouse pointer to cell (10, 5) and shows it;
// F5 prints a line through DOS (at the cursor, echoed by a headless host);
// other extended keys are echoed as <scan>; Esc ends with exit code 3.
#include <cstdio>
#include <cstring>

#include "platform/bios/bios.h"
#include "platform/bios/console.h"
#include "platform/clock.h"
#include "platform/cpu.h"
#include "platform/dos/dos.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "platform/text.h"

using namespace pc::literals;

namespace {

// Writes text at (col, row), 1-based, straight into video memory.
void write_at(int col, int row, uint8_t attr, const char* text) {
    pc::far_ptr screen(pc::text_segment(), 0);
    for (int i = 0; text[i] && col + i <= 80; ++i) {
        uint16_t off = uint16_t(((row - 1) * 80 + (col - 1 + i)) * 2);
        screen[off] = uint8_t(text[i]);
        screen[uint16_t(off + 1)] = attr;
    }
}

void clear_row(int row) {
    char blanks[81];
    std::memset(blanks, ' ', 80);
    blanks[80] = 0;
    write_at(1, row, 0x07, blanks);
}

void tone(unsigned hz, unsigned ms) {
    unsigned divisor = 1193182u / hz;
    pc::outportb(0x43, 0xB6);
    pc::outportb(0x42, uint8_t(divisor));
    pc::outportb(0x42, uint8_t(divisor >> 8));
    uint8_t gate = pc::inportb(0x61);
    pc::outportb(0x61, uint8_t(gate | 3));
    pc::delay(ms);
    pc::outportb(0x61, uint8_t(gate & ~3));
}

pc::Regs mouse(uint16_t fn, uint16_t cx = 0, uint16_t dx = 0) {
    pc::Regs r;
    r.ax = fn;
    r.cx = cx;
    r.dx = dx;
    pc::interrupt(0x33, r);
    return r;
}

void show_mouse() {
    pc::Regs r = mouse(3);
    char line[81];
    std::snprintf(line, sizeof line, "mouse %d %d %d", r.cx, r.dx, r.bx);
    clear_row(20);
    write_at(1, 20, 0x07, line);
}

void show_clock() {
    std::tm t = pc::clock::local_now();
    char line[81];
    std::snprintf(line, sizeof line, "ticks %lu time %04d-%02d-%02d %02d:%02d:%02d", (unsigned long)pc::biostime(0, 0),
                  t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    clear_row(21);
    write_at(1, 21, 0x07, line);
}

}  // namespace

int program_main(int argc, char** argv) {
    pc::textattr(0x07);
    pc::clrscr();
    char title[81];
    std::snprintf(title, sizeof title, "%-80s", "pctest: платформа"_cp);
    write_at(1, 1, 0x1F, title);
    pc::gotoxy(1, 2);
    pc::textattr(0x0E);
    pc::cputs("args:");
    for (int i = 1; i < argc; ++i) pc::cprintf(" %s", argv[i]);
    write_at(1, 3, 0x07, argv[0]);
    const bool have_mouse = mouse(0).ax == 0xFFFF;
    write_at(60, 3, 0x07, have_mouse ? "mouse: yes" : "mouse: no");

    pc::window(1, 5, 40, 10);
    pc::textattr(0x2F);
    pc::clrscr();
    for (;;) {
        int c = pc::getch();
        if (c == 27) break;
        if (c == 0) {
            int scan = pc::getch();
            switch (scan) {
            case 0x3B: tone(440, 100); break;
            case 0x3C: show_mouse(); break;
            case 0x3D: show_clock(); break;
            case 0x3E:
                mouse(4, 80, 40);
                mouse(1);
                break;
            case 0x3F: pc::printf("printed: %s\n", "текст"_cp); break;
            default: pc::cprintf("<%02X>", scan); break;
            }
            continue;
        }
        if (c == '\r') pc::cputs("\r\n");
        else pc::putch(c);
    }
    pc::window(1, 1, 80, 25);
    return 3;
}
