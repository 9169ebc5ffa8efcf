// INT 10h: the video BIOS, text side; graphics modes and pixels go to the
// graphics kernel.
#include <cstring>

#include "platform/bios/bios.h"
#include "platform/bios/bios_internal.h"
#include "platform/bios/console_fonts.h"
#include "platform/cpu.h"
#include "platform/graphics/graphics.h"
#include "platform/host/host.h"
#include "platform/ports_internal.h"


namespace pc::video {

namespace {
// A font of 256 glyphs at 16 bytes each fills 0x1000 bytes, so the 8x8 copy can start right behind
// the 8x16 one.
constexpr uint16_t kFont8x16Off = 0x1000;  // copies of the fonts in the video ROM
constexpr uint16_t kFont8x8Off = 0x2000;

uint8_t bda_b(uint16_t off) { return peekb(bda::kSeg, off); }
uint16_t bda_w(uint16_t off) { return peek(bda::kSeg, off); }

// The mask keeps the page within the eight cursor slots of the data area, whatever a program
// stored there.
uint8_t active_page() { return bda_b(bda::kActivePage) & 7; }

// Glyph drawing in graphics modes (teletype and AH=09h/0Ah).
void draw_glyph(int col, int row, uint8_t ch, uint8_t colour) {
    int h = bda_w(bda::kCharHeight);
    if (h <= 0 || h > 16) h = 8;
    int page = active_page();
    for (int y = 0; y < h; ++y) {
        uint8_t bits;
        // Heights between 8 and 16 use the middle of the 8x16 glyph: for 14 lines, (16 - 14) / 2 =
        // 1, so font rows 1 to 14 are drawn.
        if (h == 8) bits = font8x8[ch][y];
        else if (h == 16) bits = font8x16[ch][y];
        else bits = font8x16[ch][y + (16 - h) / 2];
        for (int x = 0; x < 8; ++x) {
            int px = col * 8 + x, py = row * h + y;
            bool on = bits & (0x80 >> x);
            uint8_t c = uint8_t(colour & 15);
            // With bit 7 set, the lit pixels are XORed and the background is left alone, so
            // drawing the same glyph twice restores the picture. Otherwise the whole cell is
            // overwritten, with unlit pixels set to 0.
            if (colour & 0x80) {
                if (on) gfx::set_page_pixel(page, px, py, uint8_t(gfx::page_pixel(page, px, py) ^ c));
            } else {
                gfx::set_page_pixel(page, px, py, on ? c : 0);
            }
        }
    }
}

// Fills the full 32 KB of text memory, not just the visible page: eight pages of 4096 bytes in an
// 80x25 mode. Each cell becomes a blank with attribute 07h.
void clear_text_pages(uint8_t mode) {
    uint16_t seg = mode == 7 ? kMonoTextSeg : kColourTextSeg;
    for (uint32_t i = 0; i < 0x8000; i += 2) {
        pokeb(seg, uint16_t(i), ' ');
        pokeb(seg, uint16_t(i + 1), 0x07);
    }
}

// Resets the data area that the rest of this code reads its geometry from, so it has to run on a
// mode change before anything calls columns(), rows() or cell(). The row count is stored less one,
// and rows() adds it back.
void write_mode_data(uint8_t mode, int cols, int text_rows, int char_height) {
    pokeb(bda::kSeg, bda::kVideoMode, mode);
    poke(bda::kSeg, bda::kColumns, uint16_t(cols));
    pokeb(bda::kSeg, bda::kRows, uint8_t(text_rows - 1));
    poke(bda::kSeg, bda::kCharHeight, uint16_t(char_height));
    // An 80x25 text page needs 4000 bytes and is rounded up to 4096. In the graphics modes the
    // size follows the bit plane: mode 12h needs 80 x 480 = 38400 bytes and gets 0xA000.
    uint16_t page_size = uint16_t(cols * text_rows * 2 <= 4096 ? 4096 : 8192);
    if (mode >= 0x0D) page_size = uint16_t(mode == 0x12 ? 0xA000 : (mode == 0x10 ? 0x8000 : 0x4000));
    poke(bda::kSeg, bda::kPageSize, page_size);
    poke(bda::kSeg, bda::kPageOffset, 0);
    pokeb(bda::kSeg, bda::kActivePage, 0);
    for (int p = 0; p < 8; ++p) poke(bda::kSeg, uint16_t(bda::kCursorPos + 2 * p), 0);
    poke(bda::kSeg, bda::kCrtcPort, mode == 7 ? 0x3B4 : 0x3D4);
    // Bit 7 of the EGA info byte is the "do not clear" flag of the last mode set.
    pokeb(bda::kSeg, bda::kEgaInfo, uint8_t(bda_b(bda::kEgaInfo) & 0x7F));
}
}  // namespace

// Programs can write to the data area, so an implausible width falls back to 80; callers divide by
// this value and must never get 0.
int columns() {
    int c = bda_w(bda::kColumns);
    return c >= 1 && c <= 132 ? c : 80;
}

int rows() {
    int r = bda_b(bda::kRows) + 1;
    return r >= 1 && r <= 60 ? r : 25;
}

bool text_mode() {
    uint8_t m = bda_b(bda::kVideoMode);
    return (m <= 3 || m == 7) && !gfx::active();
}

// Finds the character byte of a cell, with its attribute in the byte after it. In 80 columns,
// column 5 of row 2 lies (2 * 80 + 5) * 2 = 330 bytes into the active page. Nothing is
// range-checked here, so callers check or clip first.
far_ptr cell(int col, int row) {
    uint16_t off = uint16_t(bda_w(bda::kPageOffset) + (row * columns() + col) * 2);
    return far_ptr(text_segment(), off);
}

void get_cursor(int* col, int* row) {
    uint16_t pos = bda_w(uint16_t(bda::kCursorPos + 2 * active_page()));
    *col = pos & 0xFF;
    *row = pos >> 8;
}

void set_cursor(int col, int row) {
    poke(bda::kSeg, uint16_t(bda::kCursorPos + 2 * active_page()), uint16_t(((row & 0xFF) << 8) | (col & 0xFF)));
}

// Moves a window of text cells and blanks the rows that come free. The edges are inclusive and
// clipped to the screen; a window that is empty after clipping changes nothing.
void scroll(int left, int top, int right, int bottom, int lines, uint8_t attr, bool up) {
    const int cols = columns(), nrows = rows();
    if (right >= cols) right = cols - 1;
    if (bottom >= nrows) bottom = nrows - 1;
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (left > right || top > bottom) return;
    const int height = bottom - top + 1;
    // A count of 0, or one larger than the window, clears it: with lines equal to height neither
    // copy loop runs and every row is blanked.
    if (lines <= 0 || lines > height) lines = height;
    const int width = right - left + 1;
    auto copy_row = [&](int from, int to) {
        for (int x = 0; x < width; ++x) {
            far_ptr s = cell(left + x, from), d = cell(left + x, to);
            d[0] = s[0];
            d[1] = s[1];
        }
    };
    auto blank_row = [&](int r) {
        for (int x = 0; x < width; ++x) {
            far_ptr d = cell(left + x, r);
            d[0] = ' ';
            d[1] = attr;
        }
    };
    if (up) {
        // Copying starts at the edge the text moves towards, so each row is read before it is
        // overwritten. Scrolling rows 0 to 24 up by one copies 1 to 0 first and 24 to 23 last,
        // then blanks 24.
        for (int r = top; r + lines <= bottom; ++r) copy_row(r + lines, r);
        for (int r = bottom - lines + 1; r <= bottom; ++r) blank_row(r);
    } else {
        for (int r = bottom; r - lines >= top; --r) copy_row(r - lines, r);
        for (int r = top; r < top + lines; ++r) blank_row(r);
    }
}

// Writes at the active page's cursor and moves it on. In text modes just the character byte
// changes and the cell keeps its attribute; colour counts in graphics modes alone. The bell
// returns early because it leaves the cursor where it is.
void teletype(uint8_t ch, uint8_t colour) {
    int col, row;
    get_cursor(&col, &row);
    const int cols = columns(), nrows = rows();
    switch (ch) {
    case 7: beep(); return;
    // Backspace moves without erasing and stops at column 0 rather than going up a line.
    case 8: if (col > 0) --col; break;
    case 10: ++row; break;
    case 13: col = 0; break;
    default:
        if (text_mode()) {
            if (col < cols && row < nrows) cell(col, row)[0] = ch;
        } else if (gfx::active()) {
            draw_glyph(col, row, ch, colour);
        }
        if (++col >= cols) {
            col = 0;
            ++row;
        }
        break;
    }
    if (row >= nrows) {
        row = nrows - 1;
        if (text_mode()) {
            // The new bottom line takes the attribute found on the old one, so its colours carry
            // on. A program can park the cursor beyond the right edge, hence the fallback to
            // column 0.
            uint8_t attr = cell(col < cols ? col : 0, row)[1];
            scroll(0, 0, cols - 1, nrows - 1, 1, attr, true);
        }
    }
    set_cursor(col, row);
}

// Bit 7 of the mode byte asks for text memory to be kept. Text modes 2, 3 and 7 are set up here
// and others go to the graphics kernel; if that refuses, the function returns false before
// touching the data area.
bool set_mode(uint8_t mode_byte) {
    const bool keep = mode_byte & 0x80;
    const uint8_t mode = mode_byte & 0x7F;
    const bool ega = adapter() == Adapter::ega;
    if (mode == 2 || mode == 3 || mode == 7) {
        // Graphics must be left first, because text_mode() stays false while gfx::active() holds.
        if (gfx::active()) gfx::reset_graphics();
        write_mode_data(mode, 80, 25, mode == 7 ? 14 : (ega ? 14 : 16));
        poke(bda::kSeg, bda::kCursorShape, mode == 7 ? 0x0B0C : 0x0607);
        if (!keep) clear_text_pages(mode);
        console_reset();
        host::current().screen_changed();
        return true;
    }
    if (!gfx::bios_set_mode(mode)) return false;
    // The cell height is the number of scan lines divided by the text rows: 200 / 25 = 8 for mode
    // 0Eh, 480 / 30 = 16 for 12h and 350 / 25 = 14 for 10h.
    write_mode_data(mode, 80, mode == 0x12 ? 30 : 25, mode == 0x0E ? 8 : (mode == 0x12 ? 16 : 14));
    pokeb(bda::kSeg, bda::kVideoMode, mode);
    poke(bda::kSeg, bda::kCursorShape, 0x0607);
    console_reset();
    host::current().screen_changed();
    return true;
}

namespace {

// Dispatches on AH and returns results in the caller's registers. An unknown function leaves them
// unchanged, which is how programs notice that a service is absent.
void int10(Regs& r) {
    const bool text = text_mode();
    switch (r.ah()) {
    case 0x00:
        set_mode(r.al());
        break;
    case 0x01:
        poke(bda::kSeg, bda::kCursorShape, r.cx);
        break;
    case 0x02:
        // DX already has the data area's layout, row in the high byte and column in the low one.
        // BH may name a page other than the active one.
        poke(bda::kSeg, uint16_t(bda::kCursorPos + 2 * (r.bh() & 7)), r.dx);
        break;
    case 0x03:
        r.cx = bda_w(bda::kCursorShape);
        r.dx = bda_w(uint16_t(bda::kCursorPos + 2 * (r.bh() & 7)));
        break;
    case 0x05:
        if (text) {
            // Mode 7 is held to page 0. Elsewhere the offset is page times page size, so page 2 of
            // mode 3 starts at 2 * 4096 = 8192.
            uint8_t page = bda_b(bda::kVideoMode) == 7 ? 0 : uint8_t(r.al() & 7);
            pokeb(bda::kSeg, bda::kActivePage, page);
            poke(bda::kSeg, bda::kPageOffset, uint16_t(page * bda_w(bda::kPageSize)));
            host::current().screen_changed();
        }
        break;
    case 0x06:
    case 0x07:
        if (text) scroll(r.cl(), r.ch(), r.dl(), r.dh(), r.al(), r.bh(), r.ah() == 0x06);
        break;
    case 0x08: {
        int col, row;
        get_cursor(&col, &row);
        // The cursor may have been set off the screen, where cell() would point at unrelated
        // memory.
        if (text && col < columns() && row < rows()) {
            far_ptr c = cell(col, row);
            r.ax = uint16_t(c[0] | (c[1] << 8));
        } else {
            r.ax = 0;
        }
        break;
    }
    case 0x09:
    case 0x0A: {
        int col, row;
        get_cursor(&col, &row);
        const int cols = columns();
        // Repeats the character CX times without moving the cursor, wrapping at the right edge and
        // stopping below the last row instead of scrolling. From column 78 of 80, a count of 4
        // fills columns 78 and 79, then 0 and 1 of the next row.
        for (int i = 0; i < r.cx; ++i) {
            int x = col + i;
            int y = row + x / cols;
            x %= cols;
            if (y >= rows()) break;
            if (text) {
                far_ptr c = cell(x, y);
                c[0] = r.al();
                if (r.ah() == 0x09) c[1] = r.bl();
            } else if (gfx::active()) {
                draw_glyph(x, y, r.al(), r.bl());
            }
        }
        break;
    }
    case 0x0C:
        if (gfx::active()) {
            int page = r.bh() < gfx::pages() ? r.bh() : 0;
            uint8_t c = r.al();
            // Bit 7 of AL selects XOR: 8Fh on a pixel of colour 5 gives 5 ^ 15 = 10.
            if (c & 0x80) c = uint8_t(gfx::page_pixel(page, r.cx, r.dx) ^ (c & 15));
            gfx::set_page_pixel(page, int16_t(r.cx), int16_t(r.dx), uint8_t(c & 15));
        }
        break;
    case 0x0D:
        r.set_al(gfx::active() ? gfx::page_pixel(r.bh() < gfx::pages() ? r.bh() : 0, int16_t(r.cx), int16_t(r.dx)) : 0);
        break;
    case 0x0E:
        teletype(r.al(), r.bl());
        break;
    case 0x0F:
        r.set_al(bda_b(bda::kVideoMode));
        r.set_ah(uint8_t(columns()));
        r.set_bh(active_page());
        break;
    case 0x10:
        if (r.al() == 0x00 && gfx::active()) setpalette(r.bl() & 15, r.bh() & 63);
        break;
    case 0x11:
        if (r.al() == 0x30) {
            r.cx = bda_w(bda::kCharHeight);
            r.set_dl(uint8_t(rows() - 1));
            r.es = kVideoBiosSeg;
            r.bp = (r.bh() == 6 || r.bh() == 2) ? kFont8x16Off : kFont8x8Off;
        }
        break;
    case 0x12:
        // A caller sees that the service exists because BL no longer holds the 10h it passed in.
        if (r.bl() == 0x10) {
            r.set_bh(bda_b(bda::kVideoMode) == 7 ? 1 : 0);
            r.set_bl(3);  // 256 KB
            r.set_ch(0);
            r.set_cl(uint8_t(bda_b(bda::kEgaSwitches) & 0x0F));
        }
        break;
    case 0x1A:
        // AL = 1Ah tells the caller that the service is supported; on other adapters AL stays 0.
        if (r.al() == 0x00 && adapter() == Adapter::vga) {
            r.set_al(0x1A);
            r.bx = bda_b(bda::kVideoMode) == 7 ? 0x0007 : 0x0008;
        }
        break;
    default:
        break;
    }
}

}  // namespace

// Has to run after reset_cpu, which would drop the native handler and clear the vectors set here.
void install_video_bios() {
    copy_in(kVideoBiosSeg, kFont8x16Off, font8x16, sizeof font8x16);
    copy_in(kVideoBiosSeg, kFont8x8Off, font8x8, sizeof font8x8);
    register_native(far_ptr(kVideoBiosSeg, 0x0100), int10);
    setvect(0x10, far_ptr(kVideoBiosSeg, 0x0100));
    // Vectors 43h and 1Fh point at font data, not code. 1Fh covers characters from 128 up, so it
    // skips 128 * 8 = 1024 bytes of the 8x8 font.
    setvect(0x43, far_ptr(kVideoBiosSeg, kFont8x8Off));
    setvect(0x1F, far_ptr(kVideoBiosSeg, uint16_t(kFont8x8Off + 128 * 8)));
}

}  // namespace pc::video

namespace pc {
uint8_t video_mode() { return peekb(bda::kSeg, bda::kVideoMode); }
void set_text_mode(uint8_t mode) { video::set_mode(mode == 7 ? 7 : 3); }
}  // namespace pc
