// disk.h - disk images, FAT volumes and the sector services.
//
// DOSPC_FDD0/1 (A:, B:) and DOSPC_HDD0/1 (BIOS units 80h, 81h) name raw
// image files. reset_disks() opens them, assigns DOS letters as DOS does,
// mounts the FAT volumes as drives, sets the number of hard disks in the BIOS
// data area and installs INT 13h, 25h, 26h and 2Fh/13h.
#pragma once

namespace pc::disk {

void reset_disks();
// Writes every image's pending sectors to its file.
void flush_disks();

}  // namespace pc::disk
