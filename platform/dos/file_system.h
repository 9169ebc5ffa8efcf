// file_system.h - what a DOS drive is to the DOS layer.
//
// The DOS layer (dos/) owns handles, the current drive and folders, name
// parsing, text mode, wildcards and find first/next. Below it every drive
// letter is a FileSystem: a host folder (host_folder_fs.cpp) or a FAT12/16
// volume of a disk image (platform/disk). Paths given to a FileSystem are
// already checked and upper-cased DOS paths relative to the drive's root,
// components separated by '\\', no drive letter, no leading '\\', no "." or
// ".." ("" is the root). Every call returns 0 or a DOS error code.
#pragma once
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace pc {

// DOS error codes the layer uses.
namespace doserr {
inline constexpr int kInvalidFunction = 0x01;
inline constexpr int kFileNotFound = 0x02;
inline constexpr int kPathNotFound = 0x03;
inline constexpr int kTooManyOpen = 0x04;
inline constexpr int kAccessDenied = 0x05;
inline constexpr int kInvalidHandle = 0x06;
inline constexpr int kInsufficientMemory = 0x08;
inline constexpr int kInvalidAccess = 0x0C;
inline constexpr int kInvalidData = 0x0D;
inline constexpr int kInvalidDrive = 0x0F;
inline constexpr int kCurrentDirectory = 0x10;
inline constexpr int kNotSameDevice = 0x11;
inline constexpr int kNoMoreFiles = 0x12;
inline constexpr int kWriteProtect = 0x13;  // device errors 13h..1Fh go through INT 24h
inline constexpr int kNotReady = 0x15;
inline constexpr int kCrcError = 0x17;
inline constexpr int kSeekError = 0x19;
inline constexpr int kSectorNotFound = 0x1B;
inline constexpr int kWriteFault = 0x1D;
inline constexpr int kReadFault = 0x1E;
inline constexpr int kGeneralFailure = 0x1F;
inline constexpr int kDiskFull = 0x27;      // a write went out short: the disk is full
inline constexpr int kFileExists = 0x50;
inline constexpr int kFailOnInt24 = 0x53;  // the INT 24h handler answered "fail"
}  // namespace doserr

// File attributes.
inline constexpr uint8_t FA_RDONLY = 0x01, FA_HIDDEN = 0x02, FA_SYSTEM = 0x04, FA_LABEL = 0x08,
                         FA_DIREC = 0x10, FA_ARCH = 0x20;

// What INT 21h 32h reports of a drive (its drive parameter block). A volume
// that knows its layout fills it; the DOS layer makes one up from
// free_space() for volumes that do not.
struct DriveParams {
    uint16_t bytes_per_sector = 512;
    uint16_t sectors_per_cluster = 1;
    uint16_t reserved_sectors = 0;
    uint8_t fats = 0;
    uint16_t root_entries = 0;
    uint16_t first_data_sector = 0;
    uint16_t max_cluster = 0;       // highest cluster number + 1
    uint16_t sectors_per_fat = 0;
    uint16_t first_dir_sector = 0;
    uint8_t media = 0xF8;
};

struct DirEntry {
    std::string name;  // "NAME.EXT" as stored (8.3, upper-case)
    uint8_t attr = 0;
    uint16_t time = 0, date = 0;  // DOS packed
    uint32_t size = 0;
    uint16_t start_cluster = 0;   // 0 on host folders
};

class FileHandle {
public:
    virtual ~FileHandle() = default;
    // Byte I/O at the handle's position; *done gets the count moved.
    virtual int read(void* buf, uint32_t n, uint32_t* done) = 0;
    virtual int write(const void* buf, uint32_t n, uint32_t* done) = 0;  // n == 0 truncates at the position
    virtual int seek(int64_t pos) = 0;  // absolute; past the end is allowed
    virtual uint32_t position() const = 0;
    virtual uint32_t size() const = 0;
    virtual int get_time(uint16_t* date, uint16_t* time) = 0;
    virtual int set_time(uint16_t date, uint16_t time) = 0;
    virtual int flush() = 0;
    virtual int close() = 0;  // the handle is deleted by the caller afterwards
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // mode: 0 read, 1 write, 2 read/write (low bits of INT 21h 3Dh AL).
    virtual int open(const std::string& path, int mode, std::unique_ptr<FileHandle>* out) = 0;
    // Creates or truncates; attr as INT 21h 3Ch CX.
    virtual int create(const std::string& path, uint8_t attr, std::unique_ptr<FileHandle>* out) = 0;
    virtual int remove(const std::string& path) = 0;
    virtual int rename(const std::string& from, const std::string& to) = 0;
    // Puts the file `from` in place of the file `to` (which may not exist
    // yet): afterwards `to` holds from's data, attributes and time under its
    // own name and `from` is gone. A folder or a read-only `to` is refused
    // with kAccessDenied, as create refuses it. `to` names either the old
    // file or the new one at every moment. A volume without a way of doing
    // that refuses with kAccessDenied (as this default does): removing `to`
    // and then renaming would lose it when the rename fails.
    virtual int replace(const std::string& from, const std::string& to) {
        (void)from, (void)to;
        return doserr::kAccessDenied;
    }
    virtual int get_attr(const std::string& path, uint8_t* attr) = 0;
    virtual int set_attr(const std::string& path, uint8_t attr) = 0;
    virtual int mkdir(const std::string& path) = 0;
    virtual int rmdir(const std::string& path) = 0;
    // Every entry of a folder ("." and ".." included where the volume has
    // them; the volume label in the root), in directory order.
    virtual int list(const std::string& dir, std::vector<DirEntry>* out) = 0;
    // Looks up one entry (file or folder); kFileNotFound / kPathNotFound.
    virtual int stat(const std::string& path, DirEntry* out) = 0;
    virtual int free_space(uint32_t* free_clusters, uint32_t* total_clusters, uint16_t* sectors_per_cluster,
                           uint16_t* bytes_per_sector) = 0;
    virtual int flush() = 0;
    // The layout of the volume for INT 21h 32h; kInvalidFunction when it has
    // none of its own (host folders).
    virtual int drive_params(DriveParams* out) { (void)out; return doserr::kInvalidFunction; }
    // The host path behind this drive's folder, for running host programs in
    // it; empty for image drives.
    virtual std::string host_path(const std::string& path) const { (void)path; return {}; }
};

// The machine's local date and time now, as DOS sees it (the machine clock,
// moved by INT 21h 2Bh/2Dh), and in the packed form file systems stamp on
// the files they write.
std::tm dos_local_now();
void dos_now_packed(uint16_t* date, uint16_t* time);
// Packed DOS date and time <-> host seconds since the epoch (local time;
// 2-second steps; clamped to 1980-01-01 .. 2107-12-31).
void unix_to_dos_time(int64_t unix_seconds, uint16_t* date, uint16_t* time);
int64_t dos_time_to_unix(uint16_t date, uint16_t time);

// A FileSystem on a host folder: DOS names matched without regard to case,
// created upper-case; host names that are not valid 8.3 names are not shown.
std::unique_ptr<FileSystem> make_host_folder_fs(const std::string& host_folder);

// Drive table: 0 = A:, 2 = C:. Mounting replaces what was there and puts
// the drive's current folder back at its root; files still open on the old
// volume keep working until they are closed.
void mount(int drive, std::unique_ptr<FileSystem> fs);
void unmount(int drive);
FileSystem* drive_fs(int drive);

}  // namespace pc
