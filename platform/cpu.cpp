// Interrupt dispatch through the IVT to native services or runnable code.
#include "platform/cpu.h"

#include <map>
#include <utility>

namespace pc {

namespace {

std::map<uint32_t, Service>& natives() {
    static std::map<uint32_t, Service> table;  // key: linear address
    return table;
}

uint16_t g_next_thunk = 0x0100;
CodeRunner g_runner = nullptr;
InterruptStepper g_stepper = nullptr;

void run_at(far_ptr entry, Regs& r, bool as_interrupt) {
    if (const Service* s = native_at(entry)) {
        (*s)(r);
        return;
    }
    if (g_runner) {
        g_runner(entry, r, as_interrupt);
        return;
    }
    // No code there: the call acts as a bare return.
}

}  // namespace

void register_native(far_ptr at, Service fn) {
    natives()[at.linear()] = std::move(fn);
    // A real entry point holds code; an IRET byte marks it for anyone who looks.
    pokeb(at.seg, at.off, 0xCF);
}

far_ptr native_thunk(Service fn) {
    far_ptr at(kProgramCodeSeg, g_next_thunk);
    g_next_thunk = uint16_t(g_next_thunk + 16);
    if (g_next_thunk < 0x0100) g_next_thunk = 0x0100;  // wrapped: reuse from the start
    register_native(at, std::move(fn));
    return at;
}

const Service* native_at(far_ptr at) {
    auto& t = natives();
    auto it = t.find(at.linear());
    return it == t.end() ? nullptr : &it->second;
}

far_ptr getvect(uint8_t n) { return far_ptr(peek(0, uint16_t(n * 4 + 2)), peek(0, uint16_t(n * 4))); }

void setvect(uint8_t n, far_ptr at) {
    poke(0, uint16_t(n * 4), at.off);
    poke(0, uint16_t(n * 4 + 2), at.seg);
}

void setvect(uint8_t n, Service fn) { setvect(n, native_thunk(std::move(fn))); }

void interrupt(uint8_t n, Regs& r) {
    far_ptr vector = getvect(n);
    if (vector.is_null()) return;  // nothing installed: the call does nothing
    if ((r.flags & kTF) && g_stepper) {
        g_stepper(n, r);  // single-stepped: the INT 1 handler follows it
        return;
    }
    // The handler sees the caller's flags as the stacked word and runs with
    // TF and IF clear; IRET gives back the caller's TF and IF with the
    // handler's arithmetic flags.
    const uint16_t caller_flags = r.flags;
    r.flags = uint16_t(r.flags & ~(kTF | kIF));
    run_at(vector, r, true);
    r.flags = uint16_t((r.flags & ~(kTF | kIF)) | (caller_flags & (kTF | kIF)));
}

void far_call(far_ptr entry, Regs& r, bool as_interrupt) { run_at(entry, r, as_interrupt); }

void set_code_runner(CodeRunner runner) { g_runner = runner; }
void set_interrupt_stepper(InterruptStepper stepper) { g_stepper = stepper; }

far_ptr install_resident(uint8_t n, uint16_t seg, std::function<void(Regs&, far_ptr prev)> fn) {
    far_ptr prev = getvect(n);
    far_ptr at(seg, 0);
    register_native(at, [fn = std::move(fn), prev](Regs& r) { fn(r, prev); });
    setvect(n, at);
    return at;
}

namespace {
Regs from_regs(const REGS* in, const SREGS* s) {
    Regs r;
    r.ax = in->x.ax;
    r.bx = in->x.bx;
    r.cx = in->x.cx;
    r.dx = in->x.dx;
    r.si = in->x.si;
    r.di = in->x.di;
    if (s) {
        r.ds = s->ds;
        r.es = s->es;
    }
    return r;
}

int to_regs(const Regs& r, REGS* out, SREGS* s) {
    out->x.ax = r.ax;
    out->x.bx = r.bx;
    out->x.cx = r.cx;
    out->x.dx = r.dx;
    out->x.si = r.si;
    out->x.di = r.di;
    out->x.flags = r.flags;
    out->x.cflag = r.carry() ? 1 : 0;
    if (s) {
        s->ds = r.ds;
        s->es = r.es;
    }
    return r.ax;
}
}  // namespace

int int86(int n, REGS* in, REGS* out) { return int86x(n, in, out, nullptr); }

int int86x(int n, REGS* in, REGS* out, SREGS* s) {
    Regs r = from_regs(in, s);
    interrupt(uint8_t(n), r);
    return to_regs(r, out, s);
}

int intdos(REGS* in, REGS* out) { return int86x(0x21, in, out, nullptr); }
int intdosx(REGS* in, REGS* out, SREGS* s) { return int86x(0x21, in, out, s); }

void segread(SREGS* s) {
    s->cs = kProgramCodeSeg;
    s->ds = s->es = s->ss = kProgramDataSeg;
}

void reset_cpu() {
    natives().clear();
    g_next_thunk = 0x0100;
    for (int n = 0; n < 256; ++n) setvect(uint8_t(n), far_ptr());
}

}  // namespace pc
