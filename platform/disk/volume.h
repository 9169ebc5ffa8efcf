// volume.h - a stretch of a disk image as DOS reads and writes it.
//
// DOS reaches the sectors of its drives the way its disk driver does: by
// INT 13h through the interrupt vector. When nothing sits in front of the ROM
// entry the image is read directly (the same bytes, without the detour);
// otherwise each transfer is an INT 13h call through the resident chain, with
// the data passing through a sector buffer in DOS memory.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/disk/image.h"

namespace pc::disk {

// DOS memory the driver uses for INT 13h calls through resident code.
inline constexpr uint16_t kDriverSeg = 0x0800;
inline constexpr uint16_t kDriverBufferSectors = 16;  // 0800:0000..1FFF
inline constexpr uint16_t kDriverStackTop = 0x2800;   // 0800:2000..27FF

// DOS error code (13h..1Fh) for a BIOS status.
int doserr_of_bios(uint8_t status, bool writing);

// Sectors (512 bytes) through the DOS driver path; returns a BIOS status.
uint8_t driver_read(Image& image, uint8_t unit, uint32_t lba, uint32_t count, uint8_t* out);
uint8_t driver_write(Image& image, uint8_t unit, uint32_t lba, uint32_t count, const uint8_t* in);

struct VolumeIo {
    std::shared_ptr<Image> image;
    uint8_t unit = 0;     // BIOS unit of the image
    uint32_t start = 0;   // first 512-byte sector of the volume on the image
    uint32_t length = 0;  // 512-byte sectors

    // Bytes at an offset from the start of the volume; return 0 or a DOS
    // device error code. Nothing outside the volume is touched.
    int read(uint64_t offset, uint32_t n, uint8_t* out) const;
    int write(uint64_t offset, uint32_t n, const uint8_t* in) const;
};

}  // namespace pc::disk
