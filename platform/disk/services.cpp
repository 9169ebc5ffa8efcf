// INT 13h (the BIOS disk service in the ROM), INT 25h/26h (DOS absolute
// sectors) and INT 2Fh/13h (the disk handler DOS saved at boot).
#include <algorithm>
#include <vector>

#include "platform/cpu.h"
#include "platform/disk/disk.h"
#include "platform/disk/disk_internal.h"

namespace pc::disk {

std::array<Unit, 4> g_units;
std::array<DriveInfo, 26> g_drives;
far_ptr g_dos_int13, g_dos_int13_halt;

Unit* unit_of(uint8_t bios_unit) {
    switch (bios_unit) {
    case 0x00: return &g_units[0];
    case 0x01: return &g_units[1];
    case 0x80: return &g_units[2];
    case 0x81: return &g_units[3];
    default: return nullptr;
    }
}

far_ptr dos_saved_int13() { return g_dos_int13; }

namespace {

constexpr uint16_t kFloppyStatus = 0x41, kDiskStatus = 0x74;
constexpr uint16_t kInt25Off = 0x0000, kInt26Off = 0x0010, kInt2FOff = 0x0020;

uint16_t status_cell(uint8_t unit) { return (unit & 0x80) ? kDiskStatus : kFloppyStatus; }

int drives_of_kind(bool hard) {
    int n = 0;
    for (int i = hard ? 2 : 0; i < (hard ? 4 : 2); ++i) n += g_units[size_t(i)].image ? 1 : 0;
    return n;
}

uint8_t floppy_type(const Image& image) {
    switch (image.sector_count()) {
    case 720: return 1;
    case 2400: return 2;
    case 1440: return 3;
    case 2880: return 4;
    case 5760: return 6;
    default: return 4;
    }
}

// Reads or writes AL sectors from CHS; AL becomes the count moved.
uint8_t transfer(Regs& r, Image& image, bool writing) {
    const uint32_t count = r.al();
    r.set_al(0);
    if (count == 0) return bios_status::kBadCommand;
    const uint32_t sector = r.cl() & 0x3F;
    const uint32_t cylinder = r.ch() | (uint32_t(r.cl() & 0xC0) << 2);
    uint32_t lba;
    if (!image.chs_to_lba(cylinder, r.dh(), sector, &lba)) return bios_status::kSectorNotFound;
    if (writing && image.read_only()) return bios_status::kWriteProtected;
    const uint32_t fits = lba < image.sector_count() ? std::min(count, image.sector_count() - lba) : 0;
    std::vector<uint8_t> buf(size_t(fits) * kSectorSize);
    uint8_t st = bios_status::kOk;
    if (fits > 0) {
        if (writing) {
            copy_out(buf.data(), r.es, r.bx, buf.size());
            st = image.write(lba, fits, buf.data());
        } else {
            st = image.read(lba, fits, buf.data());
            if (st == bios_status::kOk) copy_in(r.es, r.bx, buf.data(), buf.size());
        }
    }
    if (st != bios_status::kOk) return st;
    r.set_al(uint8_t(fits));
    return fits < count ? bios_status::kSectorNotFound : bios_status::kOk;
}

void int13(Regs& r) {
    const uint8_t fn = r.ah(), dl = r.dl();
    Unit* u = unit_of(dl);
    Image* image = u ? u->image.get() : nullptr;
    uint8_t st;
    switch (fn) {
    case 0x00: st = (dl & 0x80) ? (drives_of_kind(true) ? 0 : bios_status::kTimeout)
                                : (u && u->configured ? 0 : bios_status::kTimeout);
        break;
    case 0x01:
        st = peekb(bda::kSeg, status_cell(dl));
        r.set_ah(st);
        r.set_carry(st != 0);
        return;
    case 0x02:
    case 0x03: st = image ? transfer(r, *image, fn == 0x03) : (r.set_al(0), bios_status::kTimeout); break;
    case 0x08: {
        if (!image) {
            st = (dl & 0x80) ? bios_status::kBadCommand : bios_status::kTimeout;
            break;
        }
        const Geometry& g = image->geometry();
        const uint32_t last_cyl = g.cylinders ? g.cylinders - 1 : 0;
        r.cx = uint16_t(((last_cyl & 0xFF) << 8) | ((last_cyl >> 2) & 0xC0) | (g.sectors & 0x3F));
        r.dx = uint16_t(((g.heads - 1) << 8) | drives_of_kind(dl & 0x80));
        r.set_al(0);
        if (!(dl & 0x80)) {
            r.set_bl(floppy_type(*image));
            r.es = 0;
            r.di = 0;
        }
        st = 0;
        break;
    }
    case 0x15:  // disk type: 1 floppy without change line, 3 hard disk with CX:DX sectors
        if (!image) {
            r.set_ah(0);
            r.set_carry(false);
            return;
        }
        if (dl & 0x80) {
            r.cx = uint16_t(image->sector_count() >> 16);
            r.dx = uint16_t(image->sector_count());
            r.set_ah(3);
        } else {
            r.set_ah(1);
        }
        r.set_carry(false);
        return;
    default: st = bios_status::kBadCommand; break;
    }
    pokeb(bda::kSeg, status_cell(dl), st);
    r.set_ah(st);
    r.set_carry(st != 0);
}

uint16_t int25_error(int doserror) {
    switch (doserror) {
    case doserr::kWriteProtect: return 0x0300;
    case doserr::kSectorNotFound: return 0x0408;
    case doserr::kNotReady: return 0x8002;
    case doserr::kSeekError: return 0x4006;
    case doserr::kWriteFault: return 0x200A;
    case doserr::kReadFault: return 0x200B;
    default: return 0x200C;
    }
}

void absolute(Regs& r, bool writing) {
    auto fail = [&](uint16_t ax) {
        r.ax = ax;
        r.set_carry(true);
    };
    const uint8_t drive = r.al();
    if (drive >= 26) return fail(0x8002);
    DriveInfo& d = g_drives[drive];
    if (!d.io.image || drive_fs(drive) != d.fs) return fail(0x8002);
    uint32_t first, count;
    uint16_t seg, off;
    if (r.cx == 0xFFFF) {
        first = peekd(r.ds, r.bx);
        count = peek(r.ds, uint16_t(r.bx + 4));
        off = peek(r.ds, uint16_t(r.bx + 6));
        seg = peek(r.ds, uint16_t(r.bx + 8));
    } else {
        // The small form only reaches volumes of up to 65535 sectors.
        if (d.total > 0xFFFF) return fail(0x0207);
        first = r.dx;
        count = r.cx;
        seg = r.ds;
        off = r.bx;
    }
    if (uint64_t(first) + count > d.total) return fail(0x0408);
    const size_t bytes = size_t(count) * d.bytes_per_sector;
    std::vector<uint8_t> buf(bytes);
    const uint64_t at = uint64_t(first) * d.bytes_per_sector;
    if (writing) {
        copy_out(buf.data(), seg, off, bytes);
        if (int err = d.io.write(at, uint32_t(bytes), buf.data())) return fail(int25_error(err));
    } else {
        if (int err = d.io.read(at, uint32_t(bytes), buf.data())) return fail(int25_error(err));
        copy_in(seg, off, buf.data(), bytes);
    }
    r.ax = 0;
    r.set_carry(false);
}

far_ptr g_int2f_next;

void int2f(Regs& r) {
    if (r.ah() != 0x13) {
        if (!g_int2f_next.is_null()) far_call(g_int2f_next, r, true);
        return;
    }
    far_ptr old = g_dos_int13, old_halt = g_dos_int13_halt;
    g_dos_int13 = far_ptr(r.ds, r.dx);
    g_dos_int13_halt = far_ptr(r.es, r.bx);
    r.ds = old.seg;
    r.dx = old.off;
    r.es = old_halt.seg;
    r.bx = old_halt.off;
}

}  // namespace

void install_services() {
    register_native(kBiosDiskEntry, int13);
    setvect(0x13, kBiosDiskEntry);
    register_native(far_ptr(kDiskDosSeg, kInt25Off), [](Regs& r) { absolute(r, false); });
    register_native(far_ptr(kDiskDosSeg, kInt26Off), [](Regs& r) { absolute(r, true); });
    setvect(0x25, far_ptr(kDiskDosSeg, kInt25Off));
    setvect(0x26, far_ptr(kDiskDosSeg, kInt26Off));
    const far_ptr ours(kDiskDosSeg, kInt2FOff);
    if (getvect(0x2F) != ours) g_int2f_next = getvect(0x2F);  // other INT 2Fh functions go on there
    register_native(ours, int2f);
    setvect(0x2F, ours);
    g_dos_int13 = g_dos_int13_halt = kBiosDiskEntry;
    pokeb(bda::kSeg, kFloppyStatus, 0);
    pokeb(bda::kSeg, kDiskStatus, 0);
}

}  // namespace pc::disk
