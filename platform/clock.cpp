// The machine's one clock: virtual (headless) or real (window host).
#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/host/host.h"
#include "platform/memory.h"

namespace pc::clock {

namespace {
constexpr uint64_t kDayUs = 86400ull * 1000000ull;
constexpr uint64_t kTicksPerDay = 0x1800B0;  // 1573040

bool g_virtual = true;
uint64_t g_virtual_us = 0;                 // virtual: microseconds since boot
int64_t g_start_unix = 0;                  // wall clock at boot, seconds
int64_t g_shift_us = 0;                    // moves of the wall clock (INT 1Ah, DOS set time)
std::chrono::steady_clock::time_point g_real_start;
int64_t g_real_start_unix_us = 0;

// The BIOS tick count in the data area follows the clock. The next boundary
// is cached so that a clock step costs one comparison.
uint64_t g_next_tick_us = 0;
int64_t g_day_number = 0;  // local day of the last tick update

int64_t wall_us() {  // local wall clock as microseconds since the Unix epoch
    return (g_virtual ? g_start_unix * 1000000 + int64_t(g_virtual_us)
                      : g_real_start_unix_us + int64_t(now_us())) + g_shift_us;
}

// Offset of local time from UTC at t (seconds east).
long utc_offset(int64_t unix_seconds) {
    std::time_t t = std::time_t(unix_seconds);
    std::tm lt{};
    localtime_r(&t, &lt);
    return lt.tm_gmtoff;
}

void update_ticks() {
    int64_t us = wall_us();
    int64_t local = us + int64_t(utc_offset(us / 1000000)) * 1000000;
    int64_t day = local >= 0 ? local / int64_t(kDayUs) : (local - int64_t(kDayUs) + 1) / int64_t(kDayUs);
    uint64_t in_day = uint64_t(local - day * int64_t(kDayUs));
    uint32_t ticks = uint32_t(in_day * kTicksPerDay / kDayUs);
    poked(bda::kSeg, bda::kTicks, ticks);
    if (g_day_number != 0 && day > g_day_number) pokeb(bda::kSeg, bda::kMidnight, 1);
    g_day_number = day;
    // Microseconds (on the now_us scale) at which the next tick begins.
    uint64_t next_in_day = ((uint64_t(ticks) + 1) * kDayUs + kTicksPerDay - 1) / kTicksPerDay;
    g_next_tick_us = now_us() + (next_in_day - in_day);
}

inline void time_moved() {
    if (now_us() >= g_next_tick_us) update_ticks();
}
}  // namespace

void use_virtual(int64_t start_unix_seconds) {
    g_virtual = true;
    g_virtual_us = 0;
    g_start_unix = start_unix_seconds;
    g_shift_us = 0;
    g_day_number = 0;
    update_ticks();
}

void use_real() {
    g_virtual = false;
    g_real_start = std::chrono::steady_clock::now();
    g_real_start_unix_us = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
    g_shift_us = 0;
    g_day_number = 0;
    update_ticks();
}

bool is_virtual() { return g_virtual; }

uint64_t now_us() {
    if (g_virtual) return g_virtual_us;
    return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - g_real_start)
                        .count());
}

void advance_us(uint64_t us) {
    if (!g_virtual) {
        time_moved();
        return;
    }
    g_virtual_us += us;
    time_moved();
}

void wait_us(uint64_t us) {
    if (g_virtual) {
        advance_us(us);
        host::current().wait(us);
        return;
    }
    host::current().wait(us);
    time_moved();
}

void shift_wall_us(int64_t us) {
    g_shift_us += us;
    update_ticks();
}

std::tm local_now(int* hundredths) {
    int64_t us = wall_us();
    int64_t secs = us >= 0 ? us / 1000000 : (us - 999999) / 1000000;
    if (hundredths) *hundredths = int((us - secs * 1000000) / 10000);
    std::time_t t = std::time_t(secs);
    std::tm lt{};
    localtime_r(&t, &lt);
    return lt;
}

int64_t unix_now() {
    int64_t us = wall_us();
    return us >= 0 ? us / 1000000 : (us - 999999) / 1000000;
}

uint32_t bios_ticks() {
    update_ticks();
    return peekd(bda::kSeg, bda::kTicks);
}

bool parse_clock_setting(const char* text, int64_t* unix_seconds) {
    if (!text) return false;
    int y, mo, d, h, mi, s;
    char tail;
    if (std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
    if (y < 1980 || y > 2099 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 ||
        h < 0 || mi < 0 || s < 0)
        return false;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == std::time_t(-1)) return false;
    // mktime normalises 31 April into 1 May: refuse dates that do not exist.
    if (tm.tm_mday != d || tm.tm_mon != mo - 1) return false;
    *unix_seconds = int64_t(t);
    return true;
}

}  // namespace pc::clock

namespace pc {
void delay(unsigned ms) { clock::wait_ms(ms); }
void sleep(unsigned seconds) { clock::wait_ms(uint64_t(seconds) * 1000); }
}  // namespace pc
