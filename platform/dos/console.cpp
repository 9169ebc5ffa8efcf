// The console device (CON): output through the BIOS teletype, echoed to the
// host; input from the BIOS keyboard with echo, line editing and Ctrl-C.
#include <algorithm>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/dos_internal.h"
#include "platform/host/host.h"

namespace pc::dos {

namespace {

int g_pending_scan = -1;   // second byte of an extended key for 01h/06h/07h/08h
std::string g_cooked;      // the rest of a line read for handle 0

bool have_keyboard() { return !getvect(0x16).is_null(); }

void teletype(unsigned char c) {
    Regs r;
    r.ax = uint16_t(0x0E00 | c);
    r.bx = uint16_t(peekb(bda::kSeg, bda::kActivePage) << 8 | 0x07);
    interrupt(0x10, r);
}

void echo(const char* s) {
    std::string_view v(s);
    con_write(v.data(), v.size());
}

// One key word from the BIOS (waits). Without a keyboard the input ends.
uint16_t read_key() {
    if (!have_keyboard()) return 0x001A;
    Regs r;
    r.ax = 0x0000;
    interrupt(0x16, r);
    return r.ax;
}

bool is_break(uint16_t key) { return key == 0x0000 || (key & 0xFF) == 0x03; }

void on_break() {
    echo("^C\r\n");
    ctrl_break();
}

}  // namespace

void con_write(const char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(p[i]);
        if (c == '\t') {
            uint8_t page = peekb(bda::kSeg, bda::kActivePage) & 7;
            uint8_t col = peekb(bda::kSeg, uint16_t(bda::kCursorPos + 2 * page));
            do {
                teletype(' ');
                ++col;
            } while (col % 8 != 0);
        } else {
            teletype(c);
        }
    }
    if (n) host::current().console_output(std::string_view(p, n));
}

bool con_key_ready() {
    if (g_pending_scan >= 0) return true;
    if (!have_keyboard()) return false;
    Regs r;
    r.ax = 0x0100;
    r.set_zero(true);
    interrupt(0x16, r);
    return !r.zero();
}

int con_read_char(bool echo_it, bool check_break) {
    if (g_pending_scan >= 0) {
        int scan = g_pending_scan;
        g_pending_scan = -1;
        return scan;
    }
    for (;;) {
        uint16_t key = read_key();
        if (check_break && is_break(key)) {
            on_break();
            continue;
        }
        unsigned char ch = uint8_t(key);
        if (ch == 0) {
            g_pending_scan = key >> 8;
            return 0;
        }
        if (echo_it) {
            char c = char(ch);
            con_write(&c, 1);
        }
        return ch;
    }
}

int con_read_line(char* buf, int max) {
    if (max <= 0) return 0;
    if (!have_keyboard()) {
        if (max < 2) return 0;
        buf[0] = 0x1A;
        return 1;
    }
    int n = 0;
    for (;;) {
        uint16_t key = read_key();
        unsigned char ch = uint8_t(key);
        if (is_break(key)) {
            on_break();
            n = 0;
            continue;
        }
        if (ch == '\r') {
            echo("\r");
            return n;
        }
        if (ch == '\b') {
            if (n > 0) {
                --n;
                echo("\b \b");
            }
        } else if (ch == 0x1B) {
            for (; n > 0; --n) echo("\b \b");
        } else if (ch == 0 || ch == '\n') {
            // Extended keys and Ctrl-Enter do not edit this line.
        } else if (n < max - 1) {
            buf[n++] = char(ch);
            char c = char(ch);
            con_write(&c, 1);
        } else {
            echo("\a");
        }
    }
}

int con_read_cooked(char* buf, int n) {
    if (n <= 0) return 0;
    if (g_cooked.empty()) {
        char line[128];
        int got = con_read_line(line, sizeof line);
        echo("\n");
        g_cooked.assign(line, size_t(got));
        g_cooked += "\r\n";
    }
    size_t take = std::min(g_cooked.size(), size_t(n));
    g_cooked.copy(buf, take);
    g_cooked.erase(0, take);
    return int(take);
}

void ctrl_break() {
    Regs r;
    r.set_carry(false);
    if (!getvect(0x23).is_null()) interrupt(0x23, r);
    else r.set_carry(true);
    if (r.carry()) pc::exit(3);
}

void reset_console() {
    g_pending_scan = -1;
    g_cooked.clear();
    reset_console_streams();
}

}  // namespace pc::dos
