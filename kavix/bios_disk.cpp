// The BIOS side of the disk layer: the traced ROM entry, calls through it,
// the drive map of the hard disks and their master boot sectors.
#include <cstring>

#include "kavix/disk_access.h"
#include "kavix/ui/pending.h"
#include "kavix/settings.h"
#include "platform/cpu.h"

namespace kavix {

using pc::far_ptr;

DriveRecord drive_records[26];

namespace {

constexpr uint8_t kBiosRead = 2, kBiosWrite = 3;
constexpr int kBiosTries = 5;
// The paragraph from which the ROM begins.
constexpr uint32_t kRomParagraph = 0xC000;
// Logical drives of one disk, at most (letters D: to Z:).
constexpr int kMaxChain = 24;

uint16_t word_at(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t dword_at(const uint8_t* p) { return uint32_t(word_at(p)) | (uint32_t(word_at(p + 2)) << 16); }

uint8_t bios_call_once(uint8_t function, uint8_t unit, uint8_t head, far_ptr buffer, uint8_t count, uint8_t sector,
                       uint16_t cylinder) {
    const far_ptr entry = bios_int13_entry();
    if (entry.is_null()) return 0x80;
    pc::Regs r;
    r.ax = uint16_t((function << 8) | count);
    r.cx = uint16_t(((cylinder & 0xFF) << 8) | ((cylinder >> 2) & 0xC0) | (sector & 0x3F));
    r.dx = uint16_t((head << 8) | unit);
    r.es = buffer.seg;
    r.bx = buffer.off;
    pc::far_call(entry, r, true);  // the flags pushed first, as an interrupt would
    return r.ah();
}

// --- the tracer --------------------------------------------------------------------

far_ptr g_trace_result;

// The single-step handler: follows the interrupted code until it reaches the
// ROM, keeping the trap flag on through the instructions that would clear it.
void on_single_step(pc::Regs& r) {
    if (!g_trace_result.is_null()) return;
    if (uint32_t(r.ip / 16) + r.cs >= kRomParagraph) {
        g_trace_result = far_ptr(r.cs, r.ip);
        r.flags = uint16_t(r.flags & ~pc::kTF);
        return;
    }
    const uint8_t op = pc::peekb(r.cs, r.ip);
    if (op == 0x9D) {  // POPF: the word it loads keeps TF
        pc::poke(r.ss, r.sp, uint16_t(pc::peek(r.ss, r.sp) | pc::kTF));
    } else if (op == 0xCF) {  // IRET: the flags of its frame keep TF
        const uint16_t at = uint16_t(r.sp + 4);
        pc::poke(r.ss, at, uint16_t(pc::peek(r.ss, at) | pc::kTF));
    } else if (op == 0xCD) {  // INT n: entered here with TF on, over the same frame
        const far_ptr vector = pc::getvect(pc::peekb(r.cs, uint16_t(r.ip + 1)));
        r.sp = uint16_t(r.sp - 6);
        pc::poke(r.ss, r.sp, uint16_t(r.ip + 2));
        pc::poke(r.ss, uint16_t(r.sp + 2), r.cs);
        pc::poke(r.ss, uint16_t(r.sp + 4), r.flags);
        r.cs = vector.seg;
        r.ip = vector.off;
    }
}

// --- partition tables --------------------------------------------------------------

struct Entry {
    uint8_t head = 0;
    uint16_t cs = 0;  // sector bits 0-5, cylinder bits 8-9 in 6-7, bits 0-7 in the high byte
    uint8_t type = 0;
    uint32_t relative = 0;
};

Entry entry_of(const uint8_t* sector, int i) {
    const uint8_t* e = sector + 0x1BE + 16 * i;
    Entry out;
    out.head = e[1];
    out.cs = word_at(e + 2);
    out.type = e[4];
    out.relative = dword_at(e + 8);
    return out;
}

uint16_t cylinder_of_word(uint16_t cs) { return uint16_t(((cs & 0xC0) << 2) | (cs >> 8)); }

bool is_fat_type(uint8_t type) { return type == 1 || type == 4 || type == 6; }

// The first entry of a kind (FAT or extended), or -1.
int first_entry(const uint8_t* sector, bool fat) {
    for (int i = 0; i < 4; ++i) {
        const uint8_t type = entry_of(sector, i).type;
        if (fat ? is_fat_type(type) : type == 5) return i;
    }
    return -1;
}

// A boot record at a partition entry's start, one try.
bool read_record(uint8_t unit, uint8_t head, uint16_t cs, uint8_t* out) {
    if (bios_call_once(kBiosRead, unit, head, kTransferBuffer, 1, uint8_t(cs & 0x3F), cylinder_of_word(cs)) != 0)
        return false;
    pc::copy_out(out, kTransferBuffer.seg, kTransferBuffer.off, kBiosSectorSize);
    return true;
}

void map_letter(char letter, uint8_t unit, const Entry& e, uint32_t lba) {
    DriveRecord& d = drive_records[letter - 'A'];
    d.access = kAccessBios;
    d.partition_type = e.type;
    d.unit = unit;
    d.cylinder = cylinder_of_word(e.cs);
    d.head = e.head;
    d.sector = uint8_t(e.cs & 0x3F);
    d.read_boot = read_boot_by_bios;
    d.read_sectors = read_sectors_by_bios;
    d.write_boot = write_boot_by_bios;
    d.lba = lba;
}

// The logical drives of one disk: the chain of extended boot records.
void map_chain(uint8_t unit, const uint8_t* mbr, char* next) {
    int ext = first_entry(mbr, false);
    if (ext < 0) return;
    Entry link = entry_of(mbr, ext);
    const uint32_t ext_start = link.relative;
    uint32_t record_lba = ext_start;
    uint8_t record[kBiosSectorSize];
    for (int n = 0; n < kMaxChain && *next <= 'Z'; ++n) {
        if (!read_record(unit, link.head, link.cs, record)) return;
        const int fat = first_entry(record, true);
        if (fat >= 0) {
            const Entry e = entry_of(record, fat);
            map_letter((*next)++, unit, e, record_lba + e.relative);
            if (*next > 'Z') return;
        }
        ext = first_entry(record, false);
        if (ext < 0) return;
        link = entry_of(record, ext);
        record_lba = ext_start + link.relative;
    }
}

}  // namespace

uint8_t call_bios_int13(uint8_t function, uint8_t unit, uint8_t head, far_ptr buffer, uint8_t count, uint8_t sector,
                        uint16_t cylinder) {
    uint8_t status = 0;
    for (int call = 0; call < kBiosTries; ++call) {
        status = bios_call_once(function, unit, head, buffer, count, sector, cylinder);
        if (status == 0) break;
        if (call + 1 < kBiosTries) {
            pc::Regs reset;
            reset.ax = 0x0000;
            reset.dx = unit;
            pc::interrupt(0x13, reset);
        }
    }
    return status;
}

far_ptr trace_bios_int13() {
    g_trace_result = far_ptr();
    const far_ptr saved = pc::getvect(1);
    pc::setvect(1, on_single_step);
    pc::Regs r;
    r.ax = 0x0100;  // status of the last operation
    r.dx = 0x0000;
    r.flags = uint16_t(r.flags | pc::kTF);
    pc::interrupt(0x13, r);
    pc::setvect(1, saved);
    return g_trace_result;
}

void build_drive_map() {
    for (int i = 0; i < 26; ++i) {
        DriveRecord& d = drive_records[i];
        d = DriveRecord{};
        d.read_boot = read_boot_by_dos;
        d.read_sectors = read_sectors_by_dos;
        d.write_boot = write_boot_by_dos;
        if (i < 2) {
            d.partition_type = 1;
            d.unit = uint8_t(i);
        }
    }
    uint8_t mbr0[kBiosSectorSize], mbr1[kBiosSectorSize];
    if (!read_record(0x80, 0, 0x0001, mbr0)) return;
    const int c = first_entry(mbr0, true);
    if (c < 0) return;  // no FAT partition on the first disk: DOS reads everything
    const Entry ce = entry_of(mbr0, c);
    map_letter('C', 0x80, ce, ce.relative);
    char next = 'D';
    const bool second = read_record(0x81, 0, 0x0001, mbr1);
    if (second) {
        const int d = first_entry(mbr1, true);
        if (d >= 0) {
            const Entry de = entry_of(mbr1, d);
            map_letter(next++, 0x81, de, de.relative);
        }
    }
    map_chain(0x80, mbr0, &next);
    if (second) map_chain(0x81, mbr1, &next);
}

int16_t read_boot_by_bios(DiskContext* disk, uint8_t* buffer) {
    const DriveRecord& d = drive_records[disk->drive];
    if (call_bios_int13(kBiosRead, d.unit, d.head, kTransferBuffer, 1, d.sector, d.cylinder) != 0) return -1;
    pc::copy_out(buffer, kTransferBuffer.seg, kTransferBuffer.off, kBiosSectorSize);
    return 0;
}

int16_t read_chs_by_bios(DiskContext* disk, uint32_t first, uint16_t count, far_ptr buffer) {
    const DriveRecord& d = drive_records[disk->drive];
    const uint32_t spt = disk->sectors_per_track, heads = disk->heads, spc = disk->sectors_per_cylinder;
    if (spt == 0 || heads == 0 || spc == 0) return -1;
    const uint32_t absolute = first + disk->partition_start;
    uint32_t cylinder = absolute / spc;
    const uint32_t rest = absolute % spc;
    uint32_t head = rest / spt;
    uint32_t sector = rest % spt + 1;
    // No call crosses a track: the rest of this one, whole tracks, then the remainder.
    while (count > 0) {
        if (cylinder > 1023) return -1;
        const uint32_t n = count < spt - sector + 1 ? count : spt - sector + 1;
        if (call_bios_int13(kBiosRead, d.unit, uint8_t(head), buffer, uint8_t(n), uint8_t(sector),
                            uint16_t(cylinder)) != 0)
            return -1;
        count = uint16_t(count - n);
        buffer = buffer + int(n * kBiosSectorSize);
        sector = 1;
        if (++head >= heads) {
            head = 0;
            ++cylinder;
        }
    }
    return 0;
}

int16_t read_sectors_by_bios(DiskContext* disk, uint32_t first, uint16_t count, uint8_t* buffer) {
    // Through the track buffer, as many whole sectors at a time as it holds.
    return read_in_pieces(disk, first, count, buffer, disk->track_sectors, kBiosSectorSize,
                          [](DiskContext* d, uint32_t f, uint16_t n) { return read_chs_by_bios(d, f, n, kTransferBuffer); });
}

int16_t write_boot_by_bios(DiskContext* disk, const uint8_t* buffer) {
    const DriveRecord& d = drive_records[disk->drive];
    // The boot sector's place by its address and the disk's geometry must be
    // the one the partition table gives, or the write would hit another sector.
    if (disk->partition_start != d.lba) return -1;
    pc::copy_in(kTransferBuffer.seg, kTransferBuffer.off, buffer, kBiosSectorSize);
    return call_bios_int13(kBiosWrite, d.unit, d.head, kTransferBuffer, 1, d.sector, d.cylinder) == 0 ? 0 : -1;
}

uint8_t* read_master_boot(char letter) {
    uint8_t* buffer = alloc_sector_buffer(kBiosSectorSize);
    if (!buffer) {
        last_disk_error = kDiskNoMemory;
        return nullptr;
    }
    const uint8_t unit = letter == 'C' ? 0x80 : 0x81;
    if (call_bios_int13(kBiosRead, unit, 0, kTransferBuffer, 1, 1, 0) != 0) {
        free_far(buffer);
        last_disk_error = kDiskIoError;
        return nullptr;
    }
    pc::copy_out(buffer, kTransferBuffer.seg, kTransferBuffer.off, kBiosSectorSize);
    return buffer;
}

int16_t write_master_boot(const uint8_t* buffer, char letter) {
    const uint8_t unit = letter == 'C' ? 0x80 : 0x81;
    pc::copy_in(kTransferBuffer.seg, kTransferBuffer.off, buffer, kBiosSectorSize);
    if (call_bios_int13(kBiosWrite, unit, 0, kTransferBuffer, 1, 1, 0) != 0) {
        last_disk_error = kDiskIoError;
        return -1;
    }
    return 0;
}

}  // namespace kavix
