// The 16-bit checksum and the checksums of the controlled files.
#include "kavix/checksum.h"

#include <cstring>

#include "kavix/directory_walk.h"
#include "kavix/disk_access.h"
#include "kavix/pending.h"
#include "kavix/settings.h"
#include "kavix/table_file.h"
#include "kavix/ui/message_box.h"
#include "kavix/ui/window_kit.h"
#include "platform/text.h"

namespace kavix {

using namespace pc::literals;

namespace {

// The status line field where the file being summed is named.
constexpr int kNameRow = 24;
constexpr int kNameColumn = 67;
constexpr int kNameWidth = 12;
const ColourPair kNameColour = {{0x30, 0x07}};

void show_file_name(const FileRecord* file) {
    char name[13];
    format_entry_name(file->name, name, true);
    // The whole field is blanked first, otherwise a short name would leave the tail of a longer
    // one behind it.
    fill_cells(kNameRow, kNameColumn, ' ', kNameWidth, attr_of(&kNameColour));
    write_cells(kNameRow, kNameColumn, attr_of(&kNameColour), int(std::strlen(name)), nullptr, name);
    flush_screen();
}

// Each cluster is summed with its own countdown key and the results are added, so the sum depends
// on the cluster size and differs from one checksum16 over the whole file. With 512-byte clusters
// a file of 1030 bytes gives two whole clusters and a rest of 6.
int16_t full_checksum(DiskContext* disk, const FileRecord* file, uint16_t* sum, const char* title) {
    const uint16_t c = disk->cluster_bytes;
    const uint32_t whole = file->size / c;
    if (whole > disk->clusters) return 5;  // larger than the disk: the entry cannot be right
    uint32_t cluster = file->cluster;
    for (uint32_t i = 0; i < whole; ++i) {
        // The key is polled before every cluster so that a long file can be interrupted. The sum
        // is then only partial, and compute_file_checksums returns without storing it.
        if (int16_t stop = poll_stop_key(title)) return stop;
        const uint8_t* data = read_cluster(disk, cluster);
        if (!data) return 5;
        *sum = uint16_t(*sum + checksum16(data, c));
        const uint32_t next = next_cluster(cluster, disk);
        if (next == 0 || next == 1) return 0;  // the chain ends: the sum is final
        cluster = next;
    }
    // Only the bytes that belong to the file are summed. What follows them in the last cluster may
    // change without the file changing.
    const uint16_t rest = uint16_t(file->size % c);
    if (rest == 0) return 0;
    const uint8_t* data = read_cluster(disk, cluster);
    if (!data) return 5;
    *sum = uint16_t(*sum + checksum16(data, rest));
    return 0;
}

int16_t fast_checksum(DiskContext* disk, const FileRecord* file, uint16_t* sum) {
    uint8_t head[kFastBlock];
    // A full block is demanded even for a shorter file; the size limits only how much of it is
    // summed.
    if (read_file_head(disk, file->cluster, head) != kFastBlock) return 5;
    if (file->size <= kFastBlock) {
        *sum = checksum16(head, uint16_t(file->size));
        return 0;
    }
    *sum = checksum16(head, kFastBlock);
    const uint32_t offset = find_entry_point_offset(head, file->size);
    if (offset == 0) return 0;
    uint8_t block[kFastBlock];
    if (read_file_bytes(disk, file->cluster, offset, kFastBlock, block) != kFastBlock) return 5;
    *sum = uint16_t(*sum + checksum16(block, kFastBlock));
    return 0;
}

bool nothing_to_compute(const SettingsRecord& r) {
    // One listed type that needs a sum is enough to go on. Otherwise the type for other files
    // decides, except in list mode, where it does not matter.
    for (int i = 0; i < r.count && i < kMaxExtensions; ++i)
        if (r.types[i] != kChecksumNone) return false;
    return r.mode == kListMode || r.other_type == kChecksumNone;
}

}  // namespace

int16_t poll_stop_key(const char* title) {
    const int16_t answer = poll_interrupt_key();
    if (answer == 1 || answer == 2) return answer;
    if (answer == 3 && title) show_message(title, nullptr);
    return 0;
}

uint16_t checksum16(const void* buffer, uint16_t length) {
    const uint8_t* p = static_cast<const uint8_t*>(buffer);
    const uint16_t n = uint16_t(length / 2);
    if (n == 0) return 0;  // a single byte sums to 0 as well
    uint16_t s = (length & 1) ? p[length - 1] : 0;
    for (uint16_t k = n; k > 0; --k, p += 2) {
        // The key k makes the position of a word count, so swapped words change the sum. Each
        // keyed word is added twice, and only the carry of the first addition returns. For "ab"
        // the word 6261h becomes 6260h with key 1, and twice that is C4C0h.
        const uint16_t t = uint16_t((p[0] | (p[1] << 8)) ^ k);
        const uint32_t first = uint32_t(s) + t;
        const uint16_t carry = uint16_t(first >> 16);
        s = uint16_t(first + t + carry);
    }
    return s;
}

uint8_t file_checksum_type(const char* name11) {
    const SettingsRecord& r = *current_record;
    for (int i = 0; i < r.count && i < kMaxExtensions; ++i)
        if (std::memcmp(r.extensions[i], name11 + 8, 3) == 0) return r.types[i];
    return r.other_type;
}

uint32_t exe_entry_offset(uint16_t cs, uint16_t ip, uint16_t header_paragraphs) {
    // The wrap at 1 MB applies to CS:IP alone; the header is added afterwards. FFFFh:0020h gives
    // 100010h, which wraps to 10h.
    return ((uint32_t(cs) * 16 + ip) % 0x100000u) + uint32_t(header_paragraphs) * 16;
}

uint32_t find_entry_point_offset(const uint8_t* head, uint32_t file_size) {
    if (file_size <= kFastBlock) return 0;
    auto word = [head](int at) { return uint16_t(head[at] | (head[at + 1] << 8)); };
    // Signed arithmetic: an entry point just past the end still takes the
    // last 32 bytes of the file.
    int64_t offset;
    if (head[0] == 'M' && head[1] == 'Z') {
        offset = exe_entry_offset(word(0x16), word(0x14), word(0x08));
        // An entry up to 3 bytes past the end is still accepted. With a file of 200 bytes and an
        // entry at 202, the test is 199 against 200, and the block becomes the last 32 bytes, at
        // 168.
        if (offset - 3 > int64_t(file_size)) return 0;
    } else if (head[0] == 0xE9) {
        const uint16_t jump = word(1);
        // The jump is tested before the 3 bytes of the instruction are added, which gives the same
        // margin as for an EXE file.
        if (jump > file_size) return 0;
        offset = int64_t(jump) + 3;
    } else {
        return 0;
    }
    // The file is longer than 32 bytes here, so the subtraction cannot go below zero. A jump of 90
    // in 100 bytes leads to 93, leaving 7 bytes, so the block starts at 68.
    if (int64_t(file_size) - offset <= kFastBlock) return file_size - kFastBlock;
    return uint32_t(offset);
}

int16_t checksum_one_file(DiskContext* disk, const FileRecord* file, uint16_t* checksum, uint8_t* type,
                          const char* progress_title) {
    *checksum = 0;
    *type = 0;
    // An empty file keeps type 0, which sets its word apart from the 3 of a file whose type is
    // none.
    if (file->size == 0 || file->cluster == 0) return 0;
    *type = file_checksum_type(file->name);
    if (*type == kChecksumNone) return 0;
    show_file_name(file);
    int16_t result = 0;
    if (*type == kChecksumFull)
        result = full_checksum(disk, file, checksum, progress_title);
    else if (*type == kChecksumFast)
        result = fast_checksum(disk, file, checksum);
    // A read error may come after some clusters were added, so the partial sum is cleared. The
    // type stays.
    if (result != 0 && result != 1 && result != 2) *checksum = 0;
    return result;
}

int16_t compute_file_checksums(DiskContext* disk) {
    Table& t = new_table;
    if (t.file_count == 0 || nothing_to_compute(*current_record)) return 0;
    const char* title = "Расчет контрольных сумм файлов"_cp;
    show_operation_title(title);
    show_message(title, nullptr);
    show_percent(1, t.file_count);
    // About 21 updates of the display for a long table; the 1 for short ones keeps the remainder
    // below from dividing by zero.
    const uint16_t step = t.file_count > 21 ? uint16_t(t.file_count / 21) : 1;
    for (uint16_t i = 0; i < t.file_count; ++i) {
        if (i % step == 0) show_percent(i, t.file_count);
        uint16_t sum = 0;
        uint8_t type = 0;
        const int16_t result = checksum_one_file(disk, &t.files[i], &sum, &type, title);
        if (result == 1 || result == 2) return result;
        // An unreadable file (result 5) also gets here and stores just its type, so one bad file
        // does not end the run. For a full sum of C523h the stored word is C521h.
        t.files[i].checksum = uint16_t((sum & 0xFFFC) | (type & 3));
        // Polled here as well, because files with a fast checksum or none never reach the poll
        // inside full_checksum.
        if (int16_t stop = poll_stop_key(title)) return stop;
    }
    return 0;
}

}  // namespace kavix
