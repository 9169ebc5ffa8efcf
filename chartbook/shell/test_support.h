// test_support.h - the text screen and the keyboard of a booted machine for
// the shell's unit tests: keys put into the type-ahead buffer, and the text
// screen read back.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "chartbook/document/doc_test_support.h"
#include "chartbook/document/model.h"
#include "chartbook/shell/screen_kit.h"
#include "platform/bios/bios.h"
#include "platform/machine.h"
#include "platform/text.h"

namespace chartbook::testing {

// BIOS words of the keys the tests type.
inline constexpr uint16_t kKeyEnter = 0x1C0D, kKeyEsc = 0x011B, kKeyBackspace = 0x0E08, kKeySpace = 0x3920;
inline constexpr uint16_t kKeyUp = 0x4800, kKeyDown = 0x5000, kKeyLeft = 0x4B00, kKeyRight = 0x4D00;
inline constexpr uint16_t kKeyHome = 0x4700, kKeyEnd = 0x4F00, kKeyPgUp = 0x4900, kKeyPgDn = 0x5100,
                          kKeyDel = 0x5300, kKeyIns = 0x5200;

// The screen of the machine that Machine boots: colour text memory, every
// character legal in the line editors, no mouse.
template <class Machine>
class ScreenTest : public Machine {
protected:
    void SetUp() override {
        Machine::SetUp();
        vid_mem = pc::far_ptr(pc::kColourTextSeg, 0);
        for (int n = 0; n < 256; ++n) legal[n] = char(n);
        initcolortable();
        instmous = 0;
        Nchx = Nchy = 5;
        chmsx = chmsy = 0;
    }

    // Keys for the code under test; every loop must end before they run out.
    static void keys(std::initializer_list<uint16_t> words) {
        for (uint16_t w : words) pc::keyboard::push(w);
    }
    static void type(const char* text) {
        for (const char* p = text; *p; ++p) pc::keyboard::push(uint16_t(static_cast<unsigned char>(*p)));
    }
    static uint8_t ch(int col, int row) { return vid_mem[uint16_t(((row - 1) * 80 + col - 1) * 2)]; }
    static uint8_t attr(int col, int row) { return vid_mem[uint16_t(((row - 1) * 80 + col - 1) * 2 + 1)]; }
    // Cells as CP866 bytes.
    static std::string cells(int col, int row, int length) {
        std::string s;
        for (int n = 0; n < length; ++n) s += char(ch(col + n, row));
        return s;
    }
    // Cells as UTF-8 (codes below 32 as their pictographs).
    static std::string text(int col, int row, int length) { return pc::cp866_to_utf8(cells(col, row, length), true); }
};

// The shell's tests on a bare machine, and on the documents' defaults.
class ShellTest : public ScreenTest<MachineTest> {};
class DocScreenTest : public ScreenTest<DocTest> {};

}  // namespace chartbook::testing
