// runner.h - runs real-mode code in emulated memory, one instruction at a
// time, with the trap flag (see disk.h for the instruction set and rules).
#pragma once
#include <cstdint>

#include "platform/cpu.h"

namespace pc::disk {

// The code runner of cpu.h: runs the code at entry until it returns through
// the frame pushed for the call (IRET or RETF 2 for an interrupt-style call,
// RETF otherwise).
void run_code(far_ptr entry, Regs& r, bool as_interrupt);

// "INT n" with the trap flag already set: the program's INT 1 handler is
// called before INT n and after each instruction run with TF set.
void step_interrupt(uint8_t n, Regs& r);

// Most instructions one run may take before it is given up as a loop.
inline constexpr uint64_t kMaxSteps = 10'000'000;

}  // namespace pc::disk
