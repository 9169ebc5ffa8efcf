// clock.h - the one clock of the machine.
//
// Window host: real time (the wall clock for dates, a monotonic clock for
// delays). Headless host: virtual time that starts at DOSPC_CLOCK (default
// 2026-12-31 12:00:00 local), advances instantly through every delay, sleep
// or tone, and by 1 ms on every keyboard poll that finds no key (more once the
// key script is over and nothing happens: see the headless host). The BIOS tick
// count, DOS date and time, the PIT counters and file times all read it.
#pragma once
#include <cstdint>
#include <ctime>

namespace pc::clock {

// Switches between virtual time (start = seconds since the Unix epoch, read
// as local time) and real time. Called by the host at boot.
void use_virtual(int64_t start_unix_seconds);
void use_real();
bool is_virtual();

// Microseconds since boot (monotonic).
uint64_t now_us();
inline uint64_t now_ms() { return now_us() / 1000; }

// Moves virtual time on (no effect on real time).
void advance_us(uint64_t us);

// Waits: virtual time jumps, real time sleeps while the host keeps its window
// alive. Every program delay and sleep lands here.
void wait_us(uint64_t us);
inline void wait_ms(uint64_t ms) { wait_us(ms * 1000); }

// Current local date and time of the machine (struct tm fields as in C;
// tm_wday 0 = Sunday), and hundredths of a second.
std::tm local_now(int* hundredths = nullptr);
// Seconds since the Unix epoch, as the program's time() would give.
int64_t unix_now();

// BIOS ticks since midnight (1573040 a day, 18.2065 per second). The tick
// count at 0040:006C follows the clock whenever time moves.
uint32_t bios_ticks();

// Moves the wall clock (dates, times, ticks) by us without touching the
// monotonic time of now_us: what setting the date or time does.
void shift_wall_us(int64_t us);

// Parses "YYYY-MM-DD HH:MM:SS" (local time); returns false on a bad text.
bool parse_clock_setting(const char* text, int64_t* unix_seconds);

}  // namespace pc::clock

namespace pc {
// The run-time library's delay(ms) and sleep(seconds): both wait on the clock.
void delay(unsigned ms);
void sleep(unsigned seconds);
}  // namespace pc
