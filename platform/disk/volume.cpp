// The DOS side of sector access: INT 13h through the vector, volumes.
#include "platform/disk/volume.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/cpu.h"
#include "platform/disk/disk.h"
#include "platform/dos/file_system.h"

namespace pc::disk {

// Turns byte ranges on a volume into sector transfers on its disk image, and BIOS statuses into
// DOS error codes. VolumeIo checks the range, adds the volume's start sector and hands whole
// sectors to driver_read or driver_write. Both end in transfer, which goes straight to the image
// or splits the run into buffer-sized INT 13h calls. Statuses stay BIOS codes until VolumeIo maps
// them here, where the direction matters only for a controller failure.
int doserr_of_bios(uint8_t status, bool writing) {
    switch (status) {
    case bios_status::kOk: return 0;
    case bios_status::kWriteProtected: return doserr::kWriteProtect;
    case bios_status::kSectorNotFound: return doserr::kSectorNotFound;
    case bios_status::kTimeout: return doserr::kNotReady;
    case bios_status::kSeekFailed: return doserr::kSeekError;
    case bios_status::kWriteFault: return doserr::kWriteFault;
    case bios_status::kControllerFailure: return writing ? doserr::kWriteFault : doserr::kReadFault;
    default: return doserr::kGeneralFailure;
    }
}

namespace {

// One INT 13h transfer through the vector; count <= kDriverBufferSectors.
uint8_t int13_transfer(Image& image, uint8_t unit, uint32_t lba, uint32_t count, uint8_t* data, bool writing) {
    const Geometry& g = image.geometry();
    const uint32_t per_cyl = uint32_t(g.heads) * g.sectors;
    if (per_cyl == 0) return bios_status::kSectorNotFound;
    // With 16 heads and 63 sectors a cylinder holds 1008, so sector 2080 gives cylinder 2, rest
    // 64, then head 1 and sector 2, as sectors count from 1.
    const uint32_t cyl = lba / per_cyl, rest = lba % per_cyl;
    if (cyl >= g.cylinders || cyl > 1023) {
        // Beyond what CHS reaches: DOS's driver could not ask the BIOS for it.
        return writing ? image.write(lba, count, data) : image.read(lba, count, data);
    }
    const uint32_t head = rest / g.sectors, sector = rest % g.sectors + 1;
    if (writing) copy_in(kDriverSeg, 0, data, size_t(count) * kSectorSize);
    Regs r;
    r.ax = uint16_t(((writing ? 3 : 2) << 8) | count);
    // CH takes the low eight cylinder bits and CL bits 6-7 the top two, above the sector: cylinder
    // 300 (12Ch), sector 5 gives 2C45h.
    r.cx = uint16_t(((cyl & 0xFF) << 8) | ((cyl >> 2) & 0xC0) | sector);
    r.dx = uint16_t((head << 8) | unit);
    r.es = kDriverSeg;
    r.bx = 0;
    // The handler's stack grows down from above the sector buffer in the same segment, so the two
    // ranges must stay apart.
    r.ss = kDriverSeg;
    r.sp = kDriverStackTop;
    interrupt(0x13, r);
    // Carry with AH zero would read as success to the caller, so it becomes a controller failure.
    if (r.carry()) return r.ah() ? r.ah() : bios_status::kControllerFailure;
    if (!writing) copy_out(data, kDriverSeg, 0, size_t(count) * kSectorSize);
    return bios_status::kOk;
}

uint8_t transfer(Image& image, uint8_t unit, uint32_t lba, uint32_t count, uint8_t* data, bool writing) {
    const far_ptr vector = getvect(0x13);
    if (vector == kBiosDiskEntry || vector.is_null())
        return writing ? image.write(lba, count, data) : image.read(lba, count, data);
    // 40 sectors go as 16, 16 and 8. The first failure ends the loop, and pieces already written
    // stay written.
    while (count > 0) {
        uint32_t n = std::min<uint32_t>(count, kDriverBufferSectors);
        if (uint8_t st = int13_transfer(image, unit, lba, n, data, writing)) return st;
        lba += n;
        count -= n;
        data += size_t(n) * kSectorSize;
    }
    return bios_status::kOk;
}

}  // namespace

uint8_t driver_read(Image& image, uint8_t unit, uint32_t lba, uint32_t count, uint8_t* out) {
    return transfer(image, unit, lba, count, out, false);
}

uint8_t driver_write(Image& image, uint8_t unit, uint32_t lba, uint32_t count, const uint8_t* in) {
    // Refused here, a write to a read-only image never reaches a resident INT 13h handler.
    if (image.read_only()) return bios_status::kWriteProtected;
    return transfer(image, unit, lba, count, const_cast<uint8_t*>(in), true);
}

int VolumeIo::read(uint64_t offset, uint32_t n, uint8_t* out) const {
    // Must come before the computation of last, where offset + n - 1 would wrap for an empty
    // request at offset 0.
    if (n == 0) return 0;
    if (offset + n > uint64_t(length) * kSectorSize) return doserr::kSectorNotFound;
    const uint32_t first = uint32_t(offset / kSectorSize);
    // Inclusive: offset 500 with n 100 ends at byte 599, so first is 0, last is 1 and two sectors
    // are read.
    const uint32_t last = uint32_t((offset + n - 1) / kSectorSize);
    const uint32_t head = uint32_t(offset % kSectorSize);
    if (head == 0 && n % kSectorSize == 0)
        return doserr_of_bios(driver_read(*image, unit, start + first, last - first + 1, out), false);
    std::vector<uint8_t> buf(size_t(last - first + 1) * kSectorSize);
    if (uint8_t st = driver_read(*image, unit, start + first, last - first + 1, buf.data()))
        return doserr_of_bios(st, false);
    std::memcpy(out, buf.data() + head, n);
    return 0;
}

int VolumeIo::write(uint64_t offset, uint32_t n, const uint8_t* in) const {
    if (n == 0) return 0;
    if (image->read_only()) return doserr::kWriteProtect;
    if (offset + n > uint64_t(length) * kSectorSize) return doserr::kSectorNotFound;
    const uint32_t first = uint32_t(offset / kSectorSize);
    const uint32_t last = uint32_t((offset + n - 1) / kSectorSize);
    const uint32_t head = uint32_t(offset % kSectorSize);
    const uint32_t count = last - first + 1;
    if (head == 0 && n % kSectorSize == 0) return doserr_of_bios(driver_write(*image, unit, start + first, count, in), true);
    std::vector<uint8_t> buf(size_t(count) * kSectorSize);
    // Only the partial first and last sectors need their old contents.
    if (uint8_t st = driver_read(*image, unit, start + first, 1, buf.data())) return doserr_of_bios(st, false);
    // With a single sector the first read already fetched both ends. A failure here is mapped as a
    // read, and nothing has been written yet.
    if (count > 1)
        if (uint8_t st = driver_read(*image, unit, start + last, 1, buf.data() + size_t(count - 1) * kSectorSize))
            return doserr_of_bios(st, false);
    // For offset 500 and n 1000 this fills bytes 500 to 1499 of three sectors; the middle one,
    // never read, is wholly replaced.
    std::memcpy(buf.data() + head, in, n);
    return doserr_of_bios(driver_write(*image, unit, start + first, count, buf.data()), true);
}

}  // namespace pc::disk
