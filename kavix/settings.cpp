// The settings block: defaults, the file, and the BIOS disk entry of a new
// machine.
#include "kavix/settings.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "kavix/checksum.h"
#include "kavix/disk_access.h"
#include "kavix/pending.h"
#include "kavix/rewrite.h"
#include "kavix/start_up.h"
#include "kavix/ui/message_box.h"
#include "kavix/ui/window_kit.h"
#include "platform/cpu.h"
#include "platform/dos/dos.h"
#include "platform/text.h"

namespace kavix {

using namespace pc::literals;
using pc::far_ptr;

namespace {

// Field offsets of the block and of a record in the file.
constexpr size_t kCommonAt = 9, kPersonalAt = 570, kFloppyAt = 1131;
// Each offset is the one before plus its field: 1131 + 561 = 1692, three commands of 64 bytes end
// at 1884, and the 13-byte name ends at 1897. They are the file's format, so moving one makes
// existing files read wrongly.
constexpr size_t kViewerAt = 1692, kEditorAt = 1756, kDosCommandAt = 1820, kTableNameAt = 1884;
constexpr size_t kMemoryAt = 1897, kFlagsAt = 1899, kInt13At = 1901, kDateSumAt = 1905, kSumAt = 2046;
// Derived from 18 slots: 3 + 18 x 4 = 75, 75 + 18 = 93, 93 + 18 x 13 = 327, and 327 + 234 gives
// the record's 561 bytes.
constexpr size_t kExtensionsAt = 3, kTypesAt = 75, kViewersAt = 93, kEditorsAt = 327;

// The physical address from which the ROM begins.
constexpr uint32_t kRomStart = 0xC0000;

const char* const kTableNameDefault = "Kavix═░═.░░░"_cp;

// Written byte by byte, low byte first, so the file does not depend on the alignment or byte order
// of the structs in memory.
void put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

template <size_t N>
void copy_field(char (&to)[N], const char* from) {
    copy_text(to, N, from);
}

// A text field of the file: its bytes, ending with a NUL inside the field.
template <size_t N>
void read_text(char (&to)[N], const uint8_t* from) {
    std::memcpy(to, from, N);
    to[N - 1] = 0;
}

// Appends at the slot given by count and does not test for a full record, so callers must stay
// within kMaxExtensions. The fullest default, the personal record, uses 13 slots: nine common
// ones, BAK and three archives.
void add_extension(SettingsRecord* r, const char* ext, uint8_t type, const char* viewer, const char* editor) {
    const int i = r->count++;
    copy_field(r->extensions[i], ext);
    r->types[i] = type;
    copy_field(r->viewers[i], viewer);
    copy_field(r->editors[i], editor);
}

void add_common_extensions(SettingsRecord* r) {
    add_extension(r, "COM", 2, "wpview.exe", "nu.exe");
    add_extension(r, "EXE", 2, "wpview.exe", "nu.exe");
    add_extension(r, "SYS", 1, "wpview.exe", "edit.com");
    add_extension(r, "BAT", 1, "wpview.exe", "edit.com");
    for (const char* ext : {"BIN", "LIB", "OVL", "OVY", "DRV"}) add_extension(r, ext, 3, "wpview.exe", "nu.exe");
}

// The length counts bytes, so the default name passes only as code page 866 text, with one byte
// for each character: eight, a dot and three.
bool good_table_name(const char* name) { return std::strlen(name) == 12 && name[8] == '.'; }

far_ptr ask_dos_for_disk_handler() {
    // DOS gives the handler it saved at boot and takes the values passed in
    // its place; a second call with what the first returned puts them back.
    pc::Regs r;
    r.ax = 0x1300;
    r.ds = r.dx = r.es = r.bx = 0;
    pc::interrupt(0x2F, r);
    const far_ptr handler(r.ds, r.dx);
    // Between the two calls DOS holds the zeros passed above as its handler, so nothing that uses
    // a disk may come between them.
    pc::Regs back;
    back.ax = 0x1300;
    back.ds = r.ds;
    back.dx = r.dx;
    back.es = r.es;
    back.bx = r.bx;
    pc::interrupt(0x2F, back);
    return handler;
}

}  // namespace

// Starts as a full set of defaults, so a run without a usable file still has valid records. Its
// INT 13h entry is 0:0, below the ROM, which makes read_settings_file look for the real one.
SettingsBlock settings = default_settings();
// Points into the block, so loading the file changes the record in force without the pointer being
// set again.
SettingsRecord* current_record = &settings.common;
SettingsRecord floppy_table_record;
SettingsRecord* edited_record = nullptr;
SettingsRecord record_before_edit;

// There is one copy for the whole program: a second begin before the first edit has ended replaces
// the copy and the first record can no longer be put back.
void begin_record_edit(SettingsRecord* record) {
    record_before_edit = *record;
    edited_record = record;
}

void end_record_edit(bool keep) {
    // With no edit open there is nothing to restore, so a call at exit does no harm. Clearing the
    // pointer below also keeps a later call from undoing an edit that was confirmed.
    if (!keep && edited_record) *edited_record = record_before_edit;
    edited_record = nullptr;
}

pc::far_ptr bios_int13_entry() { return pc::far_ptr(settings.int13_segment, settings.int13_offset); }

SettingsRecord default_common_record() {
    SettingsRecord r;
    r.mode = kListMode;
    r.other_type = 3;
    add_common_extensions(&r);
    return r;
}

SettingsRecord default_personal_record() {
    SettingsRecord r;
    r.mode = kAllFilesMode;
    r.other_type = 3;
    add_common_extensions(&r);
    add_extension(&r, "BAK", 3, "wpview.exe", "nu.exe");
    for (const char* ext : {"ZIP", "ARJ", "PAK"}) add_extension(&r, ext, 3, "arcview.exe", "edit.com");
    return r;
}

SettingsRecord default_floppy_record() {
    SettingsRecord r;
    r.mode = kAllFilesMode;
    r.other_type = 1;
    // use_table_record takes slot 0 of this record as its fallback viewer and editor, so the
    // record needs at least this one entry.
    add_extension(&r, "░░░"_cp, 3, "wpview.exe", "edit.com");
    return r;
}

SettingsBlock default_settings() {
    SettingsBlock b;
    b.common = default_common_record();
    b.personal = default_personal_record();
    b.floppy = default_floppy_record();
    copy_field(b.viewer, "wpview.exe");
    copy_field(b.editor, "edit.com");
    copy_field(b.dos_command, "KORMIDAN *");
    copy_field(b.table_name, kTableNameDefault);
    return b;
}

void pack_settings_record(const SettingsRecord& r, uint8_t* out) {
    std::memset(out, 0, kSettingsRecordSize);
    out[0] = r.mode;
    out[1] = r.other_type;
    out[2] = r.count;
    // All 18 slots are written, used or not, so every record keeps its fixed 561 bytes.
    for (int i = 0; i < kMaxExtensions; ++i) {
        std::memcpy(out + kExtensionsAt + 4 * i, r.extensions[i], 4);
        out[kTypesAt + i] = r.types[i];
        std::memcpy(out + kViewersAt + 13 * i, r.viewers[i], 13);
        std::memcpy(out + kEditorsAt + 13 * i, r.editors[i], 13);
    }
}

bool unpack_settings_record(const uint8_t* in, SettingsRecord* r) {
    // Filled apart from *r, which therefore stays untouched when a check below fails.
    SettingsRecord got;
    got.mode = in[0];
    got.other_type = in[1];
    got.count = in[2];
    for (int i = 0; i < kMaxExtensions; ++i) {
        read_text(got.extensions[i], in + kExtensionsAt + 4 * i);
        got.types[i] = in[kTypesAt + i];
        read_text(got.viewers[i], in + kViewersAt + 13 * i);
        read_text(got.editors[i], in + kEditorsAt + 13 * i);
    }
    // The count has to be checked before the loop below, which uses it as its limit: a count of
    // 200 would read past the 18 types. Types beyond the count are not checked, as unused slots
    // hold 0.
    if (got.count > kMaxExtensions || got.other_type < 1 || got.other_type > 3) return false;
    for (int i = 0; i < got.count; ++i)
        if (got.types[i] < 1 || got.types[i] > 3) return false;
    *r = got;
    return true;
}

void pack_settings(const SettingsBlock& b, uint8_t* out) {
    std::memset(out, 0, kSettingsSize);
    out[0] = b.marker;
    put16(out + 1, b.save_year);
    out[3] = b.save_day;
    out[4] = b.save_month;
    out[5] = b.save_minutes;
    out[6] = b.save_hours;
    out[7] = b.save_hundredths;
    out[8] = b.save_seconds;
    pack_settings_record(b.common, out + kCommonAt);
    pack_settings_record(b.personal, out + kPersonalAt);
    pack_settings_record(b.floppy, out + kFloppyAt);
    std::memcpy(out + kViewerAt, b.viewer, 64);
    std::memcpy(out + kEditorAt, b.editor, 64);
    std::memcpy(out + kDosCommandAt, b.dos_command, 64);
    std::memcpy(out + kTableNameAt, b.table_name, 13);
    put16(out + kMemoryAt, b.memory_kb);
    put16(out + kFlagsAt, b.last_flags);
    put16(out + kInt13At, b.int13_offset);
    put16(out + kInt13At + 2, b.int13_segment);
    put16(out + kDateSumAt, b.bios_date_sum);
    // Has to come last, since the sum covers everything written above; its own two bytes lie at
    // 2046, just outside the range summed.
    put16(out + kSumAt, checksum_settings(out));
}

void unpack_settings(const uint8_t* in, SettingsBlock* b) {
    // Does not look at the marker or the checksum; read_settings_file does that before it calls.
    // Each record falls back on its own, so a damaged floppy record does not cost the user the
    // personal one.
    const SettingsBlock defaults = default_settings();
    b->marker = in[0];
    b->save_year = get16(in + 1);
    b->save_day = in[3];
    b->save_month = in[4];
    b->save_minutes = in[5];
    b->save_hours = in[6];
    b->save_hundredths = in[7];
    b->save_seconds = in[8];
    // A record or the table name that cannot be right takes its default.
    if (!unpack_settings_record(in + kCommonAt, &b->common)) b->common = defaults.common;
    if (!unpack_settings_record(in + kPersonalAt, &b->personal)) b->personal = defaults.personal;
    if (!unpack_settings_record(in + kFloppyAt, &b->floppy)) b->floppy = defaults.floppy;
    read_text(b->viewer, in + kViewerAt);
    read_text(b->editor, in + kEditorAt);
    read_text(b->dos_command, in + kDosCommandAt);
    read_text(b->table_name, in + kTableNameAt);
    if (!good_table_name(b->table_name)) copy_field(b->table_name, kTableNameDefault);
    b->memory_kb = get16(in + kMemoryAt);
    b->last_flags = get16(in + kFlagsAt);
    b->int13_offset = get16(in + kInt13At);
    b->int13_segment = get16(in + kInt13At + 2);
    b->bios_date_sum = get16(in + kDateSumAt);
}

void use_table_record(const SettingsRecord& from_table) {
    const SettingsRecord local = settings.floppy;
    const SettingsRecord standard = default_floppy_record();
    floppy_table_record = from_table;
    for (int i = 0; i < floppy_table_record.count; ++i) {
        const char* viewer = standard.viewers[0];
        const char* editor = standard.editors[0];
        for (int j = 0; j < local.count; ++j)
            if (std::memcmp(local.extensions[j], from_table.extensions[i], 3) == 0) {
                viewer = local.viewers[j];
                editor = local.editors[j];
                break;
            }
        copy_field(floppy_table_record.viewers[i], viewer);
        copy_field(floppy_table_record.editors[i], editor);
    }
    // The copy above also brought the names in the unused slots from the table; they are emptied
    // so that none of them can show up if the count grows later.
    for (int i = floppy_table_record.count; i < kMaxExtensions; ++i) {
        floppy_table_record.viewers[i][0] = 0;
        floppy_table_record.editors[i][0] = 0;
    }
    current_record = &floppy_table_record;
}

char* make_settings_path(char* buffer, size_t size) {
    // One past the last separator, or 0 when there is none. "C:\TOOLS\KAVIX.EXE" gives 9 and keeps
    // "C:\TOOLS\"; a colon counts too, so "A:KAVIX.EXE" gives 2 and keeps "A:".
    size_t cut = 0;
    for (size_t i = 0; program_path[i]; ++i)
        if (program_path[i] == '\\' || program_path[i] == ':') cut = i + 1;
    std::snprintf(buffer, size, "%.*s%s", int(cut), program_path, "K-avix-░.░░░"_cp);
    return buffer;
}

uint16_t sum_bios_date() {
    uint16_t sum = 0;
    // The eight characters of the BIOS date stand at F000:FFF5; they are added as four words, and
    // the sum wraps at 16 bits.
    for (uint16_t i = 0; i < 8; i += 2) sum = uint16_t(sum + pc::peek(0xF000, uint16_t(0xFFF5 + i)));
    return sum;
}

uint16_t checksum_settings(const uint8_t* block) { return checksum16(block, kSumAt); }

void scramble_settings(uint8_t* block, uint16_t length) {
    // XOR with the same bytes undoes itself, so one function serves both saving and loading,
    // provided length is the same both times. Byte 1 is XORed with FFh, the low byte of 2047.
    for (uint16_t p = 0; p < length; ++p) block[p] = uint8_t(block[p] ^ uint8_t(length - p));
}

int16_t read_settings_file() {
    uint8_t* buffer = static_cast<uint8_t*>(alloc_far(kSettingsSize));
    if (!buffer) {
        report_no_memory();
        return 10;
    }
    reset_critical_errors();
    char path[96];
    make_settings_path(path, sizeof path);
    // A missing file leaves 0 and the settings as they are, and so does a file of full size whose
    // marker or checksum is wrong. A short file gives 5, and the search for the BIOS entry still
    // follows.
    int16_t result = 0;
    const int handle = pc::_open(path, pc::DOS_RDONLY);
    if (handle >= 0) {
        const int got = pc::_read(handle, buffer, kSettingsSize);
        pc::_close(handle);
        if (got == kSettingsSize) {
            // Must precede the checks, because the checksum was taken over the plain bytes.
            scramble_settings(buffer, kSettingsSize);
            if (buffer[0] == kSettingsMarker && get16(buffer + kSumAt) == checksum_settings(buffer))
                unpack_settings(buffer, &settings);
        } else {
            result = 5;
        }
    }
    free_far(buffer);

    // The same BIOS as last time: its disk entry is known. An entry that does
    // not lie in the ROM is never taken from the file.
    const far_ptr known = bios_int13_entry();
    // Both conditions are needed: the sum alone would accept any address stored beside it.
    // F000:EC59, for example, is linear FEC59h and passes, while the default 0:0 does not.
    if (sum_bios_date() == settings.bios_date_sum && known.linear() >= kRomStart) return result;

    // A new machine (or new settings): find the BIOS disk entry.
    far_ptr entry;
    if (!(second_flags & kNoDosQueries)) {
        entry = ask_dos_for_disk_handler();
        // DOS may hand back a handler that lies in RAM, for instance 0070:0000, which is linear
        // 700h. The user is told, and tracing is tried instead.
        if (entry.linear() < kRomStart) {
            warn_int13_not_bios(entry.seg, entry.off);
            entry = trace_bios_int13();
        }
    } else {
        entry = trace_bios_int13();
    }
    // Checks the result of either way. On failure the function returns before anything is stored,
    // so the block keeps its former entry.
    if (entry.linear() < kRomStart) {
        static const char* const lines[] = {"Ошибка при определении адреса Int 13h в BIOS !"_cp};
        message_box(lines, 1, nullptr, 0, 50);
        return 10;
    }
    // Stored in memory only; save_settings carries it to the file. The date sum goes with the
    // entry, so the next run on this BIOS can skip the search.
    settings.int13_offset = entry.off;
    settings.int13_segment = entry.seg;
    settings.memory_kb = pc::peek(pc::bda::kSeg, pc::bda::kMemoryKb);
    settings.bios_date_sum = sum_bios_date();
    return result;
}

int16_t load_settings() {
    const int16_t result = read_settings_file();
    if (result == 10) {
        // The windows and the cursor are put right first, because pc::exit does not come back
        // here. A result of 5 is no reason to stop and goes to the caller.
        close_all_windows();
        restore_cursor();
        pc::exit(10);
    }
    return result;
}

int16_t save_settings() {
    take_date_time(settings.save_year, settings.save_day, settings.save_month, settings.save_minutes,
                   settings.save_hours, settings.save_hundredths, settings.save_seconds);
    // Other runs leave the flags of the last interactive run in the block.
    if (interactive_run) settings.last_flags = mode_flags;

    uint8_t block[kSettingsSize];
    pack_settings(settings, block);
    // After packing, so that the checksum inside covers the plain bytes, as the reader expects
    // once it has unscrambled them.
    scramble_settings(block, kSettingsSize);
    reset_critical_errors();
    // Rewrite keeps a pointer to this buffer, so it has to live until end_rewrite has returned.
    char path[96];
    make_settings_path(path, sizeof path);
    Rewrite rewrite;
    // A failed begin has already put the old attributes back, so end_rewrite is not called.
    if (!begin_rewrite(path, own_file_attributes(), &rewrite)) return 5;
    // A short write, as on a full disk, counts as failure: end_rewrite then gives up the
    // replacement and the old settings file stays.
    const bool wrote = pc::_write(rewrite.handle, block, kSettingsSize) == kSettingsSize;
    return end_rewrite(&rewrite, wrote) ? 0 : 5;
}

}  // namespace kavix
