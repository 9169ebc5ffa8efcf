// image.h - a raw disk image file as the BIOS sees it: 512-byte sectors
// addressed by number (LBA) or by cylinder, head and sector, a geometry, and
// the partition table of a hard disk.
//
// Reads and writes go straight to the host file (no cache), so every view of
// the disk (BIOS sectors, DOS sectors, FAT files) sees the same bytes at
// once. An image that cannot be opened for writing is write-protected.
// Nothing is ever written outside the image: sectors past its end read as
// "sector not found" and the file never grows.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pc::disk {

inline constexpr uint32_t kSectorSize = 512;

// BIOS INT 13h status codes.
namespace bios_status {
inline constexpr uint8_t kOk = 0x00;
inline constexpr uint8_t kBadCommand = 0x01;
inline constexpr uint8_t kWriteProtected = 0x03;
inline constexpr uint8_t kSectorNotFound = 0x04;
inline constexpr uint8_t kControllerFailure = 0x20;
inline constexpr uint8_t kSeekFailed = 0x40;
inline constexpr uint8_t kTimeout = 0x80;  // no such drive, or no disk in it
inline constexpr uint8_t kWriteFault = 0xCC;
}  // namespace bios_status

struct Geometry {
    uint32_t cylinders = 0;
    uint16_t heads = 0;
    uint16_t sectors = 0;  // per track
};

class Image {
public:
    // Opens path; on failure *error says why (the image is then null).
    static std::shared_ptr<Image> open(const std::string& path, std::string* error);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    const std::string& path() const { return path_; }
    bool read_only() const { return read_only_; }
    uint32_t sector_count() const { return sectors_; }  // whole sectors in the file
    const Geometry& geometry() const { return geometry_; }
    void set_geometry(const Geometry& g) { geometry_ = g; }

    // count sectors from lba; returns a BIOS status (kSectorNotFound past the
    // end of the file, kWriteProtected, kControllerFailure on a host error).
    uint8_t read(uint32_t lba, uint32_t count, uint8_t* out) const;
    uint8_t write(uint32_t lba, uint32_t count, const uint8_t* in);

    // CHS -> LBA by the geometry; false when the address lies outside it.
    bool chs_to_lba(uint32_t cylinder, uint32_t head, uint32_t sector, uint32_t* lba) const;

private:
    Image() = default;
    std::string path_;
    int fd_ = -1;
    bool read_only_ = false;
    uint32_t sectors_ = 0;
    Geometry geometry_;
};

// One entry of a partition table (16 bytes at 1BEh of a master or extended
// boot record).
struct PartitionEntry {
    uint8_t boot = 0;
    uint8_t start_head = 0;
    uint16_t start_cs = 0;  // sector bits 0-5, cylinder bits 8-9 in 6-7, 0-7 in the high byte
    uint8_t type = 0;
    uint8_t end_head = 0;
    uint16_t end_cs = 0;
    uint32_t relative = 0;
    uint32_t length = 0;
};
PartitionEntry partition_entry(const uint8_t* sector, int index);

inline bool is_fat_partition(uint8_t type) { return type == 0x01 || type == 0x04 || type == 0x06; }
inline constexpr uint8_t kExtendedPartition = 0x05;

// A FAT volume found on a hard disk: where it starts and how long it is.
struct Partition {
    uint8_t type = 0;
    uint32_t lba = 0;
    uint32_t length = 0;
    bool logical = false;  // in the extended partition's chain
};

// The primary FAT partition (the first entry of type 1, 4 or 6 in table
// order) and the logical drives of the extended chain, in the order DOS
// gives them letters. A hard disk without a partition table whose sector 0
// is a FAT boot sector (a "superfloppy") is one primary volume over the
// whole image. A chain that loops, leaves the image or is longer than 24
// drives ends there.
struct DiskLayout {
    bool has_primary = false;
    Partition primary;
    std::vector<Partition> logical;
};
DiskLayout read_layout(const Image& image);

// Geometry of a floppy image: from its boot sector when sane, else from the
// standard size the image has.
Geometry floppy_geometry(const Image& image);
// Geometry of a hard disk image: heads and sectors per track from the boot
// sector of its first FAT volume, else from the partition table's end
// addresses, else 16 heads and 63 sectors; cylinders from the size (at most
// 1024, what CHS can reach).
Geometry hard_disk_geometry(const Image& image, const DiskLayout& layout);

}  // namespace pc::disk
