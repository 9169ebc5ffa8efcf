// INT 16h and the type-ahead buffer, kept where the BIOS keeps it: 16 word
// slots at 0040:001E with head and tail at 0040:001A/001C (15 keys fit).
#include "platform/bios/bios.h"
#include "platform/bios/bios_internal.h"
#include "platform/cpu.h"
#include "platform/host/host.h"
#include "platform/memory.h"
#include "platform/ports_internal.h"

namespace pc {

namespace {
// kBufStart and kBufEnd are the offsets of the words that hold the bounds; kFirst and kLast are
// the default bounds themselves. The end is exclusive: (3Eh - 1Eh) / 2 = 16 slots.
constexpr uint16_t kHead = 0x1A, kTail = 0x1C, kBufStart = 0x80, kBufEnd = 0x82;
constexpr uint16_t kFirst = 0x1E, kLast = 0x3E;

uint16_t bda_w(uint16_t off) { return peek(bda::kSeg, off); }

// The buffer bounds as the data area says, checked so that a program that
// writes nonsense there cannot send the BIOS outside its segment's buffer.
void bounds(uint16_t* start, uint16_t* end) {
    uint16_t s = bda_w(kBufStart), e = bda_w(kBufEnd);
    // A ring needs at least two slots, because one stays free to tell full from empty. Bounds of
    // 1Eh and 20h would hold no key, so the defaults are used.
    if (s < kFirst || e > 0x100 || e <= s + 2 || (s & 1) || (e & 1)) {
        s = kFirst;
        e = kLast;
    }
    *start = s;
    *end = e;
}

uint16_t next_slot(uint16_t p) {
    uint16_t s, e;
    bounds(&s, &e);
    p = uint16_t(p + 2);
    // With the default bounds, 3Ch steps to 3Eh, which is the end, and wraps to 1Eh.
    return p >= e || p < s ? s : p;
}

bool buffer_empty() { return bda_w(kHead) == bda_w(kTail); }

uint16_t peek_key() { return bda_w(bda_w(kHead)); }

// The caller must have checked that the buffer is not empty; otherwise a stale slot is returned
// and head moves past tail.
uint16_t pop_key() {
    uint16_t head = bda_w(kHead);
    uint16_t key = bda_w(head);
    poke(bda::kSeg, kHead, next_slot(head));
    return key;
}

bool store_key(uint16_t key) {
    uint16_t tail = bda_w(kTail);
    uint16_t next = next_slot(tail);
    // Advancing tail onto head would make a full buffer look empty, so the key is refused and
    // nothing changes.
    if (next == bda_w(kHead)) return false;
    poke(bda::kSeg, tail, key);
    poke(bda::kSeg, kTail, next);
    return true;
}

void int16(Regs& r) {
    switch (r.ah()) {
    case 0x00:
    case 0x10:
        while (buffer_empty()) host::current().keyboard_idle(true);
        r.ax = pop_key();
        break;
    case 0x01:
    case 0x11:
        // A polling program gives the host one chance to deliver a key without waiting, hence the
        // second check.
        if (buffer_empty()) host::current().keyboard_idle(false);
        if (buffer_empty()) {
            r.set_zero(true);
        } else {
            r.set_zero(false);
            r.ax = peek_key();
        }
        break;
    case 0x02:
        r.set_al(peekb(bda::kSeg, bda::kShiftFlags));
        break;
    case 0x12:
        r.set_al(peekb(bda::kSeg, bda::kShiftFlags));
        r.set_ah(0);
        break;
    case 0x05:
        // A full buffer is reported as AL = 1, without the beep that push gives.
        r.set_al(store_key(r.cx) ? 0 : 1);
        break;
    default:
        break;
    }
}
}  // namespace

namespace keyboard {
void push(uint16_t key) {
    if (!store_key(key)) beep();
}
bool empty() { return buffer_empty(); }
// Head moves to tail, so this works wherever in the ring the two stand.
void clear() { poke(bda::kSeg, kHead, bda_w(kTail)); }
void set_shift_flags(uint8_t flags) { pokeb(bda::kSeg, bda::kShiftFlags, flags); }
uint8_t shift_flags() { return peekb(bda::kSeg, bda::kShiftFlags); }
}  // namespace keyboard

int bioskey(int cmd) {
    Regs r;
    r.set_ah(uint8_t(cmd));
    interrupt(0x16, r);
    if (cmd == 1 || cmd == 0x11) return r.zero() ? 0 : r.ax;
    if (cmd == 2 || cmd == 0x12) return r.al();
    return r.ax;
}

void install_keyboard_bios() {
    poke(bda::kSeg, kBufStart, kFirst);
    poke(bda::kSeg, kBufEnd, kLast);
    poke(bda::kSeg, kHead, kFirst);
    poke(bda::kSeg, kTail, kFirst);
    pokeb(bda::kSeg, bda::kShiftFlags, 0);
    register_native(far_ptr(kBiosSeg, 0xE82E), int16);
    setvect(0x16, far_ptr(kBiosSeg, 0xE82E));
}

}  // namespace pc
