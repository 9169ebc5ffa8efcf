// The machine's disks at boot: images, DOS letters, mounted volumes, the
// BIOS data area, the services, resident routines; flushing and restart.
#include "platform/disk/disk.h"

#include <cstdio>
#include <string>

#include "platform/cpu.h"
#include "platform/disk/disk_internal.h"
#include "platform/disk/fat.h"
#include "platform/disk/runner.h"
#include "platform/dos/dos.h"
#include "platform/machine.h"
#include "platform/machine_internal.h"

namespace pc::disk {

namespace {

std::string env(const char* name) { return pc::setting(name); }

void warn(const std::string& what) { std::fprintf(stderr, "dospc: %s\n", what.c_str()); }

std::string letter(int drive) { return std::string(1, char('A' + drive)) + ":"; }

// Mounts a volume of an image at a drive letter and records it for INT 25h.
void mount_volume(int drive, const VolumeIo& io, const std::string& from) {
    if (drive >= 26) {
        warn(from + ": no drive letter left for a volume");
        return;
    }
    if (drive != 2 && !env(("DOSPC_DRIVE_" + std::string(1, char('A' + drive))).c_str()).empty())
        warn(letter(drive) + " is the volume of " + from + "; the host folder DOSPC_DRIVE_" +
             std::string(1, char('A' + drive)) + " is not mounted there");
    DriveInfo& d = g_drives[size_t(drive)];
    d = DriveInfo{};
    d.io = io;
    std::string why;
    std::unique_ptr<FileSystem> fs;
    if (auto fat = FatVolume::mount(io, &why)) {
        d.bytes_per_sector = fat->bpb().bytes_per_sector;
        d.total = fat->bpb().total_sectors();
        fs = std::move(fat);
    } else {
        warn(letter(drive) + " on " + from + ": " + why + "; the drive reads as unknown media");
        fs = make_failing_volume(kUnknownMedia);
        d.total = io.length;
    }
    // Sector access never reaches past the volume or the image.
    const uint64_t limit = uint64_t(io.length) * kSectorSize / d.bytes_per_sector;
    if (d.total > limit) d.total = uint32_t(limit);
    d.fs = fs.get();
    pc::mount(drive, std::move(fs));
}

std::shared_ptr<Image> open_image(const char* setting, const std::string& path) {
    std::string why;
    auto image = Image::open(path, &why);
    if (!image) warn(std::string(setting) + "=" + path + ": " + why);
    return image;
}

}  // namespace

void reset_disks() {
    g_units = {};
    g_drives = {};
    install_services();
    register_native(kRestartEntry, [](Regs&) { restart(); });
    set_code_runner(run_code);
    set_interrupt_stepper(step_interrupt);

    // Floppies: A: and B:, superfloppy images.
    int floppies = 0;
    for (int i = 0; i < 2; ++i) {
        const char* setting = i == 0 ? "DOSPC_FDD0" : "DOSPC_FDD1";
        std::string path = env(setting);
        if (path.empty()) continue;
        ++floppies;
        Unit& u = g_units[size_t(i)];
        u.configured = true;
        u.image = open_image(setting, path);
        if (!u.image) {
            warn(letter(i) + " has no disk in it");
            pc::mount(i, make_failing_volume(doserr::kNotReady));
            continue;
        }
        u.image->set_geometry(floppy_geometry(*u.image));
        mount_volume(i, VolumeIo{u.image, uint8_t(i), 0, u.image->sector_count()}, path);
    }

    // Hard disks: primaries first, disk by disk, then the logical drives.
    DiskLayout layouts[2];
    std::string paths[2];
    int hard = 0;
    for (int i = 0; i < 2; ++i) {
        const char* setting = i == 0 ? "DOSPC_HDD0" : "DOSPC_HDD1";
        paths[i] = env(setting);
        if (paths[i].empty()) continue;
        Unit& u = g_units[size_t(2 + i)];
        u.configured = true;
        u.image = open_image(setting, paths[i]);
        if (!u.image) continue;
        ++hard;
        layouts[i] = read_layout(*u.image);
        u.image->set_geometry(hard_disk_geometry(*u.image, layouts[i]));
    }
    int next = 2;
    auto volume = [&](int i, const Partition& p) {
        Unit& u = g_units[size_t(2 + i)];
        mount_volume(next++, VolumeIo{u.image, uint8_t(0x80 + i), p.lba, p.length}, paths[i]);
    };
    for (int i = 0; i < 2; ++i)
        if (g_units[size_t(2 + i)].image && layouts[i].has_primary) volume(i, layouts[i].primary);
    for (int i = 0; i < 2; ++i)
        if (g_units[size_t(2 + i)].image)
            for (const Partition& p : layouts[i].logical) volume(i, p);

    // The BIOS data area: hard disks at 0040:0075, floppies in the equipment word.
    pokeb(bda::kSeg, bda::kHardDisks, uint8_t(hard));
    uint16_t equipment = uint16_t(peek(bda::kSeg, bda::kEquipment) & ~0x00C1);
    if (floppies > 0) equipment = uint16_t(equipment | 0x0001 | ((floppies - 1) << 6));
    poke(bda::kSeg, bda::kEquipment, equipment);

    const std::string residents = env("DOSPC_RESIDENT");
    if (!residents.empty()) {
        std::string why = install_residents(residents);
        if (!why.empty()) warn("DOSPC_RESIDENT: " + why);
    }
}

void flush_disks() {
    // Every write went to its image file at once; nothing is held back.
}

void restart() {
    const bool warm = peek(bda::kSeg, bda::kResetFlag) == 0x1234;
    halt(0, warm ? "the machine restarts (warm start)" : "the machine restarts");
}

}  // namespace pc::disk
