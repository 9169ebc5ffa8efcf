// Key and mouse input with the program-wide hot keys, and the help screen.
#include "kavix/ui/keys.h"

#include "kavix/ui/pending.h"
#include "kavix/ui/window_kit.h"
#include "platform/bios/console.h"
#include "platform/dos/dos.h"
#include "platform/text.h"

namespace kavix {

using namespace pc::literals;

uint8_t command_box_blocked = 0;
uint8_t help_shown = 0;

namespace {

// The help field of the status line: the bottom row from column 67 on.
constexpr int kHelpFieldRow = 24;
constexpr int kHelpFieldColumn = 67;

const char* const kStandardHelpLines[] = {
    "",
    "                   Антивирус-ревизор"_cp,
    "                 Kavixlens",
    "",
    "                   \"Горячие\" клавиши"_cp,
    "",
    "         F10    - немедленный выход из Kavix,"_cp,
    "         ESC    - прервать проверку диска,"_cp,
    "         Alt+D  - выполнить команду DOS,"_cp,
    "         Alt+H  - эта информация."_cp,
};

constexpr HelpText kStandardHelp = {kStandardHelpLines, 10, 14, 56};

// The help that the next show_help_screen displays. Only a pointer to the lines is kept, so an
// array given to set_help_text must live until it is replaced.
HelpText g_help = kStandardHelp;

const ColourPair kHelpColour = {{0x70, 0x70}};
const ColourPair kHelpTitleColour = {{0x7E, 0x70}};

Window g_help_window;
// Kept between openings: allocated on the first one and grown only when a help has more lines than
// it holds.
LineStore g_help_store;

bool on_help_field(int row, int column) { return row >= kHelpFieldRow && column >= kHelpFieldColumn; }

}  // namespace

HelpText standard_help() { return kStandardHelp; }

HelpText set_help_text(const HelpText& text) {
    const HelpText old = g_help;
    g_help = text;
    return old;
}

int16_t read_key() {
    int16_t code = 0;
    if (pc::kbhit()) {
        const int c = pc::getch();
        // An extended key arrives as a 0 and then its scan code, and both are taken in this call:
        // Shift+F3, scan code 0x56, becomes -86. The masks keep letters from 128 up positive, so
        // they cannot be taken for extended keys.
        code = c == 0 ? int16_t(-(pc::getch() & 0xFF)) : int16_t(c & 0xFF);
        sound_tone(900, 1);
    }
    // A click on the help field asks for help; a key read in the same call
    // comes first (the button is still down at the next call).
    if (code == 0 && mouse_present && !help_shown) {
        int row, column;
        if ((mouse_fresh_buttons(&row, &column) & kLeftButton) && row == kHelpFieldRow &&
            column >= kHelpFieldColumn) {
            // Only a press on the field is consumed here. It becomes Alt+H, so filter_hot_key
            // opens the help for click and key alike.
            mouse_consume();
            code = kKeyAltH;
        }
    }
    return filter_hot_key(code);
}

int16_t wait_key() {
    while (pc::kbhit()) pc::getch();
    // A hot key that was carried out comes back as 0, so the wait goes on after it. The drain
    // above drops keys without acting on them: an F10 typed ahead is lost.
    for (;;) {
        const int16_t code = read_key();
        if (code != 0) return code;
    }
}

int16_t filter_hot_key(int16_t code) {
    switch (code) {
        case kKeyF10:
            pc::exit(0);
        case kKeyAltD:
        case kKeyAltV:
            if (command_box_blocked) return code;
            run_dos_command();
            return 0;
        case kKeyAltH:
            if (help_shown) return code;
            show_help_screen();
            return 0;
        default:
            return code;
    }
}

void show_help_screen() {
    const bool was_shown = pointer_shown();
    show_mouse();
    // Must be set before the loop below reads keys, or Alt+H would open the help again inside
    // itself. With it set, Alt+H is an ordinary code and closes the screen.
    help_shown = 1;
    save_cursor();

    if (!g_help_store.texts) {
        g_help_store.capacity = g_help.count > 16 ? g_help.count : 16;
        alloc_text_lines(&g_help_store);
    } else if (g_help_store.capacity < g_help.count) {
        grow_text_lines(g_help.count, &g_help_store);
    }
    set_menu_items(0, g_help.count, g_help.lines, &g_help_store);
    // Lines that a longer help left in the store are blanked.
    if (g_help_store.capacity > g_help.count)
        set_menu_items(g_help.count, uint16_t(g_help_store.capacity - g_help.count), nullptr, &g_help_store);

    Window& w = g_help_window;
    init_window_record(&w);
    w.width = g_help.columns;
    w.height = g_help.rows;
    // The standard help gets column (80 - 56) / 2 = 12 and row (25 - 14) / 2 - 1 = 4. From 24 rows
    // on the row would be -1 and wrap in the uint8_t, so a help may have at most 23.
    w.left = uint8_t((80 - g_help.columns) / 2);
    w.top = uint8_t((25 - g_help.rows) / 2 - 1);
    w.flags = kWinShadow;
    w.colour = &kHelpColour;
    w.frame = kSingleFrame;
    w.top_title = Title{" Help ", &kHelpTitleColour, kAlignCentre};
    w.bottom_title = Title{" Нажмите клавишу ... "_cp, nullptr, kAlignRight};
    w.store = &g_help_store;
    w.level = 1;

    if (open_window(&w) == 0) {
        flush_screen();
        for (;;) {
            int row, column;
            const int buttons = mouse_fresh_buttons(&row, &column);
            // A left press on the help field, the click that also opens this screen, does not
            // close it; the right button alone does so anywhere.
            if (buttons == kRightButton || (buttons != 0 && !on_help_field(row, column))) {
                mouse_consume();
                delay_ms(100);
                break;
            }
            if (read_key() != 0) break;
        }
    }
    close_window(0, &w);
    flush_screen();

    // Runs whether or not the window opened. The pointer goes back to the state read before
    // show_mouse changed it.
    restore_cursor();
    help_shown = 0;
    set_pointer_shown(was_shown);
}

}  // namespace kavix
