// fat.h - a FAT12/16 volume of a disk image as a DOS drive (FileSystem).
//
// Files and folders are real structures of the image: directory entries of
// 32 bytes with 8.3 names, cluster chains in every FAT copy alike, file data
// in the clusters; everything is written through at once, so what the file
// calls write is what sector reads see. Long-name entries are skipped when
// listing and looking up, never created, and marked free together with the
// short entry they belong to when a file is deleted or renamed, so the
// volume stays consistent for other systems.
//
// The structures on the disk are not trusted: a cluster number outside the
// volume, a free or bad cluster inside a chain, or a chain longer than the
// volume has clusters is reported as doserr::kInvalidData, never followed
// further. New clusters are zero-filled, so a file extended by a seek past
// its end reads zeros in the gap. A disk without room gives short writes, as
// DOS does.
//
// Files opened several times share one view of their entry, so a file
// truncated or rewritten through one handle is seen so by the others; a
// handle on a file deleted meanwhile fails with kAccessDenied.
#pragma once
#include <memory>
#include <string>

#include "platform/disk/bpb.h"
#include "platform/disk/volume.h"
#include "platform/dos/file_system.h"

namespace pc::disk {

class FatCore;

class FatVolume : public FileSystem {
public:
    // Reads and checks the boot sector; on failure *error says why.
    static std::unique_ptr<FatVolume> mount(const VolumeIo& io, std::string* error);

    int open(const std::string& path, int mode, std::unique_ptr<FileHandle>* out) override;
    int create(const std::string& path, uint8_t attr, std::unique_ptr<FileHandle>* out) override;
    int remove(const std::string& path) override;
    int rename(const std::string& from, const std::string& to) override;
    // The target's entry takes the new file's fields in one write, after the
    // new file's own entry is gone; only then are the old clusters freed. At
    // every step the target names a whole file, the old one or the new one.
    // A failed entry write puts the new file's entry back where it can, so
    // the call may be made again; once it is written the replace has
    // succeeded, and old clusters that cannot be freed stay lost clusters.
    int replace(const std::string& from, const std::string& to) override;
    int get_attr(const std::string& path, uint8_t* attr) override;
    int set_attr(const std::string& path, uint8_t attr) override;
    int mkdir(const std::string& path) override;
    int rmdir(const std::string& path) override;
    int list(const std::string& dir, std::vector<DirEntry>* out) override;
    int stat(const std::string& path, DirEntry* out) override;
    int free_space(uint32_t* free_clusters, uint32_t* total_clusters, uint16_t* sectors_per_cluster,
                   uint16_t* bytes_per_sector) override;
    int flush() override;
    int drive_params(DriveParams* out) override;

    const Bpb& bpb() const;

private:
    explicit FatVolume(std::shared_ptr<FatCore> core) : core_(std::move(core)) {}
    std::shared_ptr<FatCore> core_;
};

// A drive whose every file call fails with one device error: a floppy drive
// with no disk (kNotReady) or a volume with an impossible boot sector
// (kUnknownMedia).
inline constexpr int kUnknownMedia = 0x1A;
std::unique_ptr<FileSystem> make_failing_volume(int error);

}  // namespace pc::disk
