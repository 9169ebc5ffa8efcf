// Matching the new table of a disk with the old one, and the virus signs.
#include "kavix/change_analysis.h"

#include <cstdio>
#include <cstring>

#include "kavix/directory_walk.h"
#include "kavix/settings.h"
#include "kavix/start_up.h"
#include "kavix/table_file.h"
#include "kavix/ui/message_box.h"
#include "platform/dos/dos.h"
#include "platform/text.h"

namespace kavix {

using namespace pc::literals;

// Cleared and counted by analyse_file_changes. The small count functions below only hand three of
// them out, so they mean nothing before that call.
uint16_t new_file_count = 0, moved_file_count = 0, renamed_file_count = 0, virus_sign_count = 0;

namespace {

// Paths are compared as the program shows them: on disk C:, 80 columns wide.
constexpr char kCompareLetter = 'C';
constexpr int kCompareWidth = 80;
// A shortened path can exceed the width it was asked for by six characters, the drive part and the
// dots. That makes 86 for a directory at width 80, and at most 87 for a file, so 128 leaves room
// for the ending zero.
constexpr size_t kPathSize = 128;
constexpr uint16_t kChanged = kFileSizeChanged | kFileContentsChanged;

const ColourPair kVirusAlarmColour = {{0xCF, 0x8F}};

// The old record that the last search looked at. Searches go on from there, so tables in a similar
// order usually match within a few steps instead of starting over from record 0.
uint16_t g_dir_cursor = kNoIndex;
uint16_t g_file_cursor = kNoIndex;

// The first record a rotating search tries: the one after the cursor.
uint16_t search_start(uint16_t cursor, uint16_t count) {
    // With 5 records, cursor 2 gives 3 and cursor 4 wraps to 0. A cursor left from a longer table
    // also falls back to 0.
    return (cursor == kNoIndex || cursor + 1 >= count) ? 0 : uint16_t(cursor + 1);
}

// ext is the last three characters of an 11-character name, without an ending zero, hence memcmp.
// The second limit keeps the loop inside the array even if the record's count is larger.
bool listed(const SettingsRecord& r, const char* ext) {
    for (int i = 0; i < r.count && i < kMaxExtensions; ++i)
        if (std::memcmp(r.extensions[i], ext, 3) == 0) return true;
    return false;
}

void copy_out(char* out, size_t size, const char* text) {
    if (size) std::snprintf(out, size, "%s", text);
}

}  // namespace

char* build_directory_path(char letter, const Table* table, uint16_t index, char* out, size_t size, int width) {
    // The chain of directories from the root down to the record.
    uint16_t chain[kMaxDirectories];
    int depth = 0;
    // Climbs by parent links, so the chain comes out deepest first. An index outside the table
    // ends the climb, and the depth limit ends it even where parent links form a circle.
    for (uint16_t i = index; i != kRootIndex && i < table->dir_count && depth < kMaxDirectories;
         i = table->dirs[i].parent)
        chain[depth++] = i;
    char full[4096];
    int n = std::snprintf(full, sizeof full, "%c:", letter);
    // Walks the chain backwards, from the root down. The 14 characters kept free are a backslash,
    // a name of up to 12 and the ending zero. The root itself gives only the letter and the colon.
    for (int k = depth - 1; k >= 0 && n < int(sizeof full) - 14; --k) {
        char name[13];
        format_entry_name(table->dirs[chain[k]].name, name);
        n += std::snprintf(full + n, sizeof full - size_t(n), "\\%s", name);
    }
    // At width 12, C:\LONGNAME\TWO\THREE has 21 characters. The tail is looked for from position
    // 9, the next backslash is at 11, and the result is C:\...\TWO\THREE.
    if (n >= width) {
        // The first three characters, "...", and the tail from a backslash.
        int from = n - width;
        while (from < n && full[from] != '\\') ++from;
        char shortened[sizeof full];
        std::snprintf(shortened, sizeof shortened, "%.3s...%s", full, full + from);
        copy_out(out, size, shortened);
    } else {
        copy_out(out, size, full);
    }
    return out;
}

char* build_file_path(char letter, const Table* table, uint16_t index, char* out, size_t size, int width) {
    const FileRecord& f = table->files[index];
    char dir[kPathSize + 16];
    // Twelve columns are held back for the longest name, eight characters, a dot and three more.
    build_directory_path(letter, table, f.dir, dir, sizeof dir, width - 12);
    char name[13];
    format_entry_name(f.name, name);
    char full[sizeof dir + 16];
    std::snprintf(full, sizeof full, "%s\\%s", dir, name);
    copy_out(out, size, full);
    return out;
}

// The cursors are positions in one old table, so they are reset before another pair is compared.
// count_new_directories does this for both, analyse_file_changes does not.
void reset_search_cursors() {
    g_dir_cursor = kNoIndex;
    g_file_cursor = kNoIndex;
}

// Returns the old record with the same full path, or kNoIndex. Names are compared first, because
// building a path for each record would be far slower.
uint16_t find_old_directory(const Table* fresh, uint16_t index, const Table* old) {
    const uint16_t count = old->dir_count;
    if (count == 0) return kNoIndex;
    char path[kPathSize], other[kPathSize];
    build_directory_path(kCompareLetter, fresh, index, path, sizeof path, kCompareWidth);
    const uint16_t start = search_start(g_dir_cursor, count);
    for (uint16_t t = 0; t < count; ++t) {
        const uint16_t j = uint16_t((start + t) % count);
        // After a full miss the cursor stands just before the start, so the next search begins at
        // the same place. With 5 records and start 3, the order is 3, 4, 0, 1, 2, and the next
        // start is 3 again.
        g_dir_cursor = j;
        if (std::memcmp(fresh->dirs[index].name, old->dirs[j].name, 11) != 0) continue;
        build_directory_path(kCompareLetter, old, j, other, sizeof other, kCompareWidth);
        if (std::strcmp(path, other) == 0) return j;
    }
    return kNoIndex;
}

// The first record in search order that meets a rule ends the search: same name and path, same
// name and first cluster (moved), or another name with all the remaining data equal (renamed). For
// a new file *old_index is kNoIndex, even if a record of the same name was met on the way.
int find_old_file(const Table* fresh, uint16_t index, const Table* old, uint16_t* old_index) {
    *old_index = kNoIndex;
    const uint16_t count = old->file_count;
    if (count == 0) return kNewFile;
    const FileRecord& f = fresh->files[index];
    char path[kPathSize] = "", other[kPathSize];
    bool have_path = false;
    const uint16_t start = search_start(g_file_cursor, count);
    for (uint16_t t = 0; t < count; ++t) {
        const uint16_t j = uint16_t((start + t) % count);
        g_file_cursor = j;
        const FileRecord& o = old->files[j];
        // An empty file has no clusters of its own, so only its name and
        // path say which one it is.
        const bool placed = f.cluster != 0;
        if (std::memcmp(f.name, o.name, 11) == 0) {
            // The new file's path is built at most once, and only when some old name matches.
            if (!have_path) {
                build_file_path(kCompareLetter, fresh, index, path, sizeof path, kCompareWidth);
                have_path = true;
            }
            build_file_path(kCompareLetter, old, j, other, sizeof other, kCompareWidth);
            *old_index = j;
            if (std::strcmp(path, other) == 0) return kSameFile;
            if (placed && f.cluster == o.cluster) return kMovedFile;
        }
        // The directories are not compared here, so a file both renamed and moved counts as
        // renamed.
        if (placed && f.checksum == o.checksum && f.time == o.time && f.date == o.date && f.cluster == o.cluster &&
            f.size == o.size) {
            *old_index = j;
            return kRenamedFile;
        }
    }
    *old_index = kNoIndex;
    return kNewFile;
}

int16_t count_new_directories(Table* fresh, Table* old) {
    reset_search_cursors();
    int16_t count = 0;
    for (uint16_t i = 0; i < fresh->dir_count; ++i) {
        const uint16_t j = find_old_directory(fresh, i, old);
        if (j == kNoIndex) {
            ++count;
            continue;
        }
        // The flags of the record are carried over from the old table, while dir_flags holds the
        // marks of this comparison.
        fresh->dirs[i].flags = old->dirs[j].flags;
        fresh->dir_flags[i] |= kDirMatched;
        old->dir_flags[j] |= kDirMatched;
    }
    // Runs after the whole first loop, when each matched directory has its old flags. Excluded
    // directories are marked as matched, so they are not counted as new.
    if (count > 0)
        for (uint16_t i = 0; i < fresh->dir_count; ++i)
            if (!(fresh->dir_flags[i] & kDirMatched) && is_directory_excluded(fresh, i)) {
                fresh->dir_flags[i] |= kDirMatched;
                --count;
            }
    return count;
}

// Relies on the marks that count_new_directories leaves in the old table, so it has to run after
// it.
int16_t count_deleted_directories(Table*, Table* old) {
    int16_t count = 0;
    for (uint16_t j = 0; j < old->dir_count; ++j) {
        if (old->dir_flags[j] & kDirMatched) continue;
        if (is_directory_excluded(old, j))
            old->dir_flags[j] |= kDirMatched;
        else
            ++count;
    }
    return count;
}

int16_t analyse_file_changes(Table* fresh, Table* old, const TableHeader* old_header) {
    new_file_count = moved_file_count = renamed_file_count = virus_sign_count = 0;
    int16_t changed = 0;
    const uint16_t count = fresh->file_count;
    // About a dozen progress updates: 100 files give a step of 9. Below 12 files the step is 1,
    // since the division could give 0 and the remainder below needs a divisor.
    const uint16_t step = count >= 12 ? uint16_t(count / 11) : 1;
    for (uint16_t i = 0; i < count; ++i) {
        if (i % step == 0) show_percent(i, count);
        FileRecord& f = fresh->files[i];
        FileCell& cell = fresh->file_cells[i];
        uint16_t j = kNoIndex;
        const int found = find_old_file(fresh, i, old, &j);
        if (found == kNewFile) {
            // Only a file that the old table would have controlled is new.
            const SettingsRecord& before = old_header->record;
            // The old settings decide. If an extension was added to the list since then, its files
            // are marked as matched instead of being reported as new.
            const bool controlled = before.mode != kListMode || listed(before, f.name + 8);
            if (controlled && !is_directory_excluded(fresh, f.dir)) {
                ++new_file_count;
            } else {
                cell.flags |= kFileMatched;
                cell.other = kNoIndex;
            }
            continue;
        }
        const bool excluded = is_directory_excluded(fresh, f.dir);
        uint16_t flags = kFileMatched;
        if (found == kMovedFile) {
            flags |= kFileMoved;
            if (!excluded) ++moved_file_count;
        } else if (found == kRenamedFile) {
            flags |= kFileRenamed;
            if (!excluded) ++renamed_file_count;
        }
        cell.other = j;
        cell.flags |= flags;
        // Both cells get the same marks and point at each other. count_deleted_files later takes
        // the old files without the mark as deleted.
        old->file_cells[j].flags |= flags;
        old->file_cells[j].other = i;
        const FileRecord& o = old->files[j];
        // Checksums count only for equal sizes, outside fast mode, and when their two lowest bits
        // agree. 0x1235 against 0x1231 is a change, 0x1235 against 0x1236 is not taken as one.
        if (f.size != o.size)
            cell.flags |= kFileSizeChanged;
        else if (!(mode_flags & kModeFast) && f.checksum != o.checksum && ((f.checksum ^ o.checksum) & 3) == 0)
            cell.flags |= kFileContentsChanged;
        if (!(cell.flags & kChanged)) continue;
        // Excluded directories are tested too: a file with a sign keeps its change flags and is
        // counted, one without a sign loses them.
        if (test_virus_signs(f, o, &cell.flags))
            ++virus_sign_count;
        else if (excluded)
            cell.flags &= uint16_t(~kChanged);
        if (cell.flags & kChanged) ++changed;
    }
    show_percent(count, count);
    return changed;
}

int16_t count_new_files() { return int16_t(new_file_count); }
int16_t count_moved_files() { return int16_t(moved_file_count); }
int16_t count_renamed_files() { return int16_t(renamed_file_count); }

int16_t count_deleted_files(Table*, Table* old) {
    int16_t count = 0;
    for (uint16_t j = 0; j < old->file_count; ++j) {
        FileCell& cell = old->file_cells[j];
        if (cell.flags & kFileMatched) continue;
        const FileRecord& o = old->files[j];
        // Here the present settings decide, unlike for new files: an extension taken off the list
        // does not make its files look deleted.
        const bool unlisted = current_record->mode == kListMode && !listed(*current_record, o.name + 8);
        if (unlisted || is_directory_excluded(old, o.dir)) {
            cell.flags |= kFileMatched;
            cell.other = kNoIndex;
        } else {
            ++count;
        }
    }
    return count;
}

// Meant for files already found changed, as an untouched file would meet the first rule. The first
// sign found ends the test, so one call sets at most one flag.
int test_virus_signs(const FileRecord& fresh, const FileRecord& old, uint16_t* flags) {
    if (fresh.size >= old.size && fresh.date == old.date && fresh.time == old.time) {
        *flags |= kSignDateTimeKept;
        return 1;
    }
    // DOS packs the seconds in units of two, so 30 already means 60. For example, 0x6C1F unpacks
    // to 13:32:62 and is a sign.
    const unsigned seconds2 = fresh.time & 0x1F, minutes = (fresh.time >> 5) & 0x3F, hours = fresh.time >> 11;
    if (seconds2 >= 30 || minutes >= 60 || hours >= 24) {
        *flags |= kSignStrangeTime;
        return 1;
    }
    pc::date today;
    pc::getdate(&today);
    // The year counts from 1980 in the upper seven bits. 0x27A1 gives month 13 of 1999, which is a
    // sign. Against today only the year is compared.
    const unsigned month = (fresh.date >> 5) & 0x0F, year = 1980u + (fresh.date >> 9);
    if (month > 12 || int(year) > today.da_year) {
        *flags |= kSignStrangeDate;
        return 1;
    }
    return 0;
}

void warn_viruses() {
    show_message("В Н И М А Н И Е    В И Р У С Ы  !!!"_cp, &kVirusAlarmColour);
    for (uint16_t hz = 900; hz <= 1650; hz = uint16_t(hz + 50)) sound_tone(hz, 20);
    static const char* const lines[] = {
        "",
        "На диске обнаружены изменения файлов,"_cp,
        "характерные для проявления вирусов !"_cp,
        "",
        " Нажмите ESC ..."_cp,
    };
    message_box(lines, 5, nullptr, 0, 42);
}

}  // namespace kavix
