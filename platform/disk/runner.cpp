// An 8086 subset for the small resident routines that sit in front of
// interrupt vectors: enough to chain, compare, redirect and play the usual
// tricks with the trap flag, run one instruction at a time.
#include "platform/disk/runner.h"

#include <cstdio>
#include <string>

#include "platform/disk/disk.h"

namespace pc::disk {

namespace {

constexpr uint16_t kPF = 0x0004, kAF = 0x0010, kSF = 0x0080, kDF = 0x0400, kOF = 0x0800;
constexpr uint16_t kFlagMask = 0x0FD5;  // the flags an 8086 keeps
constexpr far_ptr kReturnMarker{kTraceStub.seg, uint16_t(kTraceStub.off + 2)};

enum Reg16 { AX, CX, DX, BX, SP, BP, SI, DI };
enum SReg { ES, CS, SS, DS };

struct Cpu {
    uint16_t reg[8] = {};
    uint16_t sreg[4] = {};
    uint16_t ip = 0;
    uint16_t flags = 0;
};

Cpu from_regs(const Regs& r) {
    Cpu c;
    c.reg[AX] = r.ax, c.reg[CX] = r.cx, c.reg[DX] = r.dx, c.reg[BX] = r.bx;
    c.reg[SP] = r.sp, c.reg[BP] = r.bp, c.reg[SI] = r.si, c.reg[DI] = r.di;
    c.sreg[ES] = r.es, c.sreg[CS] = r.cs, c.sreg[SS] = r.ss, c.sreg[DS] = r.ds;
    c.ip = r.ip;
    c.flags = r.flags;
    return c;
}

Regs to_regs(const Cpu& c) {
    Regs r;
    r.ax = c.reg[AX], r.cx = c.reg[CX], r.dx = c.reg[DX], r.bx = c.reg[BX];
    r.sp = c.reg[SP], r.bp = c.reg[BP], r.si = c.reg[SI], r.di = c.reg[DI];
    r.es = c.sreg[ES], r.cs = c.sreg[CS], r.ss = c.sreg[SS], r.ds = c.sreg[DS];
    r.ip = c.ip;
    r.flags = c.flags;
    return r;
}

// While a native service called from a run is working, nested runs on the
// same stack segment push below the frames of the run it interrupted.
struct Floor {
    bool active = false;
    uint16_t ss = 0, sp = 0;
};
Floor g_floor;

void keep_above_floor(Regs& r) {
    if (g_floor.active && r.ss == g_floor.ss && r.sp > uint16_t(g_floor.sp - 64) && g_floor.sp >= 128)
        r.sp = uint16_t(g_floor.sp - 64);
}

class Machine {
public:
    Cpu c;
    far_ptr stop_at = kReturnMarker;
    uint16_t stop_sp = 0;
    uint64_t steps = 0;
    std::string fault;

    // Runs until the stop address is reached with the stop stack pointer.
    bool run() {
        while (true) {
            if (c.sreg[CS] == stop_at.seg && c.ip == stop_at.off && c.reg[SP] == stop_sp) return true;
            if (++steps > kMaxSteps) return fail("no return after " + std::to_string(kMaxSteps) + " instructions");
            const bool traced = c.flags & kTF;
            const far_ptr here(c.sreg[CS], c.ip);
            if (const Service* s = native_at(here)) {
                // A service entered with TF set is shown to the tracer at its
                // own address first, as its first instruction would be.
                if (traced && !(fresh && shown == here)) {
                    trap();
                    continue;
                }
                call_native(*s);
            } else if (!step()) {
                return false;
            }
            fresh = false;
            if (traced) trap();
        }
    }

    // The single-step interrupt after an instruction that began with TF set.
    void trap() {
        shown = far_ptr(c.sreg[CS], c.ip);
        fresh = true;
        far_ptr v = getvect(1);
        if (v.is_null()) return;
        if (const Service* s = native_at(v)) {
            Regs r = to_regs(c);
            with_floor([&] { (*s)(r); });
            c = from_regs(r);
            return;
        }
        enter(v);
    }

private:
    far_ptr shown;       // CS:IP the last trap showed
    bool fresh = false;  // no instruction ran since that trap

    // --- memory and stack ---
    uint16_t& r16(int i) { return c.reg[i]; }
    uint8_t r8(int i) const { return i < 4 ? uint8_t(c.reg[i]) : uint8_t(c.reg[i - 4] >> 8); }
    void set_r8(int i, uint8_t v) {
        if (i < 4)
            c.reg[i] = uint16_t((c.reg[i] & 0xFF00) | v);
        else
            c.reg[i - 4] = uint16_t((c.reg[i - 4] & 0x00FF) | (v << 8));
    }
    uint8_t fetch8() { return peekb(c.sreg[CS], c.ip++); }
    uint16_t fetch16() {
        uint16_t v = peek(c.sreg[CS], c.ip);
        c.ip = uint16_t(c.ip + 2);
        return v;
    }
    void push(uint16_t v) {
        c.reg[SP] = uint16_t(c.reg[SP] - 2);
        poke(c.sreg[SS], c.reg[SP], v);
    }
    uint16_t pop() {
        uint16_t v = peek(c.sreg[SS], c.reg[SP]);
        c.reg[SP] = uint16_t(c.reg[SP] + 2);
        return v;
    }

    template <typename F>
    void with_floor(F&& f) {
        Floor saved = g_floor;
        g_floor = Floor{true, c.sreg[SS], c.reg[SP]};
        f();
        g_floor = saved;
    }

    // A native service at CS:IP, entered as an interrupt handler: it gets
    // the return frame as its cs:ip and returns as by IRET with its own
    // arithmetic flags.
    void call_native(const Service& s) {
        uint16_t ret_ip = pop(), ret_cs = pop(), ret_flags = pop();
        Regs r = to_regs(c);
        r.cs = ret_cs;
        r.ip = ret_ip;
        with_floor([&] { s(r); });
        uint16_t flags = uint16_t((r.flags & ~(kTF | kIF)) | (ret_flags & (kTF | kIF)));
        c = from_regs(r);
        c.flags = flags;
    }

    // INT n (and the trap): push the frame, clear TF and IF, go to the vector.
    void enter(far_ptr v) {
        push(c.flags);
        push(c.sreg[CS]);
        push(c.ip);
        c.flags = uint16_t(c.flags & ~(kTF | kIF));
        c.sreg[CS] = v.seg;
        c.ip = v.off;
    }

    bool fail(const std::string& why) {
        fault = why;
        return false;
    }

    // --- ModRM ---
    int seg_override = -1;
    struct Ea {
        bool is_reg = false;
        int reg = 0;
        uint16_t seg = 0, off = 0;
    };
    Ea decode(uint8_t modrm) {
        Ea e;
        int mod = modrm >> 6, rm = modrm & 7;
        if (mod == 3) {
            e.is_reg = true;
            e.reg = rm;
            return e;
        }
        int seg = DS;
        uint16_t off = 0;
        switch (rm) {
        case 0: off = uint16_t(c.reg[BX] + c.reg[SI]); break;
        case 1: off = uint16_t(c.reg[BX] + c.reg[DI]); break;
        case 2: off = uint16_t(c.reg[BP] + c.reg[SI]), seg = SS; break;
        case 3: off = uint16_t(c.reg[BP] + c.reg[DI]), seg = SS; break;
        case 4: off = c.reg[SI]; break;
        case 5: off = c.reg[DI]; break;
        case 6:
            if (mod == 0)
                off = fetch16();
            else
                off = c.reg[BP], seg = SS;
            break;
        case 7: off = c.reg[BX]; break;
        }
        if (mod == 1) off = uint16_t(off + int8_t(fetch8()));
        if (mod == 2) off = uint16_t(off + fetch16());
        e.seg = c.sreg[seg_override >= 0 ? seg_override : seg];
        e.off = off;
        return e;
    }
    uint8_t get8(const Ea& e) { return e.is_reg ? r8(e.reg) : peekb(e.seg, e.off); }
    uint16_t get16(const Ea& e) { return e.is_reg ? c.reg[e.reg] : peek(e.seg, e.off); }
    void put8(const Ea& e, uint8_t v) {
        if (e.is_reg)
            set_r8(e.reg, v);
        else
            pokeb(e.seg, e.off, v);
    }
    void put16(const Ea& e, uint16_t v) {
        if (e.is_reg)
            c.reg[e.reg] = v;
        else
            poke(e.seg, e.off, v);
    }
    uint16_t data_seg() const { return c.sreg[seg_override >= 0 ? seg_override : DS]; }

    // --- flags ---
    void set_flag(uint16_t f, bool on) { c.flags = uint16_t(on ? (c.flags | f) : (c.flags & ~f)); }
    bool flag(uint16_t f) const { return c.flags & f; }
    void szp(uint32_t v, bool wide) {
        uint32_t m = wide ? 0xFFFF : 0xFF;
        v &= m;
        set_flag(kZF, v == 0);
        set_flag(kSF, v & (wide ? 0x8000 : 0x80));
        uint8_t low = uint8_t(v);
        low ^= low >> 4;
        low ^= low >> 2;
        low ^= low >> 1;
        set_flag(kPF, !(low & 1));
    }

    // ADD OR ADC SBB AND SUB XOR CMP on 8 or 16 bits; returns the result.
    uint32_t alu(int op, uint32_t a, uint32_t b, bool wide) {
        const uint32_t m = wide ? 0xFFFF : 0xFF, sign = wide ? 0x8000 : 0x80;
        uint32_t r = 0;
        uint32_t carry = flag(kCF) ? 1 : 0;
        switch (op) {
        case 0:
        case 2: {
            uint32_t cin = op == 2 ? carry : 0;
            r = a + b + cin;
            set_flag(kCF, r > m);
            set_flag(kOF, ((a ^ r) & (b ^ r) & sign) != 0);
            set_flag(kAF, ((a ^ b ^ r) & 0x10) != 0);
            break;
        }
        case 3:
        case 5:
        case 7: {
            uint32_t bin = op == 3 ? carry : 0;
            r = a - b - bin;
            set_flag(kCF, (uint64_t(b) + bin) > a);
            set_flag(kOF, ((a ^ b) & (a ^ r) & sign) != 0);
            set_flag(kAF, ((a ^ b ^ r) & 0x10) != 0);
            break;
        }
        case 1: r = a | b; break;
        case 4: r = a & b; break;
        case 6: r = a ^ b; break;
        }
        if (op == 1 || op == 4 || op == 6) {
            set_flag(kCF, false);
            set_flag(kOF, false);
        }
        szp(r, wide);
        return r & m;
    }

    uint32_t incdec(uint32_t v, bool dec, bool wide) {
        bool cf = flag(kCF);
        uint32_t r = alu(dec ? 5 : 0, v, 1, wide);
        set_flag(kCF, cf);
        return r;
    }

    uint32_t shift(int op, uint32_t v, int count, bool wide) {
        const int bits = wide ? 16 : 8;
        const uint32_t m = wide ? 0xFFFF : 0xFF, top = wide ? 0x8000 : 0x80;
        count &= 0x1F;
        if (count == 0) return v;
        for (int i = 0; i < count; ++i) {
            bool out;
            switch (op) {
            case 0: out = v & top, v = ((v << 1) | (out ? 1 : 0)) & m; break;                    // ROL
            case 1: out = v & 1, v = (v >> 1) | (out ? top : 0); break;                          // ROR
            case 2: out = v & top, v = ((v << 1) | (flag(kCF) ? 1 : 0)) & m; break;              // RCL
            case 3: out = v & 1, v = (v >> 1) | (flag(kCF) ? top : 0); break;                    // RCR
            case 4: case 6: out = v & top, v = (v << 1) & m; break;                              // SHL
            case 5: out = v & 1, v = v >> 1; break;                                              // SHR
            default: out = v & 1, v = (v >> 1) | (v & top); break;                               // SAR
            }
            set_flag(kCF, out);
        }
        if (op >= 4) szp(v, wide);
        set_flag(kOF, ((v >> (bits - 1)) & 1) != (flag(kCF) ? 1u : 0u));
        return v;
    }

    bool condition(int cc) {
        bool r;
        switch (cc >> 1) {
        case 0: r = flag(kOF); break;
        case 1: r = flag(kCF); break;
        case 2: r = flag(kZF); break;
        case 3: r = flag(kCF) || flag(kZF); break;
        case 4: r = flag(kSF); break;
        case 5: r = flag(kPF); break;
        case 6: r = flag(kSF) != flag(kOF); break;
        default: r = flag(kZF) || (flag(kSF) != flag(kOF)); break;
        }
        return (cc & 1) ? !r : r;
    }

    void jump_rel(int16_t d) { c.ip = uint16_t(c.ip + d); }
    void far_jump(uint16_t seg, uint16_t off) {
        c.sreg[CS] = seg;
        c.ip = off;
    }

    // String instructions, with REP.
    bool string_op(uint8_t op, int rep) {
        const bool wide = op & 1;
        const int delta = (flag(kDF) ? -1 : 1) * (wide ? 2 : 1);
        auto once = [&] {
            switch (op & 0xFE) {
            case 0xA4:  // MOVS
                if (wide)
                    poke(c.sreg[ES], c.reg[DI], peek(data_seg(), c.reg[SI]));
                else
                    pokeb(c.sreg[ES], c.reg[DI], peekb(data_seg(), c.reg[SI]));
                c.reg[SI] = uint16_t(c.reg[SI] + delta);
                c.reg[DI] = uint16_t(c.reg[DI] + delta);
                break;
            case 0xAA:  // STOS
                if (wide)
                    poke(c.sreg[ES], c.reg[DI], c.reg[AX]);
                else
                    pokeb(c.sreg[ES], c.reg[DI], uint8_t(c.reg[AX]));
                c.reg[DI] = uint16_t(c.reg[DI] + delta);
                break;
            case 0xAC:  // LODS
                if (wide)
                    c.reg[AX] = peek(data_seg(), c.reg[SI]);
                else
                    set_r8(0, peekb(data_seg(), c.reg[SI]));
                c.reg[SI] = uint16_t(c.reg[SI] + delta);
                break;
            }
        };
        if (!rep) {
            once();
            return true;
        }
        while (c.reg[CX] != 0) {
            once();
            c.reg[CX] = uint16_t(c.reg[CX] - 1);
        }
        return true;
    }

    // One instruction at CS:IP; false (with fault set) for one we do not know.
    bool step() {
        const uint16_t at_cs = c.sreg[CS], at_ip = c.ip;
        seg_override = -1;
        int rep = 0;
        uint8_t op;
        for (int prefixes = 0;; ++prefixes) {
            op = fetch8();
            if (prefixes > 8) break;
            if (op == 0x26 || op == 0x2E || op == 0x36 || op == 0x3E) {
                seg_override = (op >> 3) & 3;
            } else if (op == 0xF2 || op == 0xF3) {
                rep = op;
            } else if (op == 0xF0) {
            } else {
                break;
            }
        }
        if (op < 0x40 && (op & 7) < 6) {
            const int alu_op = op >> 3, form = op & 7;
            const bool wide = form & 1;
            if (form < 4) {
                uint8_t modrm = fetch8();
                Ea e = decode(modrm);
                return alu_modrm(alu_op, form, e, (modrm >> 3) & 7, wide);
            }
            if (wide) {
                uint32_t r = alu(alu_op, c.reg[AX], fetch16(), true);
                if (alu_op != 7) c.reg[AX] = uint16_t(r);
            } else {
                uint32_t r = alu(alu_op, r8(0), fetch8(), false);
                if (alu_op != 7) set_r8(0, uint8_t(r));
            }
            return true;
        }
        switch (op) {
        case 0x06: case 0x0E: case 0x16: case 0x1E: push(c.sreg[(op >> 3) & 3]); return true;
        case 0x07: case 0x17: case 0x1F: c.sreg[(op >> 3) & 3] = pop(); return true;
        case 0x40: case 0x41: case 0x42: case 0x43: case 0x44: case 0x45: case 0x46: case 0x47:
            c.reg[op & 7] = uint16_t(incdec(c.reg[op & 7], false, true));
            return true;
        case 0x48: case 0x49: case 0x4A: case 0x4B: case 0x4C: case 0x4D: case 0x4E: case 0x4F:
            c.reg[op & 7] = uint16_t(incdec(c.reg[op & 7], true, true));
            return true;
        case 0x50: case 0x51: case 0x52: case 0x53: case 0x54: case 0x55: case 0x56: case 0x57:
            push(c.reg[op & 7]);
            return true;
        case 0x58: case 0x59: case 0x5A: case 0x5B: case 0x5C: case 0x5D: case 0x5E: case 0x5F:
            c.reg[op & 7] = pop();
            return true;
        case 0x80: case 0x81: case 0x82: case 0x83: {
            uint8_t modrm = fetch8();
            Ea e = decode(modrm);
            const bool wide = op & 1;
            uint32_t a = wide ? get16(e) : get8(e);
            uint32_t b = op == 0x81 ? fetch16() : op == 0x83 ? uint16_t(int16_t(int8_t(fetch8()))) : fetch8();
            int alu_op = (modrm >> 3) & 7;
            uint32_t r = alu(alu_op, a, b, wide);
            if (alu_op != 7) wide ? put16(e, uint16_t(r)) : put8(e, uint8_t(r));
            return true;
        }
        case 0x84: case 0x85: {
            uint8_t modrm = fetch8();
            Ea e = decode(modrm);
            int reg = (modrm >> 3) & 7;
            if (op & 1)
                alu(4, get16(e), c.reg[reg], true);
            else
                alu(4, get8(e), r8(reg), false);
            return true;
        }
        case 0x86: case 0x87: {
            uint8_t modrm = fetch8();
            Ea e = decode(modrm);
            int reg = (modrm >> 3) & 7;
            if (op & 1) {
                uint16_t t = get16(e);
                put16(e, c.reg[reg]);
                c.reg[reg] = t;
            } else {
                uint8_t t = get8(e);
                put8(e, r8(reg));
                set_r8(reg, t);
            }
            return true;
        }
        case 0x88: case 0x89: case 0x8A: case 0x8B: {
            uint8_t modrm = fetch8();
            Ea e = decode(modrm);
            int reg = (modrm >> 3) & 7;
            switch (op) {
            case 0x88: put8(e, r8(reg)); break;
            case 0x89: put16(e, c.reg[reg]); break;
            case 0x8A: set_r8(reg, get8(e)); break;
            default: c.reg[reg] = get16(e); break;
            }
            return true;
        }
        case 0x8C: {
            uint8_t modrm = fetch8();
            Ea e = decode(modrm);
            put16(e, c.sreg[(modrm >> 3) & 3]);
            return true;
        }
        case 0x8D: {
            uint8_t modrm = fetch8();
            Ea e = decode(modrm);
            if (e.is_reg) return fail("LEA with a register operand");
            c.reg[(modrm >> 3) & 7] = e.off;
            return true;
        }
        case 0x8E: {
            uint8_t modrm = fetch8();
            Ea e = decode(modrm);
            c.sreg[(modrm >> 3) & 3] = get16(e);
            return true;
        }
        case 0x8F: {
            uint8_t modrm = fetch8();
            uint16_t v = pop();
            put16(decode(modrm), v);
            return true;
        }
        case 0x90: return true;
        case 0x91: case 0x92: case 0x93: case 0x94: case 0x95: case 0x96: case 0x97: {
            uint16_t t = c.reg[AX];
            c.reg[AX] = c.reg[op & 7];
            c.reg[op & 7] = t;
            return true;
        }
        case 0x98: c.reg[AX] = uint16_t(int16_t(int8_t(c.reg[AX]))); return true;
        case 0x99: c.reg[DX] = (c.reg[AX] & 0x8000) ? 0xFFFF : 0; return true;
        case 0x9A: {
            uint16_t off = fetch16(), seg = fetch16();
            push(c.sreg[CS]);
            push(c.ip);
            far_jump(seg, off);
            return true;
        }
        case 0x9C: push(uint16_t(c.flags | 0x0002)); return true;
        case 0x9D: c.flags = uint16_t((pop() & kFlagMask) | 0x0002); return true;
        case 0x9E: c.flags = uint16_t((c.flags & 0xFF00) | (r8(4) & 0xD5) | 0x02); return true;
        case 0x9F: set_r8(4, uint8_t(c.flags)); return true;
        case 0xA0: set_r8(0, peekb(data_seg(), fetch16())); return true;
        case 0xA1: c.reg[AX] = peek(data_seg(), fetch16()); return true;
        case 0xA2: pokeb(data_seg(), fetch16(), r8(0)); return true;
        case 0xA3: poke(data_seg(), fetch16(), c.reg[AX]); return true;
        case 0xA4: case 0xA5: case 0xAA: case 0xAB: case 0xAC: case 0xAD: return string_op(op, rep);
        case 0xA8: alu(4, r8(0), fetch8(), false); return true;
        case 0xA9: alu(4, c.reg[AX], fetch16(), true); return true;
        case 0xB0: case 0xB1: case 0xB2: case 0xB3: case 0xB4: case 0xB5: case 0xB6: case 0xB7:
            set_r8(op & 7, fetch8());
            return true;
        case 0xB8: case 0xB9: case 0xBA: case 0xBB: case 0xBC: case 0xBD: case 0xBE: case 0xBF:
            c.reg[op & 7] = fetch16();
            return true;
        case 0xC2: {
            uint16_t n = fetch16();
            c.ip = pop();
            c.reg[SP] = uint16_t(c.reg[SP] + n);
            return true;
        }
        case 0xC3: c.ip = pop(); return true;
        case 0xC4: case 0xC5: {
            uint8_t modrm = fetch8();
            Ea e = decode(modrm);
            if (e.is_reg) return fail("LES/LDS with a register operand");
            c.reg[(modrm >> 3) & 7] = peek(e.seg, e.off);
            c.sreg[op == 0xC4 ? ES : DS] = peek(e.seg, uint16_t(e.off + 2));
            return true;
        }
        case 0xC6: {
            Ea e = decode(fetch8());
            put8(e, fetch8());
            return true;
        }
        case 0xC7: {
            Ea e = decode(fetch8());
            put16(e, fetch16());
            return true;
        }
        case 0xCA: case 0xCB: {
            uint16_t n = op == 0xCA ? fetch16() : 0;
            uint16_t ip = pop(), cs = pop();
            far_jump(cs, ip);
            c.reg[SP] = uint16_t(c.reg[SP] + n);
            return true;
        }
        case 0xCC: enter_vector(3); return true;
        case 0xCD: enter_vector(fetch8()); return true;
        case 0xCF: {
            uint16_t ip = pop(), cs = pop();
            far_jump(cs, ip);
            c.flags = uint16_t((pop() & kFlagMask) | 0x0002);
            return true;
        }
        case 0xD0: case 0xD1: case 0xD2: case 0xD3: {
            uint8_t modrm = fetch8();
            Ea e = decode(modrm);
            const bool wide = op & 1;
            int count = op >= 0xD2 ? r8(1) : 1;
            uint32_t r = shift((modrm >> 3) & 7, wide ? get16(e) : get8(e), count, wide);
            wide ? put16(e, uint16_t(r)) : put8(e, uint8_t(r));
            return true;
        }
        case 0xE0: case 0xE1: case 0xE2: {
            int8_t d = int8_t(fetch8());
            c.reg[CX] = uint16_t(c.reg[CX] - 1);
            bool go = c.reg[CX] != 0 && (op == 0xE2 || (op == 0xE1) == flag(kZF));
            if (go) jump_rel(d);
            return true;
        }
        case 0xE3: {
            int8_t d = int8_t(fetch8());
            if (c.reg[CX] == 0) jump_rel(d);
            return true;
        }
        case 0xE8: {
            int16_t d = int16_t(fetch16());
            push(c.ip);
            jump_rel(d);
            return true;
        }
        case 0xE9: jump_rel(int16_t(fetch16())); return true;
        case 0xEA: {
            uint16_t off = fetch16(), seg = fetch16();
            far_jump(seg, off);
            return true;
        }
        case 0xEB: jump_rel(int8_t(fetch8())); return true;
        case 0xF5: set_flag(kCF, !flag(kCF)); return true;
        case 0xF6: case 0xF7: {
            uint8_t modrm = fetch8();
            Ea e = decode(modrm);
            const bool wide = op & 1;
            uint32_t v = wide ? get16(e) : get8(e);
            switch ((modrm >> 3) & 7) {
            case 0: case 1: alu(4, v, wide ? fetch16() : fetch8(), wide); return true;
            case 2: wide ? put16(e, uint16_t(~v)) : put8(e, uint8_t(~v)); return true;
            case 3: {
                uint32_t r = alu(5, 0, v, wide);
                wide ? put16(e, uint16_t(r)) : put8(e, uint8_t(r));
                return true;
            }
            default: return fail("multiply or divide");
            }
        }
        case 0xF8: set_flag(kCF, false); return true;
        case 0xF9: set_flag(kCF, true); return true;
        case 0xFA: set_flag(kIF, false); return true;
        case 0xFB: set_flag(kIF, true); return true;
        case 0xFC: set_flag(kDF, false); return true;
        case 0xFD: set_flag(kDF, true); return true;
        case 0xFE: {
            uint8_t modrm = fetch8();
            Ea e = decode(modrm);
            int sub = (modrm >> 3) & 7;
            if (sub > 1) return fail("unknown FEh form");
            put8(e, uint8_t(incdec(get8(e), sub == 1, false)));
            return true;
        }
        case 0xFF: {
            uint8_t modrm = fetch8();
            Ea e = decode(modrm);
            switch ((modrm >> 3) & 7) {
            case 0: put16(e, uint16_t(incdec(get16(e), false, true))); return true;
            case 1: put16(e, uint16_t(incdec(get16(e), true, true))); return true;
            case 2: {
                uint16_t to = get16(e);
                push(c.ip);
                c.ip = to;
                return true;
            }
            case 3: case 5: {
                if (e.is_reg) return fail("far call or jump through a register");
                uint16_t off = peek(e.seg, e.off), seg = peek(e.seg, uint16_t(e.off + 2));
                if (((modrm >> 3) & 7) == 3) {
                    push(c.sreg[CS]);
                    push(c.ip);
                }
                far_jump(seg, off);
                return true;
            }
            case 4: c.ip = get16(e); return true;
            case 6: push(get16(e)); return true;
            default: return fail("unknown FFh form");
            }
        }
        default:
            if (op >= 0x70 && op <= 0x7F) {
                int8_t d = int8_t(fetch8());
                if (condition(op & 0x0F)) jump_rel(d);
                return true;
            }
            char buf[64];
            std::snprintf(buf, sizeof buf, "unknown instruction %02Xh", op);
            c.sreg[CS] = at_cs;
            c.ip = at_ip;
            return fail(buf);
        }
    }

    bool alu_modrm(int alu_op, int form, const Ea& e, int reg, bool wide) {
        uint32_t a, b;
        bool to_rm = form < 2;
        if (wide) {
            a = to_rm ? get16(e) : c.reg[reg];
            b = to_rm ? c.reg[reg] : get16(e);
        } else {
            a = to_rm ? get8(e) : r8(reg);
            b = to_rm ? r8(reg) : get8(e);
        }
        uint32_t r = alu(alu_op, a, b, wide);
        if (alu_op == 7) return true;
        if (to_rm)
            wide ? put16(e, uint16_t(r)) : put8(e, uint8_t(r));
        else if (wide)
            c.reg[reg] = uint16_t(r);
        else
            set_r8(reg, uint8_t(r));
        return true;
    }

    void enter_vector(uint8_t n) {
        far_ptr v = getvect(n);
        if (v.is_null()) return;  // nothing installed: the call does nothing
        enter(v);
    }
};

// Runs to the end; the caller gets the registers there, back at its own
// CS:IP and stack, or its own registers with CF set when the run failed.
void finish(Machine& m, const Regs& caller, Regs& r) {
    if (!m.run()) {
        std::fprintf(stderr, "dospc: resident code at %04X:%04X: %s; the call returns with CF set\n", m.c.sreg[CS],
                     m.c.ip, m.fault.c_str());
        r = caller;
        r.set_carry(true);
        return;
    }
    r = to_regs(m.c);
    r.cs = caller.cs;
    r.ip = caller.ip;
    r.sp = caller.sp;
}

}  // namespace

void run_code(far_ptr entry, Regs& r, bool as_interrupt) {
    const Regs caller = r;
    Regs start = r;
    keep_above_floor(start);
    Machine m;
    m.c = from_regs(start);
    m.stop_sp = m.c.reg[SP];
    auto push = [&](uint16_t v) {
        m.c.reg[SP] = uint16_t(m.c.reg[SP] - 2);
        poke(m.c.sreg[SS], m.c.reg[SP], v);
    };
    if (as_interrupt) push(m.c.flags);
    push(kReturnMarker.seg);
    push(kReturnMarker.off);
    m.c.sreg[CS] = entry.seg;
    m.c.ip = entry.off;
    finish(m, caller, r);
}

void step_interrupt(uint8_t n, Regs& r) {
    const Regs caller = r;
    Regs start = r;
    keep_above_floor(start);
    pokeb(kTraceStub.seg, kTraceStub.off, 0xCD);
    pokeb(kTraceStub.seg, uint16_t(kTraceStub.off + 1), n);
    pokeb(kReturnMarker.seg, kReturnMarker.off, 0x90);
    Machine m;
    m.c = from_regs(start);
    m.c.sreg[CS] = kTraceStub.seg;
    m.c.ip = kTraceStub.off;
    m.stop_sp = m.c.reg[SP];
    // TF was set before the INT: the first trap comes before it runs.
    m.trap();
    finish(m, caller, r);
}

}  // namespace pc::disk
