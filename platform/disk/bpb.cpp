// Boot sector parameters and their sanity checks.
#include "platform/disk/bpb.h"

namespace pc::disk {

namespace {
uint16_t w(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t d(const uint8_t* p) { return uint32_t(w(p)) | (uint32_t(w(p + 2)) << 16); }
bool pow2(uint32_t v) { return v && !(v & (v - 1)); }
}  // namespace

std::string parse_bpb(const uint8_t* s, Bpb* b) {
    *b = Bpb{};
    b->bytes_per_sector = w(s + 11);
    b->sectors_per_cluster = s[13];
    b->reserved_sectors = w(s + 14);
    b->fats = s[16];
    b->root_entries = w(s + 17);
    b->total16 = w(s + 19);
    b->media = s[21];
    b->sectors_per_fat = w(s + 22);
    b->sectors_per_track = w(s + 24);
    b->heads = w(s + 26);
    b->hidden = d(s + 28);
    b->total32 = d(s + 32);

    if (b->bytes_per_sector < 128 || b->bytes_per_sector > 4096 || !pow2(b->bytes_per_sector))
        return "impossible sector size";
    if (!pow2(b->sectors_per_cluster) || b->sectors_per_cluster > 64 || b->cluster_bytes() > 32768)
        return "impossible cluster size";
    if (b->reserved_sectors == 0) return "no reserved sectors";
    if (b->fats == 0 || b->fats > 4) return "impossible number of FATs";
    if (b->root_entries == 0) return "no root directory (not FAT12/16)";
    if (b->sectors_per_fat == 0) return "no FAT (not FAT12/16)";
    const uint32_t total = b->total_sectors();
    b->root_dir_sectors = (uint32_t(b->root_entries) * 32 + b->bytes_per_sector - 1) / b->bytes_per_sector;
    b->first_root_sector = b->reserved_sectors + uint32_t(b->fats) * b->sectors_per_fat;
    b->first_data_sector = b->first_root_sector + b->root_dir_sectors;
    if (total <= b->first_data_sector) return "the data area lies outside the volume";
    b->clusters = (total - b->first_data_sector) / b->sectors_per_cluster;
    if (b->clusters == 0) return "no data clusters";
    if (b->clusters >= 65525) return "too many clusters for FAT16";
    b->fat16 = b->clusters >= 4085;
    // The FAT must hold an entry for every cluster (and the two reserved ones).
    const uint64_t fat_bytes = uint64_t(b->sectors_per_fat) * b->bytes_per_sector;
    const uint64_t need = b->fat16 ? uint64_t(b->clusters + 2) * 2 : (uint64_t(b->clusters + 2) * 3 + 1) / 2;
    if (fat_bytes < need) return "the FAT is too small for the clusters";
    return {};
}

}  // namespace pc::disk
