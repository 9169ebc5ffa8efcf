// memory.h - the 1 MiB real-mode address space of the software PC.
//
// Everything a DOS program could reach with a far pointer lives in one byte
// array: the interrupt vector table at 0000:0000, the BIOS data area at
// 0040:0000, text video RAM at B800:0000 (B000:0000 for mode 7), and the ROM
// bytes programs look at (model byte at FFFF:000E, BIOS date at F000:FFF5).
// The array is 1 MiB + 64 KiB so that every seg:off pair, FFFF:FFFF included,
// lands inside it: a far pointer can never reach host memory outside it.
//
// Programs use `far_ptr` (bounds-safe) or peek/poke. `linear()` gives a raw
// host pointer for bulk copies when the caller has checked the range.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pc {

inline constexpr uint32_t kMemorySize = 0x110000;  // 1 MiB + 64 KiB (wrap area)

// The whole address space. Valid for the life of the process.
uint8_t* memory();

constexpr uint32_t linear_address(uint16_t seg, uint16_t off) {
    return (uint32_t(seg) << 4) + off;
}

// Raw pointer to seg:off. The caller keeps accesses within kMemorySize.
inline uint8_t* linear(uint16_t seg, uint16_t off) { return memory() + linear_address(seg, off); }

uint8_t peekb(uint16_t seg, uint16_t off);
uint16_t peek(uint16_t seg, uint16_t off);        // little-endian word
uint32_t peekd(uint16_t seg, uint16_t off);       // little-endian dword
void pokeb(uint16_t seg, uint16_t off, uint8_t v);
void poke(uint16_t seg, uint16_t off, uint16_t v);
void poked(uint16_t seg, uint16_t off, uint32_t v);

// Copies between host memory and the address space; ranges are clipped to
// the address space (bytes outside it read as 0 and writes are dropped).
void copy_in(uint16_t seg, uint16_t off, const void* src, size_t n);
void copy_out(void* dst, uint16_t seg, uint16_t off, size_t n);

// A real-mode far pointer. Indexing wraps the offset within the segment as the
// CPU would, so it never leaves the address space.
struct far_ptr {
    uint16_t seg = 0;
    uint16_t off = 0;

    constexpr far_ptr() = default;
    constexpr far_ptr(uint16_t s, uint16_t o) : seg(s), off(o) {}
    static constexpr far_ptr from_dword(uint32_t segoff) {  // seg in the high word
        return far_ptr(uint16_t(segoff >> 16), uint16_t(segoff));
    }
    constexpr uint32_t to_dword() const { return (uint32_t(seg) << 16) | off; }
    constexpr uint32_t linear() const { return linear_address(seg, off); }
    constexpr bool is_null() const { return seg == 0 && off == 0; }

    uint8_t& operator[](uint16_t i) const { return memory()[linear_address(seg, uint16_t(off + i))]; }
    uint8_t& operator*() const { return (*this)[0]; }
    uint16_t word(uint16_t i = 0) const { return peek(seg, uint16_t(off + i)); }
    void set_word(uint16_t i, uint16_t v) const { poke(seg, uint16_t(off + i), v); }
    constexpr far_ptr operator+(int d) const { return far_ptr(seg, uint16_t(off + d)); }
    constexpr bool operator==(const far_ptr&) const = default;
};

// The BIOS data area (segment 0040h): the offsets the programs and the
// platform use. The platform fills these at boot and keeps them true.
namespace bda {
inline constexpr uint16_t kSeg = 0x0040;
inline constexpr uint16_t kEquipment = 0x10;      // word; bits 4-5: 30h mono, 20h colour 80x25
inline constexpr uint16_t kMemoryKb = 0x13;       // word; 640 unless set
inline constexpr uint16_t kShiftFlags = 0x17;     // byte
inline constexpr uint16_t kVideoMode = 0x49;      // byte
inline constexpr uint16_t kColumns = 0x4A;        // word
inline constexpr uint16_t kPageSize = 0x4C;       // word
inline constexpr uint16_t kPageOffset = 0x4E;     // word
inline constexpr uint16_t kCursorPos = 0x50;      // 8 words: low byte column, high byte row
inline constexpr uint16_t kCursorShape = 0x60;    // word: low byte end line, high byte start line
inline constexpr uint16_t kActivePage = 0x62;     // byte
inline constexpr uint16_t kCrtcPort = 0x63;       // word (3D4h colour, 3B4h mono)
inline constexpr uint16_t kTicks = 0x6C;          // dword, 18.2 per second since midnight
inline constexpr uint16_t kMidnight = 0x70;       // byte
inline constexpr uint16_t kResetFlag = 0x72;      // word; 1234h = warm start
inline constexpr uint16_t kHardDisks = 0x75;      // byte
inline constexpr uint16_t kRows = 0x84;           // byte: rows - 1
inline constexpr uint16_t kCharHeight = 0x85;     // word
inline constexpr uint16_t kEgaInfo = 0x87;        // byte
inline constexpr uint16_t kEgaSwitches = 0x88;    // byte
}  // namespace bda

inline constexpr uint16_t kColourTextSeg = 0xB800;
inline constexpr uint16_t kMonoTextSeg = 0xB000;

// Segment of the text screen for the current video mode (B000h in mode 7).
uint16_t text_segment();

}  // namespace pc
