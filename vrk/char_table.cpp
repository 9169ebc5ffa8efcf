// char_table.cpp - the character table (F7): the 256 codes in two parts, a
// code typed in digits is put at the cursor.
#include <cstdio>
#include <vector>

#include "platform/bios/console.h"
#include "platform/text.h"
#include "vrk/designer.h"
#include "vrk/key_source.h"

namespace vrk {

using namespace pc::literals;

namespace {

// Both ends count as part of the table. Inside the frame there is room for eight columns of seven
// cells, and row 21 is left for the echo below the sixteen rows of codes.
constexpr int kLeft = 12, kTop = 3, kRight = 70, kBottom = 22;
constexpr uint8_t kTableAttr = 0x1F;  // white on blue
constexpr int kFrameBackground = 1, kFrameColour = 14;
constexpr int kEchoX = 14, kEchoY = 21;

// A text of 26 bytes in the 59 cells between the edges gets (59 - 26) / 2 = 16 and starts at
// column 28. The size is taken in bytes, so the text must have one byte per cell.
void show_centred(int y, std::string_view text, uint8_t attr) {
    const int x = kLeft + (kRight - kLeft + 1 - int(text.size())) / 2;
    put_text_at(x, y, text, attr);
}

}  // namespace

void draw_ascii_table(int part) {
    fill_rect(kLeft, kTop, kRight, kBottom, ' ', kTableAttr);
    draw_box(kLeft, kTop, kRight, kBottom, kFrameBackground, kFrameColour, 1);
    const uint8_t title_attr = uint8_t(kFrameColour + 16 * kFrameBackground);
    show_centred(kTop, part == 1 ? " 1-ая часть таблицы ASCII "_cp : " 2-ая часть таблицы ASCII "_cp, title_attr);
    show_centred(kBottom, " Введите номер символа или нажмите F7 "_cp, title_attr);
    const int first = part == 1 ? 0 : 128;
    for (int i = 0; i < 128; ++i) {
        const int code = first + i;
        // Codes run down 16 rows, then on to the next column: code 65 has i / 16 = 4 and i % 16 =
        // 1, so its entry starts at column 41, row 6.
        const int x = kLeft + 1 + 7 * (i / 16), y = kTop + 2 + i % 16;
        char entry[8];
        // The number, point and space take six cells for any code up to 255, and the glyph fills
        // the seventh.
        std::snprintf(entry, sizeof entry, "%4d. ", code);
        put_text_at(x, y, entry, kTableAttr);
        set_cell(x + 6, y, uint8_t(code), kTableAttr);  // the glyph itself, control codes too
    }
    put_text_at(kEchoX, kEchoY, "Номер символа: "_cp, kTableAttr);
}

void character_table_command() {
    std::vector<uint8_t> under(size_t(rect_bytes(kLeft, kTop, kRight, kBottom)));
    save_screen_rect(kLeft, kTop, kRight, kBottom, under.data());
    int part = 1;
    draw_ascii_table(part);
    int code = 0, digits = 0;
    for (bool done = false; !done;) {
        const int key = command_key();
        announce_key(key);
        if (key >= '0' && key <= '9') {
            code = code * 10 + (key - '0');
            set_cell(kEchoX + 15 + digits, kEchoY, uint8_t(key), kTableAttr);
            // The third digit ends the input without Enter: 0, 6, 5 gives 65. A shorter number
            // needs Enter, or F7 on the second part.
            if (++digits == 3) {
                demo_pause(1);
                done = true;
            }
        } else if (key == kKeyEnter) {
            done = true;
        } else if (key == extended_key(scan::kF7)) {
            if (part == 1) draw_ascii_table(part = 2);
            else done = true;
        }
    }
    // The screen comes back before the character is placed, because the cursor's cell may lie
    // under the table and a later restore would wipe it.
    restore_screen_rect(kLeft, kTop, kRight, kBottom, under.data());
    // No digits, or a number such as 300, leaves the picture as it was.
    if (digits > 0 && code <= 255) {
        const WindowRect r = get_window_coords();
        begin_picture_change();
        set_cell(r.x1 + pc::wherex() - 1, r.y1 + pc::wherey() - 1, uint8_t(code), text_colours);
        end_picture_change();
    }
}

}  // namespace vrk
