// The main screen: title bar, background, status line, logo and the panel of
// controlled extensions.
#include "kavix/main_screen.h"

#include <cstdio>
#include <cstring>

#include "kavix/disk_access.h"
#include "kavix/screen_parts.h"
#include "kavix/settings.h"
#include "kavix/start_up.h"
#include "kavix/ui/message_box.h"
#include "platform/text.h"

namespace kavix {

using namespace pc::literals;

// Fills lines of the main window's store (title, shaded rows, status fields) and opens the logo
// and the two extension panels as windows above it. The drawing routines write into a LineStore
// first, then redraw the windows and flush, so a change shows only after those steps. Whatever
// touches the main window's lines returns early unless that window is open and has a store. The
// panels are built from whatever current_record points to at that moment, so a caller that
// switches the record or edits it must show or refresh the panel again.
const ColourPair kBackgroundColour = {{0x17, 0x07}};
const ColourPair kStatusColour = {{0x30, 0x07}};

Window logo_window;
Window settings_panel;
Window others_panel;

namespace {

const ColourPair kTitleBarColour = {{0x1E, 0x0F}};
const ColourPair kLogoColour = {{0x1F, 0x07}};
const ColourPair kPanelColour = {{0x3F, 0x70}};
const ColourPair kPanelFrameColour = {{0x30, 0x70}};

// The first four characters of a frame are its corners. The lower window starts with tees instead
// of corners, so that its top row continues the side lines of the panel above it.
const char* const kPanelFrame = "┌┐┘└──││"_cp;
const char* const kOthersFrame = "├┤┘└──││"_cp;

constexpr int kDiskFieldColumn = 0;
constexpr int kMemoryFieldColumn = 55;

LineStore g_logo_store;

// The short name in large letters: five glyphs of 7 rows, each pixel two
// columns of upper-half blocks, each row drawn twice.
constexpr int kGlyphRows = 7;
// Each row string must hold at least width characters, because fill_logo_store indexes it up to
// width - 1; '#' is a lit pixel and anything else is left blank.
struct Glyph {
    int width;
    const char* rows[kGlyphRows];
};
constexpr Glyph kLogoGlyphs[] = {
    {5, {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {5, {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
    {5, {".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {3, {".#.", "...", "##.", ".#.", ".#.", ".#.", "###"}},
    {5, {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
};
// One line above the letters that the drawing loop does not write, plus 7 glyph rows drawn twice:
// 1 + 14 = 15.
constexpr int kLogoLines = 15;
// The logo window is 65 columns wide, and its frame takes one on each side.
constexpr int kLogoInnerWidth = 63;

void fill_logo_store() {
    if (!ensure_store(&g_logo_store, 16)) return;
    int width = 0;
    for (const Glyph& g : kLogoGlyphs) width += 2 * g.width + 2;
    width -= 2;
    const int pad = (kLogoInnerWidth - width) / 2;
    for (int line = 1; line < kLogoLines; ++line) {
        const int row = (line - 1) / 2;
        char text[kLogoInnerWidth + 1];
        std::memset(text, ' ', sizeof text);
        int at = pad;
        for (const Glyph& g : kLogoGlyphs) {
            for (int x = 0; x < g.width; ++x, at += 2)
                if (g.rows[row][x] == '#') text[at] = text[at + 1] = char(0xDF);
            at += 2;
        }
        text[kLogoInnerWidth] = 0;
        clear_text_line(line, &g_logo_store);
        put_text_line(line, 0, nullptr, text, &g_logo_store);
    }
    g_logo_store.count = kLogoLines;
    g_logo_store.longest = kLogoInnerWidth;
}

// A text into the status line of the main window.
void put_status(int column, const char* text) {
    // Start-up code and tests may come here before the main window exists; the text is then
    // dropped, not kept for later.
    if (!(main_window.flags & kWinOpen) || !main_window.store) return;
    put_text_line(kStatusRow, column, &kStatusColour, text, main_window.store);
    redraw_windows(open_window_count);
    flush_screen();
}

// Builds one 16-column row: the left text in columns 0 to 5, the separator in column 6, the
// checksum type from column 8. The left text is written before the separator, so a text longer
// than six characters would be cut by it.
void panel_line(int line, const char* left, uint8_t type, LineStore* store) {
    clear_text_line(line, store);
    put_text_line(line, 0, nullptr, "                ", store);
    put_text_line(line, 0, nullptr, left, store);
    put_text_line(line, 6, &kPanelFrameColour, "│"_cp, store);
    put_text_line(line, 8, nullptr, checksum_type_name(type), store);
}

}  // namespace

// The three names are all seven characters long, so they fill columns 8 to 14 of a panel row. Type
// 0, which the panel passes for a row without an extension, gives an empty cell.
const char* checksum_type_name(uint8_t type) {
    switch (type) {
        case 1: return "Полная "_cp;
        case 2: return "Быстрая"_cp;
        case 3: return "Без CRC"_cp;
        default: return "";
    }
}

// Compares addresses, not contents: a common record with the same values as the floppy record does
// not count.
bool floppy_record_in_use() {
    return current_record == &settings.floppy || current_record == &floppy_table_record;
}

void draw_title_bar() {
    if (!(main_window.flags & kWinOpen) || !main_window.store) return;
    char line[81];
    std::memset(line, ' ', 80);
    line[80] = 0;
    const char* left = "        Антивирус-ревизор диска"_cp;
    std::memcpy(line, left, std::strlen(left));
    static const char kName[] = "Kavixlens";
    std::memcpy(line + 40, kName, sizeof kName - 1);
    static const char kVersion[] = "v. 6.01";
    // Copied without its terminator, so the blanks around it survive. Seven characters starting at
    // 80 - 2 - 7 = 71 leave two blank columns at the right edge.
    std::memcpy(line + 80 - 2 - (sizeof kVersion - 1), kVersion, sizeof kVersion - 1);
    clear_text_line(0, main_window.store);
    put_text_line(0, 0, &kTitleBarColour, line, main_window.store);
    redraw_windows(open_window_count);
    flush_screen();
}

void draw_main_screen() {
    if (mode_flags & kModeLogo) {
        fill_logo_store();
        Window& w = logo_window;
        framed_window(&w, 3, 7, 18, 65, &kLogoColour, kDoubleFrame, nullptr, nullptr, &g_logo_store);
        w.bottom_title = Title{" Нажмите клавишу ... "_cp, nullptr, kAlignRight};
        open_window(&w);
    }
    if (!(mode_flags & kModePlainScreen)) {
        fill_background_rows(kFirstBackgroundRow, kLastBackgroundRow);
        draw_title_bar();
    }
    redraw_windows(open_window_count);
    flush_screen();
}

void close_logo_window() {
    close_window(0, &logo_window);
    flush_screen();
}

void fill_background_rows(int first, int last) {
    if (!(main_window.flags & kWinOpen) || !main_window.store) return;
    if (mode_flags & kModePlainScreen) return;
    char shade[81];
    std::memset(shade, kShadeChar, 80);
    shade[80] = 0;
    // The range is clamped to the background, so a call with 0 and 30 fills rows 1 to 23 and
    // leaves the title in row 0 and the status line in row 24 alone. Nothing is flushed here; the
    // caller does that.
    for (int r = first < kFirstBackgroundRow ? kFirstBackgroundRow : first; r <= last && r <= kLastBackgroundRow;
         ++r) {
        clear_text_line(r, main_window.store);
        put_text_line(r, 0, &kBackgroundColour, shade, main_window.store);
    }
    redraw_windows(open_window_count);
}

void show_disk_field(char letter) {
    char field[16];
    copy_text(field, sizeof field, "  : │         │"_cp);
    field[1] = letter;
    // The range test comes first because it guards the index into drive_records; a letter outside
    // A to Z is shown as Int 25h.
    const bool bios = letter >= 'A' && letter <= 'Z' && drive_records[letter - 'A'].access == kAccessBios;
    std::memcpy(field + 6, bios ? " BIOS  " : "Int 25h", 7);
    put_status(kDiskFieldColumn, field);
}

void show_free_memory() {
    // Writing the field takes memory too, which would show it again.
    static bool busy = false;
    if (busy) return;
    busy = true;
    char field[40];
    std::snprintf(field, sizeof field, "│ О │ %3luK │ Help: Alt+H  "_cp,
                  static_cast<unsigned long>(far_core_left() / 1024));
    // "О" (common tables) is one byte at index 2; "Л" marks personal tables.
    if (mode_flags & kModePersonal) field[2] = "Л"_cp[0];
    put_status(kMemoryFieldColumn, field);
    busy = false;
}

namespace {

LineStore g_panel_store;
LineStore g_others_store;

// An empty list still gets one row, so that the panel never shrinks to a bare frame, and a count
// above the limit cannot lead past the extensions array.
int panel_count() {
    const uint8_t n = current_record->count;
    return n < 1 ? 1 : (n > kMaxExtensions ? kMaxExtensions : n);
}

// A window of the panel at column 1, 18 wide, its bottom joining the columns.
void panel_window(Window* w, int top, int height, const char* frame, const char* title, LineStore* store) {
    framed_window(w, top, 1, height, 18, &kPanelColour, frame, &kPanelFrameColour, title, store);
    // The tee stands at position 6 of 16, right under the separator panel_line draws in column 6;
    // the two must move together.
    w->bottom_title = Title{"──────┴─────────"_cp, nullptr, kAlignCentre};
}

// The lines of the panel from the current record.
void fill_panel_stores() {
    const SettingsRecord& r = *current_record;
    const int count = panel_count();
    if (!ensure_store(&g_panel_store, kMaxExtensions)) return;
    for (int i = 0; i < count; ++i) {
        // At most a blank, a dot and three letters, so the text ends before the separator column.
        char left[8];
        std::snprintf(left, sizeof left, " .%.3s", i < r.count ? r.extensions[i] : "");
        panel_line(i, left, i < r.count ? r.types[i] : 0, &g_panel_store);
    }
    g_panel_store.count = uint16_t(count);
    g_panel_store.longest = 16;
    if (!ensure_store(&g_others_store, 1)) return;
    panel_line(0, "Другие"_cp, r.other_type, &g_others_store);
    g_others_store.count = 1;
    g_others_store.longest = 16;
}

}  // namespace

void show_settings_panel() {
    // The window is closed and opened anew because its height follows the number of extensions.
    // refresh_settings_panel only rewrites the lines and leaves the height as it is, so it does
    // not suit a changed count.
    close_settings_panel();
    fill_panel_stores();
    Window& w = settings_panel;
    panel_window(&w, 2, panel_count() + 2, kPanelFrame, "Файлы:┬ Тип CRC "_cp, &g_panel_store);
    // Under the logo while it is up, like every window of the start-up.
    if ((logo_window.flags & kWinOpen) && window_at_level(logo_window.level) == &logo_window)
        w.level = uint8_t(logo_window.level + 1);
    open_window(&w);
    if (current_record->mode != kListMode) show_others_panel();
    flush_screen();
}

void refresh_settings_panel() {
    fill_panel_stores();
    redraw_windows(open_window_count);
    flush_screen();
}

void show_others_panel() {
    if (others_panel.flags & kWinOpen) close_window(1, &others_panel);
    fill_panel_stores();
    Window& w = others_panel;
    // The top row is shared with the panel's bottom row: with 5 extensions the panel starts at row
    // 2 and is 7 high, so this window starts at row 8. The title carries the cross that joins the
    // separators of both.
    panel_window(&w, settings_panel.top + settings_panel.height - 1, 3, kOthersFrame, "──────┼─────────"_cp,
                 &g_others_store);
    // Directly above the panel, so its top row joins the panel's bottom row.
    if (settings_panel.flags & kWinOpen) w.level = settings_panel.level;
    open_window(&w);
    flush_screen();
}

void close_others_panel() {
    close_window(0, &others_panel);
    flush_screen();
}

void close_settings_panel() {
    close_window(1, &others_panel);
    close_window(0, &settings_panel);
    flush_screen();
}

}  // namespace kavix
