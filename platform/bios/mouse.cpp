// The INT 33h mouse driver.
#include "platform/bios/mouse.h"

#include <cstdlib>

#include "platform/bios/bios.h"
#include "platform/clock.h"
#include "platform/cpu.h"
#include "platform/graphics/graphics.h"
#include "platform/machine.h"
#include "platform/machine_internal.h"

namespace pc::mouse {

namespace {
constexpr uint16_t kDriverSeg = 0x0B00;  // a resident driver below the resident routines' area (0C00h)
constexpr int kButtons = 3;
constexpr uint64_t kClickHoldUs = 50000;  // how long a clicking finger holds a button down

struct ButtonLog {
    uint16_t presses = 0, releases = 0;
    int16_t press_x = 0, press_y = 0, release_x = 0, release_y = 0;
};

struct State {
    int x = 0, y = 0;                 // pointer, in the driver's virtual screen
    int rem_x = 0, rem_y = 0;         // mickeys not yet turned into pixels
    int16_t motion_x = 0, motion_y = 0;  // function 0Bh counters
    uint8_t buttons = 0;
    uint8_t clicked = 0;               // buttons held by a click
    uint8_t click_seen = 0;            // ... that the program has seen down
    uint64_t click_at_us[kButtons] = {};
    int hide = -1;                     // pointer shown while 0
    int min_x = 0, max_x = 639, min_y = 0, max_y = 199;
    int ratio_x = 8, ratio_y = 16;     // mickeys per 8 pixels
    ButtonLog log[kButtons];
};

bool g_present = false;
State g_state;

bool text_screen() { return !gfx::active(); }

// Positions are reported in multiples of 8 in text modes (one cell = 8 x 8).
int16_t report_x() { return int16_t(text_screen() ? g_state.x & ~7 : g_state.x); }
int16_t report_y() { return int16_t(text_screen() ? g_state.y & ~7 : g_state.y); }

void clip_position() {
    State& s = g_state;
    if (s.x < s.min_x) s.x = s.min_x;
    if (s.x > s.max_x) s.x = s.max_x;
    if (s.y < s.min_y) s.y = s.min_y;
    if (s.y > s.max_y) s.y = s.max_y;
}

void button_change(int b, bool down) {
    if (b < 0 || b >= kButtons) return;
    State& s = g_state;
    uint8_t bit = uint8_t(1 << b);
    if (down && !(s.buttons & bit)) {
        s.buttons |= bit;
        ++s.log[b].presses;
        s.log[b].press_x = report_x();
        s.log[b].press_y = report_y();
    } else if (!down && (s.buttons & bit)) {
        s.buttons &= uint8_t(~bit);
        ++s.log[b].releases;
        s.log[b].release_x = report_x();
        s.log[b].release_y = report_y();
    }
    if (!down) {
        s.clicked &= uint8_t(~bit);
        s.click_seen &= uint8_t(~bit);
    }
}

// Clicked buttons that the program has seen down go up once they have been
// held as long as a finger holds them, so that every reader of the buttons in
// the program's loop (one that only peeks, and the one that acts) sees the
// press.
void release_held_clicks() {
    const State& s = g_state;
    for (int b = 0; b < kButtons; ++b)
        if ((s.click_seen & (1 << b)) && clock::now_us() - s.click_at_us[b] >= kClickHoldUs) button_change(b, false);
}

// The program has seen these buttons in their state.
void reported(uint8_t mask) { g_state.click_seen |= uint8_t(g_state.clicked & mask); }

void screen_ranges() {
    State& s = g_state;
    s.min_x = 0;
    s.min_y = 0;
    if (gfx::active()) {
        s.max_x = gfx::width() - 1;
        s.max_y = gfx::height() - 1;
    } else {
        s.max_x = 639;
        s.max_y = 199;
    }
}

void driver_reset() {
    State& s = g_state;
    screen_ranges();
    s.x = (s.max_x + 1) / 2;
    s.y = (s.max_y + 1) / 2;
    s.rem_x = s.rem_y = 0;
    s.motion_x = s.motion_y = 0;
    s.hide = -1;
    s.ratio_x = 8;
    s.ratio_y = 16;
    for (auto& l : s.log) l = ButtonLog{};
}

// The state block of functions 15h..17h.
constexpr uint16_t kStateSize = 40;
void save_state(far_ptr to) {
    const State& s = g_state;
    const int16_t words[20] = {int16_t(s.x), int16_t(s.y), int16_t(s.hide), int16_t(s.min_x), int16_t(s.max_x),
                               int16_t(s.min_y), int16_t(s.max_y), int16_t(s.ratio_x), int16_t(s.ratio_y),
                               s.motion_x, s.motion_y, int16_t(s.rem_x), int16_t(s.rem_y)};
    for (int i = 0; i < 20; ++i) to.set_word(uint16_t(2 * i), uint16_t(words[i]));
}

void restore_state(far_ptr from) {
    State& s = g_state;
    auto w = [&](int i) { return int(int16_t(from.word(uint16_t(2 * i)))); };
    s.x = w(0);
    s.y = w(1);
    s.hide = w(2) > 0 ? 0 : w(2);
    s.min_x = w(3);
    s.max_x = w(4);
    s.min_y = w(5);
    s.max_y = w(6);
    if (s.min_x > s.max_x) std::swap(s.min_x, s.max_x);
    if (s.min_y > s.max_y) std::swap(s.min_y, s.max_y);
    s.ratio_x = w(7) > 0 ? w(7) : 8;
    s.ratio_y = w(8) > 0 ? w(8) : 16;
    s.motion_x = int16_t(w(9));
    s.motion_y = int16_t(w(10));
    s.rem_x = w(11) % s.ratio_x;
    s.rem_y = w(12) % s.ratio_y;
    clip_position();
}

void int33(Regs& r) {
    State& s = g_state;
    switch (r.ax) {
    case 0x00:
    case 0x21:
        driver_reset();
        r.ax = 0xFFFF;
        r.bx = 2;
        break;
    case 0x01:
        if (s.hide < 0) ++s.hide;
        break;
    case 0x02:
        --s.hide;
        break;
    case 0x03:
        release_held_clicks();
        r.bx = s.buttons;
        r.cx = uint16_t(report_x());
        r.dx = uint16_t(report_y());
        reported(0xFF);
        break;
    case 0x04:
        s.x = int16_t(r.cx);
        s.y = int16_t(r.dx);
        clip_position();
        break;
    case 0x05:
    case 0x06: {
        release_held_clicks();
        int b = r.bx < kButtons ? r.bx : 0;
        ButtonLog& l = s.log[b];
        bool press = r.ax == 0x05;
        r.ax = s.buttons;
        r.bx = press ? l.presses : l.releases;
        r.cx = uint16_t(press ? l.press_x : l.release_x);
        r.dx = uint16_t(press ? l.press_y : l.release_y);
        (press ? l.presses : l.releases) = 0;
        if (press) reported(uint8_t(1 << b));
        break;
    }
    case 0x07:
    case 0x08: {
        int lo = int16_t(r.cx), hi = int16_t(r.dx);
        if (lo > hi) std::swap(lo, hi);
        if (r.ax == 0x07) {
            s.min_x = lo;
            s.max_x = hi;
        } else {
            s.min_y = lo;
            s.max_y = hi;
        }
        clip_position();
        break;
    }
    case 0x0B:
        r.cx = uint16_t(s.motion_x);
        r.dx = uint16_t(s.motion_y);
        s.motion_x = s.motion_y = 0;
        break;
    case 0x0F:
        if (int16_t(r.cx) > 0) s.ratio_x = int16_t(r.cx);
        if (int16_t(r.dx) > 0) s.ratio_y = int16_t(r.dx);
        break;
    case 0x15:
        r.bx = kStateSize;
        break;
    case 0x16:
        save_state(far_ptr(r.es, r.dx));
        break;
    case 0x17:
        restore_state(far_ptr(r.es, r.dx));
        break;
    default:
        break;
    }
}
}  // namespace

bool present() { return g_present; }

void move(int dx, int dy) {
    State& s = g_state;
    s.motion_x = int16_t(s.motion_x + dx);
    s.motion_y = int16_t(s.motion_y + dy);
    s.rem_x += dx * 8;
    s.rem_y += dy * 8;
    s.x += s.rem_x / s.ratio_x;
    s.rem_x %= s.ratio_x;
    s.y += s.rem_y / s.ratio_y;
    s.rem_y %= s.ratio_y;
    clip_position();
}

void set_button(int button, bool down) {
    if (button < 0 || button >= kButtons) return;
    g_state.clicked &= uint8_t(~(1 << button));  // held or let go by the script from now on
    g_state.click_seen &= uint8_t(~(1 << button));
    button_change(button, down);
}

void click(int button) {
    if (button < 0 || button >= kButtons) return;
    button_change(button, false);  // a button still down from before is let go first
    button_change(button, true);
    g_state.clicked |= uint8_t(1 << button);
    g_state.click_at_us[button] = clock::now_us();
}

void release_seen_clicks() {
    for (int b = 0; b < kButtons; ++b)
        if (g_state.click_seen & (1 << b)) button_change(b, false);
}

bool pointer_visible() { return g_present && g_state.hide >= 0; }

void position(int* x, int* y) {
    *x = g_state.x;
    *y = g_state.y;
}

void reset_mouse() {
    g_state = State{};
    std::string m = setting("DOSPC_MOUSE");
    if (!m.empty() && m != "none" && m != "yes") setting_error("DOSPC_MOUSE", m.c_str(), "none");
    g_present = m != "none";
    if (!g_present) {
        setvect(0x33, far_ptr());
        return;
    }
    driver_reset();
    register_native(far_ptr(kDriverSeg, 0x0010), int33);
    setvect(0x33, far_ptr(kDriverSeg, 0x0010));
}

}  // namespace pc::mouse
