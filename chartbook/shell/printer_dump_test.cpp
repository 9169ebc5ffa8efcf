#include "chartbook/shell/printer_dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "chartbook/document/model.h"
#include "platform/bios/bios.h"
#include "platform/graphics/graphics.h"
#include "platform/host/host.h"
#include "platform/machine.h"
#include "platform/bios/printer.h"

namespace chartbook {
namespace {

// A host that lets the dumps poll the keyboard as often as they like.
struct QuietHost : pc::host::Host {
    void keyboard_idle(bool) override {}
    void wait(uint64_t) override {}
};

constexpr int kHalfBand = 15 + 4 + 640 + 3 + 1;  // spaces, ESC L n1 n2, columns, ESC 3 22, LF

// A screen of 640 x rows in graphics mode, cleared, and a printer that
// writes into a scratch file.
class Dump : public ::testing::Test {
protected:
    void SetUp() override {
        pc::boot_for_test();
        pc::host::set_current(std::make_unique<QuietHost>());
        path_ = std::filesystem::temp_directory_path() / ("cbdump_" + std::to_string(::getpid()) + "_" +
                                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove(path_);
        pc::printer::configure(path_.string());
    }
    void TearDown() override {
        pc::printer::configure("");
        std::filesystem::remove(path_);
    }
    static void screen(int mode) {
        int driver = pc::VGA;
        pc::initgraph(&driver, &mode, "");
        ASSERT_EQ(pc::graphresult(), pc::grOk);
        MaxX = pc::getmaxx();
        MaxY = pc::getmaxy();
    }
    std::string printed() {
        pc::printer::flush();
        std::ifstream in(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static uint8_t at(const std::string& s, size_t n) { return n < s.size() ? uint8_t(s[n]) : 0xEE; }
    // The data bytes of half-sheet band b.
    static std::string half_band(const std::string& s, int b) { return s.substr(size_t(b) * kHalfBand + 19, 640); }

    std::filesystem::path path_;
};

struct Mode {
    int mode, rows;
    size_t half_bytes, full_bytes;
    int full_count;  // columns announced by each pass of the full sheet
};

TEST_F(Dump, StreamLengthsAndFramingOnEveryScreen) {
    for (const Mode m : {Mode{pc::VGAHI, 480, 39782, 309922, 1920}, Mode{pc::VGAMED, 350, 29174, 226722, 1400},
                         Mode{pc::VGALO, 200, 33152, 258722, 1600}}) {
        screen(m.mode);
        ASSERT_EQ(MaxY + 1, m.rows);
        std::filesystem::remove(path_);
        pc::printer::configure(path_.string());
        ASSERT_TRUE(PrEGAScr0());
        std::string s = printed();
        EXPECT_EQ(s.size(), m.half_bytes) << m.rows;
        EXPECT_EQ(s.substr(0, 19), std::string(15, ' ') + "\x1B" "L" "\x80\x02") << m.rows;
        EXPECT_EQ(s.substr(19 + 640, 4), "\x1B" "3" "\x16" "\n") << m.rows;
        EXPECT_EQ(s.substr(s.size() - 2), "\n\r");

        std::filesystem::remove(path_);
        pc::printer::configure(path_.string());
        ASSERT_TRUE(PrEGAScr1());
        s = printed();
        EXPECT_EQ(s.size(), m.full_bytes) << m.rows;
        const std::string head = std::string(10, ' ') + "\x1B" "Z" + char(m.full_count % 256) + char(m.full_count / 256);
        EXPECT_EQ(s.substr(0, 14), head) << m.rows;
        EXPECT_EQ(at(s, 14 + size_t(m.full_count)), 13) << m.rows;  // pass 1 ends with CR alone
        EXPECT_EQ(s.substr(15 + size_t(m.full_count), 14), head) << m.rows;
        EXPECT_EQ(s.substr(30 + 2 * size_t(m.full_count), 4), "\x1B" "3" "\x17" "\n") << m.rows;
        EXPECT_EQ(s.substr(s.size() - 2), "\n\r");
        // An empty screen prints no dot.
        for (size_t p = 14; p < 14 + size_t(m.full_count); ++p) ASSERT_EQ(at(s, p), 0) << p;
    }
}

TEST_F(Dump, HalfSheetOneRowPerPin) {
    screen(pc::VGAHI);
    pc::putpixel(0, 0, 3);
    pc::putpixel(5, 7, 1);
    pc::putpixel(639, 8, 15);
    ASSERT_TRUE(PrEGAScr0());
    const std::string out = printed();
    EXPECT_EQ(at(out, 19), 0x80);      // (0, 0): top pin of the first column
    EXPECT_EQ(at(out, 19 + 1), 0);
    EXPECT_EQ(at(out, 19 + 5), 0x01);  // (5, 7): bottom pin
    EXPECT_EQ(uint8_t(half_band(out, 1)[639]), 0x80);  // (639, 8): top pin of the second band
}

TEST_F(Dump, HalfSheetLastBandOf350LinesLeavesItsLowestPinsBlank) {
    screen(pc::VGAMED);
    pc::setfillstyle(pc::SOLID_FILL, 2);
    pc::bar(0, 0, MaxX, MaxY);
    ASSERT_TRUE(PrEGAScr0());
    const std::string out = printed();
    ASSERT_EQ(out.size(), size_t(44 * kHalfBand + 2));
    EXPECT_EQ(uint8_t(half_band(out, 42)[0]), 0xFF);
    EXPECT_EQ(uint8_t(half_band(out, 43)[0]), 0xFC);  // rows 344..349 of 344..351
}

TEST_F(Dump, HalfSheetOf200LinesPrintsEveryRowTwice) {
    screen(pc::VGALO);
    pc::putpixel(0, 0, 1);
    pc::putpixel(0, 3, 1);
    pc::putpixel(1, 4, 1);
    pc::putpixel(2, 9, 1);
    ASSERT_TRUE(PrEGAScr0());
    const std::string out = printed();
    EXPECT_EQ(uint8_t(half_band(out, 0)[0]), 0xC3);  // rows 0 and 3: pins 7, 6 and 1, 0
    EXPECT_EQ(uint8_t(half_band(out, 1)[1]), 0xC0);  // row 4 opens the second band of the pair
    EXPECT_EQ(uint8_t(half_band(out, 2)[2]), 0x30);  // row 9: the second row of the next pair
}

// The bytes of pass 1 and pass 2 for the first screen rows of band b of
// the full sheet (count columns announced per pass).
struct Passes {
    std::string one, two;
};
Passes full_band(const std::string& s, int b, int count, size_t n) {
    const size_t band = size_t(2 * (count + 15) + 4) * size_t(b);
    return {s.substr(band + 14, n), s.substr(band + 15 + size_t(count) + 14, n)};
}

TEST_F(Dump, FullSheetShowsTheFourColourBitsOfEveryPixel) {
    screen(pc::VGAHI);
    pc::putpixel(639, 0, 15);
    pc::putpixel(632, 1, 4);   // bit 2 of the band's left-most pixel, on the bottom pin
    pc::putpixel(631, 0, 1);   // the next band, its right-most pixel
    ASSERT_TRUE(PrEGAScr1());
    const std::string out = printed();
    const Passes first = full_band(out, 0, 1920, 8);
    // Row 0: bits 3, 2, 1, 0 all on the top pin; row 1: bit 2 on the bottom pin.
    EXPECT_EQ(first.one, std::string("\x80\0\x80\0\0\0\0\0", 8));
    EXPECT_EQ(first.two, std::string("\0\x80\0\x80\0\x01\0\0", 8));
    const Passes second = full_band(out, 1, 1920, 4);
    EXPECT_EQ(second.one, std::string(4, '\0'));
    EXPECT_EQ(second.two, std::string("\0\0\0\x80", 4));
}

TEST_F(Dump, FullSheetOf200LinesTakesEveryRowTwice) {
    screen(pc::VGALO);
    pc::putpixel(639, 0, 9);   // bits 3 and 0
    ASSERT_TRUE(PrEGAScr1());
    const std::string out = printed();
    const Passes first = full_band(out, 0, 1600, 8);
    EXPECT_EQ(first.one, std::string("\x80\0\0\0\x80\0\0\0", 8));
    EXPECT_EQ(first.two, std::string("\0\0\0\x80\0\0\0\x80", 8));
}

TEST_F(Dump, KeyStopsTheDumpAfterItsBandAndIsConsumed) {
    screen(pc::VGAHI);
    pc::keyboard::push(0x3920);
    ASSERT_TRUE(PrEGAScr0());
    EXPECT_EQ(printed().size(), size_t(kHalfBand + 2));
    EXPECT_TRUE(pc::keyboard::empty());

    std::filesystem::remove(path_);
    pc::printer::configure(path_.string());
    pc::keyboard::push(0x3920);
    ASSERT_TRUE(PrEGAScr1());
    const std::string out = printed();
    EXPECT_EQ(out.size(), size_t(2 * (1920 + 15) + 4 + 2));
    EXPECT_EQ(out.substr(out.size() - 2), "\n\r");
    EXPECT_TRUE(pc::keyboard::empty());
}

TEST_F(Dump, PrinterErrorStopsTheDumpAndIsReported) {
    screen(pc::VGAHI);
    for (const long after : {1L, 700L}) {
        std::filesystem::remove(path_);
        pc::printer::configure(path_.string(), after);
        EXPECT_FALSE(PrEGAScr0()) << after;
        EXPECT_EQ(printed().size(), size_t(after));
        std::filesystem::remove(path_);
        pc::printer::configure(path_.string(), after);
        EXPECT_FALSE(PrEGAScr1()) << after;
        EXPECT_EQ(printed().size(), size_t(after));
    }
}

}  // namespace
}  // namespace chartbook
