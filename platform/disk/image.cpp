// Disk image files, partition tables and geometry.
#include "platform/disk/image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "platform/activity.h"
#include "platform/disk/bpb.h"

namespace pc::disk {

std::shared_ptr<Image> Image::open(const std::string& path, std::string* error) {
    std::shared_ptr<Image> img(new Image());
    img->path_ = path;
    // A file without any write permission is write-protected, even for a
    // user who could write it anyway.
    struct stat mode {};
    const bool protect = ::stat(path.c_str(), &mode) == 0 && (mode.st_mode & 0222) == 0;
    img->fd_ = protect ? -1 : ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (img->fd_ < 0 && (protect || errno == EACCES || errno == EROFS || errno == EPERM)) {
        img->fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        img->read_only_ = true;
    }
    if (img->fd_ < 0) {
        *error = std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    if (fstat(img->fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = "not a regular file";
        return nullptr;
    }
    img->sectors_ = uint32_t(std::min<uint64_t>(uint64_t(st.st_size) / kSectorSize, 0xFFFFFFFFu));
    return img;
}

Image::~Image() {
    if (fd_ >= 0) ::close(fd_);
}

uint8_t Image::read(uint32_t lba, uint32_t count, uint8_t* out) const {
    activity::note();
    if (uint64_t(lba) + count > sectors_) return bios_status::kSectorNotFound;
    size_t want = size_t(count) * kSectorSize;
    size_t done = 0;
    while (done < want) {
        ssize_t n = ::pread(fd_, out + done, want - done, off_t(uint64_t(lba) * kSectorSize + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return bios_status::kControllerFailure;
        done += size_t(n);
    }
    return bios_status::kOk;
}

uint8_t Image::write(uint32_t lba, uint32_t count, const uint8_t* in) {
    activity::note();
    if (read_only_) return bios_status::kWriteProtected;
    if (uint64_t(lba) + count > sectors_) return bios_status::kSectorNotFound;
    size_t want = size_t(count) * kSectorSize;
    size_t done = 0;
    while (done < want) {
        ssize_t n = ::pwrite(fd_, in + done, want - done, off_t(uint64_t(lba) * kSectorSize + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return bios_status::kWriteFault;
        done += size_t(n);
    }
    return bios_status::kOk;
}

bool Image::chs_to_lba(uint32_t cylinder, uint32_t head, uint32_t sector, uint32_t* lba) const {
    const Geometry& g = geometry_;
    if (sector < 1 || sector > g.sectors || head >= g.heads || cylinder >= g.cylinders) return false;
    *lba = (cylinder * g.heads + head) * g.sectors + (sector - 1);
    return true;
}

PartitionEntry partition_entry(const uint8_t* sector, int index) {
    const uint8_t* e = sector + 0x1BE + index * 16;
    PartitionEntry p;
    p.boot = e[0];
    p.start_head = e[1];
    p.start_cs = uint16_t(e[2] | (e[3] << 8));
    p.type = e[4];
    p.end_head = e[5];
    p.end_cs = uint16_t(e[6] | (e[7] << 8));
    p.relative = uint32_t(e[8] | (e[9] << 8) | (e[10] << 16) | (uint32_t(e[11]) << 24));
    p.length = uint32_t(e[12] | (e[13] << 8) | (e[14] << 16) | (uint32_t(e[15]) << 24));
    return p;
}

namespace {

constexpr size_t kMaxLogical = 24;  // D: to Z:

bool has_signature(const uint8_t* s) { return s[510] == 0x55 && s[511] == 0xAA; }

// A partition that lies inside the image (its end clipped to the image).
bool place(const Image& image, uint8_t type, uint64_t lba, uint32_t length, bool logical, Partition* out) {
    if (length == 0 || lba >= image.sector_count()) return false;
    out->type = type;
    out->lba = uint32_t(lba);
    out->length = uint32_t(std::min<uint64_t>(length, image.sector_count() - lba));
    out->logical = logical;
    return true;
}

}  // namespace

DiskLayout read_layout(const Image& image) {
    DiskLayout layout;
    uint8_t mbr[kSectorSize];
    if (image.read(0, 1, mbr) != bios_status::kOk) return layout;
    bool any_entry = false;
    int extended = -1;
    if (has_signature(mbr)) {
        for (int i = 0; i < 4; ++i) {
            PartitionEntry e = partition_entry(mbr, i);
            if (is_fat_partition(e.type) || e.type == kExtendedPartition) any_entry = true;
            if (!layout.has_primary && is_fat_partition(e.type))
                layout.has_primary = place(image, e.type, e.relative, e.length, false, &layout.primary);
            if (extended < 0 && e.type == kExtendedPartition) extended = i;
        }
    }
    if (!any_entry) {
        // No partition table: a whole-disk volume when sector 0 is a FAT boot sector.
        Bpb bpb;
        if (parse_bpb(mbr, &bpb).empty()) {
            layout.has_primary = true;
            layout.primary = Partition{uint8_t(bpb.total_sectors() > 0xFFFF ? 0x06 : 0x04), 0,
                                       std::min(bpb.total_sectors() * (bpb.bytes_per_sector / kSectorSize),
                                                image.sector_count()),
                                       false};
            if (bpb.bytes_per_sector < kSectorSize) layout.primary.length = image.sector_count();
        }
        return layout;
    }
    if (extended < 0) return layout;
    // The extended chain: each extended boot record holds one logical drive
    // (relative to the record) and a link to the next record (relative to
    // the start of the extended partition).
    const uint32_t ext_start = partition_entry(mbr, extended).relative;
    uint64_t ebr = ext_start;
    std::set<uint64_t> seen;
    while (ebr != 0 && ebr < image.sector_count() && layout.logical.size() < kMaxLogical && seen.insert(ebr).second) {
        uint8_t rec[kSectorSize];
        if (image.read(uint32_t(ebr), 1, rec) != bios_status::kOk || !has_signature(rec)) break;
        uint64_t next = 0;
        bool have_drive = false;
        for (int i = 0; i < 4; ++i) {
            PartitionEntry e = partition_entry(rec, i);
            Partition p;
            if (!have_drive && is_fat_partition(e.type) && e.relative != 0 && place(image, e.type, ebr + e.relative, e.length, true, &p)) {
                layout.logical.push_back(p);
                have_drive = true;
            }
            if (next == 0 && e.type == kExtendedPartition && e.relative != 0) next = uint64_t(ext_start) + e.relative;
        }
        ebr = next;
    }
    return layout;
}

namespace {

bool sane_geometry(uint16_t heads, uint16_t sectors) {
    return heads >= 1 && heads <= 255 && sectors >= 1 && sectors <= 63;
}

Geometry with_cylinders(const Image& image, uint16_t heads, uint16_t sectors, uint32_t max_cylinders) {
    Geometry g;
    g.heads = heads;
    g.sectors = sectors;
    g.cylinders = std::min<uint32_t>(image.sector_count() / (uint32_t(heads) * sectors), max_cylinders);
    return g;
}

}  // namespace

Geometry floppy_geometry(const Image& image) {
    uint8_t boot[kSectorSize];
    Bpb bpb;
    if (image.read(0, 1, boot) == bios_status::kOk && parse_bpb(boot, &bpb).empty() &&
        sane_geometry(bpb.heads, bpb.sectors_per_track) && bpb.heads <= 2)
        return with_cylinders(image, bpb.heads, bpb.sectors_per_track, 255);
    struct Standard { uint32_t sectors; uint16_t heads, spt; };
    static constexpr Standard kStandard[] = {
        {320, 1, 8}, {360, 1, 9}, {640, 2, 8}, {720, 2, 9}, {1440, 2, 9}, {2400, 2, 15}, {2880, 2, 18}, {5760, 2, 36},
    };
    for (const Standard& s : kStandard)
        if (image.sector_count() == s.sectors) return with_cylinders(image, s.heads, s.spt, 255);
    return with_cylinders(image, 2, 18, 255);
}

Geometry hard_disk_geometry(const Image& image, const DiskLayout& layout) {
    const Partition* first = layout.has_primary ? &layout.primary
                             : layout.logical.empty() ? nullptr
                                                      : &layout.logical.front();
    if (first) {
        uint8_t boot[kSectorSize];
        Bpb bpb;
        if (image.read(first->lba, 1, boot) == bios_status::kOk && parse_bpb(boot, &bpb).empty() &&
            sane_geometry(bpb.heads, bpb.sectors_per_track))
            return with_cylinders(image, bpb.heads, bpb.sectors_per_track, 1024);
    }
    uint8_t mbr[kSectorSize];
    if (image.read(0, 1, mbr) == bios_status::kOk && has_signature(mbr)) {
        for (int i = 0; i < 4; ++i) {
            PartitionEntry e = partition_entry(mbr, i);
            uint16_t spt = uint16_t(e.end_cs & 0x3F);
            if (e.type != 0 && sane_geometry(uint16_t(e.end_head + 1), spt))
                return with_cylinders(image, uint16_t(e.end_head + 1), spt, 1024);
        }
    }
    return with_cylinders(image, 16, 63, 1024);
}

}  // namespace pc::disk
