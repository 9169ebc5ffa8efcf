// platform/bios/ - the BIOS and the devices at its level: the data area and
// ROM bytes, video (text side), keyboard, clock, the printer (printer.h), the
// run-time library's text console over video memory (console.h), the INT 33h
// mouse driver (mouse.h) and the console fonts. Programs include bios.h,
// console.h, mouse.h and printer.h; bios_internal.h is for the platform.
//
// bios.h - the BIOS services and their run-time library names.
//
// INT 10h video (text side; pixel read/write delegate to the graphics kernel):
//   00h set mode (3, 7 text; 0Eh, 10h, 12h graphics through the kernel),
//   01h cursor shape (CH bit 5 hides), 02h/03h cursor position and shape,
//   05h active page, 06h/07h scroll window up/down, 08h read char/attr,
//   09h write char/attr, 0Ah write char, 0Ch/0Dh pixel, 0Eh teletype,
//   0Fh get mode (AL mode, AH columns, BH page), 12h BL=10h EGA info.
// INT 16h keyboard: 00h/10h wait and read (AH scan, AL char), 01h/11h peek
//   (ZF set when empty), 02h/12h shift flags.
// INT 17h printer: 00h send AL, 01h init, 02h status (90h ready when
//   DOSPC_PRINTER names a sink, otherwise 30h... not ready).
// INT 1Ah clock: 00h ticks in CX:DX, 01h set, 02h/04h RTC time and date (BCD).
// INT 11h equipment, INT 12h memory size.
#pragma once
#include <cstdint>

namespace pc {

// --- keyboard ---------------------------------------------------------------
// Key codes are BIOS words: scan code in the high byte, character in the low
// byte (0 for extended keys such as F1 = 3B00h, Ctrl-Left = 7300h).
namespace keyboard {
// The host puts a key into the type-ahead buffer (15 keys; a full buffer
// drops the key as a PC would, with a short beep).
void push(uint16_t key);
bool empty();
void clear();
// Shift-state byte (0040:0017): bit 0 right shift, 1 left shift, 2 Ctrl,
// 3 Alt, 4 scroll, 5 num, 6 caps, 7 insert.
void set_shift_flags(uint8_t flags);
uint8_t shift_flags();
}  // namespace keyboard

// bioskey(0): waits for a key and returns it; bioskey(1): 0 when none is
// waiting, else the key (left in the buffer); bioskey(2): shift flags.
int bioskey(int cmd);

// --- printer ----------------------------------------------------------------
// biosprint(0, byte, port): send; (1, 0, port): init; (2, 0, port): status.
int biosprint(int cmd, int abyte, int port);

// --- clock and equipment ----------------------------------------------------
long biostime(int cmd, long newtime);
int biosequip();
int biosmemory();

// --- video ------------------------------------------------------------------
// The current BIOS video mode (0040:0049).
uint8_t video_mode();
// Sets a text mode (3 or 7) as INT 10h AH=0 does: clears the screen,
// homes the cursor, resets the console window.
void set_text_mode(uint8_t mode);

// Which adapter the machine has and shows: DOSPC_ADAPTER (vga default, ega)
// and DOSPC_DISPLAY (colour default, mono: the BIOS starts in mode 7).
enum class Adapter { vga, ega };
Adapter adapter();

// Installs the BIOS services in the IVT and fills the BIOS data area.
void reset_bios();

}  // namespace pc
