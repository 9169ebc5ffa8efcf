// printer.h - LPT1.
//
// DOSPC_PRINTER names a file or device: the printer is ready (INT 17h status
// 90h: not busy, selected) and every byte sent is appended raw. Without it
// the status is 30h (out of paper) and nothing is written.
// DOSPC_PRINTER_FAIL_AFTER=N makes the printer fail after N bytes: from then
// on the status is 08h (I/O error) and bytes are lost.
// The DOS device "PRN"/"LPT1" writes to the same place.
#pragma once
#include <cstdint>
#include <string>

namespace pc::printer {

// Status as INT 17h AH=2 returns it in AH.
uint8_t status();
// Sends one byte; returns the status after it.
uint8_t send(uint8_t byte);
uint8_t init();
// Writes what the sink has buffered (the end of a run does it too).
void flush();

// Configuration (from the settings at boot; tests may call it directly).
void configure(const std::string& sink_path, long fail_after_bytes = -1);

}  // namespace pc::printer
