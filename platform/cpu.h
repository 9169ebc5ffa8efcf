// cpu.h - registers, the interrupt vector table and the way into services.
//
// There is no CPU emulator for program code: programs are C++. What stays is
// the PC's contract for services: a program loads registers, "executes INT n",
// and the vector in the IVT says who answers. Native services (the BIOS, DOS,
// the mouse driver, handlers the program installs) are C++ functions
// registered at a far address; the IVT holds that address like a real vector.
//
// Resident routines sit in front of a vector at a lower segment and chain to
// the vector they replaced. They are either native (install_resident) or tiny
// real-mode code sequences in emulated memory run by a code runner that the
// disk layer installs (set_code_runner); the runner also single-steps with
// the trap flag so a program's INT 1 handler can trace a chain.
//
// Memory map used by the platform (paragraphs):
//   0000 IVT, 0040 BIOS data, 0070 DOS kernel services,
//   0600 DOS disk services (INT 25h, 26h, 2Fh), 0800 DOS disk buffer and stack,
//   0B00 the mouse driver, 0C00..0FFF resident routines of the resident area,
//   1000 program code (addresses of program-installed handlers; 1000:0000..000F
//        the code runner's stub for single-stepped interrupts),
//   2000 program data: DOS transfer buffer of the run-time wrappers,
//   9FC0.. resident routines when the DOS memory size is shrunk,
//   B000/B800 text video RAM, C000 video BIOS, F000 system BIOS.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/memory.h"

namespace pc {

inline constexpr uint16_t kDosSeg = 0x0070;
inline constexpr uint16_t kProgramCodeSeg = 0x1000;
inline constexpr uint16_t kProgramDataSeg = 0x2000;  // DS/ES default for int86/intdos
inline constexpr uint16_t kVideoBiosSeg = 0xC000;
inline constexpr uint16_t kBiosSeg = 0xF000;

// Flag bits.
inline constexpr uint16_t kCF = 0x0001;
inline constexpr uint16_t kZF = 0x0040;
inline constexpr uint16_t kTF = 0x0100;
inline constexpr uint16_t kIF = 0x0200;

// The register file as a service sees it. For an interrupt handler, cs:ip and
// flags are the interrupted context (the words an INT pushed); a handler may
// change them and the change is what the caller returns to.
struct Regs {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
    uint16_t si = 0, di = 0, bp = 0, sp = 0xFFFE;
    uint16_t ds = kProgramDataSeg, es = kProgramDataSeg, ss = kProgramDataSeg;
    uint16_t cs = kProgramCodeSeg, ip = 0;
    uint16_t flags = kIF;

    uint8_t al() const { return uint8_t(ax); }
    uint8_t ah() const { return uint8_t(ax >> 8); }
    uint8_t bl() const { return uint8_t(bx); }
    uint8_t bh() const { return uint8_t(bx >> 8); }
    uint8_t cl() const { return uint8_t(cx); }
    uint8_t ch() const { return uint8_t(cx >> 8); }
    uint8_t dl() const { return uint8_t(dx); }
    uint8_t dh() const { return uint8_t(dx >> 8); }
    void set_al(uint8_t v) { ax = uint16_t((ax & 0xFF00) | v); }
    void set_ah(uint8_t v) { ax = uint16_t((ax & 0x00FF) | (v << 8)); }
    void set_bl(uint8_t v) { bx = uint16_t((bx & 0xFF00) | v); }
    void set_bh(uint8_t v) { bx = uint16_t((bx & 0x00FF) | (v << 8)); }
    void set_cl(uint8_t v) { cx = uint16_t((cx & 0xFF00) | v); }
    void set_ch(uint8_t v) { cx = uint16_t((cx & 0x00FF) | (v << 8)); }
    void set_dl(uint8_t v) { dx = uint16_t((dx & 0xFF00) | v); }
    void set_dh(uint8_t v) { dx = uint16_t((dx & 0x00FF) | (v << 8)); }
    bool carry() const { return flags & kCF; }
    void set_carry(bool c) { flags = uint16_t(c ? (flags | kCF) : (flags & ~kCF)); }
    bool zero() const { return flags & kZF; }
    void set_zero(bool z) { flags = uint16_t(z ? (flags | kZF) : (flags & ~kZF)); }
};

// A native service: reads and writes the registers.
using Service = std::function<void(Regs&)>;

// Registers fn at a fixed far address (ROM entries, DOS kernel entries).
void register_native(far_ptr at, Service fn);
// Allocates a fresh address in the program code segment for fn (handlers a
// program installs with setvect) and returns it.
far_ptr native_thunk(Service fn);
// The native service at an address, or nullptr.
const Service* native_at(far_ptr at);

far_ptr getvect(uint8_t n);           // reads the IVT
void setvect(uint8_t n, far_ptr at);  // writes the IVT
void setvect(uint8_t n, Service fn);  // native_thunk + setvect

// "INT n": pushes flags/cs/ip as a CPU would (kept in Regs), clears TF and IF
// for the handler, runs whatever the vector points at, and returns with the
// handler's registers and flags. A vector at an address that is neither
// native nor runnable code behaves as a bare IRET.
void interrupt(uint8_t n, Regs& r);
// A far call to entry (as_interrupt: PUSHF + CALL FAR, the way a program calls
// a traced BIOS entry directly).
void far_call(far_ptr entry, Regs& r, bool as_interrupt);

// Runs real-mode code at entry in emulated memory until it returns (IRET or
// RETF matching the frame). Installed by the code runner; nullptr = none.
using CodeRunner = void (*)(far_ptr entry, Regs& r, bool as_interrupt);
void set_code_runner(CodeRunner runner);
// Runs "INT n" one instruction at a time for a caller whose flags have TF
// set, calling the INT 1 handler as a CPU would (platform/disk/disk.h tells
// the rules). interrupt() uses it when it is installed and r.flags has kTF.
using InterruptStepper = void (*)(uint8_t n, Regs& r);
void set_interrupt_stepper(InterruptStepper stepper);

// Installs a native resident routine in front of vector n: fn is registered
// at seg:0000 (a paragraph below C000h), the vector points there, and fn gets
// the vector it replaced so it can chain with far_call(prev, r, true).
far_ptr install_resident(uint8_t n, uint16_t seg, std::function<void(Regs&, far_ptr prev)> fn);

// The run-time library's register structures and calls (DS and ES default to
// the program data segment).
struct WORDREGS { uint16_t ax, bx, cx, dx, si, di, cflag, flags; };
struct BYTEREGS { uint8_t al, ah, bl, bh, cl, ch, dl, dh; };
union REGS { WORDREGS x; BYTEREGS h; };
struct SREGS { uint16_t es, cs, ss, ds; };
int int86(int n, REGS* in, REGS* out);
int int86x(int n, REGS* in, REGS* out, SREGS* s);
int intdos(REGS* in, REGS* out);
int intdosx(REGS* in, REGS* out, SREGS* s);
void segread(SREGS* s);

// Resets the IVT and the native table (used at boot and by tests).
void reset_cpu();

}  // namespace pc
