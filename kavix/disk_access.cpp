// The DOS side of the disk layer and the open disk: absolute sectors, the
// boot sector, the FAT and the clusters.
#include "kavix/disk_access.h"

#include <cstring>
#include <new>

#include "kavix/start_up.h"
#include "platform/cpu.h"

namespace kavix {

using pc::far_ptr;

// Turns a drive letter into an open disk and serves its sectors, FAT entries and clusters.
// open_disk reads the boot sector through the drive's record, checks its numbers, works out the
// layout and loads the FAT; after that read_cluster and next_cluster can follow any chain until
// close_disk frees everything. Sector reads go through the drive's function pointer. The DOS
// versions of these functions move data in pieces through one fixed transfer buffer and the
// interrupts 25h and 26h. That buffer, the packet segment and the two error variables are shared
// by all disks, so transfers must not overlap.
int16_t last_disk_error = 0;
// AX as DOS returned it from the last failed interrupt. A success does not clear it, so it means
// something only right after a failure.
uint16_t last_dos_disk_error = 0;

namespace {

constexpr uint16_t kSmallFormTooBig = 0x0207;  // the volume needs the request packet
constexpr uint32_t kFatWindowBytes = 61440;
// A DOS volume of this many clusters or more has a 16-bit FAT: the rule of
// DOS itself (and of mkfs.fat and the file layer), so that both read the
// same FAT.
constexpr uint32_t kFat16Clusters = 4085;

uint16_t word_at(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t dword_at(const uint8_t* p) { return uint32_t(word_at(p)) | (uint32_t(word_at(p + 2)) << 16); }
// v & (v - 1) clears the lowest set bit, so nothing remains of a power of two; 0 is refused
// separately.
bool power_of_two(uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

// Makes one call of interrupt 25h or 26h, n being its number. The small form passes everything in
// registers; the large form passes a packet in memory and can hold a 32-bit sector number.
int16_t absolute(uint8_t n, uint8_t drive, uint16_t count, uint32_t first, far_ptr buffer, bool large) {
    pc::Regs r;
    r.set_al(drive);
    if (large) {
        pc::poked(kPacketSeg, 0, first);
        pc::poke(kPacketSeg, 4, count);
        pc::poke(kPacketSeg, 6, buffer.off);
        pc::poke(kPacketSeg, 8, buffer.seg);
        // CX = FFFFh tells DOS that DS:BX points to a packet and not to the data.
        r.cx = 0xFFFF;
        r.ds = kPacketSeg;
        r.bx = 0;
    } else {
        r.cx = count;
        r.dx = uint16_t(first);
        r.ds = buffer.seg;
        r.bx = buffer.off;
    }
    pc::interrupt(n, r);
    if (r.carry()) {
        last_dos_disk_error = r.ax;
        return -1;
    }
    return 0;
}

int16_t dos_transfer(DiskContext* disk, bool writing, uint32_t first, uint16_t count) {
    if (disk->form == 0) {
        // The sum may be exactly 10000h: sector FFFFh is the last that 16 bits can name, and
        // reading it alone gives 65535 + 1.
        if (first + count > 0x10000u) return -1;  // the small form cannot reach it
        return writing ? int26_write(disk->drive, count, uint16_t(first), kTransferBuffer)
                       : int25_read(disk->drive, count, uint16_t(first), kTransferBuffer);
    }
    return writing ? int26_write_large(disk->drive, count, first, kTransferBuffer)
                   : int25_read_large(disk->drive, count, first, kTransferBuffer);
}

void free_parts(DiskContext* disk) {
    free_far(disk->fat);
    free_far(disk->boot);
    free_far(disk->cluster_buffer);
    // The context was built by placement new in far memory, so its destructor is called by hand
    // and the memory is given back separately. The parts go first because their pointers are kept
    // in it.
    disk->~DiskContext();
    free_far(disk);
}

// Frees a half-opened disk and returns null, so that open_disk can leave in one statement. The
// error is stored last and disk may not be used afterwards.
DiskContext* fail_open(DiskContext* disk, int16_t error) {
    free_parts(disk);
    last_disk_error = error;
    return nullptr;
}

// The boot sector's numbers, checked: a volume that cannot exist is refused.
bool take_boot_parameters(DiskContext* disk, const uint8_t* s, uint8_t partition_type, bool bios) {
    disk->bytes_per_sector = word_at(s + 11);
    disk->sectors_per_cluster = s[13];
    disk->reserved_sectors = word_at(s + 14);
    disk->fats = s[16];
    disk->root_entries = word_at(s + 17);
    const uint16_t total16 = word_at(s + 19);
    disk->sectors_per_fat = word_at(s + 22);
    disk->sectors_per_track = word_at(s + 24);
    disk->heads = word_at(s + 26);
    // A 16-bit count of 0 means that the 32-bit count at offset 32 applies.
    disk->total_sectors = total16 ? total16 : dword_at(s + 32);

    const uint32_t bps = disk->bytes_per_sector;
    if (bps < 128 || bps > kMaxSectorSize || !power_of_two(bps)) return false;
    // The limit of 32768 bytes lets the cluster size fit the 16-bit cluster_bytes.
    if (!power_of_two(disk->sectors_per_cluster) || bps * disk->sectors_per_cluster > 32768) return false;
    if (disk->fats == 0 || disk->reserved_sectors == 0 || disk->sectors_per_fat == 0) return false;
    // The BIOS addresses a sector by cylinder, head and sector, with only 6 bits for the sector,
    // hence the 63. Zero heads or sectors per track would describe no disk.
    if (bios && (bps != kBiosSectorSize || disk->sectors_per_track == 0 || disk->sectors_per_track > 63 ||
                 disk->heads == 0 || disk->heads > 255))
        return false;
    // A root directory that ends inside a sector still takes the whole sector.
    const uint32_t root_sectors = (uint32_t(disk->root_entries) * 32 + bps - 1) / bps;
    // With 1 reserved sector, 2 FATs of 9 and 224 root entries (14 sectors) the data starts at
    // sector 33. Of 2880 sectors that leaves 2847 clusters of one sector.
    disk->first_data_sector = disk->reserved_sectors + uint32_t(disk->fats) * disk->sectors_per_fat + root_sectors;
    if (disk->total_sectors <= disk->first_data_sector) return false;
    disk->clusters = (disk->total_sectors - disk->first_data_sector) / disk->sectors_per_cluster;
    // The 32-bit sector count, or a partition type other than 0 and 1, settles on 16-bit entries,
    // and type 1 on 12-bit ones. Only type 0 with a 16-bit count is decided by the number of
    // clusters, so the 2847 above give a 12-bit FAT.
    if (total16 == 0 || (partition_type != 1 && partition_type != 0))
        disk->fat16 = 1;
    else if (partition_type == 1)
        disk->fat16 = 0;
    else
        disk->fat16 = disk->clusters >= kFat16Clusters ? 1 : 0;
    // Cluster numbers must stay below the FAT's bad-cluster mark (on the
    // largest volumes they reach into the values FF0h..FF6h, which are then
    // clusters of the disk), and the FAT must hold an entry for every cluster.
    const uint32_t highest = disk->clusters + 1;
    if (disk->clusters == 0 || highest >= (disk->fat16 ? 0xFFF7u : 0xFF7u)) return false;
    // Entries 0 and 1 exist too, so there are highest + 1 of them. For 2847 clusters that is 2849
    // entries, or 4274 bytes at 12 bits each, which 9 sectors of 512 can hold.
    const uint64_t need = disk->fat16 ? uint64_t(highest + 1) * 2 : (uint64_t(highest + 1) * 3 + 1) / 2;
    if (uint64_t(disk->sectors_per_fat) * bps < need) return false;
    disk->cluster_bytes = uint16_t(bps * disk->sectors_per_cluster);
    disk->entries_per_cluster = uint16_t(disk->cluster_bytes / 32);
    return true;
}

// A window of a 16-bit FAT that holds entry n, ending no later than the
// FAT's last sector.
bool load_fat_window(DiskContext* disk, uint32_t n) {
    const uint32_t bps = disk->bytes_per_sector;
    const uint32_t window = disk->fat_bytes / bps;
    uint32_t sector = n * 2 / bps;
    if (window == 0 || sector >= disk->sectors_per_fat) return false;
    // Moved back so that the window ends with the FAT. With 256 FAT sectors of 512 bytes and a
    // window of 120, entry 50000 lies in sector 195; the window starts at 136 instead and holds
    // entries 34816 to 65535.
    if (sector + window > disk->sectors_per_fat) sector = disk->sectors_per_fat - window;
    if (read_sectors(disk, disk->reserved_sectors + sector, uint16_t(window), disk->fat) != 0) {
        // A failed read may have overwritten part of the buffer. With first above last no entry
        // counts as held, so the next request loads again.
        disk->fat_first = 1;  // nothing held
        disk->fat_last = 0;
        last_disk_error = kDiskIoError;
        return false;
    }
    disk->fat_first = sector * bps / 2;
    disk->fat_last = disk->fat_first + disk->fat_bytes / 2 - 1;
    return true;
}

bool fat_entry(DiskContext* disk, uint32_t n, uint32_t* value) {
    if (!disk->fat16) {
        // Two 12-bit entries share three bytes. Entry 4 is the low 12 bits of the word at byte 6,
        // entry 5 the high 12 bits of the word at byte 7.
        const uint32_t at = n * 3 / 2;
        if (at >= disk->fat_bytes) return false;  // the buffer has a spare byte after the FAT
        const uint16_t w = word_at(disk->fat + at);
        *value = (n & 1) ? uint32_t(w >> 4) : uint32_t(w & 0x0FFF);
        return true;
    }
    // Only a 16-bit FAT needs the window to move: the largest 12-bit one uses 6131 bytes and is
    // held from the start.
    if ((n < disk->fat_first || n > disk->fat_last) && !load_fat_window(disk, n)) return false;
    *value = word_at(disk->fat + (n - disk->fat_first) * 2);
    return true;
}

}  // namespace

// Cluster numbers start at 2, so a disk of 2847 clusters has the numbers 2 to 2848.
bool on_disk(const DiskContext* disk, uint32_t cluster) { return cluster >= 2 && cluster <= disk->clusters + 1; }

int16_t int25_read(uint8_t drive, uint16_t count, uint16_t first, far_ptr buffer) {
    return absolute(0x25, drive, count, first, buffer, false);
}
int16_t int25_read_large(uint8_t drive, uint16_t count, uint32_t first, far_ptr buffer) {
    return absolute(0x25, drive, count, first, buffer, true);
}
int16_t int26_write(uint8_t drive, uint16_t count, uint16_t first, far_ptr buffer) {
    return absolute(0x26, drive, count, first, buffer, false);
}
int16_t int26_write_large(uint8_t drive, uint16_t count, uint32_t first, far_ptr buffer) {
    return absolute(0x26, drive, count, first, buffer, true);
}

int16_t read_boot_by_dos(DiskContext* disk, uint8_t* buffer) {
    // The sector size is not known yet, so the largest size is copied out below. Clearing the
    // buffer first leaves zeros behind a shorter sector rather than the rest of an earlier
    // transfer.
    std::memset(pc::linear(kTransferBuffer.seg, kTransferBuffer.off), 0, kMaxSectorSize);
    if (int25_read(disk->drive, 1, 0, kTransferBuffer) != 0) {
        // The small form is tried first, and this one error alone leads to the large form. Once
        // that has worked, form makes the later transfers use it at once.
        if (last_dos_disk_error != kSmallFormTooBig) return -1;
        if (int25_read_large(disk->drive, 1, 0, kTransferBuffer) != 0) return -1;
        disk->form = 1;
    }
    pc::copy_out(buffer, kTransferBuffer.seg, kTransferBuffer.off, kMaxSectorSize);
    return 0;
}

int16_t read_in_pieces(DiskContext* disk, uint32_t first, uint16_t count, uint8_t* buffer, uint16_t piece,
                       uint16_t sector_bytes, FetchFn fetch) {
    // A piece of 0 sectors would never reduce count, and the loop would not end.
    if (piece == 0 || sector_bytes == 0) return -1;
    while (count > 0) {
        // For example, 130 sectors in pieces of 60 are fetched as 60, 60 and 10.
        const uint16_t n = count < piece ? count : piece;
        if (fetch(disk, first, n) != 0) return -1;
        // Each piece must be copied out before the next fetch, which overwrites the same transfer
        // buffer.
        pc::copy_out(buffer, kTransferBuffer.seg, kTransferBuffer.off, size_t(n) * sector_bytes);
        buffer += size_t(n) * sector_bytes;
        first += n;
        count = uint16_t(count - n);
    }
    return 0;
}

int16_t read_sectors_by_dos(DiskContext* disk, uint32_t first, uint16_t count, uint8_t* buffer) {
    const uint16_t bps = disk->bytes_per_sector;
    // A sector size of 0 must not be divided by; it gives a piece of 0, which read_in_pieces
    // refuses.
    return read_in_pieces(disk, first, count, buffer, bps ? uint16_t(kTransferBytes / bps) : 0, bps,
                          [](DiskContext* d, uint32_t f, uint16_t n) { return dos_transfer(d, false, f, n); });
}

// The sector size must already be known, as it sets how many bytes are taken from buffer.
int16_t write_boot_by_dos(DiskContext* disk, const uint8_t* buffer) {
    pc::copy_in(kTransferBuffer.seg, kTransferBuffer.off, buffer, disk->bytes_per_sector);
    return dos_transfer(disk, true, 0, 1);
}

// drive must be an index into drive_records, as open_disk sets it: 0 for A.
int16_t read_sectors(DiskContext* disk, uint32_t first, uint16_t count, uint8_t* buffer) {
    return drive_records[disk->drive].read_sectors(disk, first, count, buffer);
}

int16_t write_boot_sector(DiskContext* disk, const uint8_t* buffer) {
    return drive_records[disk->drive].write_boot(disk, buffer);
}

// Returns the sector size of the disk in the drive, or 0 when there is no such drive, the boot
// sector cannot be read or its size is impossible. No disk is opened.
uint16_t probe_disk(char letter) {
    reset_critical_errors();
    if (letter < 'A' || letter > 'Z') return 0;
    const DriveRecord& d = drive_records[letter - 'A'];
    if (!d.read_boot) return 0;
    DiskContext probe;
    probe.letter = letter;
    probe.drive = uint8_t(letter - 'A');
    // Static, so the large buffer takes no stack; each call overwrites it.
    static uint8_t boot[kMaxSectorSize];
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Only a failed read is tried again. A sector that was read is judged at once, even if its
        // size is wrong.
        if (d.read_boot(&probe, boot) != 0) continue;
        const uint16_t bps = word_at(boot + 11);
        return (bps >= 128 && bps <= kMaxSectorSize && power_of_two(bps)) ? bps : 0;
    }
    return 0;
}

// The caller owns the result and gives it back to close_disk. On failure it is null, with the
// reason in last_disk_error.
DiskContext* open_disk(char letter) {
    if (letter < 'A' || letter > 'Z') {
        last_disk_error = kDiskIoError;
        return nullptr;
    }
    void* memory = alloc_far(sizeof(DiskContext));
    if (!memory) {
        last_disk_error = kDiskNoMemory;
        return nullptr;
    }
    DiskContext* disk = new (memory) DiskContext();
    disk->letter = letter;
    disk->drive = uint8_t(letter - 'A');
    const DriveRecord& d = drive_records[disk->drive];
    const bool bios = d.access == kAccessBios;

    uint8_t* sector = alloc_sector_buffer(kMaxSectorSize);
    if (!sector) return fail_open(disk, kDiskNoMemory);
    const bool read = d.read_boot && d.read_boot(disk, sector) == 0;
    const bool sound = read && take_boot_parameters(disk, sector, d.partition_type, bios);
    if (sound) {
        // The copy kept has the disk's real sector size; the read above needed a buffer for the
        // largest.
        disk->boot = static_cast<uint8_t*>(alloc_far(disk->bytes_per_sector));
        if (disk->boot) std::memcpy(disk->boot, sector, disk->bytes_per_sector);
    }
    // Freed before the checks that follow, so that neither way out has to do it.
    free_far(sector);
    if (!sound) return fail_open(disk, kDiskIoError);
    if (!disk->boot) return fail_open(disk, kDiskNoMemory);

    if (bios) {
        disk->sectors_per_cylinder = uint32_t(disk->sectors_per_track) * disk->heads;
        // Turns the partition's cylinder, head and sector into one sector number. Sectors count
        // from 1, hence the - 1: cylinder 0, head 1, sector 1 with 63 sectors per track is sector
        // 63.
        disk->partition_start =
            d.cylinder * disk->sectors_per_cylinder + uint32_t(d.head) * disk->sectors_per_track + d.sector - 1;
        disk->track_sectors = uint16_t(kTrackBufferBytes / kBiosSectorSize);
        disk->track_bytes = uint16_t(disk->track_sectors * kBiosSectorSize);
    }

    // The FAT whole, or a window of it when it is larger than 61440 bytes.
    const uint32_t fat_size = uint32_t(disk->sectors_per_fat) * disk->bytes_per_sector;
    const uint32_t held = fat_size <= kFatWindowBytes ? fat_size
                                                      : kFatWindowBytes / disk->bytes_per_sector * disk->bytes_per_sector;
    // One byte more than is held: a 12-bit entry is fetched as a word, and one that starts in the
    // last byte reads the byte behind it.
    disk->fat = static_cast<uint8_t*>(alloc_far(held + 1));
    if (!disk->fat) return fail_open(disk, kDiskNoMemory);
    disk->fat[held] = 0;
    disk->fat_bytes = held;
    if (read_sectors(disk, disk->reserved_sectors, uint16_t(held / disk->bytes_per_sector), disk->fat) != 0)
        return fail_open(disk, kDiskIoError);
    disk->fat_first = 0;
    disk->fat_last = disk->fat16 ? held / 2 - 1 : held * 2 / 3;

    disk->cluster_buffer = static_cast<uint8_t*>(alloc_far(disk->cluster_bytes));
    if (!disk->cluster_buffer) return fail_open(disk, kDiskNoMemory);
    // 0 is no cluster number, so it marks the cluster buffer as empty.
    disk->cached_cluster = 0;
    return disk;
}

void close_disk(DiskContext* disk) {
    if (disk) free_parts(disk);
}

// The result belongs to the disk and holds good until another cluster is read or the disk is
// closed. Asking for the same cluster again costs no disk access.
const uint8_t* read_cluster(DiskContext* disk, uint32_t cluster) {
    if (!on_disk(disk, cluster)) {
        last_disk_error = kDiskIoError;
        return nullptr;
    }
    if (disk->cached_cluster == cluster) return disk->cluster_buffer;
    // With data starting at sector 33 and one sector per cluster, cluster 5 is sector 36.
    const uint32_t first = disk->first_data_sector + (cluster - 2) * disk->sectors_per_cluster;
    if (read_sectors(disk, first, disk->sectors_per_cluster, disk->cluster_buffer) != 0) {
        // The failed read may have changed the buffer, so the cluster it held before no longer
        // counts as cached.
        disk->cached_cluster = 0;
        last_disk_error = kDiskIoError;
        return nullptr;
    }
    disk->cached_cluster = cluster;
    return disk->cluster_buffer;
}

uint32_t next_cluster(uint32_t cluster, DiskContext* disk) {
    uint32_t v = 0;
    // 0 also stands for a FAT that cannot be read, so callers treat it like a broken chain.
    if (!on_disk(disk, cluster) || !fat_entry(disk, cluster, &v)) return 0;
    // Above the bad-cluster mark the chain ends; below it an entry is the next
    // cluster when the disk has one of that number (FF0h..FF6h are reserved
    // values only on a disk that does not reach them), else it is free,
    // reserved or broken.
    if (v > (disk->fat16 ? 0xFFF7u : 0xFF7u)) return 1;
    return on_disk(disk, v) ? v : 0;
}

// False also when the cluster is not on the disk or its FAT entry cannot be read.
bool is_bad_cluster(uint32_t cluster, DiskContext* disk) {
    uint32_t v = 0;
    if (!on_disk(disk, cluster) || !fat_entry(disk, cluster, &v)) return false;
    return v == (disk->fat16 ? 0xFFF7u : 0xFF7u);
}

uint8_t* alloc_sector_buffer(uint32_t size) { return static_cast<uint8_t*>(alloc_far(size)); }

// Delivers at most one cluster's worth of bytes from any offset and returns how many came, fewer
// if the chain ends or a read fails. With clusters of 1024, offset 1500 and count 1000, one
// cluster is skipped, 548 bytes come from position 476 of the second and 452 from the third.
uint16_t read_file_bytes(DiskContext* disk, uint32_t start_cluster, uint32_t offset, uint16_t count,
                         uint8_t* buffer) {
    const uint32_t c = disk->cluster_bytes;
    if (c == 0) return 0;
    if (count > c) count = uint16_t(c);
    const uint32_t skip = offset / c;
    // No chain without a loop is longer than the number of clusters, so a larger offset is refused
    // before following it.
    if (skip > disk->clusters) return 0;
    uint32_t cluster = start_cluster;
    for (uint32_t i = 0; i < skip; ++i) {
        cluster = next_cluster(cluster, disk);
        // Covers both a broken chain (0) and its regular end (1).
        if (cluster < 2) return 0;
    }
    uint32_t at = offset % c;
    uint16_t delivered = 0;
    while (delivered < count) {
        const uint8_t* data = read_cluster(disk, cluster);
        if (!data) break;
        const uint32_t want = uint32_t(count - delivered);
        const uint32_t n = want < c - at ? want : c - at;
        std::memcpy(buffer + delivered, data + at, n);
        delivered = uint16_t(delivered + n);
        // Only the first cluster is entered in the middle; the next is read from its start.
        at = 0;
        if (delivered < count) {
            cluster = next_cluster(cluster, disk);
            if (cluster < 2) break;
        }
    }
    return delivered;
}

int16_t read_file_head(DiskContext* disk, uint32_t start_cluster, uint8_t* buffer) {
    const uint8_t* data = read_cluster(disk, start_cluster);
    if (!data) return -1;
    // The smallest sector accepted has 128 bytes, so a cluster always holds these 32. The file's
    // size is not known here, so for a shorter file the rest is whatever follows in its cluster.
    std::memcpy(buffer, data, 32);
    return 32;
}

}  // namespace kavix
