// The code runner: instructions, faults, and single-stepping an interrupt
// chain the way a tracer of the BIOS disk entry does.
#include "platform/disk/runner.h"

#include "platform/disk/disk_test_fixture.h"

namespace pc::disk {
namespace {

using Runner = testing::DiskTest;

constexpr uint16_t kCodeSeg = 0x0E00;

// Runs code at 0E00:0000 as a far call (it ends with RETF) and returns the registers.
Regs run(const std::vector<uint8_t>& code, Regs r = {}) {
    copy_in(kCodeSeg, 0, code.data(), code.size());
    far_call(far_ptr(kCodeSeg, 0), r, false);
    return r;
}

TEST_F(Runner, Instructions) {
    boot({});
    struct Case {
        const char* what;
        std::vector<uint8_t> code;
        uint16_t ax, bx;
    } cases[] = {
        {"MOV, ADD, SUB", {0xB8, 0x34, 0x12, 0xBB, 0x01, 0x00, 0x01, 0xD8, 0x2D, 0x02, 0x00, 0xCB}, 0x1233, 0x0001},
        {"CMP and JNE/JE", {0xB0, 0x05, 0x3C, 0x05, 0x75, 0x02, 0xB3, 0x07, 0xCB}, 0x0005, 0x0007},
        {"JB after CMP of unsigned", {0xB0, 0x01, 0x3C, 0x80, 0x72, 0x02, 0xB3, 0x09, 0xCB}, 0x0001, 0x0000},
        {"LOOP counts CX down", {0xB9, 0x05, 0x00, 0x40, 0xE2, 0xFD, 0xCB}, 0x0005, 0x0000},
        {"CALL near and RET", {0xE8, 0x01, 0x00, 0xCB, 0xB8, 0x22, 0x00, 0xC3}, 0x0022, 0x0000},
        {"PUSH, POP, XCHG", {0xB8, 0x11, 0x00, 0xBB, 0x22, 0x00, 0x50, 0x53, 0x58, 0x5B, 0x93, 0xCB}, 0x0011, 0x0022},
        {"memory through CS:", {0x2E, 0xA1, 0x08, 0x00, 0x2E, 0x8B, 0x1E, 0x0A, 0x00, 0xCB, 0x00, 0x00}, 0xCB00, 0x0000},
        {"SHL, SHR, AND, OR", {0xB8, 0x81, 0x00, 0xD1, 0xE0, 0x25, 0x0F, 0x01, 0x0D, 0x00, 0x80, 0xCB}, 0x8102, 0x0000},
        {"INC, DEC, NEG, NOT", {0xB8, 0x01, 0x00, 0x40, 0x48, 0x48, 0xF7, 0xD8, 0xF7, 0xD0, 0xCB}, 0xFFFF, 0x0000},
        {"REP MOVSB within CS", {0x0E, 0x1F, 0x0E, 0x07, 0xBE, 0x10, 0x00, 0xBF, 0x12, 0x00, 0xB9, 0x02, 0x00, 0xF3, 0xA4,
                                 0xCB, 0x41, 0x42, 0x00, 0x00},
         0x0000, 0x0000},
    };
    for (const Case& c : cases) {
        Regs r = run(c.code);
        EXPECT_EQ(r.ax, c.ax) << c.what;
        EXPECT_EQ(r.bx, c.bx) << c.what;
    }
    EXPECT_EQ(peek(kCodeSeg, 0x12), 0x4241);  // the REP MOVSB case copied "AB"
    // A far call through memory into a native service, and back by RETF 2.
    register_native(far_ptr(0xF000, 0x7000), [](Regs& r) {
        r.ax = 0x4444;
        r.set_carry(true);
    });
    Regs r = run({0x9C, 0x2E, 0xFF, 0x1E, 0x07, 0x00, 0xCB, 0x00, 0x70, 0x00, 0xF0});
    EXPECT_EQ(r.ax, 0x4444);
    EXPECT_TRUE(r.carry());
}

TEST_F(Runner, UnknownInstructionOrEndlessLoopReturnsWithCarry) {
    boot({});
    for (auto code : {std::vector<uint8_t>{0xB8, 0x99, 0x99, 0xF4}, std::vector<uint8_t>{0xEB, 0xFE}}) {
        Regs in;
        in.ax = 0x1111;
        Regs r = run(code, in);
        EXPECT_TRUE(r.carry());
        EXPECT_EQ(r.ax, 0x1111);  // the caller's registers come back
    }
}

TEST_F(Runner, HooksOnDosAndAbsoluteSectorsPassCallsOn) {
    std::string fd = make_floppy("a.img");
    boot({{"DOSPC_FDD0", fd}, {"DOSPC_RESIDENT", "21:pass,21:call,25:call"}});
    EXPECT_EQ(getvect(0x21), far_ptr(0x0C10, 0));
    ASSERT_TRUE(dos_put("A:\\VIA.TXT", "through two routines"));
    std::string got;
    ASSERT_TRUE(dos_get("A:\\VIA.TXT", &got));
    EXPECT_EQ(got, "through two routines");
    Regs r = absolute(0x25, 0, 0, 1, false);
    EXPECT_FALSE(r.carry());
    EXPECT_EQ(memory_bytes(0x3000, 512), sectors(fd, 0));
    // The carry of a failing call comes back through RETF 2.
    EXPECT_TRUE(absolute(0x25, 0, 5000, 1, false).carry());
    EXPECT_EQ(pc::_open("A:\\MISSING", pc::DOS_RDONLY), -1);
    EXPECT_EQ(pc::doserrno(), doserr::kFileNotFound);
}

// The tracer of a disk checker: single-step INT 13h AH=01h until the code
// reaches a paragraph at or above C000h. With follow_tricks it also keeps TF
// on through POPF and IRET and enters INT n itself.
struct Tracer {
    static inline far_ptr found;
    static inline bool follow_tricks = true;
    static inline std::vector<far_ptr> steps;

    static void on_step(Regs& r) {
        if (!found.is_null()) return;
        steps.push_back(far_ptr(r.cs, r.ip));
        if (uint32_t(r.ip / 16) + r.cs >= 0xC000) {
            found = far_ptr(r.cs, r.ip);
            r.flags = uint16_t(r.flags & ~kTF);
            return;
        }
        if (!follow_tricks) return;
        const uint8_t op = peekb(r.cs, r.ip);
        if (op == 0x9D) {
            poke(r.ss, r.sp, uint16_t(peek(r.ss, r.sp) | kTF));
        } else if (op == 0xCF) {
            poke(r.ss, uint16_t(r.sp + 4), uint16_t(peek(r.ss, uint16_t(r.sp + 4)) | kTF));
        } else if (op == 0xCD) {
            const uint8_t n = peekb(r.cs, uint16_t(r.ip + 1));
            const far_ptr v = getvect(n);
            r.sp = uint16_t(r.sp - 6);
            poke(r.ss, r.sp, uint16_t(r.ip + 2));
            poke(r.ss, uint16_t(r.sp + 2), r.cs);
            poke(r.ss, uint16_t(r.sp + 4), r.flags);
            r.cs = v.seg;
            r.ip = v.off;
        }
    }

    static far_ptr trace() {
        found = far_ptr();
        steps.clear();
        const far_ptr saved = getvect(1);
        setvect(1, on_step);
        Regs r;
        r.ax = 0x0100;
        r.dx = 0;
        r.flags = uint16_t(r.flags | kTF);
        interrupt(0x13, r);
        setvect(1, saved);
        return found;
    }
};

TEST_F(Runner, TracerReachesTheRomEntryThroughTwoHooks) {
    std::string hd0 = make_hard_disk("hd0.img", {{6, 5, "PRIM"}}, {});
    boot({{"DOSPC_HDD0", hd0}, {"DOSPC_RESIDENT", "mem:639,13:stealth-boot,13:pass"}});
    ASSERT_EQ(getvect(0x13), far_ptr(0x0C00, 0));
    Tracer::follow_tricks = true;
    EXPECT_EQ(Tracer::trace(), kBiosDiskEntry);
    // The walk went through the pass routine and the tricky one at 9FC0h.
    bool low = false, high = false;
    for (far_ptr s : Tracer::steps) {
        low |= s.seg == 0x0C00;
        high |= s.seg == 0x9FC0;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
    EXPECT_EQ(Tracer::steps.front(), kTraceStub);  // the first step stands on INT 13h
    // A tracer that does not follow POPF and IRET loses the trail.
    Tracer::follow_tricks = false;
    EXPECT_TRUE(Tracer::trace().is_null());
    Tracer::follow_tricks = true;
    // Without hooks the entry is found at once; the interrupt still ran.
    boot({{"DOSPC_HDD0", hd0}});
    EXPECT_EQ(Tracer::trace(), kBiosDiskEntry);
    EXPECT_EQ(Tracer::steps.size(), 2u);
}

}  // namespace
}  // namespace pc::disk
