// screen_unit.cpp - cells, rectangles, window state, colours, boxes and the
// Yes/No question on the colour text screen.
#include "vrk/screen_unit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/bios/console.h"
#include "platform/cpu.h"
#include "platform/memory.h"
#include "platform/text.h"

namespace vrk {

using namespace pc::literals;

WindowState window_slots[kWindowSlots + 1];

namespace {

uint8_t* video() { return pc::linear(pc::kColourTextSeg, 0); }

// Cells are 1-based, two bytes each: (1, 1) gives 0 and (80, 25) gives 3998. Nothing is checked
// here, so callers test on_screen first.
int cell_offset(int x, int y) { return (y - 1) * kScreenCols * 2 + (x - 1) * 2; }

constexpr int kKeyEnter = 13;
constexpr int kScanLeft = 75;
constexpr int kScanRight = 77;

}  // namespace

// --- the current text window ----------------------------------------------

uint8_t text_attr() {
    pc::text_info info;
    pc::gettextinfo(&info);
    return info.attribute;
}

void set_text_attr(uint8_t attr) { pc::textattr(attr); }

WindowRect current_window() {
    pc::text_info info;
    pc::gettextinfo(&info);
    return {info.winleft, info.wintop, info.winright, info.winbottom};
}

void set_window(int x1, int y1, int x2, int y2) {
    pc::window(x1, y1, x2, y2);
    pc::gotoxy(1, 1);
}

// --- cells -----------------------------------------------------------------

bool on_screen(int x, int y) { return x >= 1 && x <= kScreenCols && y >= 1 && y <= kScreenRows; }

uint8_t cell_char(int x, int y) { return on_screen(x, y) ? video()[cell_offset(x, y)] : 0; }

uint8_t cell_attr(int x, int y) { return on_screen(x, y) ? video()[cell_offset(x, y) + 1] : 0; }

// The bounds test here also guards put_text_at, fill_rect, put_char_at and restore_screen_rect,
// which all write through this function.
void set_cell(int x, int y, uint8_t ch, uint8_t attr) {
    if (!on_screen(x, y)) return;
    uint8_t* cell = video() + cell_offset(x, y);
    cell[0] = ch;
    cell[1] = attr;
}

void set_cell_attr(int x, int y, uint8_t attr) {
    if (on_screen(x, y)) video()[cell_offset(x, y) + 1] = attr;
}

void put_text_at(int x, int y, std::string_view text, uint8_t attr) {
    // Text beyond column 80 is dropped cell by cell and does not wrap to the next row.
    for (size_t i = 0; i < text.size(); ++i) set_cell(x + int(i), y, uint8_t(text[i]), attr);
}

void fill_rect(int x1, int y1, int x2, int y2, uint8_t ch, uint8_t attr) {
    for (int y = std::max(y1, 1); y <= std::min(y2, kScreenRows); ++y)
        for (int x = std::max(x1, 1); x <= std::min(x2, kScreenCols); ++x) set_cell(x, y, ch, attr);
}

// --- the unit's operations -------------------------------------------------

void set_cursor_shape(uint8_t start_line, uint8_t end_line) {
    pc::Regs r;
    r.set_ah(1);
    r.set_ch(start_line);
    r.set_cl(end_line);
    pc::interrupt(0x10, r);
}

void put_char_at(int x, int y, uint8_t ch) { set_cell(x, y, ch, text_attr()); }

void save_window_state(int slot) {
    if (slot < 1 || slot > kWindowSlots) return;
    pc::text_info info;
    pc::gettextinfo(&info);
    // The values follow the field order of WindowState; reordering its fields would silently mix
    // them up.
    window_slots[slot] = {info.winleft, info.wintop, info.winright, info.winbottom,
                          info.curx, info.cury, info.attribute};
}

void restore_window_state(int slot) {
    if (slot < 1 || slot > kWindowSlots) return;
    const WindowState& s = window_slots[slot];
    // Columns count from 1, so a left edge of 0 can serve as the mark of an empty slot.
    if (s.left == 0) return;  // never saved
    // The cursor position is relative to the window, so the window has to be set first.
    pc::window(s.left, s.top, s.right, s.bottom);
    pc::gotoxy(s.cursor_x, s.cursor_y);
    pc::textattr(s.attr);
}

int rect_bytes(int x1, int y1, int x2, int y2) {
    if (x2 < x1 || y2 < y1) return 0;
    return (x2 - x1 + 1) * (y2 - y1 + 1) * 2;
}

void save_screen_rect(int x1, int y1, int x2, int y2, uint8_t* buffer) {
    if (x2 < x1 || y2 < y1) return;
    const int width = x2 - x1 + 1;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            if (!on_screen(x, y)) continue;
            // The index uses the full width even when part of the rectangle is off the screen,
            // which keeps the layout the same for saving and restoring. For (3, 2)-(6, 4), cell
            // (6, 4) lies at (2 * 4 + 3) * 2 = 22.
            uint8_t* to = buffer + ((y - y1) * width + (x - x1)) * 2;
            const uint8_t* from = video() + cell_offset(x, y);
            to[0] = from[0];
            to[1] = from[1];
        }
}

void restore_screen_rect(int x1, int y1, int x2, int y2, const uint8_t* buffer) {
    if (x2 < x1 || y2 < y1) return;
    const int width = x2 - x1 + 1;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            const uint8_t* from = buffer + ((y - y1) * width + (x - x1)) * 2;
            set_cell(x, y, from[0], from[1]);
        }
}

std::string trim_text(std::string_view text) {
    // The casts to uint8_t matter where char is signed: CP866 letters from 0x80 up would be
    // negative there and be trimmed as blanks.
    size_t begin = 0, end = text.size();
    while (begin < end && uint8_t(text[begin]) <= 32) ++begin;
    while (end > begin && uint8_t(text[end - 1]) <= 32) --end;
    return std::string(text.substr(begin, end - begin));
}

void copy_cell(int x, int y, int to_x, int to_y) {
    // A source off the screen leaves the target as it is; without the test, cell_char and
    // cell_attr would supply zeros to write.
    if (on_screen(x, y)) set_cell(to_x, to_y, cell_char(x, y), cell_attr(x, y));
}

void copy_screen_rect(int x1, int y1, int x2, int y2, int to_x, int to_y) {
    // The buffer starts zeroed, so source cells off the screen arrive as character 0 with
    // attribute 0.
    std::vector<uint8_t> cells(size_t(rect_bytes(x1, y1, x2, y2)));
    if (cells.empty()) return;
    save_screen_rect(x1, y1, x2, y2, cells.data());
    restore_screen_rect(to_x, to_y, to_x + (x2 - x1), to_y + (y2 - y1), cells.data());
}

void set_cell_background(uint8_t& attr, int colour) {
    // 0x8F keeps blink and text colour. With attribute 0x9E, colour 4 gives 0x8E + 0x40 = 0xCE,
    // and colour 9 wraps to 1.
    attr = uint8_t((attr & 0x8F) | ((colour & 7) << 4));
}

// The blink bit in colour toggles the cell's own blink instead of replacing it. On 0x9E, colour 4
// gives 0x14 and the flip makes it 0x94; colour 132 gives 0x94 and the flip makes it 0x14. Apart
// from that bit, colour must stay within 0..15, or the sum carries into the background.
void set_cell_foreground(uint8_t& attr, int colour) {
    const bool was_blinking = attr & kBlinkBit;
    uint8_t result = uint8_t(colour + 16 * get_cell_background(attr));
    if (was_blinking) result ^= kBlinkBit;
    attr = result;
}

int get_cell_foreground(uint8_t attr) { return (attr & 0x0F) + (attr & kBlinkBit); }

// Masking off blink first keeps the result within 0..7: 0x9E becomes 0x1E, then 1.
int get_cell_background(uint8_t attr) { return (attr & 0x7F) / 16; }

void draw_box(int x1, int y1, int x2, int y2, int background, int text_colour, int type) {
    static constexpr uint8_t kSingle[6] = {218, 191, 192, 217, 196, 179};
    static constexpr uint8_t kDouble[6] = {201, 187, 200, 188, 205, 186};
    // Order of the parts: top left, top right, bottom left, bottom right, horizontal, vertical.
    uint8_t parts[6];
    if (type == 1) std::memcpy(parts, kSingle, 6);
    else if (type == 2) std::memcpy(parts, kDouble, 6);
    else std::memset(parts, uint8_t(type), 6);
    // put_char_at draws in the current attribute, so that is changed for the box and brought back
    // at the end. Whatever a caller kept in slot 1 is overwritten.
    save_window_state(1);
    set_text_attr(uint8_t(text_colour + 16 * background));
    for (int x = x1 + 1; x < x2; ++x) {
        put_char_at(x, y1, parts[4]);
        put_char_at(x, y2, parts[4]);
    }
    for (int y = y1 + 1; y < y2; ++y) {
        put_char_at(x1, y, parts[5]);
        put_char_at(x2, y, parts[5]);
    }
    put_char_at(x1, y1, parts[0]);
    put_char_at(x2, y1, parts[1]);
    put_char_at(x1, y2, parts[2]);
    put_char_at(x2, y2, parts[3]);
    restore_window_state(1);
}

bool ask_yes_no(std::string_view question) {
    // Slot 4, because draw_box below overwrites slot 1.
    save_window_state(4);
    // The cut at 60 keeps the box on the screen: its width is then at most 78, from column 1 to
    // 78. A question of 25 characters gives width 43 and columns 18 to 60.
    const std::string_view text = question.substr(0, std::min<size_t>(question.size(), 60));
    const int len = int(text.size());
    const int a = len + 18;
    const int x1 = (kScreenCols - a) / 2;
    const int x2 = x1 + a - 1;
    std::vector<uint8_t> under(size_t(rect_bytes(x1, 10, x2, 12)));
    // Must come before any drawing, since these cells are put back after the answer.
    save_screen_rect(x1, 10, x2, 12, under.data());

    // The box is drawn cell by cell, so its last cell never scrolls it.
    constexpr uint8_t kBoxAttr = 0x70;
    constexpr uint8_t kChosenAttr = 0x0F;
    pc::window(x1, 10, x2, 12);
    set_text_attr(kBoxAttr);
    fill_rect(x1, 10, x2, 12, ' ', kBoxAttr);
    hide_cursor();
    draw_box(x1 + 1, 10, x2 - 1, 12, 7, 0, 2);
    const int row = 11, text_x = x1 + 3;
    put_text_at(text_x, row, text, kBoxAttr);
    put_text_at(text_x + len, row, "  Да    Нет"_cp, kBoxAttr);
    // Window columns len + 6 and len + 11 are screen columns x1 + len + 5 and x1 + len + 10.
    const int yes_x = x1 + len + 5, no_x = x1 + len + 10;
    auto show_choice = [&](bool yes) {
        put_text_at(yes_x, row, " Да "_cp, yes ? kChosenAttr : kBoxAttr);
        put_text_at(no_x, row, " Нет "_cp, yes ? kBoxAttr : kChosenAttr);
    };
    bool yes = true;
    // Covers the plain yes written above; the plain no already stands where show_choice would put
    // it.
    put_text_at(yes_x, row, " Да "_cp, kChosenAttr);
    for (;;) {
        int key = pc::getch();
        if (key == kKeyEnter) break;
        // An extended key arrives as 0 followed by its scan code. The second read is needed for
        // every such key, or its scan code would be taken for an ordinary key on the next round.
        if (key == 0) {
            int scan = pc::getch();
            if (scan == kScanLeft || scan == kScanRight) {
                // With two answers, either arrow simply switches to the other one.
                yes = !yes;
                show_choice(yes);
            }
        }
    }
    normal_cursor();
    restore_screen_rect(x1, 10, x2, 12, under.data());
    restore_window_state(4);
    return yes;
}

void init_screen_unit() {
    // Clears the left edges too, so restore_window_state does nothing for a slot until it is saved
    // again.
    for (WindowState& s : window_slots) s = WindowState{};
}

}  // namespace vrk
