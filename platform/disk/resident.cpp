// Resident routines in front of interrupt vectors: their code and the
// DOSPC_RESIDENT list that installs them at boot.
#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/cpu.h"
#include "platform/disk/disk.h"
#include "platform/disk/disk_internal.h"

namespace pc::disk {

namespace {

constexpr uint16_t kResidentAreaSeg = 0x0C00, kResidentAreaEnd = 0x1000;
constexpr uint16_t kSlotParagraphs = 0x10;  // 256 bytes a routine
constexpr uint16_t kTopOfMemorySeg = 0xA000;

void put_word(std::vector<uint8_t>& code, size_t at, uint16_t v) {
    code[at] = uint8_t(v);
    code[at + 1] = uint8_t(v >> 8);
}

}  // namespace

std::vector<uint8_t> pass_hook_code(uint16_t* old_at) {
    std::vector<uint8_t> code = {
        0x90,                          // NOP
        0x2E, 0xFF, 0x2E, 0x06, 0x00,  // JMP FAR CS:[old]
        0, 0, 0, 0,                    // old: offset, segment
    };
    *old_at = 6;
    return code;
}

std::vector<uint8_t> call_hook_code(uint16_t* old_at) {
    std::vector<uint8_t> code = {
        0x9C,                          // PUSHF
        0x2E, 0xFF, 0x1E, 0x09, 0x00,  // CALL FAR CS:[old]
        0xCA, 0x02, 0x00,              // RETF 2: back with the flags of the call
        0, 0, 0, 0,                    // old
    };
    *old_at = 9;
    return code;
}

std::vector<uint8_t> stealth_boot_code(uint16_t* old_at) {
    constexpr uint16_t kOld = 0x46, kSave = 0x4A;
    std::vector<uint8_t> code = {
        // A read starting at cylinder 0, head 0 or 1, sector 1 of a hard disk?
        0x9C,                    // 00 PUSHF
        0x80, 0xFC, 0x02,        // 01 CMP AH,02
        0x75, 0x24,              // 04 JNE chain
        0x83, 0xF9, 0x01,        // 06 CMP CX,0001
        0x75, 0x1F,              // 09 JNE chain
        0x80, 0xFA, 0x80,        // 0B CMP DL,80
        0x72, 0x1A,              // 0E JB chain
        0x80, 0xFE, 0x01,        // 10 CMP DH,01
        0x77, 0x15,              // 13 JA chain
        // Serve it from head 0, sector 2 + head, where the original is kept.
        0x9D,                    // 15 POPF
        0x51,                    // 16 PUSH CX
        0x52,                    // 17 PUSH DX
        0x88, 0xF1,              // 18 MOV CL,DH
        0x80, 0xC1, 0x02,        // 1A ADD CL,02
        0xB6, 0x00,              // 1D MOV DH,00
        0x9C,                    // 1F PUSHF
        0x2E, 0xFF, 0x1E, 0, 0,  // 20 CALL FAR CS:[old]
        0x5A,                    // 25 POP DX
        0x59,                    // 26 POP CX
        0xCA, 0x02, 0x00,        // 27 RETF 2
        // chain: clear TF by POPF, then enter the old vector by IRET.
        0x9D,                    // 2A POPF
        0x2E, 0xA3, 0, 0,        // 2B MOV CS:[save],AX
        0x9C,                    // 2F PUSHF
        0x58,                    // 30 POP AX
        0x80, 0xE4, 0xFE,        // 31 AND AH,FE
        0x50,                    // 34 PUSH AX      flags of the IRET frame
        0x50,                    // 35 PUSH AX
        0x9D,                    // 36 POPF         TF off
        0x2E, 0xA1, 0, 0,        // 37 MOV AX,CS:[save]
        0x2E, 0xFF, 0x36, 0, 0,  // 3B PUSH CS:[old+2]
        0x2E, 0xFF, 0x36, 0, 0,  // 40 PUSH CS:[old]
        0xCF,                    // 45 IRET
        0, 0, 0, 0,              // 46 old
        0, 0,                    // 4A save
    };
    put_word(code, 0x23, kOld);
    put_word(code, 0x2D, kSave);
    put_word(code, 0x39, kSave);
    put_word(code, 0x3E, kOld + 2);
    put_word(code, 0x43, kOld);
    *old_at = kOld;
    return code;
}

far_ptr install_resident_code(uint8_t n, uint16_t seg, const std::vector<uint8_t>& code, uint16_t old_at,
                              uint16_t entry) {
    const far_ptr old = getvect(n);
    copy_in(seg, 0, code.data(), code.size());
    poke(seg, old_at, old.off);
    poke(seg, uint16_t(old_at + 2), old.seg);
    const far_ptr at(seg, entry);
    setvect(n, at);
    return at;
}

std::string install_residents(const std::string& list) {
    struct Item {
        enum Kind { pass, call, stealth, mem } kind;
        uint16_t value;
    };
    std::vector<Item> items;
    size_t at = 0;
    while (at <= list.size()) {
        size_t comma = list.find(',', at);
        if (comma == std::string::npos) comma = list.size();
        std::string word = list.substr(at, comma - at);
        at = comma + 1;
        while (!word.empty() && std::isspace(uint8_t(word.back()))) word.pop_back();
        while (!word.empty() && std::isspace(uint8_t(word.front()))) word.erase(0, 1);
        if (word.empty()) continue;
        size_t colon = word.find(':');
        if (colon == std::string::npos) return "\"" + word + "\" is not VECTOR:KIND or mem:KB";
        std::string head = word.substr(0, colon), kind = word.substr(colon + 1);
        char* end = nullptr;
        if (head == "mem") {
            long kb = std::strtol(kind.c_str(), &end, 10);
            if (kind.empty() || *end || kb < 1 || kb > 640) return "\"" + word + "\": the memory size is 1..640 KB";
            items.push_back({Item::mem, uint16_t(kb)});
            continue;
        }
        long vec = std::strtol(head.c_str(), &end, 16);
        if (head.empty() || *end || vec < 0 || vec > 0xFF) return "\"" + word + "\": the vector is a hex number 00..FF";
        if (kind == "pass")
            items.push_back({Item::pass, uint16_t(vec)});
        else if (kind == "call")
            items.push_back({Item::call, uint16_t(vec)});
        else if (kind == "stealth-boot" && vec == 0x13)
            items.push_back({Item::stealth, uint16_t(vec)});
        else
            return "\"" + word + "\": unknown kind (pass, call, 13:stealth-boot)";
    }
    // Memory first, then the boot-time routines (DOS keeps the vector they
    // leave as its disk handler), then the ones loaded after DOS.
    uint16_t top = kTopOfMemorySeg;
    for (const Item& it : items)
        if (it.kind == Item::mem) {
            poke(bda::kSeg, bda::kMemoryKb, it.value);
            top = uint16_t(it.value * 64);
        }
    uint16_t low = kResidentAreaSeg;
    auto place_low = [&]() -> int {
        if (low >= kResidentAreaEnd) return -1;
        uint16_t seg = low;
        low = uint16_t(low + kSlotParagraphs);
        return seg;
    };
    for (const Item& it : items) {
        if (it.kind != Item::stealth) continue;
        int seg;
        if (uint32_t(top) + kSlotParagraphs <= kTopOfMemorySeg) {
            seg = top;
            top = uint16_t(top + kSlotParagraphs);
        } else {
            seg = place_low();
        }
        if (seg < 0) return "too many resident routines";
        uint16_t old_at = 0;
        const std::vector<uint8_t> code = stealth_boot_code(&old_at);
        install_resident_code(uint8_t(it.value), uint16_t(seg), code, old_at);
    }
    g_dos_int13 = g_dos_int13_halt = getvect(0x13);
    for (const Item& it : items) {
        if (it.kind != Item::pass && it.kind != Item::call) continue;
        int seg = place_low();
        if (seg < 0) return "too many resident routines";
        uint16_t old_at = 0;
        std::vector<uint8_t> code = it.kind == Item::pass ? pass_hook_code(&old_at) : call_hook_code(&old_at);
        install_resident_code(uint8_t(it.value), uint16_t(seg), code, old_at);
    }
    return {};
}

}  // namespace pc::disk
