// The address space: one array, every access masked into it.
#include "platform/memory.h"

#include <cstring>

namespace pc {

namespace {
// The highest address, FFFF:FFFF, is 10FFEFh, below the array's size of 110000h, so single-byte
// access needs no range check.
uint8_t g_memory[kMemorySize];
}

uint8_t* memory() { return g_memory; }

uint8_t peekb(uint16_t seg, uint16_t off) { return g_memory[linear_address(seg, off)]; }

uint16_t peek(uint16_t seg, uint16_t off) {
    // The offset wraps within its segment: a word at offset FFFFh takes its high byte from offset
    // 0.
    return uint16_t(peekb(seg, off) | (peekb(seg, uint16_t(off + 1)) << 8));
}

uint32_t peekd(uint16_t seg, uint16_t off) {
    return uint32_t(peek(seg, off)) | (uint32_t(peek(seg, uint16_t(off + 2))) << 16);
}

void pokeb(uint16_t seg, uint16_t off, uint8_t v) { g_memory[linear_address(seg, off)] = v; }

void poke(uint16_t seg, uint16_t off, uint16_t v) {
    pokeb(seg, off, uint8_t(v));
    pokeb(seg, uint16_t(off + 1), uint8_t(v >> 8));
}

void poked(uint16_t seg, uint16_t off, uint32_t v) {
    poke(seg, off, uint16_t(v));
    poke(seg, uint16_t(off + 2), uint16_t(v >> 16));
}

void copy_in(uint16_t seg, uint16_t off, const void* src, size_t n) {
    uint32_t at = linear_address(seg, off);
    if (n == 0 || at >= kMemorySize) return;  // an empty copy may come with no buffer at all
    // Unlike the word functions, block copies run on past the segment's end and stop at the
    // array's. From FFFF:FFF0, address 10FFE0h, 32 bytes remain, so a copy of 100 is cut to 32.
    if (n > kMemorySize - at) n = kMemorySize - at;
    std::memcpy(g_memory + at, src, n);
}

void copy_out(void* dst, uint16_t seg, uint16_t off, size_t n) {
    if (n == 0) return;
    uint32_t at = linear_address(seg, off);
    size_t have = at < kMemorySize ? kMemorySize - at : 0;
    size_t take = n < have ? n : have;
    if (take) std::memcpy(dst, g_memory + at, take);
    // The caller's buffer is filled completely, with zeros for the part beyond the array.
    if (take < n) std::memset(static_cast<uint8_t*>(dst) + take, 0, n - take);
}

uint16_t text_segment() { return peekb(bda::kSeg, bda::kVideoMode) == 7 ? kMonoTextSeg : kColourTextSeg; }

}  // namespace pc
