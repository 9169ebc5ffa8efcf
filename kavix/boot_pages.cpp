// The two pages that compare a stored sector with the present one: the boot
// sector field by field, and the master boot sector's loader and partition
// tables.
#include <cstdio>
#include <cstring>

#include "kavix/screen_parts.h"
#include "kavix/system_checks.h"
#include "kavix/ui/keys.h"
#include "kavix/ui/message_box.h"
#include "kavix/ui/window_kit.h"
#include "platform/text.h"

namespace kavix {

using namespace pc::literals;

namespace {

const ColourPair kPageColour = {{0x1F, 0x70}};
const ColourPair kPageFrameColour = {{0x1E, 0x70}};
const ColourPair kBootChanged = {{0x1C, 0x0F}};
const ColourPair kMasterChanged = {{0x4F, 0x0F}};
// The rows of text on either page. Both templates hold exactly this many lines, and the window
// height of 21 in run_page is these 19 plus a frame row above and below, so the three have to
// change together.
constexpr int kPageLines = 19;
// The old and the new value stand 12 columns apart, so that the longest text, a volume label of 11
// characters, still leaves a blank before the next column.
constexpr int kStoredColumn = 29;
constexpr int kPresentColumn = 41;

uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t get32(const uint8_t* p) { return uint32_t(get16(p)) | (uint32_t(get16(p + 2)) << 16); }

// The caller gives room for n + 1 characters. Zero bytes inside the field become spaces, since the
// first of them would otherwise end the string and hide what follows it.
void copy_chars(char* out, const uint8_t* in, size_t n) {
    std::memcpy(out, in, n);
    out[n] = 0;
    for (size_t i = 0; i < n; ++i)
        if (out[i] == 0) out[i] = ' ';
}

// A page window with its own store of 19 lines, shown until Esc or the
// right button.
void run_page(int left, int width, const char* top_title, uint8_t bottom_align, const char* message,
              LineStore* store) {
    // The window is a local that works on the caller's store, so it is closed before the return.
    // The store's lines are freed here as well, and callers neither free nor use them afterwards.
    Window w;
    framed_window(&w, 2, left, 21, width, &kPageColour, kBoxFrame, &kPageFrameColour, top_title, store);
    w.bottom_title = Title{" Выход: <ESC> "_cp, nullptr, bottom_align};
    store->auto_free = 1;
    open_window(&w);
    flush_screen();
    show_message(message, nullptr);
    for (;;) {
        // Other keys and buttons are dropped and the loop asks again, the keyboard first and then
        // the mouse.
        if (read_key() == kKeyEsc) break;
        int row, column;
        if (screen_press(&row, &column) == kRightButton) break;
    }
    close_window(0, &w);
    free_text_lines(store);
    flush_screen();
}

// On false no page can be shown, and the callers report the lack of memory and leave. On true the
// store has to reach run_page, which frees it. A store that already owns lines must not be passed,
// because it is overwritten without being freed.
bool prepare_store(LineStore* store, const char* const* lines) {
    *store = LineStore{};
    store->capacity = kPageLines;
    if (alloc_text_lines(store) != 0) return false;
    set_menu_items(0, kPageLines, lines, store);
    return true;
}

}  // namespace

// The high byte holds cylinder bits 0-7, and bits 6-7 of the low byte hold cylinder bits 8-9. For
// example, 0x05C1 gives 0x05 + 0x300 = 0x305, cylinder 773, while its low six bits give sector 1.
uint16_t cylinder_of(uint16_t sc) { return uint16_t((sc >> 8) | ((sc & 0xC0) << 2)); }

void unpack_boot_fields(const uint8_t* s, BootFields* f) {
    *f = BootFields{};
    std::memcpy(f->jump, s, 3);
    copy_chars(f->oem, s + 3, 8);
    f->bytes_per_sector = get16(s + 11);
    f->reserved_sectors = get16(s + 14);
    f->fats = s[16];
    f->root_entries = get16(s + 17);
    f->total_sectors = get16(s + 19);
    f->media = s[21];
    f->sectors_per_fat = get16(s + 22);
    f->sectors_per_track = get16(s + 24);
    f->heads = get16(s + 26);
    // One of these two signatures tells that the fields from offset 32 on are present. Without it
    // only 16 bits of the hidden sectors are taken and the later fields stay cleared, which the
    // page shows as " --" instead of printing loader code as numbers.
    const bool extended = s[38] == 0x29 || s[38] == 0x28;
    if (!extended) {
        f->hidden_sectors = get16(s + 28);
        return;
    }
    f->hidden_sectors = get32(s + 28);
    f->total_sectors_long = get32(s + 32);
    f->drive_number = s[36];
    f->extended_signature = s[38];
    f->serial_number = get32(s + 39);
    copy_chars(f->volume_label, s + 43, 11);
    copy_chars(f->file_system, s + 54, 8);
}

void show_boot_sector_changes(const uint8_t* stored, const uint8_t* present) {
    static const char* const kTemplate[kPageLines] = {
        "         Jump на загрузчик :   не изменился"_cp,
        "      Метка поставщика DOS :"_cp,
        "            Размер сектора :"_cp,
        "  Число резервных секторов :"_cp,
        "           Число копий FAT :"_cp,
        " Входов в корневой каталог :"_cp,
        "            Всего секторов :"_cp,
        "    Байт описания носителя :"_cp,
        "      Число секторов в FAT :"_cp,
        "  Число секторов в дорожке :"_cp,
        "  Число поверхностей диска :"_cp,
        "    Число скрытых секторов :"_cp,
        " Общее количество секторов :"_cp,
        " Физический номер носителя :"_cp,
        "  Признак расширенного BPB :"_cp,
        "   Серийный номер носителя :"_cp,
        "                Метка тома :"_cp,
        "      Тип файловой системы :"_cp,
        "    Область загрузчика DOS :   не изменилась"_cp,
    };
    BootFields a, b;
    unpack_boot_fields(stored, &a);
    unpack_boot_fields(present, &b);
    LineStore store;
    if (!prepare_store(&store, kTemplate)) {
        report_no_memory();
        return;
    }
    // Each side formatted by itself: the field's text, " --" where a rule
    // says so for 0 or an empty text.
    enum Form { kText, kUnsigned, kDashed, kHex, kHexDashed, kLong, kLongDashed };
    // Writes both values of one template line. For kText the strings tx and ty are used, for the
    // other forms the numbers x and y, and the unused pair is passed as empty strings or zeros.
    auto put = [&](int line, Form form, uint32_t x, uint32_t y, const char* tx, const char* ty) {
        auto text = [form](uint32_t v, const char* t, char* out, size_t size) {
            switch (form) {
                case kText: std::snprintf(out, size, "%s", t[0] ? t : " --"); break;
                case kUnsigned: std::snprintf(out, size, "%u", unsigned(v)); break;
                case kDashed: v ? std::snprintf(out, size, "%u", unsigned(v)) : std::snprintf(out, size, " --"); break;
                case kHex: std::snprintf(out, size, "%Xh", unsigned(v)); break;
                case kHexDashed: v ? std::snprintf(out, size, "%Xh", unsigned(v)) : std::snprintf(out, size, " --"); break;
                case kLong: std::snprintf(out, size, "%lu", static_cast<unsigned long>(v)); break;
                case kLongDashed:
                    v ? std::snprintf(out, size, "%lu", static_cast<unsigned long>(v)) : std::snprintf(out, size, " --");
                    break;
            }
        };
        // Enough for the longest result: ten digits of a 32-bit number, or eleven characters of a
        // label.
        char left[24], right[24];
        text(x, tx, left, sizeof left);
        text(y, ty, right, sizeof right);
        // The values themselves are compared, not their formatted texts, and a difference colours
        // both sides of the line.
        const bool differ = form == kText ? std::strcmp(tx, ty) != 0 : x != y;
        const ColourPair* c = differ ? &kBootChanged : nullptr;
        put_text_line(line, kStoredColumn, c, left, &store);
        put_text_line(line, kPresentColumn, c, right, &store);
    };
    put(1, kText, 0, 0, a.oem, b.oem);
    put(2, kUnsigned, a.bytes_per_sector, b.bytes_per_sector, "", "");
    put(3, kUnsigned, a.reserved_sectors, b.reserved_sectors, "", "");
    put(4, kUnsigned, a.fats, b.fats, "", "");
    put(5, kUnsigned, a.root_entries, b.root_entries, "", "");
    put(6, kDashed, a.total_sectors, b.total_sectors, "", "");
    put(7, kHex, a.media, b.media, "", "");
    put(8, kUnsigned, a.sectors_per_fat, b.sectors_per_fat, "", "");
    put(9, kUnsigned, a.sectors_per_track, b.sectors_per_track, "", "");
    put(10, kUnsigned, a.heads, b.heads, "", "");
    put(11, kLong, a.hidden_sectors, b.hidden_sectors, "", "");
    put(12, kLongDashed, a.total_sectors_long, b.total_sectors_long, "", "");
    put(13, kHexDashed, a.drive_number, b.drive_number, "", "");
    put(14, kHexDashed, a.extended_signature, b.extended_signature, "", "");
    put(15, kLongDashed, a.serial_number, b.serial_number, "", "");
    put(16, kText, 0, 0, a.volume_label, b.volume_label);
    put(17, kText, 0, 0, a.file_system, b.file_system);
    if (std::memcmp(a.jump, b.jump, 3) != 0) put_text_line(0, 31, &kBootChanged, "изменился ! "_cp, &store);
    // Offset 62 is the first byte after the file system text (54 + 8). The 450 bytes from there to
    // the end of the sector include its closing signature.
    if (std::memcmp(stored + 62, present + 62, 512 - 62) != 0)
        put_text_line(18, 31, &kBootChanged, "изменилась ! "_cp, &store);
    // The window's width of 55 without its two frame columns. The master boot page has 69 for 71
    // in the same way.
    store.longest = 53;
    run_page(12, 55, " Таблицы BOOT-сектора : старого     нового "_cp, kAlignCentre, "Изменения BOOT-сектора"_cp,
             &store);
}

// Prints the type before the boot flag, as the headings of the page have them, then the start and
// the end as side, cylinder and sector. The widths are fixed at 67 characters, so that the bars
// fall under those of the heading. Text beyond size is cut.
char* format_partition_entry(const uint8_t* e, char* buffer, size_t size) {
    const uint16_t start = get16(e + 2), end = get16(e + 6);
    std::snprintf(buffer, size, "│%3Xh│%3Xh│%4u%5u%5u │%4u%5u%5u │%10lu │%10lu │"_cp, unsigned(e[4]),
                  unsigned(e[0]), unsigned(e[1]), unsigned(cylinder_of(start)), unsigned(start & 0x3F),
                  unsigned(e[5]), unsigned(cylinder_of(end)), unsigned(end & 0x3F),
                  static_cast<unsigned long>(get32(e + 8)), static_cast<unsigned long>(get32(e + 12)));
    return buffer;
}

void show_master_boot_changes(const uint8_t* stored, const uint8_t* present) {
    static const char* const kHeading = " │    │    │    Начало     │     Конец     │  Относит. │ Количество│"_cp;
    static const char* const kColumns = " │ Sys│Boot│Side  Cyl  Sect│Side  Cyl  Sect│   сектор  │  секторов │"_cp;
    static const char* const kBottom = " └────┴────┴───────────────┴───────────────┴───────────┴───────────┘"_cp;
    static const char* const kTemplate[kPageLines] = {
        "", "", " ┌────┬────┬─────────── Прежняя таблица ───┬───────────┬───────────┐"_cp, kHeading, kColumns, "",
        "", "", "", kBottom, "", " ┌────┬────┬──────────── Новая таблица ────┬───────────┬───────────┐"_cp,
        kHeading, kColumns, "", "", "", "", kBottom,
    };
    LineStore store;
    if (!prepare_store(&store, kTemplate)) {
        report_no_memory();
        return;
    }
    // The loader takes the first 446 bytes, and the four entries of 16 bytes follow it.
    if (std::memcmp(stored, present, 446) != 0)
        put_text_line(0, 23, &kMasterChanged, " Изменился загрузчик ! "_cp, &store);
    else
        put_text_line(0, 23, nullptr, "Загрузчик не изменился"_cp, &store);
    for (int i = 0; i < 4; ++i) {
        const uint8_t* a = stored + 446 + 16 * i;
        const uint8_t* b = present + 446 + 16 * i;
        // The whole entry is compared once, so a difference in one byte colours both the old row
        // and the new one.
        const ColourPair* c = std::memcmp(a, b, 16) != 0 ? &kMasterChanged : nullptr;
        char line[96];
        // Rows 5-8 and 14-17 are the empty lines of the template inside the two boxes. The same
        // buffer serves both rows, so the text has to be taken over before the next call.
        put_text_line(5 + i, 1, c, format_partition_entry(a, line, sizeof line), &store);
        put_text_line(14 + i, 1, c, format_partition_entry(b, line, sizeof line), &store);
    }
    store.longest = 69;
    run_page(4, 71, " MASTER-BOOT сектор "_cp, kAlignLeft, "Изменения MASTER-BOOT сектора"_cp, &store);
}

}  // namespace kavix
