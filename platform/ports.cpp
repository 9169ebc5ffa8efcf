// The I/O ports: the timer, the speaker gate and the display status.
#include "platform/ports.h"

#include <cmath>
#include <cstdio>

#include "platform/clock.h"
#include "platform/host/host.h"
#include "platform/ports_internal.h"

namespace pc {

namespace {
constexpr double kPitHz = 1193182.0;

struct Channel {
    uint16_t reload = 0;       // 0 means 65536
    uint8_t mode = 3;
    uint8_t access = 3;        // 1 low, 2 high, 3 low then high
    bool latched = false;
    uint16_t latch = 0;
    bool read_high = false;    // low/high flip-flop for reads
    bool write_high = false;   // and for writes
    uint8_t low_written = 0;
    uint64_t start_us = 0;     // when the count was loaded
};

Channel g_ch[3];
uint8_t g_port61 = 0;
uint8_t g_status_toggle = 0;

// The tone being played, for the tone log.
bool g_sounding = false;
uint16_t g_tone_divisor = 0;
uint64_t g_tone_start_us = 0;
FILE* g_tone_log = nullptr;

uint32_t divisor_value(uint16_t d) { return d == 0 ? 65536u : d; }

uint16_t live_count(int n) {
    const Channel& c = g_ch[n];
    uint64_t elapsed = clock::now_us() - c.start_us;
    // Input pulses since the load, at 1 193 182 Hz.
    uint64_t pulses = elapsed * 1193182ull / 1000000ull;
    uint32_t reload = divisor_value(c.reload);
    if (c.mode == 3) {
        // Square wave: the count runs from reload down by 2, twice a period.
        uint32_t half = reload / 2 ? reload / 2 : 1;
        return uint16_t(reload - 2 * uint32_t(pulses % half));
    }
    return uint16_t(reload - uint32_t(pulses % reload));
}

void log_tone_end() {
    if (!g_sounding) return;
    g_sounding = false;
    if (!g_tone_log) return;
    uint32_t d = divisor_value(g_tone_divisor);
    long hz = std::lround(kPitHz / d);
    long ms = std::lround(double(clock::now_us() - g_tone_start_us) / 1000.0);
    std::fprintf(g_tone_log, "%ld %ld %u\n", hz, ms, unsigned(d == 65536 ? 0 : d));
    std::fflush(g_tone_log);
}

bool gate_open() { return (g_port61 & 3) == 3; }

// Called after anything that can change what the speaker does.
void speaker_update(bool divisor_changed) {
    bool on = gate_open();
    if (on && g_sounding && divisor_changed && g_tone_divisor != g_ch[2].reload) {
        log_tone_end();  // a new pitch while the gate stays open starts a new tone
    }
    if (on && !g_sounding) {
        g_sounding = true;
        g_tone_divisor = g_ch[2].reload;
        g_tone_start_us = clock::now_us();
        host::current().speaker_changed(true, speaker::frequency());
    } else if (!on && g_sounding) {
        log_tone_end();
        host::current().speaker_changed(false, 0);
    }
}

uint8_t read_counter(int n) {
    Channel& c = g_ch[n];
    uint16_t v = c.latched ? c.latch : live_count(n);
    uint8_t out;
    if (c.access == 1) {
        out = uint8_t(v);
        c.latched = false;
    } else if (c.access == 2) {
        out = uint8_t(v >> 8);
        c.latched = false;
    } else {
        out = c.read_high ? uint8_t(v >> 8) : uint8_t(v);
        if (c.read_high) c.latched = false;
        c.read_high = !c.read_high;
    }
    return out;
}

void write_counter(int n, uint8_t value) {
    Channel& c = g_ch[n];
    bool complete = true;
    if (c.access == 1) {
        c.reload = value;
    } else if (c.access == 2) {
        c.reload = uint16_t(value << 8);
    } else if (!c.write_high) {
        c.low_written = value;
        c.write_high = true;
        complete = false;
    } else {
        c.reload = uint16_t(c.low_written | (value << 8));
        c.write_high = false;
    }
    if (!complete) return;
    c.start_us = clock::now_us();
    if (n == 2) speaker_update(true);
}

void write_control(uint8_t value) {
    int n = value >> 6;
    if (n == 3) return;  // read-back command: not used by the programs
    Channel& c = g_ch[n];
    uint8_t access = (value >> 4) & 3;
    if (access == 0) {  // counter latch
        if (!c.latched) {
            c.latch = live_count(n);
            c.latched = true;
            c.read_high = false;
        }
        return;
    }
    c.access = access;
    c.mode = (value >> 1) & 7;
    if (c.mode > 5) c.mode &= 3;
    c.latched = false;
    c.read_high = false;
    c.write_high = false;
}
}  // namespace

uint8_t inportb(uint16_t port) {
    clock::advance_us(1);
    switch (port) {
    case 0x40:
    case 0x41:
    case 0x42:
        return read_counter(port - 0x40);
    case 0x61:
        // Bit 4 (refresh) toggles on every read, as programs that time by it expect.
        g_status_toggle ^= 1;
        return uint8_t((g_port61 & 0x0F) | (g_status_toggle ? 0x10 : 0) | 0x20);
    case 0x3DA:
    case 0x3BA:
        // Display enable and vertical retrace flip on every read so every wait loop ends.
        g_status_toggle ^= 2;
        return (g_status_toggle & 2) ? 0x09 : 0x00;
    default:
        return 0xFF;
    }
}

void outportb(uint16_t port, uint8_t value) {
    switch (port) {
    case 0x40:
    case 0x41:
    case 0x42:
        write_counter(port - 0x40, value);
        break;
    case 0x43:
        write_control(value);
        break;
    case 0x61:
        g_port61 = value;
        speaker_update(false);
        break;
    default:
        break;
    }
}

uint16_t inport(uint16_t port) {
    uint8_t lo = inportb(port);
    uint8_t hi = inportb(uint16_t(port + 1));
    return uint16_t(lo | (hi << 8));
}

void outport(uint16_t port, uint16_t value) {
    outportb(port, uint8_t(value));
    outportb(uint16_t(port + 1), uint8_t(value >> 8));
}

void sound(unsigned hz) {
    if (hz == 0) hz = 1;
    unsigned long d = 1193182ul / hz;
    if (d > 0xFFFF) d = 0;  // below 19 Hz the timer's longest period (65536)
    if (d == 0 && hz > 1193182ul) d = 1;
    outportb(0x43, 0xB6);
    outportb(0x42, uint8_t(d));
    outportb(0x42, uint8_t(d >> 8));
    outportb(0x61, uint8_t(g_port61 | 3));
}

void nosound() { outportb(0x61, uint8_t(g_port61 & ~3)); }

void beep() {
    sound(880);
    clock::wait_ms(100);
    nosound();
}

namespace speaker {
bool on() { return gate_open(); }
double frequency() { return kPitHz / divisor_value(g_ch[2].reload); }
}  // namespace speaker

bool set_tone_log(const std::string& path) {
    if (g_tone_log) std::fclose(g_tone_log);
    g_tone_log = nullptr;
    if (path.empty()) return true;
    g_tone_log = std::fopen(path.c_str(), "we");  // e: not for the programs it starts
    return g_tone_log != nullptr;
}

void finish_tones() {
    if (g_sounding) log_tone_end();
    if (g_tone_log) std::fflush(g_tone_log);
}

void reset_ports() {
    finish_tones();
    for (auto& c : g_ch) c = Channel{};
    g_ch[0].start_us = clock::now_us();
    g_port61 = 0;
    g_status_toggle = 0;
    g_sounding = false;
}

}  // namespace pc
