// dos_internal.h - what the pieces of the DOS layer share (not for programs).
//
// names.cpp    8.3 names, wildcards, DOS paths against the current folders
// drives.cpp   the drive table, boot (reset_dos), flush_all
// int21.cpp    the INT 21h dispatcher, handles, critical errors
// find.cpp     find first/next
// console.cpp  console input and output (CON)
// stream.cpp   C streams over DOS handles (fopen, the console streams)
// runtime.cpp  the run-time library names over INT 21h
// exec.cpp     running host programs (system, spawn_wait, 4Bh)
// replace.cpp  replacing a file only once its successor is whole
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/activity.h"
#include "platform/cpu.h"
#include "platform/dos/file_system.h"

namespace pc::dos {

// --- names -------------------------------------------------------------------
// A character DOS accepts in a file name (after upper-casing).
bool valid_name_char(unsigned char c);
// Upper-case of a name as DOS stores it (ASCII and Cyrillic of CP866).
std::string upper_name(std::string_view s);
// Checks one path component and gives its stored form (upper-case,
// "NAME.EXT", no trailing dot). Wildcards are allowed when `wild`.
// Returns 0 or kPathNotFound.
int normalize_component(std::string_view in, bool wild, std::string* out);
// True for a stored 8.3 name (upper-case, no wildcards).
bool is_stored_name(std::string_view name);
// The 11-byte directory form: name and extension blank-padded; '*' fills
// the rest of its part with '?'.
std::array<char, 11> fcb_form(std::string_view name);
// DOS wildcard match of two 11-byte forms ('?' in the pattern matches any
// byte, blank padding included).
bool fcb_match(const std::array<char, 11>& pattern, const std::array<char, 11>& name);

enum class Device { none, con, prn, nul, aux };
// The device a last path component names (its part before the dot).
Device device_of(std::string_view component);

inline constexpr unsigned kPathFolder = 1;  // a trailing '\' is allowed (folder calls)
inline constexpr unsigned kPathWild = 2;    // wildcards allowed in the last component

struct DosPath {
    int drive = 0;          // 0 = A:
    std::string path;       // relative to the root, "DIR\NAME.EXT", "" = the root
    std::string parent;     // the folder that holds it
    std::string last;       // last component ("" for the root)
    Device device = Device::none;
};
// Resolves a DOS name (CP866) against the current drive and its folder.
// Returns 0, kPathNotFound (bad syntax, unknown drive, ".." above the root)
// or kInvalidDrive (only when `drive_error` is set and the drive is unknown).
int resolve_path(std::string_view name, unsigned flags, DosPath* out, bool drive_error = false);
// "X:\PATH" of a resolved path.
std::string full_name(int drive, const std::string& path);

// --- drives and folders --------------------------------------------------------
inline constexpr int kDrives = 26;
FileSystem* fs(int drive);  // nullptr when nothing is mounted
int current_drive();
void set_current_drive(int drive);
const std::string& current_folder(int drive);  // relative to the root
void set_current_folder(int drive, const std::string& path);
void reset_drives();
void flush_drives();

// --- time --------------------------------------------------------------------------
// Seconds DOS's clock stands apart from the machine clock (INT 21h 2Bh/2Dh).
extern int64_t g_clock_offset;

// --- handles -----------------------------------------------------------------------
// What an open file that replaces another one carries (replace_creat): the
// file itself is the temporary; closing it puts it in place of the target.
struct Replacement {
    std::string target;     // paths on the file's drive
    std::string temporary;
    uint8_t attr = 0;       // what the replacement gets when it takes the target's place
    bool whole = true;      // every write went out in full
    bool discard = false;   // the program gave the replacement up
};

struct OpenFile {
    Device device = Device::none;     // none: a file on a drive
    std::unique_ptr<FileHandle> file;
    int drive = 0;
    int access = 0;                   // 0 read, 1 write, 2 read/write
    bool written = false;
    uint16_t device_info = 0;         // IOCTL 4400h word for devices
    std::unique_ptr<Replacement> replace;  // set while the file replaces another one
};
inline constexpr int kHandles = 20;
std::shared_ptr<OpenFile>& handle_slot(int h);
// Closes every handle and opens 0..4 on the standard devices.
void reset_handles();
void flush_handles();
// Ends the replacement of a file whose handle closed with close_error
// (its FileHandle already closed): the temporary takes the target's place
// when the close succeeded, every write was whole and the program did not
// give it up; otherwise it is removed and the target stays as it was.
// Returns 0 when the replacement is in place, else the DOS error (kDiskFull
// for a short write; 0 for a replacement given up).
int finish_replacement(OpenFile& f, int close_error);
// Removes the temporary of a replacement that never closed (its
// FileHandle already closed).
void drop_replacement(OpenFile& f);
// Every replacement still open is dropped and its handles freed.
void drop_open_replacements();

// --- critical errors -------------------------------------------------------------
inline bool is_device_error(int err) { return err >= doserr::kWriteProtect && err <= doserr::kGeneralFailure; }
// Area bits of the INT 24h AH byte.
inline constexpr uint8_t kAreaDos = 0x00, kAreaFat = 0x02, kAreaDir = 0x04, kAreaData = 0x06;
// Calls INT 24h for a device error of a drive (or of a character device when
// drive < 0) and returns its answer: 0 ignore, 1 retry, 2 abort, 3 fail. An
// answer the call does not allow becomes fail; abort ends the program.
int critical_error(int drive, int err, bool writing, uint8_t area, bool allow_ignore);
// Runs a file-system call; device errors go through INT 24h (retry runs it
// again, fail gives kFailOnInt24, ignore gives 0). The call counts as activity.
template <class Op>
int guarded(int drive, bool writing, uint8_t area, bool allow_ignore, Op&& op) {
    activity::note();
    for (;;) {
        int err = op();
        if (!is_device_error(err)) return err;
        switch (critical_error(drive, err, writing, area, allow_ignore)) {
        case 0: return 0;
        case 1: continue;
        default: return doserr::kFailOnInt24;
        }
    }
}

// --- console -----------------------------------------------------------------------
// Writes bytes to the screen as DOS does (BIOS teletype) and echoes them to
// the host. Tabs go to the next multiple of 8.
void con_write(const char* p, size_t n);
// Character input as INT 21h 01h/06h/07h/08h see it: an extended key gives 0
// and then its scan code. `check_break`: Ctrl-C calls INT 23h.
int con_read_char(bool echo, bool check_break);
bool con_key_ready();
// Buffered line input into buf (at most max-1 characters, no line end);
// returns the count. Echoes; Enter echoes CR only (as INT 21h 0Ah).
int con_read_line(char* buf, int max);
// Cooked read of handle 0 / CON (3Fh): a line with CR LF, served in parts.
int con_read_cooked(char* buf, int n);
// Calls INT 23h; returns when the program goes on, ends it otherwise.
void ctrl_break();
void reset_console();

// --- find --------------------------------------------------------------------------
int find_first(std::string_view pattern, uint8_t attr, far_ptr dta);
int find_next(far_ptr dta);
void reset_find();
// Any change to a folder drops the listing find first/next keeps.
void folders_changed();

// --- exec --------------------------------------------------------------------------
// Runs a host command line (UTF-8) through /bin/sh -c in the current DOS
// folder's host folder; returns its exit status or -1.
int run_shell(const std::string& utf8_command);
// Runs a program (CP866 name and arguments after it); -1 with *err set when
// it cannot be started.
int run_program(const std::string& program, const std::vector<std::string>& args, int* err);
// Runs a batch file (its host path) through /bin/sh with the arguments as
// words of their own; -1 with *err set when it cannot be started.
int run_batch(const std::string& batch, const std::vector<std::string>& args, int* err);
// INT 21h 4B00h: a program name and its command tail (CP866); COMMAND.COM
// with "/C text" runs the text through the shell.
int exec_dos(const std::string& program, const std::string& tail, int* err);
extern int g_child_status;  // what INT 21h 4Dh reports

// INT 21h itself, and the DOS vectors (20h..24h, 29h) set at boot.
void int21(Regs& r);
void install_vectors();
inline constexpr far_ptr kDefaultDta{kProgramDataSeg, 0x0080};

// --- streams ---------------------------------------------------------------------
// Flushes every C stream that pc::fopen opened and that is still open.
void flush_streams();
// Drops what the console streams hold (a new boot).
void reset_console_streams();

// The DOS error of the last failing run-time call.
extern int g_doserrno;

}  // namespace pc::dos
