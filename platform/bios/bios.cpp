// The system BIOS: its data area, ROM bytes and vectors, and INT 11h, 12h,
// 17h and 1Ah (video and keyboard have files of their own).
#include "platform/bios/bios.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/bios/bios_internal.h"
#include "platform/bios/printer.h"
#include "platform/clock.h"
#include "platform/cpu.h"
#include "platform/machine.h"
#include "platform/machine_internal.h"

namespace pc {


namespace {
Adapter g_adapter = Adapter::vga;
bool g_mono = false;

uint8_t bcd(int v) { return uint8_t(((v / 10) % 10) << 4 | (v % 10)); }

void int11(Regs& r) { r.ax = peek(bda::kSeg, bda::kEquipment); }
void int12(Regs& r) { r.ax = peek(bda::kSeg, bda::kMemoryKb); }

void int17(Regs& r) {
    if (r.dx != 0) {  // only LPT1 exists
        r.set_ah(0x30);
        return;
    }
    switch (r.ah()) {
    case 0x00: r.set_ah(printer::send(r.al())); break;
    case 0x01: r.set_ah(printer::init()); break;
    case 0x02: r.set_ah(printer::status()); break;
    default: break;
    }
}

void int1a(Regs& r) {
    switch (r.ah()) {
    case 0x00: {
        uint32_t t = clock::bios_ticks();
        r.cx = uint16_t(t >> 16);
        r.dx = uint16_t(t);
        r.set_al(peekb(bda::kSeg, bda::kMidnight));
        pokeb(bda::kSeg, bda::kMidnight, 0);
        break;
    }
    case 0x01: {
        // A count of a day or more rolls over, as the BIOS does at its next tick.
        uint32_t want = ((uint32_t(r.cx) << 16) | r.dx) % 0x1800B0;
        int64_t diff = int64_t(want) - int64_t(clock::bios_ticks());
        clock::shift_wall_us(diff * 86400000000ll / 0x1800B0);
        break;
    }
    case 0x02: {
        std::tm t = clock::local_now();
        r.set_ch(bcd(t.tm_hour));
        r.set_cl(bcd(t.tm_min));
        r.set_dh(bcd(t.tm_sec));
        r.set_dl(t.tm_isdst > 0 ? 1 : 0);
        r.set_carry(false);
        break;
    }
    case 0x04: {
        std::tm t = clock::local_now();
        int year = t.tm_year + 1900;
        r.set_ch(bcd(year / 100));
        r.set_cl(bcd(year % 100));
        r.set_dh(bcd(t.tm_mon + 1));
        r.set_dl(bcd(t.tm_mday));
        r.set_carry(false);
        break;
    }
    default:
        r.set_carry(true);
        break;
    }
}

void read_display_settings() {
    std::string a = setting("DOSPC_ADAPTER");
    if (a.empty() || a == "vga") g_adapter = Adapter::vga;
    else if (a == "ega") g_adapter = Adapter::ega;
    else setting_error("DOSPC_ADAPTER", a.c_str(), "vga or ega");
    std::string d = setting("DOSPC_DISPLAY");
    if (d.empty() || d == "colour" || d == "color") g_mono = false;
    else if (d == "mono") g_mono = true;
    else setting_error("DOSPC_DISPLAY", d.c_str(), "colour or mono");
}

uint16_t memory_kb_setting() {
    std::string m = setting("DOSPC_MEMORY_KB");
    if (m.empty()) return 640;
    char* end = nullptr;
    long kb = std::strtol(m.c_str(), &end, 10);
    if (*end != 0 || kb < 16 || kb > 640) setting_error("DOSPC_MEMORY_KB", m.c_str(), "a number of KB from 16 to 640");
    return uint16_t(kb);
}
}  // namespace

Adapter adapter() { return g_adapter; }

void reset_bios() {
    read_display_settings();
    // The data area starts zeroed.
    for (uint16_t i = 0; i < 0x100; ++i) pokeb(bda::kSeg, i, 0);

    // Equipment: a coprocessor, 80x25 colour or monochrome display, one
    // printer. Floppy drives are added by the disk layer.
    uint16_t equipment = 0x0002 | (g_mono ? 0x0030 : 0x0020) | 0x4000;
    poke(bda::kSeg, bda::kEquipment, equipment);
    poke(bda::kSeg, bda::kMemoryKb, memory_kb_setting());
    poke(0x0040, 0x08, 0x0378);  // LPT1 base port
    // EGA/VGA info: active adapter (bit 3 clear), 256 KB (bits 5-6), a
    // monochrome monitor in bit 1; switches 09h colour, 0Bh monochrome.
    pokeb(bda::kSeg, bda::kEgaInfo, uint8_t(0x60 | (g_mono ? 0x02 : 0x00)));
    pokeb(bda::kSeg, bda::kEgaSwitches, g_mono ? 0x0B : 0x09);
    pokeb(0x0040, 0x89, 0x11);  // VGA flags: 400-line text, VGA active
    clock::bios_ticks();        // the tick count at 0040:006C

    // ROM bytes: model byte FCh (AT class) and the BIOS date.
    pokeb(0xFFFF, 0x000E, 0xFC);
    copy_in(kBiosSeg, 0xFFF5, "01/01/92", 8);
    pokeb(kBiosSeg, 0xFFFD, 0);

    // Every vector of the BIOS range starts at a bare IRET.
    register_native(far_ptr(kBiosSeg, 0xFF53), [](Regs&) {});
    for (int n = 0; n < 0x20; ++n) setvect(uint8_t(n), far_ptr(kBiosSeg, 0xFF53));
    register_native(far_ptr(kBiosSeg, 0xF84D), int11);
    setvect(0x11, far_ptr(kBiosSeg, 0xF84D));
    register_native(far_ptr(kBiosSeg, 0xF841), int12);
    setvect(0x12, far_ptr(kBiosSeg, 0xF841));
    register_native(far_ptr(kBiosSeg, 0xEFD2), int17);
    setvect(0x17, far_ptr(kBiosSeg, 0xEFD2));
    register_native(far_ptr(kBiosSeg, 0xFE6E), int1a);
    setvect(0x1A, far_ptr(kBiosSeg, 0xFE6E));
    install_keyboard_bios();
    video::install_video_bios();
    video::set_mode(g_mono ? 7 : 3);
}

int biosprint(int cmd, int abyte, int port) {
    Regs r;
    r.set_ah(uint8_t(cmd));
    r.set_al(uint8_t(abyte));
    r.dx = uint16_t(port);
    interrupt(0x17, r);
    return r.ah();
}

long biostime(int cmd, long newtime) {
    Regs r;
    r.set_ah(uint8_t(cmd ? 1 : 0));
    r.cx = uint16_t(uint32_t(newtime) >> 16);
    r.dx = uint16_t(newtime);
    interrupt(0x1A, r);
    return cmd ? 0 : long((uint32_t(r.cx) << 16) | r.dx);
}

int biosequip() {
    Regs r;
    interrupt(0x11, r);
    return r.ax;
}

int biosmemory() {
    Regs r;
    interrupt(0x12, r);
    return r.ax;
}

}  // namespace pc
