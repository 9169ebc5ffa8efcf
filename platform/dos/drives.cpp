// The drive table, the current drive and folders, DOS at boot, flushing.
#include <unistd.h>

#include <cstdio>

#include "platform/dos/dos.h"
#include "platform/dos/dos_internal.h"
#include "platform/machine.h"

namespace pc {

namespace dos {

namespace {

// The state behind the drive letters. Both arrays are indexed by drive number, so slot 2 is C:,
// and a null fs slot means there is no such drive. A folder only makes sense on the volume it was
// set on, so whatever changes a volume clears its folder too.
struct Drives {
    std::array<std::unique_ptr<FileSystem>, kDrives> fs;
    std::array<std::string, kDrives> folder;  // current folder of each drive
    int current = 2;
};

// Never destroyed: streams flushed at process exit still reach their drives.
Drives& drives() {
    static Drives* d = new Drives;
    return *d;
}

void mount_setting(int drive, const std::string& folder) {
    std::string name = std::string("DOSPC_DRIVE_") + char('A' + drive);
    // Mode 0 tests existence only. On failure the slot stays as it was, which at boot means empty,
    // since reset_drives has just cleared it.
    if (::access(folder.c_str(), 0) != 0) {
        std::fprintf(stderr, "%s: no such folder: %s\n", name.c_str(), folder.c_str());
        return;
    }
    mount(drive, make_host_folder_fs(folder));
}

}  // namespace

FileSystem* fs(int drive) { return drive >= 0 && drive < kDrives ? drives().fs[size_t(drive)].get() : nullptr; }
int current_drive() { return drives().current; }
void set_current_drive(int drive) {
    // A drive with nothing mounted, or a number out of range, leaves the current drive unchanged.
    if (fs(drive)) drives().current = drive;
}
// Unlike fs(), this has no range check: the caller must pass 0 to kDrives - 1. The reference shows
// later changes of the folder.
const std::string& current_folder(int drive) { return drives().folder[size_t(drive)]; }
void set_current_folder(int drive, const std::string& path) { drives().folder[size_t(drive)] = path; }

void flush_drives() {
    for (auto& f : drives().fs)
        if (f) f->flush();
}

void reset_drives() {
    Drives& d = drives();
    for (auto& f : d.fs) f.reset();
    for (auto& s : d.folder) s.clear();
    std::string c = setting("DOSPC_DRIVE_C");
    if (c.empty())
        mount(2, make_host_folder_fs({}));
    else
        mount_setting(2, c);
    for (int drive = 0; drive < kDrives; ++drive) {
        if (drive == 2) continue;
        std::string folder = setting((std::string("DOSPC_DRIVE_") + char('A' + drive)).c_str());
        if (!folder.empty()) mount_setting(drive, folder);
    }
    // Set directly, because set_current_drive would ignore C: when its configured folder is
    // missing.
    d.current = 2;
}

}  // namespace dos

void mount(int drive, std::unique_ptr<FileSystem> fs) {
    if (drive < 0 || drive >= dos::kDrives) return;
    dos::drives().fs[size_t(drive)] = std::move(fs);
    dos::drives().folder[size_t(drive)].clear();
    dos::folders_changed();
}

void unmount(int drive) {
    if (drive < 0 || drive >= dos::kDrives) return;
    dos::drives().fs[size_t(drive)].reset();
    dos::drives().folder[size_t(drive)].clear();
    // Unmounting C: itself leaves 2 current with no volume behind it, so fs(current_drive()) can
    // be null.
    if (dos::drives().current == drive) dos::drives().current = 2;
    dos::folders_changed();
}

FileSystem* drive_fs(int drive) { return dos::fs(drive); }

// Goes from the top layer down, so that what streams pass to handles, and handles to volumes, is
// there when the volumes are flushed.
void flush_all() {
    dos::flush_streams();
    dos::flush_handles();
    dos::flush_drives();
}

void reset_dos() {
    dos::reset_handles();
    dos::reset_find();
    dos::reset_console();
    dos::g_clock_offset = 0;
    dos::g_child_status = 0;
    dos::g_doserrno = 0;
    // Comes after reset_handles, so the old volumes still exist while handles are being reset.
    dos::reset_drives();
    dos::install_vectors();
}

}  // namespace pc
