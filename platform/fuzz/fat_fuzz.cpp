// fat_fuzz.cpp - libFuzzer entry for the FAT layer of the disk images.
//
// Random bytes as a disk image: its partition table is read as a hard
// disk's, and every volume found, and the whole image as a floppy, is
// mounted and walked: every folder listed, every entry looked up, every file
// read to its end; then a file and a folder are made, written, read back and
// removed, and a second file put in place of a first that a handle holds
// open. Nothing may crash or hang, a file never gives more bytes than its
// size, what a write took in reads back the same, and a replaced name gives
// the new file.
//
// Seeds: a floppy and a hard disk with a primary and a logical volume, made
// by mkfs.fat and mtools, holding the example documents.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/disk/fat.h"
#include "platform/disk/image.h"
#include "platform/fuzz/fuzz_machine.h"

namespace {

using namespace pc::disk;

int g_image_fd = -1;
std::string g_image_path;

// Folders deeper than this, or more entries than this in one image, are not
// walked: a directory that names its own parent would go on for ever.
constexpr int kMaxDepth = 8;
constexpr int kMaxEntries = 4096;

void read_file(pc::FileSystem& fs, const std::string& path) {
    std::unique_ptr<pc::FileHandle> file;
    if (fs.open(path, 0, &file) != 0) return;
    const uint32_t size = file->size();
    uint64_t total = 0;
    uint8_t buffer[4096];
    for (;;) {
        uint32_t done = 0;
        const int error = file->read(buffer, sizeof buffer, &done);
        total += done;
        if (error || done == 0) break;
    }
    if (total > size) std::abort();  // more bytes than the entry's size
    uint16_t date = 0, time = 0;
    file->get_time(&date, &time);
    file->close();
}

void walk(pc::FileSystem& fs, const std::string& dir, int depth, int* budget) {
    std::vector<pc::DirEntry> entries;
    if (fs.list(dir, &entries) != 0) return;
    for (const pc::DirEntry& e : entries) {
        if (--*budget < 0) return;
        if (e.name == "." || e.name == ".." || (e.attr & pc::FA_LABEL)) continue;
        const std::string path = dir.empty() ? e.name : dir + "\\" + e.name;
        pc::DirEntry found;
        fs.stat(path, &found);
        uint8_t attr = 0;
        fs.get_attr(path, &attr);
        if (e.attr & pc::FA_DIREC) {
            if (depth < kMaxDepth) walk(fs, path, depth + 1, budget);
        } else {
            read_file(fs, path);
        }
    }
}

// Bytes a file of the test writes, different for each seed.
std::vector<uint8_t> pattern(size_t n, int seed) {
    std::vector<uint8_t> data(n);
    for (size_t i = 0; i < n; ++i) data[i] = uint8_t(i * 7 + i / 251 + size_t(seed) * 13);
    return data;
}

// A file written, read back, renamed and removed, in the root and in a new
// folder.
void write_and_remove(pc::FileSystem& fs, const std::string& path, const std::string& renamed) {
    std::unique_ptr<pc::FileHandle> file;
    if (fs.create(path, 0, &file) != 0) return;
    const std::vector<uint8_t> data = pattern(3000, 0);
    std::vector<uint8_t> back(data.size());
    uint32_t wrote = 0, read = 0;
    const int write_error = file->write(data.data(), uint32_t(data.size()), &wrote);
    if (file->seek(0) == 0 && file->read(back.data(), wrote, &read) == 0 && write_error == 0 && read == wrote &&
        !std::equal(data.begin(), data.begin() + wrote, back.begin()))
        std::abort();  // the file does not give back what it took
    file->close();
    fs.rename(path, renamed);
    fs.remove(renamed);
}

// Makes a file holding data; false when it cannot be made or written whole.
bool make_file(pc::FileSystem& fs, const std::string& path, const std::vector<uint8_t>& data) {
    std::unique_ptr<pc::FileHandle> file;
    if (fs.create(path, 0, &file) != 0) return false;
    uint32_t wrote = 0;
    const int error = file->write(data.data(), uint32_t(data.size()), &wrote);
    file->close();
    return error == 0 && wrote == data.size();
}

// A second file put in place of a first while a handle is still open on the
// first: the name then gives the second file's bytes, and the old handle
// nothing more.
void replace_over(pc::FileSystem& fs, const std::string& folder) {
    const std::string target = folder + "OLD.TMP", successor = folder + "NEW.TMP";
    const std::vector<uint8_t> old_data = pattern(1500, 1), new_data = pattern(2500, 2);
    if (make_file(fs, target, old_data)) {
        std::unique_ptr<pc::FileHandle> old_file;
        const bool held = fs.open(target, 0, &old_file) == 0;
        if (make_file(fs, successor, new_data) && fs.replace(successor, target) == 0) {
            std::unique_ptr<pc::FileHandle> file;
            if (fs.open(target, 0, &file) == 0) {
                std::vector<uint8_t> back(new_data.size());
                uint32_t read = 0;
                if (file->size() != new_data.size()) std::abort();  // the entry is not the new file's
                if (file->read(back.data(), uint32_t(back.size()), &read) == 0 && read == back.size() &&
                    back != new_data)
                    std::abort();  // the name does not give the new file's bytes
                file->close();
            }
            uint8_t byte;
            uint32_t read = 0;
            if (held && old_file->read(&byte, 1, &read) == 0 && read > 0) std::abort();  // the old file is gone
        }
        if (held) old_file->close();
    }
    fs.remove(successor);
    fs.remove(target);
}

void exercise(const VolumeIo& io) {
    std::string why;
    std::unique_ptr<FatVolume> volume = FatVolume::mount(io, &why);
    if (!volume) return;
    int budget = kMaxEntries;
    walk(*volume, "", 0, &budget);
    uint32_t free_clusters = 0, total = 0;
    uint16_t per_cluster = 0, sector_bytes = 0;
    volume->free_space(&free_clusters, &total, &per_cluster, &sector_bytes);
    pc::DriveParams params;
    volume->drive_params(&params);
    write_and_remove(*volume, "FUZZ.TMP", "FUZZ.REN");
    replace_over(*volume, "");
    if (volume->mkdir("FUZZDIR") == 0) {
        write_and_remove(*volume, "FUZZDIR\\INNER.TMP", "FUZZDIR\\INNER.REN");
        replace_over(*volume, "FUZZDIR\\");
        volume->rmdir("FUZZDIR");
    }
    volume->flush();
}

// --- seeds ---------------------------------------------------------------------------

int sh(const std::string& command) { return std::system(("PATH=$PATH:/usr/sbin:/sbin " + command).c_str()); }

void put16(std::string& b, size_t at, uint16_t v) {
    b[at] = char(v);
    b[at + 1] = char(v >> 8);
}
void put32(std::string& b, size_t at, uint32_t v) {
    put16(b, at, uint16_t(v));
    put16(b, at + 2, uint16_t(v >> 16));
}
// A partition entry with its addresses as 16 heads x 63 sectors give them.
void entry(std::string& image, size_t sector, int i, uint8_t type, uint32_t first, uint32_t length, uint32_t relative) {
    const size_t at = sector * kSectorSize + 0x1BE + size_t(i) * 16;
    auto chs = [&](size_t where, uint32_t lba) {
        image[where] = char((lba / 63) % 16);
        image[where + 1] = char(lba % 63 + 1);
        image[where + 2] = char(lba / (63 * 16));
    };
    chs(at + 1, first);
    image[at + 4] = char(type);
    chs(at + 5, first + length - 1);
    put32(image, at + 8, relative);
    put32(image, at + 12, length);
    image[sector * kSectorSize + 510] = char(0x55);
    image[sector * kSectorSize + 511] = char(0xAA);
}

void write_seeds() {
    const std::string dir = pc::fuzz::seed_folder();
    const std::string docs = std::string(DOSPC_SOURCE_DIR) + "/examples/";
    const std::string floppy = dir + "/floppy.img";
    auto fill = [&](const std::string& at) {
        return sh("MTOOLS_SKIP_CHECK=1 mmd -i " + at + " ::DOCS ::DOCS/OLD") == 0 &&
               sh("MTOOLS_SKIP_CHECK=1 mcopy -i " + at + " " + docs + "FUNCS.SRS " + docs + "SALES.CDR ::") == 0 &&
               sh("MTOOLS_SKIP_CHECK=1 mcopy -i " + at + " " + docs + "TEMPER.DAT ::DOCS/") == 0 &&
               sh("MTOOLS_SKIP_CHECK=1 mcopy -i " + at + " " + docs + "demo.keys ::DOCS/OLD/Demo\\ keys.txt") == 0;
    };
    if (sh("mkfs.fat -C -F 12 -r 32 -n FLOPPY " + floppy + " 64 >/dev/null") != 0 || !fill(floppy)) std::exit(1);

    // A hard disk: the partition table, a primary volume of 80 sectors from
    // sector 1, an extended partition after it whose first record holds a
    // logical volume of 80 sectors.
    const std::string hard = dir + "/hard.img";
    const uint32_t primary = 1, ext = 81, logical = 82, length = 80;
    if (sh("mkfs.fat -C -F 12 -r 32 -n PRIMARY --offset=" + std::to_string(primary) + " " + hard + " 40 >/dev/null") != 0)
        std::exit(1);
    std::string image = pc::fuzz::file_bytes(hard);
    image.resize((logical + length) * kSectorSize, '\0');
    entry(image, 0, 0, 0x01, primary, length, primary);
    entry(image, 0, 1, kExtendedPartition, ext, 1 + length, ext);
    entry(image, ext, 0, 0x01, logical, length, logical - ext);
    pc::fuzz::write_seed("hard.img", image);
    if (sh("mkfs.fat -F 12 -r 32 -n LOGICAL --offset=" + std::to_string(logical) + " " + hard + " 40 >/dev/null") != 0 ||
        !fill(hard + "@@" + std::to_string(primary * kSectorSize)) ||
        !fill(hard + "@@" + std::to_string(logical * kSectorSize)))
        std::exit(1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pc::fuzz::write_seeds_if_asked(write_seeds);
    pc::fuzz::boot();
    g_image_fd = memfd_create("fuzz_image", 0);
    if (g_image_fd < 0) std::abort();
    g_image_path = "/proc/self/fd/" + std::to_string(g_image_fd);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (ftruncate(g_image_fd, 0) != 0 || pwrite(g_image_fd, data, size, 0) != ssize_t(size)) std::abort();
    std::string why;
    std::shared_ptr<Image> image = Image::open(g_image_path, &why);
    if (!image) return 0;
    // As a hard disk: every volume of its partition table.
    const DiskLayout layout = read_layout(*image);
    image->set_geometry(hard_disk_geometry(*image, layout));
    if (layout.has_primary) exercise(VolumeIo{image, 0x80, layout.primary.lba, layout.primary.length});
    for (const Partition& p : layout.logical) exercise(VolumeIo{image, 0x80, p.lba, p.length});
    // As a floppy: one volume over the whole image.
    image->set_geometry(floppy_geometry(*image));
    exercise(VolumeIo{image, 0x00, 0, image->sector_count()});
    return 0;
}
