// mouse.h - the INT 33h mouse driver.
//
// Present unless DOSPC_MOUSE=none (then the INT 33h vector is 0000:0000 and
// a reset answers AX=0). Functions: 00h reset (AX FFFFh, BX 2 buttons; clears
// motion, presses, hides the pointer), 01h show, 02h hide (a nesting counter
// as the real driver keeps), 03h buttons (bit 0 left, 1 right, 2 middle) and
// position, 04h set position, 05h/06h press/release counts and positions,
// 07h/08h ranges, 0Bh motion counters since the last call (mickeys, signed),
// 0Fh mickey ratio, 15h state size, 16h save state, 17h restore state.
// Positions are in the driver's virtual screen: 640 x 200 in text modes (a
// cell is 8 x 8, positions reported in multiples of 8), the mode's pixels in
// graphics modes; a reset takes the ranges of the current mode. The pointer
// never touches video memory: hosts and snapshots draw it (in text modes as
// the cell's attribute XOR 77h).
#pragma once
#include <cstdint>

namespace pc::mouse {

bool present();

// What the host feeds in.
void move(int dx_mickeys, int dy_mickeys);
void set_button(int button, bool down);   // 0 left, 1 right, 2 middle
// A click: the button stays down until the driver has reported it down
// (function 3, or a press count through function 5) and 50 ms have passed
// since the click, then goes up.
void click(int button);
// Clicked buttons that the program has already seen down go up now (the
// finger lifts before the next action of a script).
void release_seen_clicks();

// Pointer state for hosts that draw it.
bool pointer_visible();
void position(int* x, int* y);

void reset_mouse();

}  // namespace pc::mouse
