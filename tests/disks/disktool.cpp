// disktool: a test-only program that uses the disks as the programs of the
// suite do (DOS files, absolute sectors, the traced BIOS entry, restart).
//   disktool write NAME TEXT    writes TEXT to the DOS file NAME
//   disktool cat NAME           prints the DOS file NAME
//   disktool sector DRIVE N     prints 16 bytes of logical sector N of DRIVE (0 = A:)
//   disktool trace              single-steps INT 13h and prints the ROM entry it reaches
//   disktool restart NAME TEXT  writes NAME (left open) and jumps to FFFF:0000
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/cpu.h"
#include "platform/dos/dos.h"
#include "platform/memory.h"

namespace {

pc::far_ptr g_found;

void on_step(pc::Regs& r) {
    if (!g_found.is_null()) return;
    if (uint32_t(r.ip / 16) + r.cs >= 0xC000) {
        g_found = pc::far_ptr(r.cs, r.ip);
        r.flags = uint16_t(r.flags & ~pc::kTF);
        return;
    }
    const uint8_t op = pc::peekb(r.cs, r.ip);
    if (op == 0x9D) pc::poke(r.ss, r.sp, uint16_t(pc::peek(r.ss, r.sp) | pc::kTF));
    if (op == 0xCF) pc::poke(r.ss, uint16_t(r.sp + 4), uint16_t(pc::peek(r.ss, uint16_t(r.sp + 4)) | pc::kTF));
    if (op == 0xCD) {
        const pc::far_ptr v = pc::getvect(pc::peekb(r.cs, uint16_t(r.ip + 1)));
        r.sp = uint16_t(r.sp - 6);
        pc::poke(r.ss, r.sp, uint16_t(r.ip + 2));
        pc::poke(r.ss, uint16_t(r.sp + 2), r.cs);
        pc::poke(r.ss, uint16_t(r.sp + 4), r.flags);
        r.cs = v.seg;
        r.ip = v.off;
    }
}

int write_file(const char* name, const char* text, bool close) {
    FILE* f = pc::fopen(name, "wb");
    if (!f) return 1;
    std::fputs(text, f);
    if (close && std::fclose(f) != 0) return 1;
    return 0;
}

}  // namespace

int program_main(int argc, char** argv) {
    if (argc >= 4 && !std::strcmp(argv[1], "write")) return write_file(argv[2], argv[3], true);
    if (argc >= 3 && !std::strcmp(argv[1], "cat")) {
        FILE* f = pc::fopen(argv[2], "rb");
        if (!f) return 1;
        char buf[512];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf - 1, f)) > 0) {
            buf[n] = 0;
            pc::printf("%s", buf);
        }
        std::fclose(f);
        return 0;
    }
    if (argc >= 4 && !std::strcmp(argv[1], "sector")) {
        pc::Regs r;
        r.set_al(uint8_t(std::atoi(argv[2])));
        r.cx = 1;
        r.dx = uint16_t(std::atoi(argv[3]));
        r.ds = 0x3000;
        r.bx = 0;
        pc::interrupt(0x25, r);
        if (r.carry()) {
            pc::printf("error %04X\n", r.ax);
            return 1;
        }
        for (int i = 0; i < 16; ++i) pc::printf("%02X", pc::peekb(0x3000, uint16_t(i)));
        pc::printf("\n");
        return 0;
    }
    if (argc >= 2 && !std::strcmp(argv[1], "trace")) {
        const pc::far_ptr saved = pc::getvect(1);
        pc::setvect(1, on_step);
        pc::Regs r;
        r.ax = 0x0100;
        r.flags = uint16_t(r.flags | pc::kTF);
        pc::interrupt(0x13, r);
        pc::setvect(1, saved);
        pc::printf("%04X:%04X\n", g_found.seg, g_found.off);
        return g_found.is_null() ? 1 : 0;
    }
    if (argc >= 4 && !std::strcmp(argv[1], "restart")) {
        std::atexit([] { std::fputs("exit handler ran\n", stderr); });
        if (write_file(argv[2], argv[3], false)) return 1;
        pc::poke(pc::bda::kSeg, pc::bda::kResetFlag, 0x1234);
        pc::Regs r;
        pc::far_call(pc::far_ptr(0xFFFF, 0x0000), r, false);
        return 3;  // not reached
    }
    return 2;
}
