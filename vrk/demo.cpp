// demo.cpp - the program around the commands: start-up with the resource
// file, the title, the speed prompt, the key panel, the start page of every
// script and the goodbye box.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/bios/console.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "vrk/designer.h"
#include "vrk/key_source.h"
#include "vrk/resources.h"

namespace vrk {

using namespace pc::literals;

namespace {

constexpr uint8_t kCyanScreen = 0x30;   // black on cyan
constexpr uint8_t kPromptAttr = 0x1F;   // white on blue
constexpr uint8_t kDigitAttr = 0x4E;    // yellow on red
constexpr uint8_t kPanelAttr = 0x1E;    // yellow on blue
// PauseWatcher in demo_test.cpp recognises a message box by a wait of exactly 1000000 us, so this
// value and the test must change together.
constexpr int kStepMs = 55;
constexpr int kMessageMs = 1000;

// A framed row of text: top line, the text between its own side characters,
// bottom line; every cell is put directly so the last corner cannot scroll.
void framed_rows(int x, int y, const std::vector<std::string_view>& texts, uint8_t attr) {
    // The first text sets the width for the whole frame, so the list must not be empty and every
    // text needs the same size, at least 2, side characters included.
    const int width = int(texts.front().size());
    put_text_at(x, y, std::string(1, char(218)) + std::string(size_t(width - 2), char(196)) + char(191), attr);
    for (size_t i = 0; i < texts.size(); ++i) put_text_at(x, y + 1 + int(i), texts[i], attr);
    const int bottom = y + 1 + int(texts.size());
    put_text_at(x, bottom, std::string(1, char(192)) + std::string(size_t(width - 2), char(196)) + char(217), attr);
}

void cyan_screen() {
    set_window(1, 1, kScreenCols, kScreenRows);
    set_text_attr(kCyanScreen);
    fill_rect(1, 1, kScreenCols, kScreenRows, ' ', kCyanScreen);
}

void wait_for_enter() {
    // Any other key is read and dropped.
    while (keyboard_key() != kKeyEnter) {
    }
}

// Shows a whole-screen picture until the key that called it is pressed again.
void show_help_screen(const vrks::Picture& picture, int key) {
    std::vector<uint8_t> screen(kScreenBytes);
    // The covered screen has to be saved before the picture is painted; it is the only copy from
    // which the start page comes back.
    save_screen_rect(1, 1, kScreenCols, kScreenRows, screen.data());
    restore_screen_rect(1, 1, kScreenCols, kScreenRows, resource_picture(picture));
    while (keyboard_key() != key) {
    }
    restore_screen_rect(1, 1, kScreenCols, kScreenRows, screen.data());
}

void draw_wait_box() {
    fill_rect(10, 10, 72, 12, ' ', 0x00);
    draw_box(10, 10, 72, 12, 0, 7, 1);
    put_text_at(12, 11, "П О Д О Ж Д И Т Е   Н Е М Н О Г О  , П О Ж А Л У Й С Т А  !"_cp, 0x0C);
}

void draw_speed_prompt() {
    // The frame starts at column 5 and its text lies on row 10, so the 2 near the end, the 69th
    // character, stands in column 73. ask_speed puts the cursor and the typed digit there; moving
    // or rewording the prompt means changing both places.
    framed_rows(5, 9, {"│ Введите скорость демонстрации ( 4 - медленно,..., 1 - быстро ) :  2  │"_cp}, kPromptAttr);
    framed_rows(8, 13,
                {"│ S     - переключение между автоматическим и пошаговым режимами │"_cp,
                 "│ Space - пошаговая демонстрация                                 │"_cp},
                kPromptAttr);
}

void ask_speed() {
    draw_speed_prompt();
    pc::gotoxy(73, 10);
    normal_cursor();
    for (;;) {
        const int key = keyboard_key();
        if (key == kKeyEnter) {
            // Enter accepts the 2 already shown: the same 100 ms that key '2' gives.
            demo_speed_ms = 100;
            break;
        }
        if (key >= '1' && key <= '4') {
            set_cell(73, 10, uint8_t(key), kDigitAttr);
            // Keeps the digit visible for a moment, since designer_main clears the screen right
            // after the prompt.
            pc::clock::wait_ms(300);
            // A larger digit is a slower replay: '1' gives 50 ms, '4' gives 200 ms.
            demo_speed_ms = 50 * (key - '0');
            break;
        }
    }
    hide_cursor();
}

void draw_key_panel() {
    framed_rows(1, 1, {"│         Нажата клавиша или комбинация клавиш :                               │"_cp}, kPanelAttr);
}

void draw_start_page(bool first) {
    // Rows 1 to 3 hold the key panel, so the page begins at row 4.
    pc::window(1, 4, kScreenCols, kScreenRows);
    set_text_attr(kCyanScreen);
    fill_rect(1, 4, kScreenCols, kScreenRows, ' ', kCyanScreen);
    constexpr uint8_t kHighlight = 0x3E;  // yellow on cyan
    constexpr uint8_t kKeyAttr = 0x31;    // blue on cyan
    const int top = 4;
    const std::string_view hint = "         S - режим пошаговый/автоматический; Space - пошаговая демонстрация!"_cp;
    put_text_at(1, top, hint, kCyanScreen);
    put_text_at(1 + int(hint.find('S')), top, "S", kHighlight);
    put_text_at(1 + int(hint.find("Space")), top, "Space", kHighlight);
    auto line = [&](int y, std::string_view key, std::string_view rest) {
        put_text_at(20, top + y - 1, key, kKeyAttr);
        put_text_at(20 + int(key.size()), top + y - 1, rest, kCyanScreen);
    };
    line(5, "Ф1/F1"_cp, " - Вызов инструкции"_cp);
    line(7, "Ф8/F8"_cp, " - Как использовать результаты VRK ?"_cp);
    line(9, "Enter", first ? " - Начало демонстрации"_cp : " - Продолжение демонстрации"_cp);
}

// One script: its start page, then its replay. False when it could not be read.
bool play_script(const std::string& name, bool first) {
    // Loading comes before any drawing, so a script that fails leaves the screen as it was once
    // the message closes.
    if (!load_script(name.c_str())) {
        show_message_box(40, 12, " Нет файла "_cp + name + " ! ", 4, 14);
        return false;
    }
    draw_key_panel();
    draw_start_page(first);
    reset_designer_state();
    // The start page narrowed the window to row 4 and below; the script works on the whole screen.
    // The colours are set after reset_designer_state because that call resets them too.
    set_window(1, 1, kScreenCols, kScreenRows);
    text_colours = kCyanScreen;
    set_text_attr(text_colours);
    // Must precede draw_status_bar, or the bar itself would be kept as the picture beneath it.
    save_under_status_bar();
    draw_status_bar();
    for (;;) {
        const int key = keyboard_key();
        if (key == kKeyEnter) break;
        if (key == extended_key(scan::kF1)) show_help_screen(vrks::kInstruction, key);
        else if (key == extended_key(scan::kF8)) show_help_screen(vrks::kUsage, key);
    }
    // The cursor has been hidden since the speed prompt; the replay needs it visible.
    normal_cursor();
    run_command_loop();
    return true;
}

// Leaves the screen clear in light grey on black, as DOS expects it.
void clear_screen_for_dos() {
    // clrscr clears only the current window, in the current attribute, so both are set first.
    set_window(1, 1, kScreenCols, kScreenRows);
    set_text_attr(0x07);
    pc::clrscr();
    normal_cursor();
}

}  // namespace

void show_message_box(int x, int y, std::string_view text, int background, int text_colour) {
    const int length = int(text.size());
    // The frame takes one column on each side of the text. With x = 40 and 18 characters, x1 is
    // 31, x2 is 50 and the text fills 32 to 49.
    const int x1 = x - length / 2, x2 = x1 + length + 1;
    // A box that does not fit is skipped without drawing or pause; at x = 40 the longest text is
    // 78 characters.
    if (x1 < 1 || x2 > kScreenCols || y - 1 < 1 || y + 1 > kScreenRows) return;
    std::vector<uint8_t> under(size_t(rect_bytes(x1, y - 1, x2, y + 1)));
    save_screen_rect(x1, y - 1, x2, y + 1, under.data());
    // Background goes in the high four bits: 14 on 4 gives 78, which is 0x4E.
    const uint8_t attr = uint8_t(text_colour + 16 * background);
    // The line grows from x one cell to each side per step.
    for (int k = 0; x - k >= x1 || x + k <= x2; ++k) {
        // The two halves can differ by a cell, so the side that arrives first is held at its edge
        // while the other finishes.
        fill_rect(std::max(x1, x - k), y, std::min(x2, x + k), y, 196, attr);
        pc::clock::wait_ms(kStepMs);
    }
    fill_rect(x1, y - 1, x2, y + 1, ' ', attr);
    draw_box(x1, y - 1, x2, y + 1, background, text_colour, 1);
    put_text_at(x1 + 1, y, text, attr);
    pc::clock::wait_ms(kMessageMs);
    restore_screen_rect(x1, y - 1, x2, y + 1, under.data());
}

int designer_main(int argc, char** argv) {
    init_screen_unit();
    pc::textmode(pc::C80);
    cyan_screen();
    hide_cursor();
    draw_wait_box();
    // The title, help screens and panels are drawn from these resources, so nothing may use them
    // before this succeeds.
    if (const ResourceFile got = load_resources(); got != ResourceFile::loaded) {
        show_message_box(40, 12, got == ResourceFile::missing ? " Нет файла VRKS ! "_cp : " Файл VRKS испорчен ! "_cp,
                         4, 14);
        clear_screen_for_dos();
        return 1;
    }
    restore_screen_rect(1, 1, kScreenCols, kScreenRows, resource_picture(vrks::kTitle));
    wait_for_enter();
    cyan_screen();
    ask_speed();
    cyan_screen();
    draw_key_panel();

    bool first = true;
    for (int i = 1; i < argc; ++i) {
        const std::string name = trim_text(argv[i]);
        // A blank name ends the list; later arguments are not played.
        if (name.empty()) break;
        // A script that could not be read asks no question and leaves first set, so the next one
        // still offers to begin rather than continue.
        if (!play_script(name, first)) continue;
        first = false;
        if (!ask_yes_no("Продолжить демонстрацию ?"_cp)) break;
    }
    show_message_box(40, 12, "  Демонстрация окончена. До свидания !  "_cp, 0, 14);
    clear_screen_for_dos();
    return 0;
}

}  // namespace vrk
