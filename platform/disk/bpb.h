// bpb.h - the BIOS parameter block of a FAT12/16 boot sector, checked.
//
// A boot sector is only trusted when its numbers describe a volume that can
// exist: a sector size of 128..4096 bytes and a power of two, a power-of-two
// cluster of at most 64 sectors and 32 KB, one or more FATs, a root directory,
// a FAT large enough for every cluster, and a data area that starts inside
// the volume. Anything else is refused with a reason, never walked.
#pragma once
#include <cstdint>
#include <string>

namespace pc::disk {

struct Bpb {
    uint16_t bytes_per_sector = 0;
    uint8_t sectors_per_cluster = 0;
    uint16_t reserved_sectors = 0;
    uint8_t fats = 0;
    uint16_t root_entries = 0;
    uint16_t total16 = 0;
    uint8_t media = 0;
    uint16_t sectors_per_fat = 0;
    uint16_t sectors_per_track = 0;
    uint16_t heads = 0;
    uint32_t hidden = 0;
    uint32_t total32 = 0;

    // Derived by parse_bpb.
    uint32_t root_dir_sectors = 0;
    uint32_t first_root_sector = 0;
    uint32_t first_data_sector = 0;
    uint32_t clusters = 0;      // data clusters: numbers 2 .. clusters + 1
    bool fat16 = false;         // else FAT12

    uint32_t total_sectors() const { return total16 ? total16 : total32; }
    uint32_t cluster_bytes() const { return uint32_t(bytes_per_sector) * sectors_per_cluster; }
    uint32_t max_cluster() const { return clusters + 1; }
};

// Fills *out from a 512-byte boot sector; returns "" when it is sound, else
// what is wrong with it.
std::string parse_bpb(const uint8_t* sector, Bpb* out);

}  // namespace pc::disk
