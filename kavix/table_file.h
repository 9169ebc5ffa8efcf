// table_file.h - the table of a disk: the reference picture a check compares
// the disk with.
//
// A table file holds, little-endian, from offset 0:
//   banner             465 bytes of plain text (TYPE shows it and stops at 1Ah)
//   header             596 bytes, scrambled from its byte 2 on
//   master boot copy   0 or 512 bytes, scrambled
//   boot sector copy   the disk's sector size, scrambled
//   bad clusters       2 x count, plain, ascending
//   directory records  17 x count, scrambled
//   file records       25 x count, scrambled
// Every part is checksummed (checksum16) over its plain bytes in the header.
// Each scrambled part is XORed word by word with a running 16-bit value that
// starts at a fixed constant (plus, for disks C: and up, the byte sum of the
// disk's table name) and grows by one after every word; an odd last byte
// stays as it is.
//
// Header: 0 version 8 (plain), 2 year, 4 day, 5 month, 6 minutes, 7 hours,
// 8 hundredths, 9 seconds, 10 master boot copy size, 12 its checksum, 14 boot
// copy size, 16 checksum of its first 512 bytes, 18 bad clusters, 20 their
// checksum, 22 directory records, 24 their checksum, 26 file records, 28
// their checksum, 30 reserved, 32 disk flags, 33 the settings record in
// force, 594 checksum16 of bytes 0 to 593.
//
// Directory record (17 bytes): 8 + 3 name, subdirectory count, parent index
// (FFFFh: the root), start cluster, flags (bit 0 marked as checked, bit 1
// marked as excluded). File record (25 bytes): 8 + 3 name, directory index
// (FFFFh: the root), checksum word, DOS time, DOS date, start cluster, size.
#pragma once
#include <cstddef>
#include <cstdint>

#include "kavix/settings.h"

namespace kavix {

struct DiskContext;

inline constexpr uint16_t kBannerSize = 465;
inline constexpr uint16_t kHeaderSize = 596;
inline constexpr uint32_t kHeaderOffset = kBannerSize;
inline constexpr uint32_t kMasterBootOffset = kBannerSize + kHeaderSize;  // 1061
inline constexpr uint16_t kTableVersion = 8;
inline constexpr size_t kDirRecordSize = 17;
inline constexpr size_t kFileRecordSize = 25;
inline constexpr uint16_t kRootIndex = 0xFFFF;
inline constexpr uint16_t kNoIndex = 0xFFFF;
// Limits of one disk's table.
inline constexpr uint16_t kMaxDirectories = 2891;
inline constexpr uint16_t kMaxFiles = 2620;

// Disk flags of a table.
inline constexpr uint8_t kDiskBootUnchecked = 0x01;
inline constexpr uint8_t kDiskUnmarkedExcluded = 0x02;
// Flags of a directory record.
inline constexpr uint8_t kDirChecked = 0x01;
inline constexpr uint8_t kDirExcluded = 0x02;
// The flag byte kept per directory of a table in memory.
inline constexpr uint8_t kDirRead = 0x01;     // read by the directory walk
inline constexpr uint8_t kDirMatched = 0x02;  // matched with the other table, or set aside

struct DirRecord {
    char name[11] = {};
    uint8_t subdirs = 0;
    uint16_t parent = kRootIndex;
    uint16_t cluster = 0;
    uint8_t flags = 0;
};

struct FileRecord {
    char name[11] = {};
    uint16_t dir = kRootIndex;
    uint16_t checksum = 0;
    uint16_t time = 0, date = 0;
    uint16_t cluster = 0;
    uint32_t size = 0;
};

// The cell the change analysis keeps per file: the matching record of the
// other table and the file's flags.
struct FileCell {
    uint16_t other = kNoIndex;
    uint16_t flags = 0;
};

struct Table {
    DirRecord* dirs = nullptr;
    uint8_t* dir_flags = nullptr;
    uint16_t dir_count = 0, dir_max = 0;
    uint16_t root_dirs = 0;  // directories whose parent is the root
    FileRecord* files = nullptr;
    FileCell* file_cells = nullptr;
    uint16_t file_count = 0, file_max = 0;
};

struct TableHeader {
    uint16_t version = kTableVersion;
    uint16_t year = 0;
    uint8_t day = 0, month = 0;
    uint8_t minutes = 0, hours = 0, hundredths = 0, seconds = 0;
    uint16_t master_boot_size = 0, master_boot_sum = 0;
    uint16_t boot_size = 0, boot_sum = 0;
    uint16_t bad_count = 0, bad_sum = 0;
    uint16_t dir_count = 0, dir_sum = 0;
    uint16_t file_count = 0, file_sum = 0;
    uint16_t reserved = 0;
    uint8_t disk_flags = 0;
    SettingsRecord record;
    uint16_t header_sum = 0;
};

// The table built from the disk now and the one read from its table file.
extern Table new_table;
extern Table old_table;
// The disk flags in force: those of the table read last (0 for a new table).
extern uint8_t disk_flags;

// Arrays of exactly max records each (none for 0): 0, or 4 out of memory.
int16_t alloc_table_arrays(Table* table, uint16_t dir_max, uint16_t file_max);
void free_table_arrays(Table* table);
// Gives back what the table does not use (max becomes the count).
void shrink_table_arrays(Table* table);

int16_t add_directory_record(uint16_t parent, const uint8_t* entry, Table* table);
int16_t add_file_record(uint16_t dir, const char* table_name, const uint8_t* entry, Table* table);

// The 12-character name of the disk's table and its full path.
char* make_table_name(char letter, char* name13);
char* make_table_path(char letter, char* buffer, size_t size);
// The banner that opens every table file (465 bytes).
const uint8_t* table_banner();

void scramble_table_data(char letter, uint8_t* buffer, uint32_t length);
uint16_t checksum_table_header(const uint8_t* header);
void pack_table_header(const TableHeader& header, uint8_t* out);   // 596 bytes, as stored before sealing
// false when the header's values are out of range (a damaged header).
bool unpack_table_header(const uint8_t* in, TableHeader* header);
void pack_dir_record(const DirRecord& record, uint8_t* out);
void unpack_dir_record(const uint8_t* in, DirRecord* record);
void pack_file_record(const FileRecord& record, uint8_t* out);
void unpack_file_record(const uint8_t* in, FileRecord* record);
// Where the directory records begin in the file.
uint32_t dir_records_offset(const TableHeader& header);

// 0, 4 (out of memory) or 5 (write error). The table is written under a
// name of its own and replaces the disk's old one only once it has been
// written whole; a handle still open on the old table should be closed
// first. reserved is the old header's reserved word (0 for a first table).
int16_t write_table_file(DiskContext* disk, Table* table, uint16_t reserved);

// Seals the header (version, checksum), scrambles and writes it at 465: 0 or 1.
int16_t write_table_header(int handle, char letter, const TableHeader* header);

// length bytes of an open file from offset on, read in pieces of 32 KB (as
// much as one DOS call takes): false when the seek fails or the file ends
// first.
bool read_all_at(int handle, uint32_t offset, void* data, uint32_t length);

// A handle positioned after the header, or -1 (no table, or a header shorter
// than 596 bytes), -2 (outdated) or -3 (damaged).
int open_table_file(char letter, TableHeader* header);
int open_table_or_report(char letter, TableHeader* header);
// 0, 4 (out of memory), 5 (seek or read error) or 9 (damaged).
int16_t read_table_body(char letter, const TableHeader* header, int handle, Table* table);

bool is_directory_excluded(const Table* table, uint16_t index);

// Rewrites a stored table with a changed header and, when given, the table's
// directory records (their marks changed); the new file takes the old one's
// place only once it is written whole: 0, or 5.
int16_t rewrite_table_file(char letter, TableHeader header, const Table* dirs);
// One choice of a line on the subtree screen. The root switches the disk
// flags' bit 1. A directory shown as excluded loses its own exclusion mark,
// or without one gets the mark "checked"; a directory shown as checked loses
// its own "checked" mark, or without one gets the exclusion mark.
void toggle_subtree_mark(Table* table, uint16_t dir);

// The two screens of the control menu.
void select_boot_sectors();
void edit_excluded_subtrees();

}  // namespace kavix
