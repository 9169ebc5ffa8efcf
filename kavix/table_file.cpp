// The table file of a disk: its records, its writer and its readers.
#include "kavix/table_file.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "kavix/checksum.h"
#include "kavix/disk_access.h"
#include "kavix/pending.h"
#include "kavix/rewrite.h"
#include "kavix/start_up.h"
#include "kavix/ui/message_box.h"
#include "platform/dos/dos.h"
#include "platform/text.h"

namespace kavix {

using namespace pc::literals;

// Keeps a disk's table, in memory and as a file that a later check can compare the disk with. In
// memory, arrays are allocated to a maximum, filled record by record and shrunk to fit. The writer
// puts down the banner, an empty header, the sectors, the bad clusters and the directory and file
// records, then goes back to fill in the header once the sums are known. The reader takes the
// header first, and the body only on its word. Both sides share the scrambler and the pack and
// unpack pairs, so a change to one side needs the same change in the other.
Table new_table;
Table old_table;
// Saved in the header by write_table_file and taken back by read_table_body once the whole body
// has proved good. is_directory_excluded falls back on it for directories without a mark of their
// own.
uint8_t disk_flags = 0;

namespace {

// Where the scrambler's running value starts.
constexpr uint16_t kScrambleStart = 0x3C5A;
// The banner: eight lines of 56 characters, CR LF after each, then 1Ah.
constexpr int kBannerLines = 8;
constexpr int kBannerWidth = 56;
// 8 lines of 56 + 2 bytes and the closing 1Ah make 465. The header is written straight after the
// banner, so a banner of another length would shift everything behind it.
static_assert(kBannerLines * (kBannerWidth + 2) + 1 == kBannerSize);

// Eight characters, a dot and three more, one byte each in code page 866. add_file_record counts
// on this shape when it takes the extension from position 9.
const char* const kDefaultTableName = "Kavix═░═.░░░"_cp;

// Low byte first, whatever the host's own order: 1234h is stored as 34h 12h. The table file and
// the directory entries both use this order.
void put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
    put16(p, uint16_t(v));
    put16(p + 2, uint16_t(v >> 16));
}
uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t get32(const uint8_t* p) { return uint32_t(get16(p)) | (uint32_t(get16(p + 2)) << 16); }
// A power of two has a single bit set, so clearing the lowest bit leaves nothing: 512 & 511 is 0,
// while 384 & 383 is 256. Zero would pass that test too and is ruled out first.
bool power_of_two(uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

// Compares exactly n bytes and does not stop at a zero, so both names must have that many. Letters
// are folded by the code page 866 rules, which covers Cyrillic names as well.
bool same_name_ignoring_case(const char* a, const char* b, int n) {
    for (int i = 0; i < n; ++i)
        if (pc::cp866_upper(uint8_t(a[i])) != pc::cp866_upper(uint8_t(b[i]))) return false;
    return true;
}

// The count is also held to kMaxExtensions, so that a record with too large a count cannot lead
// the loop past the array. The match is byte for byte, so upper and lower case differ here.
bool listed(const SettingsRecord& r, const char* ext) {
    for (int i = 0; i < r.count && i < kMaxExtensions; ++i)
        if (std::memcmp(r.extensions[i], ext, 3) == 0) return true;
    return false;
}

// Goes in pieces of at most 8000h bytes, because a DOS write takes a 16-bit count: 70000 bytes go
// as 32768, 32768 and 4464. DOS reports a full disk by writing fewer bytes than asked, so a short
// count is a failure too.
bool write_all(int handle, const void* data, uint32_t length) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    while (length > 0) {
        const unsigned n = length > 0x8000 ? 0x8000u : unsigned(length);
        if (pc::_write(handle, p, n) != int(n)) return false;
        p += n;
        length -= n;
    }
    return true;
}

// A scrambled part of the table: its checksum into *sum, then written.
bool write_part(int handle, char letter, uint8_t* bytes, uint32_t length, uint16_t* sum) {
    *sum = checksum16(bytes, uint16_t(length));
    // The sum is taken before this step, over the plain bytes, and the reader has to unscramble
    // before it compares. The caller's buffer stays scrambled afterwards and is fit only to be
    // freed.
    scramble_table_data(letter, bytes, length);
    return write_all(handle, bytes, length);
}

// The counterpart of write_all. A file that ends before length bytes gives a short count and so
// fails, but the buffer may already be partly filled.
bool read_all(int handle, void* data, uint32_t length) {
    uint8_t* p = static_cast<uint8_t*>(data);
    while (length > 0) {
        const unsigned n = length > 0x8000 ? 0x8000u : unsigned(length);
        if (pc::_read(handle, p, n) != int(n)) return false;
        p += n;
        length -= n;
    }
    return true;
}

}  // namespace

// A seek beyond the end of a file succeeds in DOS, so a file cut short is noticed by the read and
// not by the seek.
bool read_all_at(int handle, uint32_t offset, void* data, uint32_t length) {
    return pc::lseek(handle, long(offset), SEEK_SET) == long(offset) && read_all(handle, data, length);
}

// --- the table in memory ------------------------------------------------------------

int16_t alloc_table_arrays(Table* t, uint16_t dir_max, uint16_t file_max) {
    // Drops whatever the table held and resets its counts, so filling starts from nothing. A
    // maximum of 0 leaves that pair of arrays unallocated, which is not an error.
    free_table_arrays(t);
    if (dir_max) {
        t->dirs = static_cast<DirRecord*>(alloc_far(uint32_t(dir_max) * sizeof(DirRecord)));
        t->dir_flags = static_cast<uint8_t*>(alloc_far(dir_max));
    }
    if (file_max) {
        t->files = static_cast<FileRecord*>(alloc_far(uint32_t(file_max) * sizeof(FileRecord)));
        t->file_cells = static_cast<FileCell*>(alloc_far(uint32_t(file_max) * sizeof(FileCell)));
    }
    // Either all the requested arrays exist or none: one failure frees the others and gives 4, the
    // out-of-memory code. The maximums are set only at the end, so a failed table accepts no
    // records.
    if ((dir_max && (!t->dirs || !t->dir_flags)) || (file_max && (!t->files || !t->file_cells))) {
        free_table_arrays(t);
        return 4;
    }
    if (dir_max) std::memset(t->dir_flags, 0, dir_max);
    for (uint16_t i = 0; i < file_max; ++i) t->file_cells[i] = FileCell{kNoIndex, 0};
    t->dir_max = dir_max;
    t->file_max = file_max;
    return 0;
}

void free_table_arrays(Table* t) {
    free_far(t->dirs);
    free_far(t->dir_flags);
    free_far(t->files);
    free_far(t->file_cells);
    *t = Table{};
}

// Called when filling is over. An array without records is freed, the others are cut to their
// count. If the smaller block cannot be had, the old one stays in use, since its contents are
// still good.
void shrink_table_arrays(Table* t) {
    auto shrink = [](auto*& array, uint16_t count, size_t size) {
        using T = std::remove_reference_t<decltype(*array)>;
        if (!array) return;
        if (count == 0) {
            free_far(array);
            array = nullptr;
        } else if (void* smaller = realloc_far(array, uint32_t(count) * size)) {
            array = static_cast<T*>(smaller);
        }
    };
    shrink(t->dirs, t->dir_count, sizeof(DirRecord));
    shrink(t->dir_flags, t->dir_count, 1);
    shrink(t->files, t->file_count, sizeof(FileRecord));
    shrink(t->file_cells, t->file_count, sizeof(FileCell));
    // The maximums follow the counts, so another record added after this is refused with 7 or 8
    // and cannot run past the shortened arrays.
    t->dir_max = t->dir_count;
    t->file_max = t->file_count;
}

// Takes a raw 32-byte FAT directory entry, with the name in the first 11 bytes and the start
// cluster at offset 26. The new record's index is the old dir_count, and its children name it by
// that index as their parent. Returns 7 when the table is full.
int16_t add_directory_record(uint16_t parent, const uint8_t* entry, Table* t) {
    if (t->dir_count >= t->dir_max) return 7;
    DirRecord& d = t->dirs[t->dir_count];
    d = DirRecord{};
    std::memcpy(d.name, entry, 11);
    d.parent = parent;
    d.cluster = get16(entry + 26);
    t->dir_flags[t->dir_count] = 0;
    ++t->dir_count;
    return 0;
}

// Returns 0 for a skipped file as well as for an added one, so the caller sees the difference only
// in file_count. The filters come before the test for room: a file that would not be recorded
// anyway must not report a full table with 8.
int16_t add_file_record(uint16_t dir, const char* table_name, const uint8_t* entry, Table* t) {
    const char* name = reinterpret_cast<const char*>(entry);
    static const char* const own = "░░░"_cp;  // the program's table and settings files
    if (std::memcmp(name + 8, own, 3) == 0) return 0;
    // The entry holds the name as 8 + 3 bytes without a dot, while table_name has the dot at
    // position 8, hence 8 on one side and 9 on the other.
    if (same_name_ignoring_case(name, table_name, 8) && same_name_ignoring_case(name + 8, table_name + 9, 3))
        return 0;
    if (current_record->mode == kListMode && !listed(*current_record, name + 8)) return 0;
    if (t->file_count >= t->file_max) return 8;
    FileRecord& f = t->files[t->file_count];
    f = FileRecord{};
    std::memcpy(f.name, name, 11);
    f.dir = dir;
    f.checksum = 0;
    f.time = get16(entry + 22);
    f.date = get16(entry + 24);
    f.cluster = get16(entry + 26);
    f.size = get32(entry + 28);
    t->file_cells[t->file_count] = FileCell{kNoIndex, 0};
    ++t->file_count;
    return 0;
}

// Climbs from the directory towards the root, and the nearest mark decides: below a checked
// directory inside an excluded one the answer is false. With both marks on one directory,
// exclusion wins. If no mark is found, the disk-wide flag answers. The step count ends the climb
// even if the parents form a ring.
bool is_directory_excluded(const Table* t, uint16_t index) {
    for (uint32_t steps = 0; index != kRootIndex && index < t->dir_count && steps <= t->dir_count; ++steps) {
        const uint8_t flags = t->dirs[index].flags;
        if (flags & kDirExcluded) return true;
        if (flags & kDirChecked) return false;
        index = t->dirs[index].parent;
    }
    return disk_flags & kDiskUnmarkedExcluded;
}

// --- names and bytes ---------------------------------------------------------------

char* make_table_name(char letter, char* name13) {
    if (letter >= 'C') {
        copy_text(name13, 13, settings.table_name);
        if (std::strlen(name13) > 6) name13[6] = letter;
    } else {
        copy_text(name13, 13, kDefaultTableName);
    }
    return name13;
}

char* make_table_path(char letter, char* buffer, size_t size) {
    char name[13];
    make_table_name(letter, name);
    if (mode_flags & kModePersonal) {
        char dir[80];
        // The name is appended without a separator, so the directory has to end with its
        // backslash.
        program_directory(dir, sizeof dir);
        std::snprintf(buffer, size, "%s%s", dir, name);
    } else {
        std::snprintf(buffer, size, "%c:\\%s", letter, name);
    }
    return buffer;
}

// Built on the first call and kept in a static buffer, so later calls return the same bytes and
// callers must not change them. The 1Ah at the end is the DOS end-of-text mark: TYPE shows the
// frame and stops before the binary part.
const uint8_t* table_banner() {
    static uint8_t banner[kBannerSize];
    static bool made = false;
    if (made) return banner;
    static const char* const lines[kBannerLines - 2] = {
        "   Таблица контроля диска программы Kavixlens"_cp,
        "   Антивирус-ревизор дисков, версия 6.01"_cp,
        "",
        "   Файл создан программой Kavixlens и проверяется ею."_cp,
        "   Не изменяйте, не переносите и не удаляйте его."_cp,
        "   Справки о программе - в ее документации."_cp,
    };
    const uint8_t top_left = uint8_t("╔"_cp[0]), top_right = uint8_t("╗"_cp[0]);
    const uint8_t bottom_left = uint8_t("╚"_cp[0]), bottom_right = uint8_t("╝"_cp[0]);
    const uint8_t across = uint8_t("═"_cp[0]), side = uint8_t("║"_cp[0]);
    uint8_t* p = banner;
    auto line_end = [&p] {
        *p++ = '\r';
        *p++ = '\n';
    };
    // Top border with the name and the version.
    std::memset(p, across, kBannerWidth);
    p[0] = top_left;
    p[kBannerWidth - 1] = top_right;
    static const char title[] = " Kavixlens v.6.01 ";
    std::memcpy(p + 6, title, sizeof title - 1);
    p += kBannerWidth;
    line_end();
    for (const char* text : lines) {
        std::memset(p, ' ', kBannerWidth);
        p[0] = side;
        p[kBannerWidth - 1] = side;
        const size_t n = std::strlen(text);
        // Text longer than the 54 columns between the borders is cut, so the right border stays in
        // place. In code page 866 a byte is a column, which lets strlen measure the width.
        std::memcpy(p + 1, text, n < kBannerWidth - 2 ? n : kBannerWidth - 2);
        p += kBannerWidth;
        line_end();
    }
    std::memset(p, across, kBannerWidth);
    p[0] = bottom_left;
    p[kBannerWidth - 1] = bottom_right;
    p += kBannerWidth;
    line_end();
    *p++ = 0x1A;
    made = true;
    return banner;
}

// XOR with a running word, so the same call scrambles and unscrambles. For a floppy the first pair
// of bytes meets 5Ah 3Ch, the next 5Bh 3Ch. The value starts afresh on each call, so a part must
// be read back with the same bounds it was written with. From C: on the table name is added in, so
// it has to be the one used for writing. The last byte of an odd length is left as it is.
void scramble_table_data(char letter, uint8_t* buffer, uint32_t length) {
    uint16_t k = kScrambleStart;
    if (letter >= 'C') {
        char name[13];
        make_table_name(letter, name);
        for (int i = 0; i < 12 && name[i]; ++i) k = uint16_t(k + uint8_t(name[i]));
    }
    for (uint32_t i = 0; i + 1 < length; i += 2, ++k) {
        buffer[i] ^= uint8_t(k);
        buffer[i + 1] ^= uint8_t(k >> 8);
    }
}

// Leaves out the last two bytes, where the sum itself is stored. It expects the header
// unscrambled.
uint16_t checksum_table_header(const uint8_t* header) { return checksum16(header, kHeaderSize - 2); }

// The offsets are the file format and must match unpack_table_header one for one. Note the order
// of the date and time: day before month, minutes before hours, hundredths before seconds. Bytes
// that no field fills stay zero, which keeps the sum repeatable.
void pack_table_header(const TableHeader& h, uint8_t* out) {
    std::memset(out, 0, kHeaderSize);
    put16(out + 0, h.version);
    put16(out + 2, h.year);
    out[4] = h.day;
    out[5] = h.month;
    out[6] = h.minutes;
    out[7] = h.hours;
    out[8] = h.hundredths;
    out[9] = h.seconds;
    put16(out + 10, h.master_boot_size);
    put16(out + 12, h.master_boot_sum);
    put16(out + 14, h.boot_size);
    put16(out + 16, h.boot_sum);
    put16(out + 18, h.bad_count);
    put16(out + 20, h.bad_sum);
    put16(out + 22, h.dir_count);
    put16(out + 24, h.dir_sum);
    put16(out + 26, h.file_count);
    put16(out + 28, h.file_sum);
    put16(out + 30, h.reserved);
    out[32] = h.disk_flags;
    pack_settings_record(h.record, out + 33);
    put16(out + 594, h.header_sum);
}

bool unpack_table_header(const uint8_t* in, TableHeader* h) {
    h->version = get16(in + 0);
    h->year = get16(in + 2);
    h->day = in[4];
    h->month = in[5];
    h->minutes = in[6];
    h->hours = in[7];
    h->hundredths = in[8];
    h->seconds = in[9];
    h->master_boot_size = get16(in + 10);
    h->master_boot_sum = get16(in + 12);
    h->boot_size = get16(in + 14);
    h->boot_sum = get16(in + 16);
    h->bad_count = get16(in + 18);
    h->bad_sum = get16(in + 20);
    h->dir_count = get16(in + 22);
    h->dir_sum = get16(in + 24);
    h->file_count = get16(in + 26);
    h->file_sum = get16(in + 28);
    h->reserved = get16(in + 30);
    h->disk_flags = in[32];
    h->header_sum = get16(in + 594);
    // The fields are filled in even when the result is false, so a caller must not use them then.
    // The sizes and counts are checked because later offsets and allocations are computed from
    // them.
    const bool record = unpack_settings_record(in + 33, &h->record);
    return record && (h->master_boot_size == 0 || h->master_boot_size == 512) && h->boot_size >= 128 &&
           h->boot_size <= kMaxSectorSize && power_of_two(h->boot_size) && h->dir_count <= kMaxDirectories &&
           h->file_count <= kMaxFiles;
}

// 17 bytes, written field by field, so that padding in DirRecord never reaches the file.
void pack_dir_record(const DirRecord& d, uint8_t* out) {
    std::memcpy(out, d.name, 11);
    out[11] = d.subdirs;
    put16(out + 12, d.parent);
    put16(out + 14, d.cluster);
    out[16] = d.flags;
}

void unpack_dir_record(const uint8_t* in, DirRecord* d) {
    std::memcpy(d->name, in, 11);
    d->subdirs = in[11];
    d->parent = get16(in + 12);
    d->cluster = get16(in + 14);
    d->flags = in[16];
}

// 25 bytes without gaps: the 11-byte name, five words and the 32-bit size at offset 21.
void pack_file_record(const FileRecord& f, uint8_t* out) {
    std::memcpy(out, f.name, 11);
    put16(out + 11, f.dir);
    put16(out + 13, f.checksum);
    put16(out + 15, f.time);
    put16(out + 17, f.date);
    put16(out + 19, f.cluster);
    put32(out + 21, f.size);
}

void unpack_file_record(const uint8_t* in, FileRecord* f) {
    std::memcpy(f->name, in, 11);
    f->dir = get16(in + 11);
    f->checksum = get16(in + 13);
    f->time = get16(in + 15);
    f->date = get16(in + 17);
    f->cluster = get16(in + 19);
    f->size = get32(in + 21);
}

// The parts have no offsets of their own in the file, so the position follows from the sizes
// before it. With both sectors of 512 bytes and three bad clusters the records start 512 + 512 + 6
// = 1030 bytes after kMasterBootOffset.
uint32_t dir_records_offset(const TableHeader& h) {
    return kMasterBootOffset + h.master_boot_size + h.boot_size + 2u * h.bad_count;
}

// --- writing -----------------------------------------------------------------------

int16_t write_table_header(int handle, char letter, const TableHeader* header) {
    TableHeader h = *header;
    h.version = kTableVersion;
    uint8_t raw[kHeaderSize];
    pack_table_header(h, raw);
    put16(raw + 594, checksum_table_header(raw));
    // The version word stays plain, so that open_table_file can recognise another format before it
    // unscrambles anything. The sum is already in place here and is scrambled with the rest.
    scramble_table_data(letter, raw + 2, kHeaderSize - 2);
    if (pc::lseek(handle, kHeaderOffset, SEEK_SET) != long(kHeaderOffset)) return 1;
    return write_all(handle, raw, kHeaderSize) ? 0 : 1;
}

int16_t write_table_file(DiskContext* disk, Table* t, uint16_t reserved) {
    const char letter = disk->letter;
    const char* title = "Идет запись таблицы ..."_cp;
    show_operation_title(title);
    show_message(title, nullptr);
    reset_critical_errors();

    TableHeader h;
    take_date_time(h.year, h.day, h.month, h.minutes, h.hours, h.hundredths, h.seconds);
    h.disk_flags = disk_flags;
    h.record = *current_record;
    h.reserved = reserved;
    // The master boot sector goes with C: (when the machine has a hard disk)
    // and with D: when that is the first partition of a second hard disk.
    const uint8_t hard_disks = pc::peekb(pc::bda::kSeg, pc::bda::kHardDisks);
    const bool with_master_boot =
        (letter == 'C' && hard_disks >= 1) || (letter == 'D' && pc::peekb(0xFFFF, 0x000E) == 0xFC && hard_disks == 2);
    uint32_t bad = 0;
    // Cluster numbers start at 2, so a disk of 100 clusters has 2 to 101. This first pass only
    // counts, to size the list that is filled further down.
    for (uint32_t c = 2; c <= disk->clusters + 1; ++c)
        if (is_bad_cluster(c, disk)) ++bad;
    show_percent(1, 100);

    char path[96];
    make_table_path(letter, path, sizeof path);
    Rewrite rewrite;
    if (!begin_rewrite(path, own_file_attributes(), &rewrite)) return 5;
    const int handle = rewrite.handle;

    int16_t result = 0;
    uint8_t* part = nullptr;
    // Keeps the first failure. The later parts are skipped once result is set, so the code
    // returned names the original cause.
    auto fail = [&](int16_t code) {
        if (result == 0) result = code;
    };
    if (!write_all(handle, table_banner(), kBannerSize)) fail(5);
    show_percent(10, 100);
    // Holds the header's place, since its sums and counts are known only after the parts have been
    // written.
    static const uint8_t zeros[kHeaderSize] = {};
    if (result == 0 && !write_all(handle, zeros, kHeaderSize)) fail(5);

    if (result == 0 && with_master_boot) {
        uint8_t* mbr = read_master_boot(letter);
        if (!mbr) {
            fail(last_disk_error == kDiskNoMemory ? 4 : 5);
        } else {
            h.master_boot_size = 512;
            if (!write_part(handle, letter, mbr, 512, &h.master_boot_sum)) fail(5);
            free_far(mbr);
        }
    }
    show_percent(25, 100);

    if (result == 0) {
        h.boot_size = disk->bytes_per_sector;
        part = static_cast<uint8_t*>(alloc_far(h.boot_size));
        if (!part) {
            fail(4);
        } else {
            // Works on a copy because scrambling changes the buffer, and disk->boot is still the
            // open disk's boot sector.
            std::memcpy(part, disk->boot, h.boot_size);
            // The sum covers at most the first 512 bytes, even when the sector is larger; the
            // whole sector is still scrambled and written.
            h.boot_sum = checksum16(part, h.boot_size < 512 ? h.boot_size : 512);
            scramble_table_data(letter, part, h.boot_size);
            if (!write_all(handle, part, h.boot_size)) fail(5);
            free_far(part);
        }
    }
    show_percent(45, 100);

    if (result == 0 && bad > 0) {
        part = static_cast<uint8_t*>(alloc_far(bad * 2));
        if (!part) {
            fail(4);
        } else {
            uint32_t n = 0;
            // The limit on n keeps the list inside its buffer even if this pass should find more
            // bad clusters than the first.
            for (uint32_t c = 2; c <= disk->clusters + 1 && n < bad; ++c)
                if (is_bad_cluster(c, disk)) put16(part + 2 * n++, uint16_t(c));
            h.bad_count = uint16_t(n);
            h.bad_sum = checksum16(part, uint16_t(2 * n));
            // Unlike the other parts, the list is written unscrambled, so its reader must not
            // unscramble it.
            if (!write_all(handle, part, 2 * n)) fail(5);
            free_far(part);
        }
    }
    show_percent(55, 100);

    if (result == 0 && t->dir_count > 0) {
        part = static_cast<uint8_t*>(alloc_far(uint32_t(t->dir_count) * kDirRecordSize));
        if (!part) {
            fail(4);
        } else {
            for (uint16_t i = 0; i < t->dir_count; ++i) pack_dir_record(t->dirs[i], part + i * kDirRecordSize);
            if (!write_part(handle, letter, part, uint32_t(t->dir_count) * kDirRecordSize, &h.dir_sum)) fail(5);
            free_far(part);
        }
    }
    h.dir_count = t->dir_count;
    show_percent(71, 100);

    if (result == 0 && t->file_count > 0) {
        part = static_cast<uint8_t*>(alloc_far(uint32_t(t->file_count) * kFileRecordSize));
        if (!part) {
            fail(4);
        } else {
            for (uint16_t i = 0; i < t->file_count; ++i)
                pack_file_record(t->files[i], part + i * kFileRecordSize);
            if (!write_part(handle, letter, part, uint32_t(t->file_count) * kFileRecordSize, &h.file_sum)) fail(5);
            free_far(part);
        }
    }
    h.file_count = t->file_count;
    show_percent(83, 100);

    if (result == 0 && write_table_header(handle, letter, &h) != 0) fail(5);
    show_percent(100, 100);
    // Only a table written whole takes the old one's place.
    if (!end_rewrite(&rewrite, result == 0)) fail(5);
    return result;
}

// --- reading -----------------------------------------------------------------------

int open_table_file(char letter, TableHeader* header) {
    reset_critical_errors();
    char path[96];
    make_table_path(letter, path, sizeof path);
    const int handle = pc::_open(path, pc::DOS_RDONLY);
    if (handle < 0) return -1;
    uint8_t raw[kHeaderSize];
    int result = handle;
    if (!read_all_at(handle, kHeaderOffset, raw, kHeaderSize)) {
        result = -1;
    } else if (get16(raw) != kTableVersion) {
        result = -2;
    } else {
        scramble_table_data(letter, raw + 2, kHeaderSize - 2);
        if (get16(raw + 594) != checksum_table_header(raw) || !unpack_table_header(raw, header)) result = -3;
    }
    if (result < 0) {
        pc::_close(handle);
        return result;
    }
    // A floppy's table brings its own settings record, which becomes the current one, and the
    // panel is redrawn to show it. For a hard disk the record in use stays.
    if (letter < 'C') {
        use_table_record(header->record);
        close_settings_panel();
        show_settings_panel();
    }
    return handle;
}

// Passes on the result of open_table_file unchanged, so the caller still gets the handle or the
// negative code and needs no message of its own.
int open_table_or_report(char letter, TableHeader* header) {
    const int result = open_table_file(letter, header);
    if (result >= 0) return result;
    const char* text = result == -2 ? "Устаревший формат таблицы!"_cp
                       : result == -3 ? "Таблица Kavix повpеждена!"_cp
                       : (mode_flags & kModePersonal) ? "Нет ЛИЧНЫХ таблиц Kavix!"_cp
                                                      : "Нет ОБЩИХ таблиц Kavix!"_cp;
    show_message(text, nullptr);
    const char* const lines[] = {text};
    message_box(lines, 1, nullptr, 0, 36);
    return result;
}

// Returns 4 without memory, 5 when a read fails and 9 when the contents are damaged. After a
// failure the table is empty. The header must be one that open_table_file accepted, and the letter
// the same.
int16_t read_table_body(char letter, const TableHeader* header, int handle, Table* t) {
    if (alloc_table_arrays(t, header->dir_count, header->file_count) != 0) return 4;
    auto fail = [t](int16_t code) {
        free_table_arrays(t);
        return code;
    };
    const uint32_t at = dir_records_offset(*header);
    if (pc::lseek(handle, long(at), SEEK_SET) != long(at)) return fail(5);
    const uint32_t dir_bytes = uint32_t(header->dir_count) * kDirRecordSize;
    const uint32_t file_bytes = uint32_t(header->file_count) * kFileRecordSize;
    const uint32_t largest = dir_bytes > file_bytes ? dir_bytes : file_bytes;
    // One buffer serves both kinds of records in turn, so it takes the larger size. At least one
    // byte is asked for, so that an empty table is not mistaken for a lack of memory.
    uint8_t* raw = static_cast<uint8_t*>(alloc_far(largest ? largest : 1));
    if (!raw) return fail(4);
    int16_t result = 0;
    if (!read_all(handle, raw, dir_bytes)) {
        result = 5;
    } else {
        scramble_table_data(letter, raw, dir_bytes);
        if (checksum16(raw, uint16_t(dir_bytes)) != header->dir_sum) result = 9;
        for (uint16_t i = 0; result == 0 && i < header->dir_count; ++i) {
            unpack_dir_record(raw + i * kDirRecordSize, &t->dirs[i]);
            // A parent always comes before its children.
            const uint16_t parent = t->dirs[i].parent;
            // Record 0 can therefore only lie in the root, and record 5 only in the root or in 0
            // to 4. That rules out rings and indexes outside the table.
            if (parent != kRootIndex && parent >= i) result = 9;
            if (parent == kRootIndex) ++t->root_dirs;
        }
    }
    // No seek is needed: the file records follow the directory records directly, and the read
    // above has stopped right there.
    if (result == 0 && !read_all(handle, raw, file_bytes)) result = 5;
    if (result == 0) {
        scramble_table_data(letter, raw, file_bytes);
        if (checksum16(raw, uint16_t(file_bytes)) != header->file_sum) result = 9;
        for (uint16_t i = 0; result == 0 && i < header->file_count; ++i) {
            unpack_file_record(raw + i * kFileRecordSize, &t->files[i]);
            if (t->files[i].dir != kRootIndex && t->files[i].dir >= header->dir_count) result = 9;
        }
    }
    free_far(raw);
    if (result != 0) return fail(result);
    // Counts and disk flags are taken over only after every record has passed, so a damaged table
    // leaves the flags in use as they were.
    t->dir_count = header->dir_count;
    t->file_count = header->file_count;
    disk_flags = header->disk_flags;
    return 0;
}

}  // namespace kavix
