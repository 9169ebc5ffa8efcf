// The directory walk, the sort by start cluster and the directory tree.
#include "kavix/directory_walk.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "kavix/checksum.h"
#include "kavix/disk_access.h"
#include "kavix/ui/pending.h"
#include "kavix/pending.h"
#include "kavix/table_file.h"
#include "kavix/ui/message_box.h"
#include "platform/text.h"

namespace kavix {

using namespace pc::literals;

namespace {

// Builds new_table for one disk by reading its directories through the disk layer, then orders the
// file records, and can draw a table as a tree of text lines. walk_directory_tree drives the walk:
// the root's entries go in first, then walk_subdirectories keeps picking an unread record and
// read_subdirectory appends what it finds there, so the table is both the result and the list of
// work left. A nonzero result passes unchanged up to the caller and ends the walk, with the
// records gathered so far still in the table. The table's arrays must be allocated before the walk
// starts.
constexpr uint8_t kAttrLabel = 0x08;  // also set in the entries of long names
constexpr uint8_t kAttrDirectory = 0x10;
constexpr int kTreeColumns = 3;       // columns per level of the tree

// Adds one classified entry to the new table.
int16_t take_entry(const uint8_t* entry, uint16_t dir_index, const char* table_name, Table* t) {
    switch (classify_dir_entry(entry)) {
        case kEntryDirectory: {
            const int16_t r = add_directory_record(dir_index, entry, t);
            if (r != 0) return r;
            // The root has no record in dirs, so its children are counted in root_dirs. A
            // subdirectory's own counter stays at 255 once it gets there.
            if (dir_index == kRootIndex)
                ++t->root_dirs;
            else if (t->dirs[dir_index].subdirs < 0xFF)
                ++t->dirs[dir_index].subdirs;
            return 0;
        }
        case kEntryFile: return add_file_record(dir_index, table_name, entry, t);
        default: return 0;
    }
}

// Marks a cluster walked; false when it was walked before or lies outside
// the disk.
bool first_visit(uint8_t* walked, uint32_t cluster, const DiskContext* disk) {
    // This test comes first because the cluster number indexes the map, which has bits only up to
    // clusters + 1.
    if (!on_disk(disk, cluster)) return false;
    uint8_t& byte = walked[cluster / 8];
    // Cluster 19, for example, is bit 3 of byte 2, mask 08h.
    const uint8_t bit = uint8_t(1u << (cluster % 8));
    if (byte & bit) return false;
    byte = uint8_t(byte | bit);
    return true;
}

// Reads the subdirectories, each time the unread one nearest on the disk to
// the one read last; 0, or the first failure or stop.
int16_t walk_subdirectories(DiskContext* disk, uint8_t* walked, const char* title) {
    Table* t = &new_table;
    // Starting from 0 makes the first pick the directory with the lowest start cluster.
    uint32_t last = 0;
    for (uint16_t number = 1;; ++number) {
        int best = -1;
        uint32_t best_distance = 0;
        // The whole list is searched again each round, because reading a directory may have
        // appended new records to it.
        for (uint16_t i = 0; i < t->dir_count; ++i) {
            if (t->dir_flags[i] & kDirRead) continue;
            const uint32_t c = t->dirs[i].cluster;
            // The values are unsigned, so the smaller is taken from the larger: from 40 to 37 is
            // 3, not a wrapped number.
            const uint32_t distance = c > last ? c - last : last - c;
            // On equal distances the earlier record wins: after cluster 10, clusters 8 and 12 are
            // both 2 away.
            if (best < 0 || distance < best_distance) {
                best = i;
                best_distance = distance;
            }
        }
        if (best < 0) return 0;
        // Each round flags one record, so no directory is picked twice and the loop ends when none
        // is left.
        t->dir_flags[best] |= kDirRead;
        last = t->dirs[best].cluster;
        if (int16_t r = read_subdirectory(disk, last, uint16_t(best), walked)) return r;
        char name[13];
        format_entry_name(t->dirs[best].name, name);
        show_directory_count(name, number);
        if (int16_t stop = poll_stop_key(title)) return stop;
    }
}

}  // namespace

int classify_dir_entry(const uint8_t* entry) {
    if (entry[0] == 0) return kEntryEnd;
    // The label test must come before the directory test. The point covers both "." and "..",
    // which would lead back into directories already read; E5h marks a deleted entry.
    if (entry[0] == '.' || entry[0] == 0xE5 || (entry[11] & kAttrLabel)) return kEntrySkipped;
    if (entry[11] & kAttrDirectory) return kEntryDirectory;
    return kEntryFile;
}

// out needs 13 bytes: 8 + 3 characters, the point and the ending zero. The result is out itself,
// so the call can stand inside an expression.
char* format_entry_name(const char* name11, char* out, bool lower) {
    int n = 0;
    for (int i = 0; i < 8; ++i)
        if (name11[i] != ' ') out[n++] = name11[i];
    if (name11[8] != ' ' || name11[9] != ' ' || name11[10] != ' ') {
        out[n++] = '.';
        for (int i = 8; i < 11; ++i)
            if (name11[i] != ' ') out[n++] = name11[i];
    }
    out[n] = 0;
    if (lower)
        for (int i = 1; i < n; ++i)
            if (out[i] >= 'A' && out[i] <= 'Z') out[i] = char(out[i] - 'A' + 'a');
    return out;
}

int16_t read_root_directory(DiskContext* disk) {
    Table* t = &new_table;
    const uint32_t bytes = uint32_t(disk->root_entries) * 32;
    // Rounded up to whole sectors: 20 entries are 640 bytes and take two sectors of 512.
    const uint16_t sectors = uint16_t((bytes + disk->bytes_per_sector - 1) / disk->bytes_per_sector);
    if (sectors == 0) return 0;
    uint8_t* root = static_cast<uint8_t*>(alloc_far(uint32_t(sectors) * disk->bytes_per_sector));
    if (!root) return 4;
    // The root directory lies behind the reserved sectors and all FAT copies: with 1 reserved
    // sector and 2 FATs of 9 it starts at sector 19.
    const uint32_t first = disk->reserved_sectors + uint32_t(disk->fats) * disk->sectors_per_fat;
    int16_t result = read_sectors(disk, first, sectors, root) == 0 ? 0 : kWalkReadError;
    char table_name[13];
    make_table_name(disk->letter, table_name);
    // A failure ends the loop through its condition rather than by a return, so that the buffer is
    // freed on every path.
    for (uint32_t i = 0; result == 0 && i < disk->root_entries; ++i) {
        const uint8_t* entry = root + i * 32;
        if (classify_dir_entry(entry) == kEntryEnd) break;
        result = take_entry(entry, kRootIndex, table_name, t);
    }
    free_far(root);
    return result;
}

int16_t read_subdirectory(DiskContext* disk, uint32_t start_cluster, uint16_t dir_index, uint8_t* walked) {
    Table* t = &new_table;
    char table_name[13];
    make_table_name(disk->letter, table_name);
    uint32_t cluster = start_cluster;
    for (;;) {
        // A cluster of a directory belongs to that directory alone: meeting
        // it again means a chain that loops, or an entry that leads back up
        // the tree or into another directory.
        if (!first_visit(walked, cluster, disk)) return kWalkReadError;
        // data points into the disk's one cluster buffer, so its entries must be used up before
        // the next cluster is read.
        const uint8_t* data = read_cluster(disk, cluster);
        if (!data) return kWalkReadError;
        for (uint16_t i = 0; i < disk->entries_per_cluster; ++i) {
            const uint8_t* entry = data + i * 32;
            if (classify_dir_entry(entry) == kEntryEnd) return 0;
            if (int16_t r = take_entry(entry, dir_index, table_name, t)) return r;
        }
        const uint32_t next = next_cluster(cluster, disk);
        // Data clusters are numbered from 2, which leaves 0 free to mean a broken chain and 1 its
        // regular end. A directory that fills its last cluster has no end mark and finishes by the
        // latter.
        if (next == 0) return kWalkReadError;
        if (next == 1) return 0;
        cluster = next;
    }
}

int16_t walk_directory_tree(DiskContext* disk) {
    Table* t = &new_table;
    const char* title = "Проход дерева каталогов"_cp;
    show_operation_title(title);
    show_message(title, nullptr);
    show_directory_count("ROOT", 0);
    if (int16_t r = read_root_directory(disk)) return r;
    // A bit per cluster: the clusters of the directories read so far.
    const uint32_t walked_bytes = (disk->clusters + 2 + 7) / 8;
    // The map covers the numbers 0 to clusters + 1, rounded up to whole bytes: 2847 clusters need
    // 2849 bits, so 357 bytes.
    uint8_t* walked = static_cast<uint8_t*>(alloc_far(walked_bytes));
    if (!walked) return 4;
    std::memset(walked, 0, walked_bytes);
    const int16_t result = walk_subdirectories(disk, walked, title);
    free_far(walked);
    if (result != 0) return result;
    show_message("Сортировка ..."_cp, nullptr);
    show_percent(1, 100);
    if (t->file_count > 1) sort_files_by_cluster(0, t->file_count - 1, 15);
    show_percent(100, 100);
    return 0;
}

// A radix exchange sort in place, both bounds inclusive. It splits the records by one bit, highest
// first, then sorts each part by the next lower bit. With bit 2, the clusters 5 2 7 1 become 1 2 |
// 7 5. Records with equal clusters may change their order.
void sort_files_by_cluster(int first, int last, int bit) {
    FileRecord* f = new_table.files;
    while (first < last && bit >= 0) {
        const uint16_t mask = uint16_t(1u << bit);
        int i = first, j = last;
        // i and j must cross, not just meet, so that the last record between them is also put on
        // its side.
        while (i <= j) {
            while (i <= j && !(f[i].cluster & mask)) ++i;
            while (i <= j && (f[j].cluster & mask)) --j;
            if (i < j) std::swap(f[i++], f[j--]);
        }
        // [first, j] have the bit clear, [i, last] set.
        sort_files_by_cluster(first, j, bit - 1);
        // The upper part is handled by this loop and only the lower one by recursion, so the depth
        // is bounded by the number of bits.
        first = i;
        --bit;
    }
}

int draw_tree_branch(const Table* table, LineStore* store, uint16_t dir, int level, bool last,
                     const ColourPair* bright, uint16_t* line_dirs, int line) {
    char text[kMaxLineLength + 1];
    std::memset(text, ' ', sizeof text);
    // Level 1 starts at column 0, level 3 at column 6.
    const int own = kTreeColumns * (level - 1);
    // The bars of the levels above continue where the line above has one.
    const char* above = line > 0 ? line_text(store, line - 1) : "";
    const size_t above_length = std::strlen(above);
    const char bar = "│"_cp[0], branch = "├"_cp[0], corner = "└"_cp[0], dash = "─"_cp[0];
    // A corner above means that level has no more children, so its column stays blank. This is why
    // lines must be drawn from top to bottom.
    for (int l = 0; l + kTreeColumns <= own && l < kMaxLineLength; l += kTreeColumns)
        if (size_t(l) < above_length && (above[l] == bar || above[l] == branch)) text[l] = bar;
    int n = own;
    auto put = [&](char c) {
        // Characters beyond the longest line are dropped, which keeps the last byte of text for
        // the ending zero.
        if (n < kMaxLineLength) text[n++] = c;
    };
    put(last ? corner : branch);
    put(dash);
    put(dash);
    char name[13];
    format_entry_name(table->dirs[dir].name, name);
    for (const char* p = name; *p; ++p) put(*p);
    text[n] = 0;
    const ColourPair* colour = is_directory_excluded(table, dir) ? bright : nullptr;
    if (put_text_line(line, 0, colour, text, store) != 0) return -1;
    if (store->longest < n) store->longest = uint8_t(n);
    if (line_dirs) line_dirs[line] = dir;
    ++line;
    // The children, in record order.
    int children = 0;
    // A directory is recorded while its parent is being read, so children have higher indexes than
    // their parent. Searching from dir + 1 also makes sure that the recursion ends.
    for (uint16_t i = uint16_t(dir + 1); i < table->dir_count; ++i)
        if (table->dirs[i].parent == dir) ++children;
    // Counting the children first tells which one is last and gets the corner.
    for (uint16_t i = uint16_t(dir + 1); i < table->dir_count && children > 0; ++i) {
        if (table->dirs[i].parent != dir) continue;
        --children;
        line = draw_tree_branch(table, store, i, level + 1, children == 0, bright, line_dirs, line);
        if (line < 0) return -1;
    }
    return line;
}

int draw_directory_tree(const Table* table, Window* list, const char* root_text, const ColourPair* bright,
                        uint16_t* line_dirs) {
    LineStore* store = list->store;
    if (!store) return -1;
    const uint16_t lines = uint16_t(table->dir_count + 1);
    if (store->capacity < lines && grow_text_lines(lines, store) != 0) return -1;
    // The old lines must be cleared before count is reset, as count says how many there are.
    for (int i = 0; i < store->count; ++i) clear_text_line(i, store);
    store->count = 0;
    store->longest = 0;
    if (put_text_line(0, 0, is_directory_excluded(table, kRootIndex) ? bright : nullptr, root_text,
                      store) != 0)
        return -1;
    store->longest = uint8_t(std::strlen(root_text));
    if (line_dirs) line_dirs[0] = kRootIndex;
    int line = 1;
    int roots = 0;
    for (uint16_t i = 0; i < table->dir_count; ++i)
        if (table->dirs[i].parent == kRootIndex) ++roots;
    for (uint16_t i = 0; i < table->dir_count && roots > 0; ++i) {
        if (table->dirs[i].parent != kRootIndex) continue;
        --roots;
        line = draw_tree_branch(table, store, i, 1, roots == 0, bright, line_dirs, line);
        if (line < 0) return -1;
    }
    store->count = uint16_t(line);
    int width = store->longest + 1 + (list->frame ? 2 : 0);
    // The window may not pass column 80: with left at 70, a width of 13 is cut to 10.
    if (width > 80 - list->left) width = 80 - list->left;
    list->width = uint8_t(width);
    return line;
}

}  // namespace kavix
