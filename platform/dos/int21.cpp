// INT 21h: the dispatcher, the handle table and critical errors.
//
// A failing function sets CF and returns the DOS error code in AX. Handles
// are a table of 20 per process; 0..2 share the console, 3 is AUX and 4 PRN.
// A handle refers to an open file that several handles can share (45h/46h);
// the file closes when its last handle does.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_internal.h"
#include "platform/clock.h"
#include "platform/bios/printer.h"

namespace pc::dos {

// Answers the DOS calls a program makes through INT 21h. int21 clears carry and switches on AH:
// console, clock, vector and state calls are handled on the spot, and what is left goes to
// file_calls, which hands 44h on to info_calls. Names are read from emulated memory and resolved
// to a drive and path; reads, writes and folder work on a volume then run inside guarded, and
// errors come back through fail. Handles index one table of shared OpenFile entries, so duplicates
// of a handle have one position and one written mark. install_vectors makes the interrupts
// reachable, and reset_handles must fill the standard handles.
int g_doserrno = 0;

namespace {

// An empty slot is a free handle. Slots that hold the same pointer are duplicates, and the
// pointer's use count decides when the file really closes, so a copy kept elsewhere would delay
// that close.
struct HandleTable {
    std::array<std::shared_ptr<OpenFile>, kHandles> slots;
};

HandleTable& table() {
    static HandleTable* t = new HandleTable;  // outlives the program's own static objects
    return *t;
}

// Where 4Eh and 4Fh keep their search. 1Ah moves it, 2Fh reports it and reset_handles puts it back
// to the default.
far_ptr g_dta = kDefaultDta;
bool g_aborting = false;  // the program ends after an abort answer: no more INT 24h
// This flag and the verify flag are only remembered for the program: 33h and 2Eh set them, 33h and
// 54h report them, and no other call here acts on them.
bool g_break_flag = false;
bool g_verify = false;

// Where DOS keeps what it shows programs in its own segment.
constexpr uint16_t kInt21Off = 0x0000, kInt20Off = 0x0010, kInt22Off = 0x0020, kInt23Off = 0x0030,
                   kInt24Off = 0x0040, kInt29Off = 0x0050;
// Headers lie 20h bytes apart and take 18 bytes each, so they don't overlap.
constexpr uint16_t kConHeader = 0x0100, kPrnHeader = 0x0120, kNulHeader = 0x0140, kAuxHeader = 0x0160,
                   kDiskHeader = 0x0180;
// One block per drive, 21h bytes each: drive 2 (C:) has its block at 0200h + 2 * 21h = 0242h.
constexpr uint16_t kDpbArea = 0x0200, kDpbSize = 0x21;

// The word IOCTL 44h/00h returns for a device. Bit 7 is set in each of them, which is how a
// program tells a device from a file.
uint16_t device_info(Device d) {
    switch (d) {
    case Device::con: return 0x80D3;  // character device, console in and out, cooked
    case Device::nul: return 0x8084;
    case Device::prn: return 0xA8C0;
    case Device::aux: return 0x80C0;
    default: return 0;
    }
}

// A device entry has no file object. The rest of the code relies on this: a null file means a
// device, which has no position, size or stored time. Access 2 allows both reading and writing.
std::shared_ptr<OpenFile> device_file(Device d) {
    auto f = std::make_shared<OpenFile>();
    f->device = d;
    f->access = 2;
    f->device_info = device_info(d);
    return f;
}

// Lays out a DOS device header: a next pointer of FFFF:FFFF that ends the chain, the attribute
// word, zero strategy and interrupt offsets, and a name of exactly 8 bytes padded with spaces and
// without a terminating zero.
void write_device_header(uint16_t off, uint16_t attr, const char* name) {
    poke(kDosSeg, off, 0xFFFF);
    poke(kDosSeg, uint16_t(off + 2), 0xFFFF);
    poke(kDosSeg, uint16_t(off + 4), attr);
    poke(kDosSeg, uint16_t(off + 6), 0);
    poke(kDosSeg, uint16_t(off + 8), 0);
    char padded[8];
    std::memset(padded, ' ', 8);
    std::memcpy(padded, name, std::min<size_t>(8, std::strlen(name)));
    copy_in(kDosSeg, uint16_t(off + 10), padded, 8);
}

// Reads an ASCIIZ name of at most 127 bytes from emulated memory.
bool read_name(uint16_t seg, uint16_t off, std::string* out) {
    // The loop looks at 128 bytes, 127 for the name and one for its zero. Without a zero in that
    // range the result is false and the callers refuse the name. The offset wraps within the
    // segment, as a 16-bit pointer does.
    out->clear();
    for (uint16_t i = 0; i < 128; ++i) {
        char c = char(peekb(seg, uint16_t(off + i)));
        if (c == 0) return true;
        out->push_back(c);
    }
    return false;
}

// Sets only AX and carry. Callers return right after it, so the other registers keep what the
// program passed in.
void fail(Regs& r, int err) {
    r.ax = uint16_t(err);
    r.set_carry(true);
}

// Takes the raw register value, so the range check must come before the table is indexed. The
// pointer is borrowed: it lasts only while some slot still holds the file.
OpenFile* file_of(int h) {
    if (h < 0 || h >= kHandles) return nullptr;
    return table().slots[size_t(h)].get();
}

// Takes the lowest free slot, as DOS does. Programs count on it to redirect output: after closing
// handle 1, the next open or duplicate becomes handle 1.
int allocate(std::shared_ptr<OpenFile> f, int* handle) {
    auto& slots = table().slots;
    for (int h = 0; h < kHandles; ++h)
        if (!slots[size_t(h)]) {
            slots[size_t(h)] = std::move(f);
            *handle = h;
            return 0;
        }
    return doserr::kTooManyOpen;
}

// A device name in a folder is the device only when the folder exists.
int check_folder(const DosPath& p) {
    // An empty parent is the root, which always exists, so there is nothing to ask the volume.
    if (p.parent.empty()) return 0;
    DirEntry e;
    int err = guarded(p.drive, false, kAreaDir, false, [&] { return fs(p.drive)->stat(p.parent, &e); });
    // What is missing is the folder in front of the name, so "file not found" is reported as a
    // missing path. Other errors pass through unchanged.
    if (err) return err == doserr::kFileNotFound ? doserr::kPathNotFound : err;
    return (e.attr & FA_DIREC) ? 0 : doserr::kPathNotFound;
}

// Opens a name as a device or as a file and gives it a handle. For 5Bh, create_new adds a check
// that the name is still free; a plain create goes straight to the volume and may truncate an
// existing file.
int open_file(const std::string& name, int access, bool create, uint8_t attr, bool create_new, int* handle) {
    DosPath p;
    if (int err = resolve_path(name, 0, &p)) return err;
    // No free handle: refuse before a create could truncate the file.
    auto& slots = table().slots;
    if (std::none_of(slots.begin(), slots.end(), [](auto& s) { return !s; })) return doserr::kTooManyOpen;
    std::shared_ptr<OpenFile> f;
    if (p.device != Device::none) {
        if (int err = check_folder(p)) return err;
        f = device_file(p.device);
    } else {
        FileSystem* vol = fs(p.drive);
        if (create_new) {
            DirEntry e;
            int err = guarded(p.drive, false, kAreaDir, false, [&] { return vol->stat(p.path, &e); });
            if (err == 0) return doserr::kFileExists;
            // Only "file not found" proves the name is free. After any other error the volume must
            // not be asked to create.
            if (err != doserr::kFileNotFound) return err;
        }
        f = std::make_shared<OpenFile>();
        f->drive = p.drive;
        f->access = access;
        int err = guarded(p.drive, create, kAreaDir, false, [&] {
            return create ? vol->create(p.path, attr, &f->file) : vol->open(p.path, access, &f->file);
        });
        if (err) return err;
        if (create) {
            // A created file counts as written even if no byte follows, so its close reports the
            // folder change again.
            f->written = true;
            folders_changed();
        }
    }
    int err = allocate(f, handle);
    // allocate was given a copy of the pointer, so f is still valid here and the file can be
    // closed instead of staying open without a handle.
    if (err && f->file) f->file->close();
    return err;
}

int close_handle(int h) {
    OpenFile* of = file_of(h);
    if (!of) return doserr::kInvalidHandle;
    // The slot is emptied before anything can fail, so the handle is free again even when the
    // close reports an error. f now holds one reference itself; a count above 1 means other
    // handles still use the file, and it stays open.
    std::shared_ptr<OpenFile> f = std::move(table().slots[size_t(h)]);
    if (f.use_count() > 1 || !f->file) return 0;
    int err = f->file->close();
    if (f->written) folders_changed();
    // The close is not repeated: only the answer "ignore" (0) turns a device error into success,
    // and the others end as a failed call. This comes before finish_replacement, which needs the
    // final result.
    if (is_device_error(err)) err = critical_error(f->drive, err, true, kAreaDir, true) == 0 ? 0 : doserr::kFailOnInt24;
    if (f->replace) return finish_replacement(*f, err);
    return err;
}

// The printer device: bytes go out one by one; a printer that is not ready
// is a critical error of a character device.
int printer_write(const char* p, uint32_t n, uint32_t* done) {
    *done = 0;
    while (*done < n) {
        uint8_t status = printer::send(uint8_t(p[*done]));
        // In the BIOS printer status, 20h is out of paper, 08h an I/O error and 01h a timeout; any
        // of them means the byte did not go out.
        if ((status & 0x29) == 0) {
            ++*done;
            continue;
        }
        // Paper is tested first, so a status of 28h (no paper and I/O error) is reported as 1Ch,
        // out of paper, and not as a write fault.
        int err = (status & 0x20) ? 0x1C : (status & 0x01) ? doserr::kNotReady : doserr::kWriteFault;
        // Ignore counts the byte as printed and goes on to the next one. Retry leaves the count
        // alone, so the loop sends the same byte again, as often as the handler asks for it.
        // Anything else gives up.
        switch (critical_error(-1, err, true, kAreaDos, true)) {
        case 0: ++*done; break;
        case 1: break;
        default: return doserr::kFailOnInt24;
        }
    }
    return 0;
}

// Console input is cooked, a line at a time; other devices read as end of file, success with 0
// bytes. A file opened write-only is refused before its position is touched.
int read_handle(int h, char* buf, uint32_t n, uint32_t* done) {
    *done = 0;
    OpenFile* f = file_of(h);
    if (!f) return doserr::kInvalidHandle;
    switch (f->device) {
    case Device::con: *done = uint32_t(con_read_cooked(buf, int(std::min<uint32_t>(n, 0xFFFF)))); return 0;
    case Device::none: break;
    default: return 0;
    }
    if (f->access == 1) return doserr::kAccessDenied;
    // Remembered outside the lambda because a failed attempt may already have moved the position.
    // The first run skips the seek, later ones return to this point.
    uint32_t at = f->file->position();
    bool again = false;
    return guarded(f->drive, false, kAreaData, true, [&] {
        if (again) f->file->seek(at);  // a retry reads the same bytes
        again = true;
        return f->file->read(buf, n, done);
    });
}

// Sends bytes to the console, the printer or a file; other devices swallow them and report all as
// written. A short count with no error is passed on as success, which is how DOS tells a program
// that the disk is full.
int write_handle(int h, const char* buf, uint32_t n, uint32_t* done) {
    *done = 0;
    OpenFile* f = file_of(h);
    if (!f) return doserr::kInvalidHandle;
    switch (f->device) {
    case Device::con: con_write(buf, n); *done = n; return 0;
    case Device::prn: return printer_write(buf, n, done);
    case Device::none: break;
    default: *done = n; return 0;
    }
    if (f->access == 0) return doserr::kAccessDenied;
    uint32_t at = f->file->position();
    bool again = false;
    int err = guarded(f->drive, true, kAreaData, true, [&] {
        // A retry must write over the same place; without the seek, a partly written block would
        // be followed by a second copy.
        if (again) f->file->seek(at);
        again = true;
        return f->file->write(buf, n, done);
    });
    // One failed or short write marks the replacement as incomplete for good: nothing here sets
    // the mark back, even if later writes succeed.
    if (f->replace && (err || *done < n)) f->replace->whole = false;
    if (err == 0) {
        f->written = true;
        folders_changed();
    }
    return err;
}

// Moves the shared position and returns the new one. Whence 0, 1 and 2 count from the start, the
// current position and the end. A device accepts any valid whence and reports position 0.
int seek_handle(int h, int whence, int32_t offset, uint32_t* pos) {
    OpenFile* f = file_of(h);
    if (!f) return doserr::kInvalidHandle;
    if (whence < 0 || whence > 2) return doserr::kInvalidFunction;
    if (!f->file) {
        *pos = 0;
        return 0;
    }
    // The sum is done in 64 bits so that neither a negative offset nor a large one can wrap. With
    // a size of 100, whence 2 and offset -1 give 99, while offset -101 gives -1 and is refused. A
    // position past the end is let through to the file.
    int64_t base = whence == 0 ? 0 : whence == 1 ? int64_t(f->file->position()) : int64_t(f->file->size());
    int64_t at = base + offset;
    if (at < 0 || at > int64_t(UINT32_MAX)) return doserr::kInvalidFunction;
    if (int err = f->file->seek(at)) return err;
    *pos = uint32_t(at);
    return 0;
}

// Registers number drives from 1 with 0 for the current one; the code inside counts from 0. So 3
// becomes 2, which is C:.
int drive_arg(uint8_t dl) { return dl == 0 ? current_drive() : dl - 1; }

// INT 21h 32h: a drive parameter block in DOS's own segment.
bool fill_dpb(int drive, far_ptr* at) {
    FileSystem* vol = fs(drive);
    if (!vol) return false;
    DriveParams dp;
    int err = guarded(drive, false, kAreaDos, false, [&] { return vol->drive_params(&dp); });
    // "Invalid function" here means the volume has no sector layout to report, which is no
    // failure. Other errors do end the call.
    if (err == doserr::kInvalidFunction) {
        // A volume without a layout of its own: one that fits its size.
        uint32_t free_c = 0, total = 0;
        uint16_t spc = 64, bps = 512;
        err = guarded(drive, false, kAreaDos, false, [&] { return vol->free_space(&free_c, &total, &spc, &bps); });
        if (err) return false;
        dp.bytes_per_sector = bps;
        dp.sectors_per_cluster = spc;
        dp.reserved_sectors = 1;
        dp.fats = 2;
        dp.root_entries = 512;
        dp.sectors_per_fat = 256;
        // The made-up layout follows disk order: 1 reserved sector and two FATs of 256 put the
        // root folder at sector 513. Its 512 entries of 32 bytes fill 32 sectors of 512 bytes, so
        // data starts at 545.
        dp.first_dir_sector = 1 + 2 * 256;
        dp.first_data_sector = uint16_t(dp.first_dir_sector + 32);
        // Cluster numbers start at 2, so 1000 clusters end at number 1001. The cap keeps the
        // number below the values FAT16 reserves for bad clusters and chain ends.
        dp.max_cluster = uint16_t(std::min<uint32_t>(total + 1, 0xFFF6));
    } else if (err) {
        return false;
    }
    uint16_t off = uint16_t(kDpbArea + drive * kDpbSize);
    // Finds the power of two for the cluster size: 64 sectors give shift 6. The block stores both
    // this shift and the size minus one, here 63, as a mask.
    uint8_t shift = 0;
    while (shift < 8 && (1u << shift) < dp.sectors_per_cluster) ++shift;
    pokeb(kDosSeg, off, uint8_t(drive));
    pokeb(kDosSeg, uint16_t(off + 1), 0);
    poke(kDosSeg, uint16_t(off + 2), dp.bytes_per_sector);
    pokeb(kDosSeg, uint16_t(off + 4), uint8_t(dp.sectors_per_cluster - 1));
    pokeb(kDosSeg, uint16_t(off + 5), shift);
    poke(kDosSeg, uint16_t(off + 6), dp.reserved_sectors);
    pokeb(kDosSeg, uint16_t(off + 8), dp.fats);
    poke(kDosSeg, uint16_t(off + 9), dp.root_entries);
    poke(kDosSeg, uint16_t(off + 0x0B), dp.first_data_sector);
    poke(kDosSeg, uint16_t(off + 0x0D), dp.max_cluster);
    poke(kDosSeg, uint16_t(off + 0x0F), dp.sectors_per_fat);
    poke(kDosSeg, uint16_t(off + 0x11), dp.first_dir_sector);
    poke(kDosSeg, uint16_t(off + 0x13), kDiskHeader);
    poke(kDosSeg, uint16_t(off + 0x15), kDosSeg);
    pokeb(kDosSeg, uint16_t(off + 0x17), dp.media);
    pokeb(kDosSeg, uint16_t(off + 0x18), 0);
    // FFFF:FFFF as the next pointer says that no other block follows, so a program walking the
    // chain stops here.
    poke(kDosSeg, uint16_t(off + 0x19), 0xFFFF);
    poke(kDosSeg, uint16_t(off + 0x1B), 0xFFFF);
    poke(kDosSeg, uint16_t(off + 0x1D), 0xFFFF);
    poke(kDosSeg, uint16_t(off + 0x1F), 0xFFFF);
    *at = far_ptr(kDosSeg, off);
    return true;
}

// INT 21h 2Bh/2Dh: DOS's clock is moved, not the machine's.
void set_clock(const std::tm& wanted) {
    std::tm tm = wanted;
    // With -1, mktime works out daylight saving for the date itself. The flag copied from today
    // would be wrong for a date in the other half of the year.
    tm.tm_isdst = -1;
    std::tm now = dos_local_now();
    std::tm base = now;
    base.tm_isdst = -1;
    // Adds the distance from the present DOS time to the wanted one, so earlier shifts stay
    // counted. Setting 12:30 when DOS shows 10:00 adds 9000 seconds.
    g_clock_offset += int64_t(mktime(&tm)) - int64_t(mktime(&base));
}

void file_calls(Regs& r);
void info_calls(Regs& r);

}  // namespace

std::shared_ptr<OpenFile>& handle_slot(int h) { return table().slots[size_t(h)]; }

// Returns the table and the state flags to what a fresh program finds. Each file is closed when
// its last slot comes up, because the reset of earlier slots has brought the count down to 1. An
// unfinished replacement is dropped here, while close_handle finishes it. Handles 0 to 2 share one
// console entry, so a mode change on one shows on all three.
void reset_handles() {
    for (auto& s : table().slots) {
        if (s && s.use_count() == 1 && s->file) {
            s->file->close();
            if (s->replace) drop_replacement(*s);
        }
        s.reset();
    }
    auto con = device_file(Device::con);
    table().slots[0] = table().slots[1] = table().slots[2] = con;
    table().slots[3] = device_file(Device::aux);
    table().slots[4] = device_file(Device::prn);
    g_dta = kDefaultDta;
    g_aborting = false;
    g_break_flag = false;
    g_verify = false;
}

void drop_open_replacements() {
    for (auto& s : table().slots) {
        if (!s || !s->replace) continue;
        // The copy keeps the entry alive: the loop below empties s as well, and the file must
        // still be closed and its replacement dropped after that.
        std::shared_ptr<OpenFile> f = s;
        for (auto& other : table().slots)
            if (other == f) other.reset();  // every handle on it, so nothing writes there any more
        if (f->file) f->file->close();
        drop_replacement(*f);
    }
}

void flush_handles() {
    for (auto& s : table().slots)
        if (s && s->file) s->file->flush();
}

// Asks the program's INT 24h handler what to do about a device error and returns 0 for ignore, 1
// for retry or 3 for fail. A negative drive means a character device. Abort ends the program.
int critical_error(int drive, int err, bool writing, uint8_t area, bool allow_ignore) {
    if (g_aborting) return 3;
    Regs c;
    // Bit 0 tells a write from a read, and the area fills the bits above it. 08h and 10h say that
    // fail and retry are allowed, 20h that ignore is; 80h marks an error that is not from a disk.
    uint8_t ah = uint8_t((writing ? 1 : 0) | area | 0x08 | 0x10 | (allow_ignore ? 0x20 : 0));
    if (drive < 0) ah |= 0x80;
    c.ax = uint16_t((ah << 8) | (drive < 0 ? 0 : drive));
    // The handler expects codes counted from write protect, not DOS error numbers. With write
    // protect at DOS's 13h, out of paper (1Ch) arrives as 9. Codes outside the table are clamped
    // to 0..0Ch.
    c.di = uint16_t(std::clamp(err - doserr::kWriteProtect, 0, 0x0C));
    c.bp = kDosSeg;
    c.si = drive < 0 ? kPrnHeader : kDiskHeader;
    int answer = 3;
    // With no handler installed the answer stays at 3, so the call fails without asking.
    if (!getvect(0x24).is_null()) {
        interrupt(0x24, c);
        answer = c.al();
    }
    // Unknown answers, and an ignore that was not offered, become fail, so callers never take an
    // unfinished operation for a success the handler had no right to grant.
    if (answer > 3 || (answer == 0 && !allow_ignore)) answer = 3;
    if (answer == 2) {
        // Must be set before the exit: file work done while the program ends can fail again, and
        // this makes such errors fail at once without calling the handler a second time.
        g_aborting = true;
        pc::exit(3);
    }
    return answer;
}

// Gives each DOS interrupt a native handler at a fixed address in the DOS segment and points its
// vector there. Programs can read, replace and chain these vectors through 25h and 35h like real
// ones.
void install_vectors() {
    register_native(far_ptr(kDosSeg, kInt21Off), int21);
    register_native(far_ptr(kDosSeg, kInt20Off), [](Regs&) { pc::exit(0); });
    register_native(far_ptr(kDosSeg, kInt22Off), [](Regs&) {});
    // The default Ctrl-Break handler ends the program (CF set on return).
    register_native(far_ptr(kDosSeg, kInt23Off), [](Regs& r) { r.set_carry(true); });
    // The default critical-error handler fails the call.
    register_native(far_ptr(kDosSeg, kInt24Off), [](Regs& r) { r.set_al(3); });
    register_native(far_ptr(kDosSeg, kInt29Off), [](Regs& r) {
        char c = char(r.al());
        con_write(&c, 1);
    });
    setvect(0x20, far_ptr(kDosSeg, kInt20Off));
    setvect(0x21, far_ptr(kDosSeg, kInt21Off));
    setvect(0x22, far_ptr(kDosSeg, kInt22Off));
    setvect(0x23, far_ptr(kDosSeg, kInt23Off));
    setvect(0x24, far_ptr(kDosSeg, kInt24Off));
    setvect(0x29, far_ptr(kDosSeg, kInt29Off));
    write_device_header(kConHeader, 0x8013, "CON");
    write_device_header(kPrnHeader, 0xA0C0, "PRN");
    write_device_header(kNulHeader, 0x8004, "NUL");
    write_device_header(kAuxHeader, 0x8000, "AUX");
    // A block device has its number of units in the first name byte where a character device has
    // its name; here that is 1.
    write_device_header(kDiskHeader, 0x0842, "\1");
}

void int21(Regs& r) {
    // Every call starts out as a success. The functions only touch carry by way of fail, so a
    // plain return or break means no error.
    r.set_carry(false);
    uint8_t ah = r.ah();
    switch (ah) {
    case 0x00: pc::exit(0);
    // 01h echoes the key and heeds Ctrl-C, 08h below only heeds Ctrl-C, and 07h does neither; the
    // two flags differ to match.
    case 0x01: r.set_al(uint8_t(con_read_char(true, true))); break;
    case 0x02: {
        char c = char(r.dl());
        con_write(&c, 1);
        r.set_al(uint8_t(c));
        break;
    }
    case 0x06:
        // FFh asks for input, so that character can't be printed with this function. It doesn't
        // wait: with no key ready, the zero flag is set and AL is 0.
        if (r.dl() == 0xFF) {
            bool ready = con_key_ready();
            r.set_zero(!ready);
            r.set_al(ready ? uint8_t(con_read_char(false, false)) : 0);
        } else {
            char c = char(r.dl());
            con_write(&c, 1);
            r.set_al(uint8_t(c));
        }
        break;
    case 0x07: r.set_al(uint8_t(con_read_char(false, false))); break;
    case 0x08: r.set_al(uint8_t(con_read_char(false, true))); break;
    case 0x09: {
        std::string s;
        // The text ends at a dollar sign, not at a zero. The limit ends the loop after 65535 bytes
        // when the segment holds no dollar sign.
        for (uint16_t i = 0; i < 0xFFFF; ++i) {
            char c = char(peekb(r.ds, uint16_t(r.dx + i)));
            if (c == '$') break;
            s.push_back(c);
        }
        con_write(s.data(), s.size());
        r.set_al('$');
        break;
    }
    case 0x0A: {
        // The program's buffer starts with its size, then comes a byte for the count, then the
        // text. Typing DIR stores 3 at offset 1, the letters at 2 to 4 and a carriage return at 5,
        // which the count leaves out.
        uint8_t max = peekb(r.ds, r.dx);
        if (max == 0) break;
        std::vector<char> buf(max);
        int n = con_read_line(buf.data(), max);
        pokeb(r.ds, uint16_t(r.dx + 1), uint8_t(n));
        copy_in(r.ds, uint16_t(r.dx + 2), buf.data(), size_t(n));
        pokeb(r.ds, uint16_t(r.dx + 2 + n), '\r');
        break;
    }
    case 0x0B: r.set_al(con_key_ready() ? 0xFF : 0x00); break;
    case 0x0C: {
        while (con_key_ready()) con_read_char(false, false);
        uint8_t fn = r.al();
        // Once the waiting keys are gone, the input function named in AL runs through a nested
        // call with the same registers. Any other value in AL only empties the keyboard.
        if (fn == 0x01 || fn == 0x06 || fn == 0x07 || fn == 0x08 || fn == 0x0A) {
            r.set_ah(fn);
            int21(r);
        }
        break;
    }
    case 0x0D:
        flush_handles();
        flush_drives();
        break;
    case 0x0E:
        set_current_drive(r.dl());
        r.set_al(kDrives);
        break;
    case 0x19: r.set_al(uint8_t(current_drive())); break;
    case 0x1A: g_dta = far_ptr(r.ds, r.dx); break;
    case 0x1F:
    case 0x32: {
        far_ptr at;
        if (fill_dpb(ah == 0x1F ? current_drive() : drive_arg(r.dl()), &at)) {
            r.set_al(0);
            r.ds = at.seg;
            r.bx = at.off;
        } else {
            r.set_al(0xFF);
        }
        break;
    }
    case 0x25: setvect(r.al(), far_ptr(r.ds, r.dx)); break;
    case 0x2A: {
        std::tm tm = dos_local_now();
        r.cx = uint16_t(tm.tm_year + 1900);
        r.set_dh(uint8_t(tm.tm_mon + 1));
        r.set_dl(uint8_t(tm.tm_mday));
        r.set_al(uint8_t(tm.tm_wday));
        break;
    }
    case 0x2B: {
        std::tm tm = dos_local_now();
        int year = r.cx, mon = r.dh(), day = r.dl();
        static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // The table gives February 29 days, so the leap year test has to refuse the 29th in other
        // years: 2024-02-29 passes, 2023-02-29 returns FFh. Only the date fields change, and the
        // time of day runs on.
        bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        if (year < 1980 || year > 2099 || mon < 1 || mon > 12 || day < 1 || day > kDays[mon - 1] ||
            (mon == 2 && day == 29 && !leap)) {
            r.set_al(0xFF);
            break;
        }
        tm.tm_year = year - 1900;
        tm.tm_mon = mon - 1;
        tm.tm_mday = day;
        set_clock(tm);
        r.set_al(0);
        break;
    }
    case 0x2C: {
        int hund = 0;
        std::tm tm = dos_local_now();
        // Hundredths are read only while DOS's clock has not been moved; after a change of date or
        // time they are reported as 0.
        if (g_clock_offset == 0) clock::local_now(&hund);
        r.set_ch(uint8_t(tm.tm_hour));
        r.set_cl(uint8_t(tm.tm_min));
        r.set_dh(uint8_t(tm.tm_sec));
        r.set_dl(uint8_t(hund));
        break;
    }
    case 0x2D: {
        if (r.ch() > 23 || r.cl() > 59 || r.dh() > 59 || r.dl() > 99) {
            r.set_al(0xFF);
            break;
        }
        std::tm tm = dos_local_now();
        tm.tm_hour = r.ch();
        tm.tm_min = r.cl();
        tm.tm_sec = r.dh();
        set_clock(tm);
        r.set_al(0);
        break;
    }
    case 0x2E: g_verify = r.al() & 1; break;
    case 0x2F:
        r.es = g_dta.seg;
        r.bx = g_dta.off;
        break;
    case 0x30:
        // The major version goes in AL and the minor one in AH, so 5.0 is 0005h.
        r.ax = 0x0005;  // 5.0
        r.bx = 0;
        r.cx = 0;
        break;
    case 0x33:
        switch (r.al()) {
        case 0x00: r.set_dl(g_break_flag ? 1 : 0); break;
        case 0x01: g_break_flag = r.dl() & 1; break;
        case 0x05: r.set_dl(3); break;  // booted from C:
        case 0x06: r.bx = 0x0005; r.dx = 0; break;
        default: r.set_al(0xFF);
        }
        break;
    case 0x35: {
        far_ptr v = getvect(r.al());
        r.es = v.seg;
        r.bx = v.off;
        break;
    }
    case 0x36: {
        int drive = drive_arg(r.dl());
        FileSystem* vol = fs(drive);
        uint32_t free_c = 0, total = 0;
        uint16_t spc = 0, bps = 0;
        int err = vol ? guarded(drive, false, kAreaFat, false, [&] { return vol->free_space(&free_c, &total, &spc, &bps); })
                      : doserr::kInvalidDrive;
        if (err) {
            // This function reports errors as FFFFh in AX and leaves carry clear, which is why it
            // doesn't use fail.
            r.ax = 0xFFFF;
            break;
        }
        r.ax = spc;
        // The registers hold 16 bits, so large counts stop at 65535. Cutting off the high bits
        // instead would make 65536 free clusters look like a full disk.
        r.bx = uint16_t(std::min<uint32_t>(free_c, 0xFFFF));
        r.cx = bps;
        r.dx = uint16_t(std::min<uint32_t>(total, 0xFFFF));
        break;
    }
    case 0x4B: {
        std::string name;
        if (r.al() != 0x00) return fail(r, doserr::kInvalidFunction);
        if (!read_name(r.ds, r.dx, &name)) return fail(r, doserr::kPathNotFound);
        // ES:BX points at the parameter block: a word for the environment, then the far address of
        // the command tail. The tail has its length in the first byte and the text after it.
        far_ptr tail = far_ptr::from_dword(peekd(r.es, uint16_t(r.bx + 2)));
        uint8_t len = std::min<uint8_t>(peekb(tail.seg, tail.off), 126);
        std::string text(len, '\0');
        copy_out(text.data(), tail.seg, uint16_t(tail.off + 1), len);
        // The text ends at a carriage return even if the length byte counts more.
        if (size_t cr = text.find('\r'); cr != std::string::npos) text.resize(cr);
        int err = 0;
        int status = exec_dos(name, text, &err);
        // A negative status means that the program did not run, and err says why. Otherwise the
        // status is kept for 4Dh, which returns its low byte.
        if (status < 0) return fail(r, err);
        g_child_status = status;
        r.ax = 0;
        break;
    }
    case 0x4C: pc::exit(r.al());
    case 0x4D: r.ax = uint16_t(g_child_status & 0xFF); break;
    case 0x54: r.set_al(g_verify ? 1 : 0); break;
    default: file_calls(r);
    }
}

namespace {

// The handle, name and folder functions.
void file_calls(Regs& r) {
    std::string name, name2;
    switch (r.ah()) {
    case 0x39:
    case 0x3A:
    case 0x3B: {
        if (!read_name(r.ds, r.dx, &name)) return fail(r, doserr::kPathNotFound);
        DosPath p;
        if (int err = resolve_path(name, kPathFolder, &p)) return fail(r, err);
        FileSystem* vol = fs(p.drive);
        int err = 0;
        if (r.ah() == 0x3B) {
            if (!p.path.empty()) {
                DirEntry e;
                err = guarded(p.drive, false, kAreaDir, false, [&] { return vol->stat(p.path, &e); });
                // Changing to a name that is missing or belongs to a file gives the same answer:
                // no such path. The root skips this check because its path is empty.
                if (err == doserr::kFileNotFound || (err == 0 && !(e.attr & FA_DIREC))) err = doserr::kPathNotFound;
            }
            if (!err) set_current_folder(p.drive, p.path);
        } else if (p.path.empty() || p.device != Device::none) {
            // The root and the device names can be neither made nor removed as folders, so the
            // volume is not asked.
            err = r.ah() == 0x39 ? doserr::kAccessDenied : doserr::kPathNotFound;
        } else if (r.ah() == 0x39) {
            err = guarded(p.drive, true, kAreaDir, false, [&] { return vol->mkdir(p.path); });
        } else {
            const std::string& cwd = current_folder(p.drive);
            // A folder can't go while the drive's current folder is it or lies below it. The added
            // backslash keeps names apart: with DOCS2 current, DOCS may be removed; with DOCS\OLD
            // current, it may not.
            if (cwd == p.path || cwd.starts_with(p.path + "\\")) return fail(r, doserr::kCurrentDirectory);
            err = guarded(p.drive, true, kAreaDir, false, [&] { return vol->rmdir(p.path); });
        }
        if (err) return fail(r, err);
        folders_changed();
        return;
    }
    case 0x3C:
    case 0x5B:
    case 0x3D: {
        if (!read_name(r.ds, r.dx, &name)) return fail(r, doserr::kPathNotFound);
        bool create = r.ah() != 0x3D;
        // Only the low three bits are the access mode; the sharing bits above are ignored. AL of
        // 42h therefore opens with mode 2, read and write. Modes 3 to 7 are refused.
        int access = create ? 2 : (r.al() & 7);
        if (access > 2) return fail(r, doserr::kInvalidAccess);
        int h = 0;
        if (int err = open_file(name, access, create, uint8_t(r.cx), r.ah() == 0x5B, &h)) return fail(r, err);
        r.ax = uint16_t(h);
        return;
    }
    case 0x3E:
        if (int err = close_handle(r.bx)) return fail(r, err);
        return;
    case 0x3F:
    case 0x40: {
        std::vector<char> buf(r.cx);
        uint32_t done = 0;
        int err;
        if (r.ah() == 0x3F) {
            err = read_handle(r.bx, buf.data(), r.cx, &done);
            // Only the bytes really read are copied, so the rest of the program's buffer keeps its
            // contents, and a failed read changes none of it.
            if (!err) copy_in(r.ds, r.dx, buf.data(), done);
        } else {
            copy_out(buf.data(), r.ds, r.dx, r.cx);
            err = write_handle(r.bx, buf.data(), r.cx, &done);
        }
        if (err) return fail(r, err);
        r.ax = uint16_t(done);
        return;
    }
    case 0x41: {
        if (!read_name(r.ds, r.dx, &name)) return fail(r, doserr::kPathNotFound);
        DosPath p;
        if (int err = resolve_path(name, 0, &p)) return fail(r, err);
        if (p.device != Device::none) return fail(r, doserr::kAccessDenied);
        if (int err = guarded(p.drive, true, kAreaDir, false, [&] { return fs(p.drive)->remove(p.path); }))
            return fail(r, err);
        folders_changed();
        return;
    }
    case 0x42: {
        uint32_t pos = 0;
        // CX:DX is one signed number: FFFF:FFFF is -1, so a program can step back from the current
        // position or from the end.
        int32_t offset = int32_t((uint32_t(r.cx) << 16) | r.dx);
        if (int err = seek_handle(r.bx, r.al(), offset, &pos)) return fail(r, err);
        r.ax = uint16_t(pos);
        r.dx = uint16_t(pos >> 16);
        return;
    }
    case 0x43: {
        if (r.al() > 1) return fail(r, doserr::kInvalidFunction);
        if (!read_name(r.ds, r.dx, &name)) return fail(r, doserr::kPathNotFound);
        DosPath p;
        if (int err = resolve_path(name, 0, &p)) return fail(r, err);
        if (p.device != Device::none) {
            if (r.al() == 1) return fail(r, doserr::kAccessDenied);
            r.cx = 0;
            return;
        }
        FileSystem* vol = fs(p.drive);
        if (r.al() == 0) {
            uint8_t attr = 0;
            if (int err = guarded(p.drive, false, kAreaDir, false, [&] { return vol->get_attr(p.path, &attr); }))
                return fail(r, err);
            r.cx = attr;
            r.ax = attr;
        } else {
            // The six attribute bits end at archive, 20h. Higher bits are refused here, before the
            // cast to a byte could drop them; whether the folder bit may be set is left to the
            // volume.
            if (r.cx & ~0x3F) return fail(r, doserr::kAccessDenied);
            uint8_t attr = uint8_t(r.cx);
            if (int err = guarded(p.drive, true, kAreaDir, false, [&] { return vol->set_attr(p.path, attr); }))
                return fail(r, err);
            folders_changed();
        }
        return;
    }
    case 0x44: return info_calls(r);
    case 0x45:
    case 0x46: {
        OpenFile* f = file_of(r.bx);
        if (!f) return fail(r, doserr::kInvalidHandle);
        // This reference is taken before 46h closes its target. If both handles already share the
        // file, the count stays above 1 and the close below only empties the slot.
        std::shared_ptr<OpenFile> shared = table().slots[r.bx];
        if (r.ah() == 0x45) {
            int h = 0;
            if (int err = allocate(shared, &h)) return fail(r, err);
            r.ax = uint16_t(h);
        } else {
            if (r.cx >= kHandles) return fail(r, doserr::kInvalidHandle);
            // Duplicating a handle onto itself leaves the table as it is. Otherwise the target is
            // closed first, and an error from that close is not reported.
            if (r.cx != r.bx) {
                if (file_of(r.cx)) close_handle(r.cx);
                table().slots[r.cx] = shared;
            }
        }
        return;
    }
    case 0x47: {
        int drive = drive_arg(r.dl());
        if (!fs(drive)) return fail(r, doserr::kInvalidDrive);
        const std::string& cwd = current_folder(drive);
        // The program's buffer holds 64 bytes: at most 63 of path and a closing zero. The drive is
        // not included, and the root gives an empty string.
        size_t n = std::min<size_t>(cwd.size(), 63);
        copy_in(r.ds, r.si, cwd.data(), n);
        pokeb(r.ds, uint16_t(r.si + n), 0);
        r.ax = 0x0100;
        return;
    }
    case 0x4E: {
        if (!read_name(r.ds, r.dx, &name)) return fail(r, doserr::kPathNotFound);
        if (int err = find_first(name, uint8_t(r.cx), g_dta)) return fail(r, err);
        r.ax = 0;
        return;
    }
    case 0x4F:
        // The search goes on from what the transfer area holds, with nothing else passed in. A
        // program that moves the area between calls must set it back first.
        if (int err = find_next(g_dta)) return fail(r, err);
        r.ax = 0;
        return;
    case 0x56: {
        if (!read_name(r.ds, r.dx, &name) || !read_name(r.es, r.di, &name2)) return fail(r, doserr::kPathNotFound);
        DosPath from, to;
        if (int err = resolve_path(name, 0, &from)) return fail(r, err);
        if (int err = resolve_path(name2, 0, &to)) return fail(r, err);
        // A rename only changes folder entries and moves no data, so both names must lie on one
        // drive.
        if (from.drive != to.drive) return fail(r, doserr::kNotSameDevice);
        if (from.device != Device::none || to.device != Device::none) return fail(r, doserr::kAccessDenied);
        if (int err = guarded(from.drive, true, kAreaDir, false, [&] { return fs(from.drive)->rename(from.path, to.path); }))
            return fail(r, err);
        folders_changed();
        return;
    }
    case 0x57: {
        OpenFile* f = file_of(r.bx);
        if (!f) return fail(r, doserr::kInvalidHandle);
        if (r.al() > 1) return fail(r, doserr::kInvalidFunction);
        // A device has no stored time: reading gives the present DOS time, and setting one
        // succeeds without effect.
        if (!f->file) {
            if (r.al() == 0) {
                uint16_t date, time;
                dos_now_packed(&date, &time);
                r.cx = time;
                r.dx = date;
            }
            return;
        }
        if (r.al() == 0) {
            uint16_t date = 0, time = 0;
            if (int err = guarded(f->drive, false, kAreaDir, false, [&] { return f->file->get_time(&date, &time); }))
                return fail(r, err);
            r.cx = time;
            r.dx = date;
        } else {
            uint16_t date = r.dx, time = r.cx;
            if (int err = guarded(f->drive, true, kAreaDir, false, [&] { return f->file->set_time(date, time); }))
                return fail(r, err);
            folders_changed();
        }
        return;
    }
    case 0x60: {
        if (!read_name(r.ds, r.si, &name)) return fail(r, doserr::kPathNotFound);
        DosPath p;
        if (int err = resolve_path(name, kPathFolder, &p)) return fail(r, err);
        // A device is reported by its bare name, without folder or extension: NUL.TXT becomes NUL.
        std::string full = p.device != Device::none ? p.last.substr(0, p.last.find('.')) : full_name(p.drive, p.path);
        copy_in(r.es, r.di, full.c_str(), full.size() + 1);
        r.ax = 0;
        return;
    }
    case 0x68: {
        OpenFile* f = file_of(r.bx);
        if (!f) return fail(r, doserr::kInvalidHandle);
        if (f->file) {
            if (int err = guarded(f->drive, true, kAreaDir, false, [&] { return f->file->flush(); })) return fail(r, err);
        }
        return;
    }
    default: return fail(r, doserr::kInvalidFunction);
    }
}

// INT 21h 44h (IOCTL), the parts programs ask for.
void info_calls(Regs& r) {
    uint8_t al = r.al();
    // These two take a drive number in BL, not a handle in BX, so they must be handled before the
    // handle lookup below.
    if (al == 0x08 || al == 0x09) {
        int drive = drive_arg(r.bl());
        if (!fs(drive)) return fail(r, doserr::kInvalidDrive);
        if (al == 0x08)
            r.ax = drive < 2 ? 0 : 1;  // A: and B: are removable
        else
            r.dx = 0;
        return;
    }
    OpenFile* f = file_of(r.bx);
    if (!f) return fail(r, doserr::kInvalidHandle);
    switch (al) {
    case 0x00:
        // For a file, the low six bits are the drive and 40h means not yet written: an untouched
        // file on C: gives 42h, and 02h after a write.
        r.dx = f->file ? uint16_t((f->drive & 0x3F) | (f->written ? 0 : 0x40)) : f->device_info;
        r.ax = r.dx;
        return;
    case 0x01:
        if (r.dh() != 0) return fail(r, doserr::kInvalidData);
        // Only bit 5, raw mode, can be changed; the other bits in DL are ignored. The word belongs
        // to the shared entry, so handles duplicated from this one see the change. For files the
        // call succeeds and does nothing.
        if (!f->file) f->device_info = uint16_t((f->device_info & ~0x20) | (r.dl() & 0x20));
        return;
    case 0x06:
        // Tells whether a read would give something: a waiting key for the console, or a position
        // before the end for a file. NUL is always at its end, and the remaining devices always
        // say ready.
        if (f->device == Device::con)
            r.set_al(con_key_ready() ? 0xFF : 0x00);
        else if (f->file)
            r.set_al(f->file->position() < f->file->size() ? 0xFF : 0x00);
        else
            r.set_al(f->device == Device::nul ? 0x00 : 0xFF);
        return;
    case 0x07: r.set_al(0xFF); return;
    case 0x0A: r.dx = 0; return;
    default: return fail(r, doserr::kInvalidFunction);
    }
}

}  // namespace

}  // namespace pc::dos
