// kavix_kit_demo - one screen of the window kit per run, for end-to-end tests.
//
//   kavix_kit_demo dialog     a dialog with two buttons; exit code 10 + the button
//   kavix_kit_demo list       a 40-line list; Enter or a click: 20 + the line,
//                             Esc or the right button: 10, a click on the title: 9
//   kavix_kit_demo edit       the line editor on "KORMIDAN *" with Tab as stop key;
//                             RESULT.TXT gets "<result>|<text>", exit code 10
//   kavix_kit_demo message    an alarm box with three lines; 10 + its result
//   kavix_kit_demo progress   the progress window: 0 of 100, a key, 50 of 100, a key
//   kavix_kit_demo keys       the main screen reading keys until Esc (exit code 10);
//                             each key code is shown on the message line
//
// F10 ends every screen with exit code 0, as in the program.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kavix/ui/dialog.h"
#include "kavix/ui/keys.h"
#include "kavix/ui/line_editor.h"
#include "kavix/ui/lists.h"
#include "kavix/ui/message_box.h"
#include "kavix/ui/pending.h"
#include "kavix/ui/window_kit.h"
#include "platform/dos/dos.h"
#include "platform/text.h"

using namespace pc::literals;

namespace kavix {
namespace {

const ColourPair kStatus = {{0x30, 0x07}};
const ColourPair kBackground = {{0x17, 0x07}};

// The main window as the program's main screen has it: a shaded background
// and the status line with the help field.
void draw_screen() {
    static char shade[81];
    std::memset(shade, 0xB0, 80);
    shade[80] = 0;
    for (int r = 0; r < 24; ++r) {
        clear_text_line(r, &main_window_store);
        put_text_line(r, 0, &kBackground, shade, &main_window_store);
    }
    clear_text_line(24, &main_window_store);
    put_text_line(24, 0, &kStatus, "                                                                      "
                                   "          ", &main_window_store);
    put_text_line(24, 67, &kStatus, "Help: Alt+H", &main_window_store);
    redraw_windows(open_window_count);
    flush_screen();
}

void framed_window(Window* w, uint8_t top, uint8_t left, uint8_t height, uint8_t width, const ColourPair* colour,
                   const char* frame, const ColourPair* frame_colour, const char* title) {
    init_window_record(w);
    w->top = top;
    w->left = left;
    w->height = height;
    w->width = width;
    w->colour = colour;
    w->frame = frame;
    w->frame_colour = frame_colour;
    w->top_title = Title{title, nullptr, kAlignCentre};
}

int16_t on_demo_dialog_key(int16_t* chosen, int16_t key, uint8_t first_call) {
    (void)first_call;
    if (*chosen == 0 || key == kKeyEnter || key == kMouseChosen) return 1;
    show_message(*chosen == 1 ? "        Выход из программы"_cp : "Продолжение работы"_cp, nullptr);
    return 0;
}

int run_dialog() {
    static const char* const buttons[] = {"  Закончить "_cp, " Продолжить "_cp};
    static const ColourPair window = {{0x4E, 0x07}}, button = {{0x40, 0x07}}, chosen = {{0x30, 0x70}};
    DialogSpec s;
    s.top = 9;
    s.left = 23;
    s.inner_width = 32;
    s.flags = kWinShadow;
    s.buttons = buttons;
    s.button_count = 2;
    s.colour = &window;
    s.button_colour = &button;
    s.chosen_colour = &chosen;
    s.frame = "┌╖╝╘─═│║"_cp;
    s.top_title = Title{" Закончить работу с Kavix ? "_cp, nullptr, kAlignCentre};
    s.callback = on_demo_dialog_key;
    return 10 + dialog_box(&s);
}

int run_list() {
    static const ColourPair colour = {{0x30, 0x70}}, frame = {{0x3F, 0x70}}, bar = {{0x1F, 0x0F}},
                            own_bar = {{0x1B, 0x07}}, erased = {{0x31, 0x87}}, track = {{0x31, 0x70}},
                            thumb = {{0x3A, 0x70}};
    static LineStore store;
    store.capacity = 40;
    alloc_text_lines(&store);
    for (int i = 0; i < 40; ++i) {
        char line[120];
        if (i % 10 == 7)
            std::snprintf(line, sizeof line, "C:\\ОЧЕНЬ\\ДЛИННЫЙ\\ПУТЬ\\К\\ФАЙЛУ\\НОМЕР\\%02d\\КОТОРЫЙ\\НЕ\\ВЛЕЗАЕТ.TXT"_cp, i);
        else
            std::snprintf(line, sizeof line, "C:\\DIR\\FILE%02d.COM", i);
        append_text_line(0, nullptr, line, &store);
    }
    highlight_line(3, 0, &erased, &store);
    store.longest = 0;
    for (int i = 0; i < store.count; ++i) {
        const size_t n = std::strlen(line_text(&store, i)) + 2;
        if (n > store.longest) store.longest = uint8_t(n > 255 ? 255 : n);
    }
    static Window w;
    framed_window(&w, 2, 16, 15, 48, &colour, "┌╖╢├──│║"_cp, &frame, " Изменившиеся файлы "_cp);
    w.vertical_bar = 1;
    w.horizontal_bar = 36;
    w.bar_colour = &track;
    w.thumb_colour = &thumb;
    w.store = &store;
    open_window(&w);
    static ListBar list;
    open_list(&w, 0, &bar, &own_bar, &list);
    move_list_cursor(&list, 0, false);
    // The title is the caller's area: row 2, columns 30-49.
    for (;;) {
        int16_t code = mouse_list_hit(2, 2, 30, 49, &list);
        if (code == 0) code = read_key();
        if (code == kMouseReleaseInArea) return 9;
        if (code == kKeyEsc || code == kMouseRight) return 10;
        const int16_t before = list.selected;
        const int16_t sel = move_list_cursor(&list, code, false);
        if (code == kKeyEnter || code == kMouseChosen) return 20 + sel;
        if (sel != before) show_message(line_text(&store, sel), nullptr);
    }
}

int run_edit() {
    static const ColourPair box = {{0x30, 0x30}}, frame = {{0x2F, 0x7F}}, text = {{0x0F, 0x0F}};
    static Window w;
    framed_window(&w, 8, 8, 3, 64, &box, "┌╖╝╘─═│║"_cp, &frame, " Введите команду DOS "_cp);
    open_window(&w);
    print_in_window(0, 0, &text, "KORMIDAN *", &w);
    flush_screen();
    char buffer[63];
    const int16_t r = edit_line(&w, 0, buffer, sizeof buffer, &text, kKeyTab);
    FILE* f = pc::fopen("RESULT.TXT", "wt");
    if (f) {
        std::fprintf(f, "%d|%s\n", r, buffer);
        std::fclose(f);
    }
    wait_key();
    return 10;
}

int run_message() {
    static const char* const upper[] = {"Первая строка"_cp, "Вторая строка"_cp, "Третья строка"_cp};
    return 10 + message_box(upper, 3, nullptr, 0, 40);
}

int run_progress() {
    show_operation_title("Проверка диска C:"_cp);
    show_percent(0, 100);
    wait_key();
    show_percent(50, 100);
    wait_key();
    close_progress();
    return 10;
}

int run_keys() {
    for (;;) {
        const int16_t code = wait_key();
        if (code == kKeyEsc) return 10;
        char text[40];
        std::snprintf(text, sizeof text, "Код %d"_cp, code);
        show_message(text, nullptr);
    }
}

}  // namespace

// What the kit takes from the program around it (ui/pending.h): this demo's
// own plain versions.
uint16_t mode_flags = 0x4400;
void* alloc_far(uint32_t size) { return std::malloc(size ? size : 1); }
void* realloc_far(void* block, uint32_t size) { return std::realloc(block, size ? size : 1); }
void free_far(void* block) { std::free(block); }
void restore_screen_at_exit() {
    close_all_windows();
    restore_cursor();
}
// No DOS command box and no logo in the demo.
void run_dos_command() {}
Window logo_window;

}  // namespace kavix

int program_main(int argc, char** argv) {
    using namespace kavix;
    if (argc < 2) {
        pc::printf("usage: kavix_kit_demo dialog|list|edit|message|progress|keys\n");
        return 2;
    }
    if (init_screen(25, 80) != 0 || save_dos_screen() != 0) return 3;
    std::atexit(restore_screen_at_exit);
    draw_screen();
    const char* what = argv[1];
    if (!std::strcmp(what, "dialog")) return run_dialog();
    if (!std::strcmp(what, "list")) return run_list();
    if (!std::strcmp(what, "edit")) return run_edit();
    if (!std::strcmp(what, "message")) return run_message();
    if (!std::strcmp(what, "progress")) return run_progress();
    if (!std::strcmp(what, "keys")) return run_keys();
    return 2;
}
