// The speaker and the calibrated delay.
#include <cstdint>

#include "kavix/ui/pending.h"
#include "kavix/ui/window_kit.h"
#include "platform/clock.h"
#include "platform/ports.h"

namespace kavix {

uint32_t delay_loops_per_ms = 0;

namespace {

uint16_t read_timer0() {
    pc::outportb(0x43, 0x00);  // latch channel 0
    const uint8_t lo = pc::inportb(0x40);
    const uint8_t hi = pc::inportb(0x40);
    return uint16_t(lo | (hi << 8));
}

void empty_loop(uint32_t iterations) {
    for (uint32_t i = 0; i < iterations; ++i) asm volatile("");
}

}  // namespace

void sound_tone(uint16_t frequency, uint16_t milliseconds) {
    if (mode_flags & kModeSoundOff) return;
    if (frequency == 0) {
        delay_ms(milliseconds);
        return;
    }
    // (59642 / f) x 20 is the timer divisor; below 19 Hz it no longer fits in
    // 16 bits, so it is held at the slowest tone the timer can make.
    uint32_t divisor = uint32_t(59642 / frequency) * 20;
    if (divisor > 0xFFFF) divisor = 0xFFFF;
    if (divisor == 0) divisor = 1;
    pc::outportb(0x43, 0xB6);
    pc::outportb(0x42, uint8_t(divisor));
    pc::outportb(0x42, uint8_t(divisor >> 8));
    pc::outportb(0x61, uint8_t(pc::inportb(0x61) | 0x03));
    delay_ms(milliseconds);
    pc::outportb(0x61, uint8_t(pc::inportb(0x61) & ~0x03));
}

void delay_ms(uint32_t milliseconds) {
    // Calibration: how many loop passes one timer count takes. The timer
    // counts down, so the 16-bit difference is right across a reload too; a
    // machine too fast to see a count pass gets a difference of 1.
    const uint16_t first = read_timer0();
    empty_loop(151);
    const uint16_t second = read_timer0();
    uint16_t diff = uint16_t(first - second);
    if (diff == 0) diff = 1;
    delay_loops_per_ms = 345000u / diff;
    // The wait itself is the machine clock's, so it lasts the same on every
    // machine (and takes no real time on a virtual clock).
    pc::clock::wait_ms(milliseconds);
}

}  // namespace kavix
