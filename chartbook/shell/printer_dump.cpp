// printer_dump.cpp - the two printer dumps of the graphics screen for a
// 9-pin dot-matrix printer in bit-image mode.
//
// Pixels are read back through the BIOS (INT 10h AH=0Dh) and bytes go out
// through the BIOS printer service (INT 17h), one at a time. Screens of
// fewer than 205 lines print every pixel row twice so that the picture keeps
// its proportions. A key pressed while printing stops the dump after the
// band it is in; a printer that reports an error stops it at once.
#include "chartbook/shell/printer_dump.h"

#include <cstdint>
#include <vector>

#include "chartbook/shell/input.h"
#include "chartbook/document/model.h"
#include "platform/bios/console.h"
#include "platform/cpu.h"

namespace chartbook {

namespace {

constexpr uint8_t ESC = 27, LF = 10, CR = 13, SP = 32;
constexpr uint8_t kPrinterErrors = 0x29;  // out of paper, I/O error, time-out

// One dump on its way to the printer: stops sending once a byte failed.
struct Sender {
    bool failed = false;
    void byte(int c) {
        if (!failed && (Prt(c) & kPrinterErrors) != 0) failed = true;
    }
    void spaces(int n) {
        for (int k = 0; k < n; ++k) byte(SP);
    }
    // A bit-image command with its column count, low byte first.
    void image(uint8_t density, int count) {
        byte(ESC);
        byte(density);
        byte(count % 256);
        byte(count / 256);
    }
    void line_spacing(int n216) {
        byte(ESC);
        byte('3');
        byte(n216);
    }
};

// A key pressed meanwhile stops the dump; the key is consumed.
bool stop_key() {
    if (!pc::kbhit()) return false;
    GetKey();
    return true;
}

bool doubled_rows() { return MaxY < 205; }

// The half-sheet byte of column x for the rows r..r+7 (one row per pin) or,
// doubled, r..r+3 (two pins per row).
uint8_t column_byte(int x, int r, int rows, bool doubled) {
    uint8_t b = 0;
    if (!doubled) {
        for (int k = 0; k < 8; ++k)
            if (r + k < rows && PD(x, r + k) != 0) b = uint8_t(b | (0x80 >> k));
    } else {
        for (int k = 0; k < 4; ++k)
            if (r + k < rows && PD(x, r + k) != 0) b = uint8_t(b | (0xC0 >> (2 * k)));
    }
    return b;
}

void half_band(Sender& out, int r, int cols, int rows, bool doubled) {
    out.spaces(15);
    out.image('L', cols);
    for (int x = 0; x < cols && !out.failed; ++x) out.byte(column_byte(x, r, rows, doubled));
    out.line_spacing(22);
    out.byte(LF);
}

}  // namespace

int PD(int x, int y) {
    pc::Regs r;
    r.set_ah(0x0D);
    r.bx = 0;
    r.cx = uint16_t(x);
    r.dx = uint16_t(y);
    pc::interrupt(0x10, r);
    return r.al();
}

int status() {
    pc::Regs r;
    r.set_ah(2);
    r.dx = 0;
    pc::interrupt(0x17, r);
    return r.ax;
}

int Prt(int c) {
    while ((status() >> 8) == 0) {
    }
    pc::Regs r;
    r.set_ah(0);
    r.set_al(uint8_t(c));
    r.dx = 0;
    pc::interrupt(0x17, r);
    return r.ah();
}

bool PrEGAScr0() {
    const int cols = MaxX + 1, rows = MaxY + 1;
    const bool doubled = doubled_rows();
    Sender out;
    for (int r = 0; r < rows && !out.failed; r += 8) {
        if (doubled) {
            half_band(out, r, cols, rows, true);
            half_band(out, r + 4, cols, rows, true);
        } else {
            half_band(out, r, cols, rows, false);
        }
        if (stop_key()) break;
    }
    out.byte(LF);
    out.byte(CR);
    return !out.failed;
}

bool PrEGAScr1() {
    const int rows = MaxY + 1;
    const int repeat = doubled_rows() ? 2 : 1;
    const int count = 4 * rows * repeat;
    std::vector<uint8_t> data(size_t(count), 0);
    Sender out;
    // X is the right-most column of the band.
    for (int X = MaxX; X >= 0 && !out.failed; X -= 8) {
        // Four dot columns per screen row: colour bits 3, 2, 1, 0 of the
        // band's eight pixels, the right-most pixel on the top pin.
        size_t p = 0;
        for (int y = 0; y < rows; ++y) {
            int c[8];
            for (int s = 0; s < 8; ++s) c[s] = X - s >= 0 ? PD(X - s, y) : 0;
            for (int n = 0; n < repeat; ++n)
                for (int b = 3; b >= 0; --b) {
                    uint8_t v = 0;
                    for (int s = 0; s < 8; ++s)
                        if ((c[s] >> b) & 1) v = uint8_t(v | (0x80 >> s));
                    data[p++] = v;
                }
        }
        // Two passes over the line, so that neighbouring dot columns are
        // never printed in the same pass.
        for (int pass = 0; pass < 2; ++pass) {
            out.spaces(10);
            out.image('Z', count);
            for (int q = 0; q + 1 < count && !out.failed; q += 2) {
                out.byte(pass == 0 ? data[size_t(q)] : 0);
                out.byte(pass == 0 ? 0 : data[size_t(q) + 1]);
            }
            out.byte(CR);
        }
        out.line_spacing(23);
        out.byte(LF);
        if (stop_key()) {
            out.byte(LF);
            out.byte(CR);
            return !out.failed;
        }
    }
    out.byte(LF);
    out.byte(CR);
    return !out.failed;
}

}  // namespace chartbook
