// disk_internal.h - the machine's disks as the services see them.
#pragma once
#include <array>
#include <memory>

#include "platform/cpu.h"
#include "platform/disk/image.h"
#include "platform/disk/volume.h"
#include "platform/dos/file_system.h"

namespace pc::disk {

// BIOS units: index 0, 1 the floppies (units 0, 1); 2, 3 the hard disks
// (80h, 81h). A unit that is configured but has no image is a drive with
// no disk in it.
struct Unit {
    bool configured = false;
    std::shared_ptr<Image> image;
};
extern std::array<Unit, 4> g_units;
Unit* unit_of(uint8_t bios_unit);

// What INT 25h/26h reach behind a DOS letter.
struct DriveInfo {
    VolumeIo io;            // io.image null: no image behind the letter
    uint16_t bytes_per_sector = 512;
    uint32_t total = 0;     // logical sectors
    FileSystem* fs = nullptr;  // what was mounted; a remounted letter is no longer ours
};
extern std::array<DriveInfo, 26> g_drives;

// DOS segment of the disk services and where INT 2Fh/13h keeps its handlers.
inline constexpr uint16_t kDiskDosSeg = 0x0600;
extern far_ptr g_dos_int13, g_dos_int13_halt;

void install_services();

}  // namespace pc::disk
