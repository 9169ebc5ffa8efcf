// checksum.h - the 16-bit checksum of kavix and the checksums of files.
//
// checksum16 guards everything the program stores or compares: the settings
// block, every part of a table file, the stored boot sectors and the contents
// of the controlled files. It sums the buffer's 16-bit words (little-endian),
// each XORed with a key that counts down from the number of words to 1, with
// the carry of each first addition added back; an odd last byte starts the
// sum. All sums wrap modulo 65536.
//
// A file is summed one of three ways, chosen by its extension in the current
// settings record: full (every cluster, each summed on its own), fast (the
// first 32 bytes and 32 bytes at the code entry point of a COM or EXE file)
// or none. The checksum word of a file record holds the sum with its two low
// bits replaced by the type.
#pragma once
#include <cstdint>

namespace kavix {

struct DiskContext;
struct FileRecord;

inline constexpr uint8_t kChecksumFull = 1;
inline constexpr uint8_t kChecksumFast = 2;
inline constexpr uint8_t kChecksumNone = 3;
inline constexpr uint16_t kFastBlock = 32;

uint16_t checksum16(const void* buffer, uint16_t length);

// The checksum type of a file of this 8 + 3 name under the current settings
// record: its extension's type when the extension is listed, else the type
// for other files.
uint8_t file_checksum_type(const char* name11);

// File offset of an EXE entry point: ((CS x 16 + IP) mod 100000h) + header.
uint32_t exe_entry_offset(uint16_t cs, uint16_t ip, uint16_t header_paragraphs);
// Offset of the second 32-byte block of the fast checksum, 0 for none.
uint32_t find_entry_point_offset(const uint8_t* head, uint32_t file_size);

// The stop key between two pieces of work on a disk: 1 or 2 when the user
// stops this disk or all disks, else 0 (a declined stop puts the title back
// into the message line).
int16_t poll_stop_key(const char* title);

// The checksum and type of one file; 0, 1 or 2 (the user stopped this disk or
// all disks), or 5 when a cluster could not be read (the checksum is then 0).
int16_t checksum_one_file(DiskContext* disk, const FileRecord* file, uint16_t* checksum, uint8_t* type,
                          const char* progress_title);
// The checksum words of every file record of the new table, in table order;
// 0 when done or nothing had to be computed, 1 or 2 after a stop.
int16_t compute_file_checksums(DiskContext* disk);

}  // namespace kavix
