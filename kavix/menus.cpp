// The menu bar, the pull-down menus, the options, the table name editor and
// the exit question.
#include "kavix/menus.h"

#include <cstdio>
#include <cstring>

#include "kavix/disk_access.h"
#include "kavix/extension_list.h"
#include "kavix/main_screen.h"
#include "kavix/screen_parts.h"
#include "kavix/settings.h"
#include "kavix/start_up.h"
#include "kavix/table_file.h"
#include "kavix/text_case.h"
#include "kavix/ui/dialog.h"
#include "kavix/ui/keys.h"
#include "kavix/ui/lists.h"
#include "kavix/ui/message_box.h"
#include "platform/dos/dos.h"
#include "platform/text.h"

namespace kavix {

using namespace pc::literals;

// Runs the program's main menu: a dialog acts as the menu bar, and its callback opens the
// pull-down, list or box that belongs to the chosen item. Each of these returns a small code that
// says whether to move to the neighbouring item, stay on the bar or, for the exit item alone, end
// the menu. The disk arrays below are shared: build_disk_list fills them, select_disks marks
// entries, and the work menu processes the marked ones. The option menus change mode_flags,
// current_record and settings directly, and rebuild the panel where it depends on them.
char disk_letters[kMaxDisks];
// Runs parallel to disk_letters: the same index means the same disk, and only the first disk_count
// entries are meaningful.
uint8_t disk_selected[kMaxDisks];
int disk_count = 0;
// The entry on which the disk list places its bar the next time it opens.
int disk_index = 0;

namespace {

const ColourPair kMenuColour = {{0x30, 0x70}};
const ColourPair kMenuBarChosen = {{0x03, 0x07}};
const ColourPair kMenuScrollColour = {{0x30, 0x07}};
const ColourPair kMenuBarColour = {{0x07, 0x07}};
const ColourPair kListModeColour = {{0x2F, 0x70}};
const ColourPair kListModeBar = {{0x0F, 0x07}};
const ColourPair kSelectedDisk = {{0x0F, 0x0F}};
const ColourPair kUnselectedDisk = {{0x07, 0x07}};
const ColourPair kExitMessage = {{0xB4, 0x8F}};
const ColourPair kQuestionColour = {{0x4E, 0x07}};
const ColourPair kQuestionButton = {{0x40, 0x07}};
const ColourPair kQuestionChosen = {{0x30, 0x70}};
const ColourPair kNameColour = {{0x30, 0x30}};
const ColourPair kNameFrameColour = {{0x2F, 0x7F}};

constexpr int kMaxMenuItems = 5;
constexpr int kMaxDiskRows = 10;
// Eight characters, the dot at index 8 and an extension of three.
constexpr int kTableNameLength = 12;

// Where a pull-down goes after an item was chosen: stay open, or leave with
// one of the menu results.
constexpr int16_t kStay = 1;

// A pull-down menu: a framed list window with its items and hints; the
// selected item is kept between visits.
struct PullDown {
    // The menus below are initialised by position, so the order of the fields must not change. The
    // height counts the frame: 5 items need 7 rows.
    uint8_t top, left, height, width;
    const ColourPair* colour;
    const ColourPair* bar_colour;
    const char* const* items;
    const char* const* hints;
    int count;
    Window window;
    LineStore store;
    ListBar bar;
    // Read by open_pull_down to place the bar, which is how a menu reopened by its own action
    // comes back on the same item.
    int16_t selected = 0;
};

// Loads the items into the menu's own store, measures the longest, then opens the window and the
// bar on it. It may be called again after a close, and several actions rely on that to bring their
// menu back.
void open_pull_down(PullDown& m) {
    ensure_store(&m.store, uint16_t(m.count));
    set_menu_items(0, uint16_t(m.count), m.items, &m.store);
    int longest = 0;
    for (int i = 0; i < m.count; ++i) {
        const int n = int(std::strlen(m.items[i]));
        if (n > longest) longest = n;
    }
    m.store.longest = uint8_t(longest);
    Window& w = m.window;
    framed_window(&w, m.top, m.left, m.height, m.width, m.colour, kBoxFrame, nullptr, nullptr, &m.store);
    w.bar_colour = &kMenuScrollColour;
    w.thumb_colour = &kMenuScrollColour;
    open_window(&w);
    open_list(&w, m.selected, m.bar_colour, m.bar_colour, &m.bar);
    move_list_cursor(&m.bar, 0, false);
}

void close_pull_down(PullDown& m) {
    // The bar lies on the window, so it is closed first.
    close_list(&m.bar);
    close_window(0, &m.window);
    flush_screen();
}

// The key loop of a pull-down: act(item) on Enter or a click returns kStay
// or the menu's result; Right and Left leave for the neighbours, Esc and the
// right button leave for the bar.
template <typename Act>
int16_t run_pull_down(PullDown& m, Act act) {
    open_pull_down(m);
    for (;;) {
        // Repeated on each pass, so the hint follows the bar. Menus without hints pass null.
        if (m.hints) show_message(m.hints[m.bar.selected], nullptr);
        // The mouse is asked first, and the keyboard is read only when it reports nothing.
        int16_t code = mouse_list_hit(-1, -1, -1, -1, &m.bar);
        if (code == 0) code = read_key();
        if (code == 0 || code == kMouseBoth) continue;
        int16_t result = kStay;
        if (code == kKeyRight) {
            result = kMenuNext;
        } else if (code == kKeyLeft) {
            result = kMenuPrevious;
        } else if (code == kKeyEsc) {
            result = 0;
        } else if (code == kMouseRight) {
            delay_ms(100);
            result = 0;
        } else if (code == kKeyEnter || code == kMouseChosen) {
            // Stored before the action runs, because an action may close and reopen the menu, and
            // open_pull_down takes the bar's place from here.
            m.selected = m.bar.selected;
            result = act(int(m.bar.selected));
            // Tested before the window flag: an action that returns kStay must leave the menu
            // open, reopening it if it had closed it, since the loop goes on using the bar.
            if (result == kStay) continue;
            if (!(m.window.flags & kWinOpen)) return result;  // the action closed the menu
        } else {
            move_list_cursor(&m.bar, code, false);
            // Keeps the stored item in step with the bar, so an action or a later visit finds the
            // last position.
            m.selected = m.bar.selected;
            continue;
        }
        m.selected = m.bar.selected;
        close_pull_down(m);
        return result;
    }
}

// --- the items -----------------------------------------------------------------------

const char* const kWorkItems[] = {" Проверить диск "_cp, " Создать таблицы "_cp};
const char* const kWorkHints[] = {"Пpовеpить выбpанные диски"_cp, "Создать новые таблицы на дисках"_cp};
PullDown g_work{1, 20, 4, 19, &kMenuColour, &kMenuBarColour, kWorkItems, kWorkHints, 2, {}, {}, {}};

// The item pointers stay fixed while the texts behind them change; update_option_texts rewrites
// them when an option is switched.
char g_option_texts[kMaxMenuItems][48];
const char* const kOptionItems[] = {g_option_texts[0], g_option_texts[1], g_option_texts[2], g_option_texts[3],
                                    g_option_texts[4]};
const char* const kOptionHints[] = {"Выбоp ОБЩИХ или ЛИЧНЫХ таблиц"_cp, "Упpавление звуковыми эффектами"_cp,
                                    "Пpовеpка без pасчета контpольных сумм"_cp,
                                    "Не обновлять таблицы после пpовеpки"_cp,
                                    "Назначить уникальное имя для таблиц"_cp};
PullDown g_options{1, 28, 7, 24, &kMenuColour, &kMenuBarColour, kOptionItems, kOptionHints, 5, {}, {}, {}};

const char* const kControlItems[] = {" Расшиpения "_cp, " BOOT-сектоpы "_cp, " Подкаталоги "_cp};
const char* const kControlHints[] = {"Выбоp состава пpовеpяемых файлов"_cp, "Выбоp пpовеpяемых BOOT-сектоpов"_cp,
                                     "Исключение каталогов из пpовеpок"_cp};
PullDown g_control{1, 43, 5, 16, &kMenuColour, &kMenuBarColour, kControlItems, kControlHints, 3, {}, {}, {}};

char g_list_mode_texts[2][16];
const char* const kListModeItems[] = {g_list_mode_texts[0], g_list_mode_texts[1]};
const char* const kListModeHints[] = {"Контpоль по списку pасшиpений"_cp, "Контpоль всех файлов на диске"_cp};
PullDown g_list_mode{3, 38, 4, 16, &kListModeColour, &kListModeBar, kListModeItems, kListModeHints, 2, {}, {}, {}};

const char* const kListItems[] = {" Расширения"_cp, " Типы  CRC"_cp};
const char* const kListHints[] = {"Редактиpование списка pасшиpений"_cp, "Выбоp pассчитываемых контpольных сумм"_cp};
PullDown g_list{1, 54, 4, 14, &kMenuColour, &kMenuBarColour, kListItems, kListHints, 2, {}, {}, {}};

// --- the menu bar ---------------------------------------------------------------------

const char* const kBarItems[] = {"  Kavix  ",         "  Диски  "_cp, "  Работа "_cp, "  Опции  "_cp,
                                 " Контpоль "_cp,     "  Список "_cp, "  Конец  "_cp};
const char* const kBarHints[] = {"",
                                 "Выбор дисков для обработки"_cp,
                                 "Построение таблиц / проверка"_cp,
                                 "Изменение опций"_cp,
                                 "Выбор контролируемых файлов"_cp,
                                 "Редактирование списка расширений"_cp,
                                 "Конец работы программы"_cp};
constexpr int kBarCount = 7;
constexpr int kAboutItem = 1;
constexpr int kExitItem = 7;

DialogSpec g_menu_bar = [] {
    DialogSpec s;
    s.top = 0;
    s.left = 0;
    s.inner_width = 80;
    s.flags = 0;
    s.buttons = kBarItems;
    s.button_count = kBarCount;
    s.default_button = 1;
    s.colour = &kMenuColour;
    s.button_colour = &kMenuColour;
    s.chosen_colour = &kMenuBarChosen;
    s.level = 1;
    s.callback = on_main_menu_item;
    return s;
}();

// Counted from 1 like the dialog's buttons, so tables are indexed with g_last_item - 1. It starts
// at 1 and takes only values of real buttons, which keeps that index valid.
int16_t g_last_item = 1;

int16_t open_item(int item) {
    switch (item) {
        case 1: return show_about_box();
        case 2: return select_disks();
        case 3: return run_work_menu();
        case 4: return run_options_menu();
        case 5: return run_control_menu();
        case 6: return run_list_menu();
        case kExitItem: return confirm_exit() == 1 ? 1 : 0;
        default: return 0;
    }
}

// The result of an opened item for the menu bar's dialog: 1 ends the menu
// (the exit was confirmed), -3 and -2 move on, 0 stays on the bar.
int16_t bar_result(int item, int16_t opened) {
    if (item == kExitItem) return opened == 1 ? 1 : 0;
    // Codes other than the two moves are reduced to 0, so no item but the exit can end the menu by
    // returning 1.
    return opened == kMenuNext || opened == kMenuPrevious ? opened : 0;
}

// The bar button under a left press, or 0.
int bar_button_under(int row, int column) {
    // The button positions belong to the dialog; while they are null no press can be matched.
    if (row != g_menu_bar.button_row || !g_menu_bar.button_start) return 0;
    // Both ends of a button are inclusive, and the result is counted from 1 so that 0 can mean no
    // button.
    for (int i = 0; i < kBarCount; ++i)
        if (column >= g_menu_bar.button_start[i] && column <= g_menu_bar.button_end[i]) return i + 1;
    return 0;
}

int16_t ask_exit_from_bar() { return confirm_exit() == 1 ? 1 : 0; }

// On the about item or the exit item after a move: they wait for Enter.
int16_t poll_on_item(int16_t* chosen) {
    int row, column;
    if (mouse_fresh_buttons(&row, &column) & kLeftButton) {
        // A press elsewhere on the screen is not acted on here, and the keyboard is read instead.
        if (int b = bar_button_under(row, column)) {
            mouse_consume();
            delay_ms(100);
            *chosen = int16_t(b);
            // Set along with *chosen, because the callback's own update of g_last_item ran before
            // this press.
            g_last_item = int16_t(b);
            show_message(kBarHints[b - 1], nullptr);
            return bar_result(b, open_item(b));
        }
    }
    const int16_t code = read_key();
    // -4 stands for no decision: no key, a key without meaning here, or an exit that was declined.
    // It differs from 0, which bar_result gives when an opened item leaves for the bar.
    switch (code) {
        case kKeyEnter:
            return bar_result(*chosen, open_item(*chosen));
        case kKeyRight: return kMenuNext;
        case kKeyLeft: return kMenuPrevious;
        case kKeyEsc:
        case kKeyAltX:
        case kKeyAltQ:
            if (ask_exit_from_bar() == 1) return 1;
            return -4;
        default: return -4;
    }
}

}  // namespace

// --- the disk list ---------------------------------------------------------------------

void build_disk_list() {
    disk_count = 0;
    for (char c = 'A'; c <= 'Z'; ++c) {
        // The order of the tests matters: A and B are listed without probing, BIOS drives
        // likewise, and probe_disk is called only for the remaining letters.
        const bool listed = c <= 'B' || drive_records[c - 'A'].access == kAccessBios || probe_disk(c) != 0;
        if (!listed) continue;
        disk_letters[disk_count] = c;
        disk_selected[disk_count] = 0;
        ++disk_count;
    }
    // A rebuilt list may be shorter than the one the index was taken from.
    if (disk_index >= disk_count) disk_index = 0;
}

int16_t select_disks() {
    static Window window;
    static LineStore store;
    static ListBar bar;
    if (disk_count == 0) return 0;
    // The store is static and outlives the call, so it is freed and sized anew for the present
    // number of disks.
    free_text_lines(&store);
    store = LineStore{};
    store.capacity = uint16_t(disk_count);
    if (alloc_text_lines(&store) != 0) return 0;
    auto fill = [&](int i) {
        char line[8];
        std::snprintf(line, sizeof line, "%c %c:", disk_selected[i] ? '+' : '-', disk_letters[i]);
        clear_text_line(i, &store);
        put_text_line(i, 1, disk_selected[i] ? &kSelectedDisk : &kUnselectedDisk, line, &store);
    };
    for (int i = 0; i < disk_count; ++i) fill(i);
    store.count = uint16_t(disk_count);
    // A line such as "+ C:" is four characters long and starts in column 1.
    store.longest = 5;

    // At most ten disks are visible at once: 12 disks give a window 12 rows high with its frame,
    // ten lines inside and a scroll bar.
    const int rows = disk_count < kMaxDiskRows ? disk_count : kMaxDiskRows;
    framed_window(&window, 1, 13, rows + 2, 8, &kMenuColour, kBoxFrame, nullptr, nullptr, &store);
    window.vertical_bar = disk_count > kMaxDiskRows ? 1 : 0;
    window.bar_colour = &kMenuScrollColour;
    window.thumb_colour = &kMenuScrollColour;
    open_window(&window);
    open_list(&window, disk_index, &kMenuBarColour, &kMenuBarColour, &bar);
    move_list_cursor(&bar, 0, false);

    // Flips the mark, rewrites that one line from it and redraws; fill alone would change only the
    // store.
    auto toggle = [&](int i) {
        disk_selected[i] = disk_selected[i] ? 0 : 1;
        fill(i);
        redraw_windows(window.level);
    };
    int16_t result = 0;
    for (;;) {
        show_disk_field(disk_letters[bar.selected]);
        int16_t code = mouse_list_hit(-1, -1, -1, -1, &bar);
        if (code == 0) code = read_key();
        if (code == 0 || code == kMouseBoth) continue;
        if (code == kKeyRight || code == kKeyLeft) {
            result = code == kKeyRight ? kMenuNext : kMenuPrevious;
            break;
        }
        if (code == kKeyEsc) break;
        if (code == kMouseRight) {
            delay_ms(100);
            break;
        }
        if (code == kKeyEnter || code == kKeySpace || code == kKeyIns || code == kMouseChosen) {
            toggle(bar.selected);
            // Moving on after the toggle lets repeated presses mark neighbouring disks one after
            // another.
            move_list_cursor(&bar, kKeyDown, false);
            continue;
        }
        // A typed letter selects its disk in either case: 'c' becomes 'C' and is looked up in the
        // list. A character that matches no disk falls through to the cursor routine like any
        // other key.
        if (code > 0 && code < 256) {
            const char letter = char(pc::cp866_upper(uint8_t(code)));
            int at = -1;
            for (int i = 0; i < disk_count; ++i)
                if (disk_letters[i] == letter) at = i;
            if (at >= 0) {
                // The bar stays on the disk the letter chose.
                bar.selected = int16_t(at);
                move_list_cursor(&bar, code, false);  // brings the disk into view
                toggle(at);
                continue;
            }
        }
        move_list_cursor(&bar, code, false);
    }
    // Taken from the bar before the list is closed.
    disk_index = bar.selected;
    close_list(&bar);
    close_window(0, &window);
    flush_screen();

    // The status field shows the first marked disk, while the next visit starts on the last. With
    // C and E marked among A to E, the field shows C and disk_index becomes 4. With none marked,
    // the field shows the current DOS drive and the index stays where the bar was left.
    int first = -1, last = -1;
    for (int i = 0; i < disk_count; ++i)
        if (disk_selected[i]) {
            if (first < 0) first = i;
            last = i;
        }
    show_disk_field(first >= 0 ? disk_letters[first] : char('A' + pc::getdisk()));
    if (last >= 0) disk_index = last;
    free_text_lines(&store);
    return result;
}

// --- the pull-downs ---------------------------------------------------------------------

int16_t run_work_menu() {
    return run_pull_down(g_work, [](int item) -> int16_t {
        if (item == 0)
            mode_flags = uint16_t(mode_flags & ~kModeBuild);
        else
            mode_flags = uint16_t(mode_flags | kModeBuild);
        // Closed before any disk is processed; run_pull_down then sees the closed window and
        // passes the result on without closing it again.
        close_pull_down(g_work);
        bool any = false;
        for (int i = 0; i < disk_count; ++i) any = any || disk_selected[i];
        if (!any) {
            static const char* const upper[] = {"Не заданы имена дисков для обработки !"_cp};
            static const char* const lower[] = {"Для выбора дисков войдите в раздел \"Диски\" в основном меню."_cp};
            message_box(upper, 1, lower, 1, 62);
            // The neighbour to the left on the bar is the disk list, which is where the user has
            // to go next.
            return kMenuPrevious;
        }
        for (int i = 0; i < disk_count; ++i) {
            if (!disk_selected[i]) continue;
            const int16_t result = process_disk(disk_letters[i]);
            // Only a result of 0 clears the mark, and 2 stops the run. If C, D and E are marked, C
            // gives 0 and D gives 2, then D and E stay marked for another try.
            if (result == 0) disk_selected[i] = 0;
            if (result == 2) break;
        }
        return 0;
    });
}

void update_option_texts() {
    auto item = [](int i, const char* label, const char* value) {
        // The label is padded to 13 columns so that the values of all switches line up. The sound
        // flag is reversed against the others: set means off.
        std::snprintf(g_option_texts[i], sizeof g_option_texts[i], "%-13s%s", label, value);
    };
    item(0, " Таблицы"_cp, (mode_flags & kModePersonal) ? "личные"_cp : "общие "_cp);
    item(1, " Звук"_cp, (mode_flags & kModeSoundOff) ? "выключен"_cp : "включен"_cp);
    item(2, " Режим fast"_cp, (mode_flags & kModeFast) ? "включен"_cp : "выключен"_cp);
    item(3, " Режим info"_cp, (mode_flags & kModeInfo) ? "включен"_cp : "выключен"_cp);
    copy_text(g_option_texts[4], sizeof g_option_texts[4], " Имя файла с таблицей"_cp);
}

int16_t run_options_menu() {
    update_option_texts();
    return run_pull_down(g_options, [](int item) -> int16_t {
        switch (item) {
            case 0:
                // While a floppy's record is current the switch is ignored, since it would point
                // current_record at the common or personal record instead.
                if (!floppy_record_in_use()) {
                    mode_flags = uint16_t(mode_flags ^ kModePersonal);
                    current_record = (mode_flags & kModePersonal) ? &settings.personal : &settings.common;
                    // The other record may hold a different number of extensions, so the panel is
                    // rebuilt rather than refreshed.
                    close_settings_panel();
                    show_settings_panel();
                }
                // The status field also carries the mark for common or personal tables, so it is
                // redrawn along with the switch.
                show_free_memory();
                break;
            case 1: mode_flags = uint16_t(mode_flags ^ kModeSoundOff); break;
            case 2: mode_flags = uint16_t(mode_flags ^ kModeFast); break;
            case 3: mode_flags = uint16_t(mode_flags ^ kModeInfo); break;
            case 4: {
                // The editor works on a copy, and the setting changes only when it returns 0.
                char name[13];
                copy_text(name, sizeof name, settings.table_name);
                if (edit_table_name(name) == 0) copy_text(settings.table_name, sizeof settings.table_name, name);
                break;
            }
            default: break;
        }
        update_option_texts();
        // The panel may have been rebuilt under the menu: put the menu back on top.
        if (window_at_level(1) != &g_options.bar.bar) {
            // Closed and reopened rather than redrawn, because opening puts the window above the
            // rebuilt panel. The bar returns to the same option through the stored selection.
            close_list(&g_options.bar);
            close_window(1, &g_options.window);
            open_pull_down(g_options);
        }
        redraw_windows(open_window_count);
        flush_screen();
        return kStay;
    });
}

void mark_list_mode() {
    // Both texts are copied afresh to remove the old mark; their leading blanks leave column 1
    // free for the new one, which is the square root sign of code page 866.
    copy_text(g_list_mode_texts[0], sizeof g_list_mode_texts[0], "   По списку "_cp);
    copy_text(g_list_mode_texts[1], sizeof g_list_mode_texts[1], "   Все файлы "_cp);
    g_list_mode_texts[current_record->mode == kListMode ? 0 : 1][1] = char(0xFB);
}

int16_t choose_list_mode() {
    const uint8_t before = current_record->mode;
    mark_list_mode();
    // The bar starts on the mode in force, not on the item of the last visit.
    g_list_mode.selected = before == kListMode ? 0 : 1;
    const int16_t result = run_pull_down(g_list_mode, [](int item) -> int16_t {
        if (item == 0) {
            current_record->mode = kListMode;
            close_others_panel();
        } else {
            current_record->mode = kAllFilesMode;
            // Choosing the mode that is already set must not open the window a second time.
            if (!(others_panel.flags & kWinOpen)) show_others_panel();
        }
        mark_list_mode();
        // The window under the menu has just come or gone and the mark has moved, so the menu is
        // rebuilt on top with its new texts.
        close_list(&g_list_mode.bar);
        close_window(1, &g_list_mode.window);
        open_pull_down(g_list_mode);
        flush_screen();
        return kStay;
    });
    // Compared once, after the menu is left: switching to all files and back again writes nothing.
    if (current_record->mode != before) save_settings();
    return result;
}

int16_t run_control_menu() {
    return run_pull_down(g_control, [](int item) -> int16_t {
        switch (item) {
            // The result is dropped on purpose of the nesting: Right or Left in the inner menu
            // only closes it, and this menu stays open.
            case 0: choose_list_mode(); break;
            case 1: select_boot_sectors(); break;
            case 2:
                // The menu makes room for the subtree editor and is reopened before kStay is
                // returned, as run_pull_down requires.
                close_pull_down(g_control);
                edit_excluded_subtrees();
                open_pull_down(g_control);
                break;
            default: break;
        }
        return kStay;
    });
}

int16_t run_list_menu() {
    return run_pull_down(g_list, [](int item) -> int16_t {
        close_pull_down(g_list);
        if (item == 0)
            edit_extension_list();
        else
            select_crc_types();
        return 0;
    });
}

int16_t show_about_box() {
    static Window window;
    static LineStore store;
    static const char* const lines[] = {"", "", "             Kavixlens", "", "          Version 6.01"};
    // The window is 11 rows high with its frame, which leaves 9 lines inside; only the first five
    // are set.
    ensure_store(&store, 9);
    set_menu_items(0, 5, lines, &store);
    framed_window(&window, 5, 23, 11, 35, &kMenuColour, kBoxFrame, nullptr, " About ", &store);
    open_window(&window);
    flush_screen();
    int16_t result = 0;
    for (;;) {
        int row, column;
        const int press = screen_press(&row, &column);
        if (press == kRightButton) break;
        // A left press on the top row in columns 0 to 9, where the bar's first item stands, does
        // not close the box; a press anywhere else does.
        if (press == kLeftButton && !(row == 0 && column <= 9)) break;
        const int16_t code = read_key();
        if (code == 0) continue;
        // Right and Left close the box and move along the bar; any other key just closes it with
        // 0.
        if (code == kKeyRight) result = kMenuNext;
        if (code == kKeyLeft) result = kMenuPrevious;
        break;
    }
    close_window(0, &window);
    flush_screen();
    return result;
}

// --- the menu bar -------------------------------------------------------------------------

int16_t on_main_menu_item(int16_t* chosen, int16_t key, uint8_t first_call) {
    // A value outside 1 to 7 leaves the last item as it was, so the hint below still has a valid
    // index.
    if (*chosen >= 1 && *chosen <= kBarCount) g_last_item = *chosen;
    show_message(kBarHints[g_last_item - 1], nullptr);
    if (!first_call) {
        // After a move from a pull-down: open the item at once, except the
        // about box and the exit question.
        if (*chosen == kAboutItem || *chosen == kExitItem) {
            return poll_on_item(chosen);
        }
        return bar_result(*chosen, open_item(*chosen));
    }
    // With first_call set, an item opens only on Enter or a click; other keys return 0 after the
    // hint has been shown.
    switch (key) {
        case kKeyEnter:
        case kMouseChosen: return bar_result(*chosen, open_item(*chosen));
        case kKeyEsc:
        case kMouseRight:
        case kKeyAltX:
        case kKeyAltQ:
            *chosen = g_last_item;
            // *chosen was put back to the last real item just before, so the bar still stands on a
            // button if the exit is declined.
            return ask_exit_from_bar();
        default: return 0;
    }
}

void run_main_menu() {
    build_disk_list();
    for (int i = 0; i < disk_count; ++i) disk_selected[i] = 0;
    g_last_item = 1;
    g_menu_bar.default_button = 1;
    // The dialog ends only when the exit is confirmed.
    dialog_box(&g_menu_bar);
}

// --- the table name ----------------------------------------------------------------------

int table_name_cursor(int pos, int step) {
    // Clamps to 0..11, then steps over positions 6 and 8. From 5 a step right gives 7, from 7 it
    // gives 9, and from 9 a step left gives 7. With step 0, as for a click, 6 becomes 7 and 8
    // becomes 9. One extra step is enough because the two positions are not adjacent.
    pos += step;
    if (pos < 0) pos = 0;
    if (pos > kTableNameLength - 1) pos = kTableNameLength - 1;
    // The letter's place and the dot are passed over in the direction of the
    // move (a click lands behind them).
    if (pos == 6 || pos == 8) pos += step < 0 ? -1 : 1;
    return pos;
}

bool table_name_char_allowed(uint8_t c) {
    // This test also keeps 0 away from strchr, which would find it as the end of the string and
    // not as a character.
    if (c < 32) return false;
    static const char kRefused[] = "*./?\\|:<>\"+,;=[]";
    return std::strchr(kRefused, char(c)) == nullptr;
}

int16_t edit_table_name(char* buffer) {
    // The caller's buffer must hold 13 bytes. It is written only on Enter, with the result 0;
    // after Esc or the right button it is untouched and the result is 1.
    char name[kTableNameLength + 1];
    std::memset(name, ' ', kTableNameLength);
    const size_t n = std::strlen(buffer);
    // A shorter name is padded with blanks to 12 characters and a longer one is cut, so every
    // cursor position refers to an existing character.
    std::memcpy(name, buffer, n < size_t(kTableNameLength) ? n : size_t(kTableNameLength));
    name[kTableNameLength] = 0;
    // The first letter is upper case and the rest lower, the same rule that typed letters follow
    // below.
    for (int i = 0; i < kTableNameLength; ++i) name[i] = char(i == 0 ? pc::cp866_upper(uint8_t(name[i])) : cp866_lower(uint8_t(name[i])));

    static Window window;
    static LineStore store;
    ensure_store(&store, 1);
    framed_window(&window, 7, 26, 3, 14, &kNameColour, kBoxFrame, &kNameFrameColour, nullptr, &store);
    auto show = [&](int cursor) {
        clear_text_line(0, &store);
        put_text_line(0, 0, nullptr, name, &store);
        store.count = 1;
        draw_window_line(0, &window);
        set_cursor_position(inner_top(&window), inner_left(&window) + cursor);
        flush_screen();
    };
    save_cursor();
    open_window(&window);
    set_cursor_shape(kCursorUnderline);
    int cursor = 0;
    show(cursor);
    int16_t result = 1;
    for (;;) {
        int row, column;
        const int press = screen_press(&row, &column);
        if (press == kRightButton) break;
        if (press == kLeftButton && row == inner_top(&window)) {
            // A press left or right of the name is clamped to its first or last character by
            // table_name_cursor.
            cursor = table_name_cursor(column - inner_left(&window), 0);
            show(cursor);
            continue;
        }
        const int16_t code = read_key();
        if (code == 0) continue;
        if (code == kKeyEnter) {
            result = 0;
            break;
        }
        if (code == kKeyEsc) break;
        switch (code) {
            case kKeyRight: cursor = table_name_cursor(cursor, 1); break;
            case kKeyLeft:
            // Backspace only moves the cursor; typing replaces characters in place and the name
            // keeps its length.
            case kKeyBackspace: cursor = table_name_cursor(cursor, -1); break;
            case kKeyHome: cursor = 0; break;
            case kKeyEnd: cursor = kTableNameLength - 1; break;
            default:
                if (code == kKeySpace) {
                    // Space stores the shade character B0h, not a blank.
                    name[cursor] = char(kShadeChar);
                    // Codes above 255 and negative ones are not characters and change nothing.
                    cursor = table_name_cursor(cursor, 1);
                } else if (code > kKeySpace && code <= 255 && table_name_char_allowed(uint8_t(code))) {
                    name[cursor] = char(cursor == 0 ? pc::cp866_upper(uint8_t(code)) : cp866_lower(uint8_t(code)));
                    cursor = table_name_cursor(cursor, 1);
                }
                break;
        }
        show(cursor);
    }
    close_window(0, &window);
    flush_screen();
    restore_cursor();
    if (result == 0) copy_text(buffer, kTableNameLength + 1, name);
    return result;
}

// --- the exit question --------------------------------------------------------------------

int16_t on_exit_dialog_key(int16_t* chosen, int16_t key, uint8_t first_call) {
    (void)first_call;
    // A return of 1 accepts the answer: no button chosen, Enter, or a click. Otherwise the dialog
    // goes on and the message line explains the button under the cursor.
    if (*chosen == 0 || key == kKeyEnter || key == kMouseChosen) return 1;
    show_message(*chosen == 1 ? "        Выход из программы"_cp : "Продолжение работы"_cp,
                 *chosen == 1 ? &kExitMessage : nullptr);
    return 0;
}

int16_t confirm_exit() {
    show_message("        Выход из программы"_cp, &kExitMessage);
    rising_tones(900, 1650, 50, 20);
    static const char* const buttons[] = {"  Закончить "_cp, " Продолжить "_cp};
    DialogSpec s = question_dialog(9, 23, 32, " Закончить работу с Kavix ? "_cp, &kQuestionColour, &kQuestionButton,
                                   &kQuestionChosen);
    s.buttons = buttons;
    s.button_count = 2;
    // The first button confirms the exit. Callers leave the program only on a result of 1, so any
    // other answer means carrying on.
    s.default_button = 1;
    s.callback = on_exit_dialog_key;
    return dialog_box(&s);
}

}  // namespace kavix
