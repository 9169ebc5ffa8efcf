// ports.h - the I/O ports the programs touch.
//
//  40h-43h  PIT: channel 0 counts down in mode 3 from the clock (by 2 per
//           input pulse at 1 193 182 Hz, reload 65536), latch command 00h on
//           43h then low/high reads on 40h; channel 2 (42h) holds the speaker
//           divisor written low then high after B6h on 43h.
//  61h      speaker gate (bit 0) and data (bit 1); readable (bit 4 toggles on
//           every read, bit 5 reads set).
//  3DAh     CGA/EGA status: bit 0 (display enable) and bit 3 (vertical
//           retrace) toggle on every read so wait loops always end.
// Unknown ports read FFh and ignore writes. Port reads advance virtual time
// by 1 us, so a program that busy-waits on a port sees time pass.
#pragma once
#include <cstdint>

namespace pc {

uint8_t inportb(uint16_t port);
void outportb(uint16_t port, uint8_t value);
uint16_t inport(uint16_t port);   // two byte reads: low from port, high from port+1
void outport(uint16_t port, uint16_t value);

// Run-time library sound calls: program channel 2 for hz and open the gate,
// and close it.
void sound(unsigned hz);
void nosound();

namespace speaker {
// True while the gate and data bits of port 61h are both set.
bool on();
// The frequency channel 2 produces (1193182 / divisor, divisor 0 = 65536).
double frequency();
}  // namespace speaker

void reset_ports();

}  // namespace pc
