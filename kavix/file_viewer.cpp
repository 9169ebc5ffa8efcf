// The built-in hexadecimal viewer.
#include "kavix/file_viewer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kavix/change_analysis.h"
#include "kavix/disk_access.h"
#include "kavix/outside_programs.h"
#include "kavix/screen_parts.h"
#include "kavix/table_file.h"
#include "kavix/text_case.h"
#include "kavix/ui/keys.h"
#include "kavix/ui/message_box.h"
#include "kavix/ui/window_kit.h"
#include "platform/dos/dos.h"
#include "platform/text.h"

namespace kavix {

using namespace pc::literals;

namespace {

const ColourPair kInfoColour = {{0x30, 0x70}};
const ColourPair kDumpColour = {{0x1B, 0x07}};
const ColourPair kBarColour = {{0x13, 0x07}};
const ColourPair kIndicatorColour = {{0x1A, 0x07}};
const ColourPair kDifferentColour = {{0x34, 0x8F}};

constexpr int kStep = kViewerPage - kViewerRowBytes;  // a page less one row: 352
// Columns of a row: the offset and its colon in 0 to 8, the hexadecimal pairs in 11 to 59, the
// characters in 61 to 76, with the bars at 60 and 77 and the indicator at 79. The pairs and
// characters follow from kViewerRowBytes being 16, so another row width would move them all.
constexpr int kHexColumn = 11;
constexpr int kLeftBar = 60;
constexpr int kCharColumn = 61;
constexpr int kRightBar = 77;
constexpr int kIndicatorColumn = 79;
constexpr uint8_t kVerticalBar = 0xB3;

// The 15 given to HelpText in view_file equals the number of lines here, so the two have to change
// together.
const char* const kViewerHelp[] = {
    "",
    "                      Встроенный Viewer"_cp,
    "",
    "                 ESC   - Выход из Viewer-а,"_cp,
    "                 Alt+D - выполнить команду DOS."_cp,
    "",
    "   Перемещение по файлу:         Функциональные клавиши:"_cp,
    "    Один символ влево   \x1B          F1    - Help"_cp,
    "    Один символ вправо  \x1A          F5    - перейти на смещение"_cp,
    "    Строка вверх        \x18          F10   - выход из Kavix"_cp,
    "    Строка вниз         \x19"_cp,
    "    Экран ввех          Pgup"_cp,
    "    Экран вниз          PgDn"_cp,
    "    Начало файла        Home"_cp,
    "    Конец файла         End"_cp,
};

// Both windows draw from these file-wide stores: fill_info_row and draw_viewer_page only change a
// store, and the screen follows when view_file redraws the windows.
Window g_info_window;
LineStore g_info_store;
Window g_dump_window;
LineStore g_dump_store;

// The length DOS reports for the file, 0 when it cannot be opened.
int64_t dos_length(char letter, const Table* table, uint16_t file) {
    // A file without a plain path, one that does not open and one whose length query fails all
    // give 0. view_file then falls back on the length in the table.
    if (!plain_file_path(table, file)) return 0;
    char path[128];
    build_file_path(letter, table, file, path, sizeof path, 80);
    const int handle = pc::_open(path, pc::DOS_RDONLY);
    if (handle < 0) return 0;
    const long n = pc::filelength(handle);
    pc::_close(handle);
    return n > 0 ? n : 0;
}

void fill_info_row(char letter, const Table* table, uint16_t file, int64_t dos) {
    char path[64];
    build_file_path(letter, table, file, path, sizeof path, 30);
    // Starts at 1, so the first character of the path keeps its case.
    for (size_t i = 1; path[i]; ++i) path[i] = cp866_lower(uint8_t(path[i]));
    const uint32_t size = table->files[file].size;
    char lengths[80];
    std::snprintf(lengths, sizeof lengths, "Длина %lu (%lXh); DOS сообщает: "_cp, static_cast<unsigned long>(size),
                  static_cast<unsigned long>(size));
    char reported[24];
    std::snprintf(reported, sizeof reported, "%lu", static_cast<unsigned long>(dos));
    clear_text_line(0, &g_info_store);
    put_text_line(0, 0, nullptr, " ", &g_info_store);
    put_text_line(0, 1, nullptr, path, &g_info_store);
    put_text_line(0, 33, nullptr, lengths, &g_info_store);
    // The reported length is a separate piece so that it alone can take the highlight. Each
    // character is one byte in this code page, so strlen gives the column where the piece begins.
    put_text_line(0, 33 + int(std::strlen(lengths)), dos != int64_t(size) ? &kDifferentColour : nullptr, reported,
                  &g_info_store);
    g_info_store.count = 1;
}

void open_viewer_windows() {
    // The stores get their room before the windows are tied to them and before anything is written
    // to them, which is why view_file calls this ahead of its first draw.
    ensure_store(&g_info_store, 1);
    ensure_store(&g_dump_store, kViewerRows);
    // Both over the whole width, without frames or shadows.
    framed_window(&g_info_window, 0, 0, 1, 80, &kInfoColour, nullptr, nullptr, nullptr, &g_info_store);
    framed_window(&g_dump_window, 1, 0, kViewerRows, 80, &kDumpColour, nullptr, nullptr, nullptr, &g_dump_store);
    g_info_window.flags = 0;
    g_dump_window.flags = 0;
    open_window(&g_info_window);
    open_window(&g_dump_window);
}

// Reads up to count bytes at offset through the chain, a cluster at a time.
int read_page_bytes(DiskContext* disk, uint32_t start_cluster, uint32_t offset, int count, uint8_t* out) {
    int got = 0;
    while (got < count) {
        const uint16_t n = read_file_bytes(disk, start_cluster, offset + uint32_t(got), uint16_t(count - got), out + got);
        // A read of nothing ends the loop, so a chain that stops early gives a short count instead
        // of looping forever.
        if (n == 0) break;
        got += n;
    }
    return got;
}

}  // namespace

int64_t last_page_start(int64_t length) {
    if (length <= kViewerPage) return 0;
    // A length that is a multiple of 16 has no partial row: 384 gives 384 - 368 = 16. The formula
    // below would give 32 and leave the bottom row blank. For 385 it gives 384 - 352 = 32, which
    // is 22 full rows and one row with a single byte.
    if (length % kViewerRowBytes == 0) return length - kViewerPage;
    return (length / kViewerRowBytes) * kViewerRowBytes - kStep;
}

void format_dump_row(uint32_t offset, const uint8_t* bytes, int count, char* out) {
    std::memset(out, ' ', 80);
    out[80] = 0;
    if (count > kViewerRowBytes) count = kViewerRowBytes;
    if (count > 0) {
        char head[16];
        std::snprintf(head, sizeof head, "%08lX:", static_cast<unsigned long>(offset));
        std::memcpy(out, head, 9);
        for (int i = 0; i < count; ++i) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
            // Bytes 8 to 15 stand two columns further right to make room for the dash: byte 7 is
            // at 32, the dash at 35, byte 8 at 37 and byte 15 at 58.
            const int at = kHexColumn + i * 3 + (i >= 8 ? 2 : 0);
            out[at] = hex[0];
            out[at + 1] = hex[1];
            // A zero byte would end the line early, since the caller passes it on as a C string.
            out[kCharColumn + i] = bytes[i] ? char(bytes[i]) : '.';
        }
        if (count > 8) out[kHexColumn + 24] = '-';
    }
    out[kLeftBar] = char(kVerticalBar);
    out[kRightBar] = char(kVerticalBar);
}

void position_indicator(int64_t offset, int64_t length, int* first, int* height) {
    if (length <= 0) {
        *first = 0;
        *height = kViewerRows;
        return;
    }
    // The bar is to 23 rows as a page is to the file: with 3680 bytes, 23 * 368 / 3680 gives 2
    // rows. The 64-bit product matters for the offset below, where 23 times a large offset would
    // overflow 32 bits.
    int64_t h = int64_t(kViewerRows) * kViewerPage / length;
    if (h < 1) h = 1;
    if (h > kViewerRows) h = kViewerRows;
    *height = int(h);
    // The last page is set to the bottom directly, because the division rounds down: offset 3312
    // of 3680 would give row 20, and a bar of 2 rows would stop one row short.
    if (offset + kViewerPage >= length)
        *first = kViewerRows - int(h);
    else
        *first = int(int64_t(kViewerRows) * offset / length);
    if (*first < 0) *first = 0;
    if (*first + *height > kViewerRows) *first = kViewerRows - *height;
}

void draw_viewer_page(DiskContext* disk, uint32_t start_cluster, int64_t offset, int64_t length) {
    uint8_t bytes[kViewerPage];
    int64_t rest = length - offset;
    if (rest < 0) rest = 0;
    const int want = rest < kViewerPage ? int(rest) : kViewerPage;
    const int got = want > 0 ? read_page_bytes(disk, start_cluster, uint32_t(offset), want, bytes) : 0;
    int first, height;
    position_indicator(offset, length, &first, &height);
    for (int r = 0; r < kViewerRows; ++r) {
        const int from = r * kViewerRowBytes;
        // With 20 bytes read, the rows get 16, 4 and then 0 bytes. A short read therefore leaves
        // blank rows with their bars.
        const int count = got - from < 0 ? 0 : (got - from > kViewerRowBytes ? kViewerRowBytes : got - from);
        char line[81];
        // A row past the data points at the start of the buffer, which keeps the pointer inside
        // the array; its count is 0, so nothing is read through it.
        format_dump_row(uint32_t(offset + from), bytes + (from < got ? from : 0), count, line);
        clear_text_line(r, &g_dump_store);
        put_text_line(r, 0, nullptr, line, &g_dump_store);
        draw_text_span(r, kLeftBar, 1, &kBarColour, &g_dump_store);
        draw_text_span(r, kRightBar, 1, &kBarColour, &g_dump_store);
        const bool on = r >= first && r < first + height;
        put_text_line(r, kIndicatorColumn, &kIndicatorColour, on ? "\xB2" : "\xB0", &g_dump_store);
    }
    g_dump_store.count = kViewerRows;
    g_dump_store.longest = 80;
}

void view_file(DiskContext* disk, const Table* table, uint16_t file) {
    if (!disk || !table || file >= table->file_count) return;
    const FileRecord& f = table->files[file];
    // The previous help text is kept and put back at the end. Both ways out of the loop are
    // breaks, so they pass through the closing steps below it.
    const HelpText help = set_help_text(HelpText{kViewerHelp, 15, 19, 66});
    show_message("Встроенный Viewer"_cp, nullptr);
    const int64_t dos = dos_length(disk->letter, table, file);
    const int64_t length = dos > int64_t(f.size) ? dos : int64_t(f.size);
    const int64_t last = last_page_start(length);
    int64_t offset = 0;
    char address[32] = "";

    open_viewer_windows();
    draw_viewer_page(disk, f.cluster, offset, length);
    fill_info_row(disk->letter, table, file, dos);
    redraw_windows(g_info_window.level);
    flush_screen();
    delay_ms(100);

    for (;;) {
        int64_t next = offset;
        bool moved = false;
        int row, column;
        const int press = screen_press(&row, &column);
        if (press == kRightButton) break;
        if (press == kLeftButton) {
            int first, height;
            position_indicator(offset, length, &first, &height);
            const int dump_row = row - g_dump_window.top;
            const int step = column == kIndicatorColumn ? kStep : kViewerRowBytes;
            // A press above the bar goes back and one below it goes forward, by a page less one
            // row in the indicator column and by a single row elsewhere. A press level with the
            // bar moves nothing. The info row lies above the dump, so it counts as above the bar.
            if (dump_row < first) {
                next -= step;
                moved = true;
            } else if (dump_row > first + height - 1) {
                next += step;
                moved = true;
            }
        } else {
            const int16_t code = read_key();
            if (code == 0) continue;
            if (code == kKeyEsc) break;
            // Set for every key and taken back only for unknown ones, so F1 and a cancelled F5
            // also redraw the page at its old offset.
            moved = true;
            switch (code) {
                case kKeyHome:
                case kKeyCtrlHome:
                case kKeyCtrlPgUp: next = 0; break;
                case kKeyEnd:
                case kKeyCtrlEnd:
                case kKeyCtrlPgDn: next = last; break;
                case kKeyPgDn: next += kStep; break;
                case kKeyPgUp: next -= kStep; break;
                case kKeyDown: next += kViewerRowBytes; break;
                case kKeyUp: next -= kViewerRowBytes; break;
                // Single steps let the rows begin at any address, not just at multiples of 16.
                case kKeyRight: next += 1; break;
                case kKeyLeft: next -= 1; break;
                case kKeyF5:
                    if (input_line_box(address, sizeof address, 8, 26, 27, " Перейти на адрес: (Hex) "_cp)) {
                        char* end = nullptr;
                        const unsigned long value = std::strtoul(address, &end, 16);
                        // Text without a leading hexadecimal number leaves the offset alone. A
                        // value past the end is brought back to the last page below.
                        if (end != address) next = int64_t(uint32_t(value));
                    } else {
                        // The address stays in the box for the next F5 after an accepted entry,
                        // and is emptied after a cancelled one.
                        address[0] = 0;
                    }
                    break;
                case kKeyF1: show_help_screen(); break;
                default: moved = false; break;
            }
        }
        if (!moved) continue;
        // Going past the start stops silently, going past the last page also sounds a tone. A file
        // of up to 368 bytes has its last page at 0, so it cannot be scrolled.
        if (next < 0) next = 0;
        if (next > last) {
            next = last;
            sound_tone(1200, 80);
        }
        offset = next;
        draw_viewer_page(disk, f.cluster, offset, length);
        // Only the dump changes while moving; the info row is filled once, before the loop.
        redraw_windows(g_dump_window.level);
        flush_screen();
    }
    close_window(0, &g_dump_window);
    close_window(0, &g_info_window);
    flush_screen();
    set_help_text(help);
}

}  // namespace kavix
