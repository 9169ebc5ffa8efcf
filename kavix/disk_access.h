// disk_access.h - reading the disks below DOS.
//
// kavix never reads a disk through DOS files: it reads sectors and walks the
// FAT itself, so that a program hiding in the DOS file services cannot hide
// what lies on the disk. Every drive is read through DOS's absolute disk
// interrupts 25h/26h (the small form, or the request packet after error
// 0207h); the FAT partitions of the first two hard disks are read through
// the BIOS disk service, called at the ROM entry that the tracer finds by
// single-stepping INT 13h (the entry is kept in the settings).
//
// A disk structure is never trusted: a boot sector with impossible numbers,
// a cluster outside the disk or a chain longer than the disk is a read error
// of that disk, never a loop or a read outside a buffer.
//
// Transfers pass through a buffer in the PC's memory at 3000:0000 (64 KB; the
// BIOS track buffer is its first 10240 bytes) and the INT 25h/26h request
// packet at 4000:0000; the program's own buffers are far memory.
#pragma once
#include <cstdint>

#include "platform/memory.h"

namespace kavix {

struct DiskContext;

// Where transfers pass through the PC's memory.
inline constexpr pc::far_ptr kTransferBuffer{0x3000, 0x0000};
inline constexpr uint32_t kTransferBytes = 61440;  // at most per DOS call
inline constexpr uint16_t kPacketSeg = 0x4000;
inline constexpr uint16_t kTrackBufferBytes = 10240;
inline constexpr uint16_t kBiosSectorSize = 512;
inline constexpr uint16_t kMaxSectorSize = 4096;

inline constexpr uint8_t kAccessDos = 0;
inline constexpr uint8_t kAccessBios = 1;

// Routines of a drive record.
using ReadBootFn = int16_t (*)(DiskContext* disk, uint8_t* buffer);
using ReadSectorsFn = int16_t (*)(DiskContext* disk, uint32_t first, uint16_t count, uint8_t* buffer);
using WriteBootFn = int16_t (*)(DiskContext* disk, const uint8_t* buffer);

// One record per letter A: to Z: (index letter - 'A').
struct DriveRecord {
    uint8_t access = kAccessDos;
    uint8_t partition_type = 0;  // 1, 4 or 6 from the partition table; 1 for A: and B:
    uint8_t unit = 0;            // BIOS unit: 0, 1, 80h, 81h
    uint16_t cylinder = 0;       // boot sector address (10-bit cylinder)
    uint8_t head = 0;
    uint8_t sector = 1;
    ReadBootFn read_boot = nullptr;
    ReadSectorsFn read_sectors = nullptr;
    WriteBootFn write_boot = nullptr;
    uint32_t lba = 0;            // the boot sector's absolute sector by the partition table
};
extern DriveRecord drive_records[26];

// The open disk.
struct DiskContext {
    char letter = 0;
    uint8_t form = 0;            // INT 25h/26h: 0 small, 1 large (packet)
    uint8_t drive = 0;           // letter - 'A'
    uint32_t clusters = 0;       // data clusters: numbers 2 .. clusters + 1
    uint8_t fat16 = 0;           // 0 12-bit FAT, 1 16-bit FAT
    uint8_t* fat = nullptr;      // the FAT, or a window of it
    uint32_t fat_bytes = 0;      // bytes held in the buffer
    uint32_t fat_first = 0, fat_last = 0;  // first and last entry held
    uint8_t* boot = nullptr;     // the boot sector (bytes_per_sector bytes)
    uint32_t cached_cluster = 0; // cluster in the cluster buffer, 0 none
    uint8_t* cluster_buffer = nullptr;
    uint32_t first_data_sector = 0;
    uint16_t cluster_bytes = 0;
    uint16_t entries_per_cluster = 0;
    // From the boot sector.
    uint16_t bytes_per_sector = 0;
    uint8_t sectors_per_cluster = 0;
    uint16_t reserved_sectors = 0;
    uint8_t fats = 0;
    uint16_t root_entries = 0;
    uint16_t sectors_per_fat = 0;
    uint16_t sectors_per_track = 0;
    uint16_t heads = 0;
    uint32_t total_sectors = 0;
    // BIOS drives.
    uint32_t sectors_per_cylinder = 0;
    uint32_t partition_start = 0;  // absolute sector of the partition's boot sector
    uint16_t track_sectors = 0;    // whole sectors the track buffer holds
    uint16_t track_bytes = 0;
};

// The last failure of this layer: 1 out of memory, 5 read or write error.
inline constexpr int16_t kDiskNoMemory = 1;
inline constexpr int16_t kDiskIoError = 5;
extern int16_t last_disk_error;
// The error code of the last failed INT 25h/26h (AX).
extern uint16_t last_dos_disk_error;

void build_drive_map();
pc::far_ptr trace_bios_int13();
uint8_t call_bios_int13(uint8_t function, uint8_t unit, uint8_t head, pc::far_ptr buffer, uint8_t count,
                        uint8_t sector, uint16_t cylinder);

// INT 25h/26h, drive 0 = A:; 0, or -1 with the error code in last_dos_disk_error.
int16_t int25_read(uint8_t drive, uint16_t count, uint16_t first, pc::far_ptr buffer);
int16_t int25_read_large(uint8_t drive, uint16_t count, uint32_t first, pc::far_ptr buffer);
int16_t int26_write(uint8_t drive, uint16_t count, uint16_t first, pc::far_ptr buffer);
int16_t int26_write_large(uint8_t drive, uint16_t count, uint32_t first, pc::far_ptr buffer);

// The routines of the drive records (0 or -1).
int16_t read_boot_by_dos(DiskContext* disk, uint8_t* buffer);
int16_t read_sectors_by_dos(DiskContext* disk, uint32_t first, uint16_t count, uint8_t* buffer);
int16_t write_boot_by_dos(DiskContext* disk, const uint8_t* buffer);
int16_t read_boot_by_bios(DiskContext* disk, uint8_t* buffer);
int16_t read_sectors_by_bios(DiskContext* disk, uint32_t first, uint16_t count, uint8_t* buffer);
int16_t read_chs_by_bios(DiskContext* disk, uint32_t first, uint16_t count, pc::far_ptr buffer);
int16_t write_boot_by_bios(DiskContext* disk, const uint8_t* buffer);
int16_t read_sectors(DiskContext* disk, uint32_t first, uint16_t count, uint8_t* buffer);
// A run of sectors read in pieces of at most piece sectors: fetch brings each
// piece into the transfer buffer, from where it is copied on. 0, or -1.
using FetchFn = int16_t (*)(DiskContext* disk, uint32_t first, uint16_t count);
int16_t read_in_pieces(DiskContext* disk, uint32_t first, uint16_t count, uint8_t* buffer, uint16_t piece,
                       uint16_t sector_bytes, FetchFn fetch);
int16_t write_boot_sector(DiskContext* disk, const uint8_t* buffer);

// Bytes per sector of the disk, 0 when its boot sector cannot be read.
uint16_t probe_disk(char letter);
DiskContext* open_disk(char letter);
void close_disk(DiskContext* disk);

// A data cluster's number: 2 to clusters + 1.
bool on_disk(const DiskContext* disk, uint32_t cluster);
// The cluster's data (cluster_bytes), or null.
const uint8_t* read_cluster(DiskContext* disk, uint32_t cluster);
// The next cluster of a chain: 1 at its end, 0 when the entry is free,
// reserved, bad or outside the disk (and for a cluster outside the disk).
uint32_t next_cluster(uint32_t cluster, DiskContext* disk);
bool is_bad_cluster(uint32_t cluster, DiskContext* disk);

// The master boot sector of hard disk 80h (letter C) or 81h (any other
// letter) in a 512-byte far buffer, or null.
uint8_t* read_master_boot(char letter);
int16_t write_master_boot(const uint8_t* buffer, char letter);

// Far memory for a sector transfer. Transfers go through the PC's memory, so
// any block will do.
uint8_t* alloc_sector_buffer(uint32_t size);

// Up to count bytes (at most one cluster's worth, across at most one
// cluster boundary) at a file offset through the file's chain; the number
// of bytes delivered.
uint16_t read_file_bytes(DiskContext* disk, uint32_t start_cluster, uint32_t offset, uint16_t count,
                         uint8_t* buffer);
// The first 32 bytes of the file's first cluster: 32, or -1.
int16_t read_file_head(DiskContext* disk, uint32_t start_cluster, uint8_t* buffer);

}  // namespace kavix
