// The run-time library's DOS calls: each builds registers and goes through
// INT 21h with its names and data in the transfer buffer of the program data
// segment, so a resident routine in front of INT 21h sees every call.
//
// Transfer buffer (segment 2000h): 0080h the default DTA, 0100h and 0180h
// two names, 0200h the DTA of findfirst/findnext, 0280h a line buffer,
// 0400h..83FFh data of reads and writes.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/clock.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_internal.h"

namespace pc {

namespace {

constexpr uint16_t kSeg = kProgramDataSeg;
constexpr uint16_t kNameA = 0x0100, kNameB = 0x0180, kFindDta = 0x0200, kLine = 0x0280, kData = 0x0400;
// 0400h + 8000h is 8400h, so a full chunk ends exactly at the buffer's last byte, 83FFh. Longer
// transfers are split by _read and _write.
constexpr unsigned kChunk = 0x8000;
// The size of a find DTA: 21 reserved bytes, 1 of attribute, 2 of time, 2 of date, 4 of size and
// 13 of name.
constexpr size_t kFfblkSize = 43;

// Several DOS errors share one errno value, so doserrno is the more exact of the two. Codes not
// listed, such as kDiskFull, come out as EIO.
int errno_of(int err) {
    switch (err) {
    case doserr::kFileNotFound:
    case doserr::kPathNotFound:
    case doserr::kNoMoreFiles: return ENOENT;
    case doserr::kTooManyOpen: return EMFILE;
    case doserr::kAccessDenied: return EACCES;
    case doserr::kInvalidHandle: return EBADF;
    case doserr::kInsufficientMemory: return ENOMEM;
    case doserr::kInvalidAccess:
    case doserr::kInvalidFunction:
    case doserr::kInvalidData: return EINVAL;
    case doserr::kInvalidDrive: return ENODEV;
    case doserr::kCurrentDirectory: return EBUSY;
    case doserr::kNotSameDevice: return EXDEV;
    case doserr::kFileExists: return EEXIST;
    default: return EIO;
    }
}

// Sets both error variables together and returns -1 so that callers can return its result
// directly. Successful calls do not clear them, so they are meaningful only after a failure.
int failed(int err) {
    dos::g_doserrno = err;
    errno = errno_of(err);
    return -1;
}

// INT 21h; false (with the error kept) when the call failed.
bool call21(Regs& r) {
    interrupt(0x21, r);
    if (!r.carry()) return true;
    failed(r.ax);
    return false;
}

// Puts a name into the transfer buffer; a name DOS could not hold fails.
bool put_name(uint16_t off, const char* name) {
    // The two name slots are 128 bytes apart, so 127 characters and the terminator just fit; a
    // longer name in the first slot would run into the second.
    size_t n = name ? std::strlen(name) : 0;
    if (!name || n > 127) {
        failed(doserr::kPathNotFound);
        return false;
    }
    copy_in(kSeg, off, name, n + 1);
    return true;
}

// On success the result is AX, at most 65535 and so never negative. Callers for which AX has no
// meaning turn it into 0 themselves.
int name_call(uint16_t ax, const char* path, uint16_t cx = 0) {
    if (!put_name(kNameA, path)) return -1;
    Regs r;
    r.ax = ax;
    r.cx = cx;
    r.ds = kSeg;
    r.dx = kNameA;
    return call21(r) ? int(r.ax) : -1;
}

int handle_call(uint16_t ax, int handle, Regs* out = nullptr) {
    Regs r;
    r.ax = ax;
    r.bx = uint16_t(handle);
    bool ok = call21(r);
    // The registers are handed back even when the call failed, so the caller has to look at the
    // result before using them.
    if (out) *out = r;
    return ok ? 0 : -1;
}

// The fields are put together byte by byte, low byte first, so the layout of ffblk in the host's
// memory need not match that of DOS. Size bytes 88 13 00 00 give 1388h, which is 5000.
void copy_ffblk_out(ffblk* blk) {
    uint8_t raw[kFfblkSize];
    copy_out(raw, kSeg, kFindDta, kFfblkSize);
    std::memcpy(blk->ff_reserved, raw, 21);
    blk->ff_attrib = char(raw[21]);
    blk->ff_ftime = uint16_t(raw[22] | raw[23] << 8);
    blk->ff_fdate = uint16_t(raw[24] | raw[25] << 8);
    blk->ff_fsize = uint32_t(raw[26]) | uint32_t(raw[27]) << 8 | uint32_t(raw[28]) << 16 | uint32_t(raw[29]) << 24;
    std::memcpy(blk->ff_name, raw + 30, 13);
    blk->ff_name[12] = 0;
}

// The reverse of copy_ffblk_out. The 21 reserved bytes carry the position of the search, so they
// must go back unchanged for findnext to continue it.
void copy_ffblk_in(const ffblk* blk) {
    uint8_t raw[kFfblkSize];
    std::memcpy(raw, blk->ff_reserved, 21);
    raw[21] = uint8_t(blk->ff_attrib);
    raw[22] = uint8_t(blk->ff_ftime);
    raw[23] = uint8_t(blk->ff_ftime >> 8);
    raw[24] = uint8_t(blk->ff_fdate);
    raw[25] = uint8_t(blk->ff_fdate >> 8);
    for (int i = 0; i < 4; ++i) raw[26 + i] = uint8_t(blk->ff_fsize >> (8 * i));
    std::memcpy(raw + 30, blk->ff_name, 13);
    copy_in(kSeg, kFindDta, raw, kFfblkSize);
}

// Runs a find call with the DTA on the transfer buffer, then puts the
// program's DTA back.
int find_call(Regs& r, ffblk* blk) {
    // Function 2Fh returns the current DTA in ES:BX. It has to be read before 1Ah replaces it, or
    // the program's own DTA could not be put back.
    Regs g;
    g.ax = 0x2F00;
    interrupt(0x21, g);
    far_ptr saved(g.es, g.bx);
    Regs s;
    s.ax = 0x1A00;
    s.ds = kSeg;
    s.dx = kFindDta;
    interrupt(0x21, s);
    bool ok = call21(r);
    // A failed search leaves the caller's block as it was.
    if (ok) copy_ffblk_out(blk);
    // Runs after a failure too. It uses interrupt and not call21, so the error kept from the find
    // call is not disturbed.
    s.ax = 0x1A00;
    s.ds = saved.seg;
    s.dx = saved.off;
    interrupt(0x21, s);
    return ok ? 0 : -1;
}

}  // namespace

int doserrno() { return dos::g_doserrno; }

int _open(const char* path, int access) { return name_call(uint16_t(0x3D00 | (access & 0xFF)), path); }
int _creat(const char* path, int attrib) { return name_call(0x3C00, path, uint16_t(attrib)); }
// Function 5Bh fails when the name exists, where the 3Ch of _creat truncates the file.
int creatnew(const char* path, int attrib) { return name_call(0x5B00, path, uint16_t(attrib)); }
int _close(int handle) { return handle_call(0x3E00, handle); }

namespace {
// Registers of a read or write of one chunk through the data buffer.
Regs data_call(uint16_t ax, int handle, unsigned left) {
    Regs r;
    r.ax = ax;
    r.bx = uint16_t(handle);
    // With 40000 bytes left this asks for 32768, and the next round for the remaining 7232.
    r.cx = uint16_t(std::min(left, kChunk));
    r.ds = kSeg;
    r.dx = kData;
    return r;
}
}  // namespace

int _read(int handle, void* buf, unsigned len) {
    auto* p = static_cast<char*>(buf);
    unsigned total = 0;
    // A length of 0 makes no DOS call at all and returns 0.
    while (total < len) {
        Regs r = data_call(0x3F00, handle, len - total);
        const unsigned asked = r.cx;
        // An error after some chunks returns the bytes already read, with the error in doserrno;
        // -1 means that nothing was read.
        if (!call21(r)) return total ? int(total) : -1;
        // A routine in front of INT 21h may answer anything: never more than asked.
        const unsigned got = std::min<unsigned>(r.ax, asked);
        copy_out(p + total, kSeg, kData, got);
        total += got;
        if (got < asked) break;  // end of file, or a line from the console
    }
    return int(total);
}

int _write(int handle, const void* buf, unsigned len) {
    auto* p = static_cast<const char*>(buf);
    unsigned total = 0;
    // The body runs once even for a length of 0, because a DOS write of no bytes is a real
    // operation: it sets the end of the file at the current position. For the same reason the loop
    // must not go round again once everything is out.
    do {
        Regs r = data_call(0x4000, handle, len - total);
        const unsigned asked = r.cx;
        copy_in(kSeg, kData, p + total, asked);
        // Unlike _read, this gives -1 even when earlier chunks were written, so after a failure
        // the file may have grown.
        if (!call21(r)) return -1;
        const unsigned put = std::min<unsigned>(r.ax, asked);
        total += put;
        if (put < asked) break;  // the disk is full
    } while (total < len);
    return int(total);
}

long lseek(int handle, long offset, int whence) {
    // DOS takes a signed 32-bit offset; a wider one would lose its upper bits in the registers and
    // seek somewhere else.
    if (offset < INT32_MIN || offset > INT32_MAX) return failed(doserr::kInvalidFunction);
    Regs r;
    r.ax = uint16_t(0x4200 | (whence & 0xFF));
    r.bx = uint16_t(handle);
    // The offset is split into CX:DX, high word first: 70000 goes as 0001h:1170h and -1 as
    // FFFFh:FFFFh. The new position comes back the same way in DX:AX.
    r.cx = uint16_t(uint32_t(offset) >> 16);
    r.dx = uint16_t(uint32_t(offset));
    if (!call21(r)) return -1;
    return long((uint32_t(r.dx) << 16) | r.ax);
}

// Finds the length by seeking to the end, then returns to the saved position, so the handle's
// pointer is moved for a moment. A handle that cannot seek gives -1.
long filelength(int handle) {
    long at = lseek(handle, 0, SEEK_CUR);
    if (at < 0) return -1;
    long end = lseek(handle, 0, SEEK_END);
    lseek(handle, at, SEEK_SET);
    return end;
}

int eof(int handle) {
    Regs r;
    if (handle_call(0x4400, handle, &r) < 0) return -1;
    if (r.dx & 0x80) return 0;  // a device has no end
    long at = lseek(handle, 0, SEEK_CUR);
    long len = filelength(handle);
    if (at < 0 || len < 0) return -1;
    // The pointer can be set beyond the last byte, so a position past the end counts as the end
    // too.
    return at >= len ? 1 : 0;
}

int get_file_time(int handle, uint16_t* date, uint16_t* time) {
    Regs r;
    if (handle_call(0x5700, handle, &r) < 0) return -1;
    *date = r.dx;
    *time = r.cx;
    return 0;
}

int set_file_time(int handle, uint16_t date, uint16_t time) {
    Regs r;
    r.ax = 0x5701;
    r.bx = uint16_t(handle);
    r.cx = time;
    r.dx = date;
    return call21(r) ? 0 : -1;
}

int getftime(int handle, ftime* ft) {
    uint16_t date, time;
    if (get_file_time(handle, &date, &time) < 0) return -1;
    // DOS packs the time as 5 bits of hour, 6 of minute and 5 of two-second units: 6C2Fh is
    // 13:33:30, with ft_tsec 15. The year in the date counts from 1980.
    ft->ft_tsec = time & 31;
    ft->ft_min = (time >> 5) & 63;
    ft->ft_hour = time >> 11;
    ft->ft_day = date & 31;
    ft->ft_month = (date >> 5) & 15;
    ft->ft_year = date >> 9;
    return 0;
}

int setftime(int handle, const ftime* ft) {
    uint16_t time = uint16_t(ft->ft_hour << 11 | ft->ft_min << 5 | ft->ft_tsec);
    // May 17, 2024 has the year field 44 and packs to 58B1h.
    uint16_t date = uint16_t(ft->ft_year << 9 | ft->ft_month << 5 | ft->ft_day);
    return set_file_time(handle, date, time);
}

int access(const char* path, int amode) {
    int attr = name_call(0x4300, path);
    if (attr < 0) return -1;
    // Bit 1 of amode asks for write access. The read-only bit denies it for files but not for
    // directories.
    if ((amode & 2) && (attr & FA_RDONLY) && !(attr & FA_DIREC)) return failed(doserr::kAccessDenied);
    return 0;
}

int unlink(const char* path) { return name_call(0x4100, path) < 0 ? -1 : 0; }
int remove(const char* path) { return unlink(path); }

int rename(const char* oldname, const char* newname) {
    // Both names must be in the buffer when the call is made, so each has its own slot.
    if (!put_name(kNameA, oldname) || !put_name(kNameB, newname)) return -1;
    Regs r;
    r.ax = 0x5600;
    r.ds = kSeg;
    r.dx = kNameA;
    r.es = kSeg;
    r.di = kNameB;
    return call21(r) ? 0 : -1;
}

int _chmod(const char* path, int func, int attrib) {
    if (func != 0 && func != 1) return failed(doserr::kInvalidFunction);
    if (!put_name(kNameA, path)) return -1;
    Regs r;
    r.ax = uint16_t(0x4300 | func);
    r.cx = uint16_t(attrib);
    r.ds = kSeg;
    r.dx = kNameA;
    // The attributes come back in CX. A file with none gives 0, so only -1 stands for failure.
    return call21(r) ? int(r.cx) : -1;
}

int mkdir(const char* path) { return name_call(0x3900, path) < 0 ? -1 : 0; }
int rmdir(const char* path) { return name_call(0x3A00, path) < 0 ? -1 : 0; }
int chdir(const char* path) { return name_call(0x3B00, path) < 0 ? -1 : 0; }

int getdisk() {
    Regs r;
    r.ax = 0x1900;
    interrupt(0x21, r);
    return r.al();
}

// Function 0Eh reports no error through carry; AL holds the number of drives, whether or not the
// drive was changed.
int setdisk(int drive) {
    Regs r;
    r.ax = 0x0E00;
    r.dx = uint16_t(drive & 0xFF);
    interrupt(0x21, r);
    return r.al();
}

int getcurdir(int drive, char* dir) {
    Regs r;
    // Here drive 0 is the current one and 1 is A:, while getdisk and setdisk count A: as 0. The
    // caller's buffer must hold 64 bytes.
    r.ax = 0x4700;
    r.dx = uint16_t(drive & 0xFF);
    r.ds = kSeg;
    r.si = kNameA;
    if (!call21(r)) return -1;
    copy_out(dir, kSeg, kNameA, 64);
    dir[63] = 0;
    return 0;
}

char* getcwd(char* buf, int len) {
    char dir[64];
    if (getcurdir(0, dir) < 0) return nullptr;
    std::string full = dos::full_name(getdisk(), dir);
    // Checked even when buf is null, since len is then the size to allocate; the caller frees that
    // memory.
    if (len <= 0 || full.size() + 1 > size_t(len)) {
        errno = ERANGE;
        return nullptr;
    }
    if (!buf) buf = static_cast<char*>(std::malloc(size_t(len)));
    if (!buf) {
        errno = ENOMEM;
        return nullptr;
    }
    std::memcpy(buf, full.c_str(), full.size() + 1);
    return buf;
}

char* _fullpath(char* buf, const char* path, int maxlen) {
    if (!put_name(kNameA, path)) return nullptr;
    Regs r;
    r.ax = 0x6000;
    r.ds = kSeg;
    r.si = kNameA;
    r.es = kSeg;
    r.di = kNameB;
    if (!call21(r)) return nullptr;
    char full[128];
    copy_out(full, kSeg, kNameB, sizeof full);
    full[127] = 0;
    size_t n = std::strlen(full);
    // A null buffer is an error here, not a request to allocate one as in getcwd.
    if (!buf || maxlen <= 0 || n + 1 > size_t(maxlen)) {
        errno = ERANGE;
        return nullptr;
    }
    std::memcpy(buf, full, n + 1);
    return buf;
}

int findfirst(const char* pattern, ffblk* blk, int attrib) {
    if (!put_name(kNameA, pattern)) return -1;
    Regs r;
    r.ax = 0x4E00;
    r.cx = uint16_t(attrib);
    r.ds = kSeg;
    r.dx = kNameA;
    return find_call(r, blk);
}

int findnext(ffblk* blk) {
    // The state of a search lives in the caller's block and is loaded before each step, so several
    // searches can take turns on the one DTA.
    copy_ffblk_in(blk);
    Regs r;
    r.ax = 0x4F00;
    return find_call(r, blk);
}

void getdfree(unsigned char drive, dfree* d) {
    Regs r;
    r.ax = 0x3600;
    r.dx = drive;
    interrupt(0x21, r);
    // FFFFh marks an invalid drive; the other fields are then left unset, so df_sclus has to be
    // checked first.
    if (r.ax == 0xFFFF) {
        d->df_sclus = 0xFFFF;
        return;
    }
    d->df_sclus = r.ax;
    d->df_avail = r.bx;
    d->df_bsec = r.cx;
    d->df_total = r.dx;
}

void getdate(date* d) {
    Regs r;
    r.ax = 0x2A00;
    interrupt(0x21, r);
    d->da_year = r.cx;
    d->da_mon = char(r.dh());
    d->da_day = char(r.dl());
}

void gettime(time* t) {
    Regs r;
    r.ax = 0x2C00;
    interrupt(0x21, r);
    t->ti_hour = r.ch();
    t->ti_min = r.cl();
    t->ti_sec = r.dh();
    t->ti_hund = r.dl();
}

long time_now() { return long(clock::unix_now() + dos::g_clock_offset); }

char* gets_line(char* buf, int max) {
    if (max <= 0) return buf;
    // The size byte of function 0Ah counts the closing CR, and one byte holds at most 255. With
    // max 80 the user can type 79 characters, which leaves room for the terminator.
    int cap = std::min(max, 255);
    pokeb(kSeg, kLine, uint8_t(cap));
    Regs r;
    r.ax = 0x0A00;
    r.ds = kSeg;
    r.dx = kLine;
    interrupt(0x21, r);
    // The second byte of the buffer is the count typed; it is limited again in case a routine in
    // front of INT 21h answers with more than buf holds.
    int n = std::min<int>(peekb(kSeg, kLine + 1), cap - 1);
    copy_out(buf, kSeg, kLine + 2, size_t(n));
    buf[n] = 0;
    // 0Ah leaves the cursor at the start of the line typed: go to the next.
    Regs lf;
    lf.ax = 0x0200;
    lf.dx = '\n';
    interrupt(0x21, lf);
    return buf;
}

void harderr(HardErrorHandler handler) {
    // DI carries the error code and BP:SI the address of the device header. The low byte of the
    // handler's result becomes the action code in AL.
    setvect(0x24, [handler](Regs& r) { r.set_al(uint8_t(handler(r.di, r.ax, r.bp, r.si))); });
}

void ctrlbrk(int (*handler)()) {
    // A handler result of 0 sets carry, which tells DOS to end the program; any other value lets
    // it go on.
    setvect(0x23, [handler](Regs& r) { r.set_carry(handler() == 0); });
}

}  // namespace pc
