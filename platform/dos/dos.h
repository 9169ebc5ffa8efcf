// platform/dos/ - DOS: INT 21h and the run-time library over it, the drive
// table whose drives are host folders or FAT volumes (platform/disk), the
// console and printer devices and running host programs. Programs include
// dos.h; file_system.h is what a drive is to the DOS layer, dos_internal.h
// what its pieces share with the rest of the platform.
//
// dos.h - DOS (INT 21h and friends) and the run-time library on top of it.
//
// INT 21h functions served: 01h/06h/07h/08h/0Ah/0Bh console input,
// 02h/09h/40h-on-handle-1/2 console output, 0Dh disk reset (flush),
// 0Eh/19h drive, 1Ah/2Fh DTA, 25h/35h vectors, 2Ah/2Ch date and time (2Bh/2Dh
// set), 30h version (5.0), 32h drive parameter block, 36h free space,
// 39h/3Ah/3Bh/47h folders, 3Ch/5Bh create, 3Dh open, 3Eh close, 3Fh read,
// 40h write, 41h delete, 42h seek, 4300h/4301h attributes, 44h00h device info,
// 4Bh exec (through the command interpreter), 4Ch exit, 4Eh/4Fh find,
// 56h rename, 5700h/5701h file time, 60h full name. Names are DOS names: "X:\DIR\NAME.EXT",
// 8.3, matched without regard to case; "PRN"/"LPT1" is the printer, "CON" the
// console, "NUL" nothing. Failing calls set CF and AX = DOS error code; device
// errors on a drive go through the program's INT 24h handler first.
//
// The run-time wrappers below build registers and go through interrupt(0x21)
// with a transfer buffer in the program data segment, so a resident routine
// in front of INT 21h sees every call. They use 2000:0080..2000:83FF (the
// default DTA at 2000:0080 included); a program that keeps data of its own
// in segment 2000h keeps it elsewhere. They return -1 (or nullptr) on failure
// and leave the DOS error code in pc::doserrno().
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dos/file_system.h"

namespace pc {

int doserrno();

// --- C streams on DOS files ---------------------------------------------------
// A real FILE* whose bytes go through the DOS layer: use fprintf, fscanf,
// fgets, fread, fwrite, fseek, fclose on it as usual. Modes as the run-time
// library: "r", "w", "a", "r+", "w+", "a+", with "t" (text, the default) or
// "b". Text mode writes CR LF for '\n'; reading drops a CR before LF and ends
// at Ctrl-Z (1Ah). fclose reports a failed final write as EOF.
FILE* fopen(const char* dosname, const char* mode);

// The console streams: writing puts CP866 text on the screen at the cursor as
// DOS does (and a headless host echoes it to its standard output as UTF-8);
// reading takes keys with echo, a line at a time.
FILE* dos_stdout();
FILE* dos_stdin();
FILE* dos_stderr();  // handle 2: the screen, as stdout
int printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int puts(const char* s);
int putchar(int c);
// Buffered line input (INT 21h 0Ah): at most max-1 characters, no line end.
char* gets_line(char* buf, int max);

// --- handles ------------------------------------------------------------------
enum { DOS_RDONLY = 0, DOS_WRONLY = 1, DOS_RDWR = 2 };
int _open(const char* path, int access);      // 3Dh
int _creat(const char* path, int attrib);     // 3Ch
int creatnew(const char* path, int attrib);   // 5Bh
int _close(int handle);
int _read(int handle, void* buf, unsigned len);        // bytes read, 0 at end, -1 error
int _write(int handle, const void* buf, unsigned len); // bytes written (len 0 truncates)
long lseek(int handle, long offset, int whence);       // SEEK_SET/CUR/END
long filelength(int handle);
int eof(int handle);

struct ftime {
    unsigned ft_tsec : 5;   // seconds / 2
    unsigned ft_min : 6;
    unsigned ft_hour : 5;
    unsigned ft_day : 5;
    unsigned ft_month : 4;
    unsigned ft_year : 7;   // since 1980
};
int getftime(int handle, ftime* ft);
int setftime(int handle, const ftime* ft);
// Packed forms: date = (year-1980)<<9 | month<<5 | day; time = h<<11 | m<<5 | s/2.
int get_file_time(int handle, uint16_t* date, uint16_t* time);
int set_file_time(int handle, uint16_t date, uint16_t time);

// --- replacing a file whole ---------------------------------------------------
// A save that can never cost the file it saves over. replace_creat opens a
// new temporary file in the folder of `target` (read and write, as _creat)
// and closing its handle puts it in place of the target, but only when every
// write to it went out whole and the close succeeded; otherwise the close
// removes the temporary, leaves the target exactly as it was and fails
// (doserrno kDiskFull after a short write). On a host folder the last step
// is one atomic rename over the target; on a FAT volume the target's
// directory entry takes the new file's clusters in one write.
//
// Refused as _creat would refuse a rewrite in place, with the same DOS
// error: a read-only target or a folder (kAccessDenied), a missing folder
// (kPathNotFound); a device name (PRN, CON, ...) is no file to replace and
// is refused with kAccessDenied. The replacement gets `attrib` together with
// the target's hidden, system and archive bits; its date and time are those
// of the save. The temporary is named "~RPLnnnn.$$$" (nnnn in hexadecimal),
// a name no program lists as a document; a run that ends with a replacement
// still open removes it.
int replace_creat(const char* target, int attrib);
// Gives a replacement up: closes the handle and removes the temporary; the
// target stays as it was. Returns 0, or -1 for a handle that is not one.
int replace_discard(int handle);
// The same as a C stream: mode "w" with "t" or "b" and "+" as fopen takes
// them; fclose puts the file in place (and returns EOF when it did not).
FILE* replace_fopen(const char* target, const char* mode);

// --- names ----------------------------------------------------------------------
int access(const char* path, int amode);       // 0 exists; 2 writable; 0 ok, -1 not
int unlink(const char* path);
int remove(const char* path);
int rename(const char* oldname, const char* newname);
int _chmod(const char* path, int func, int attrib = 0);  // func 0 get (returns attr), 1 set
int mkdir(const char* path);
int rmdir(const char* path);
int chdir(const char* path);
int getdisk();                     // 0 = A:
int setdisk(int drive);            // returns the number of drives
int getcurdir(int drive, char* dir);   // drive 0 = current, 1 = A:; dir without drive and leading '\'
char* getcwd(char* buf, int len);       // "C:\DIR"
// The full DOS name of a path ("C:\DIR\NAME.EXT", upper-case, "." and ".."
// resolved; INT 21h 60h), so two spellings of one name compare equal.
// Returns buf, or nullptr when the name is invalid or does not fit.
char* _fullpath(char* buf, const char* path, int maxlen);

struct ffblk {
    char ff_reserved[21];
    char ff_attrib;
    uint16_t ff_ftime;
    uint16_t ff_fdate;
    uint32_t ff_fsize;
    char ff_name[13];
};
int findfirst(const char* pattern, ffblk* blk, int attrib);  // 0 found, -1 none
int findnext(ffblk* blk);

struct dfree { unsigned df_avail, df_total, df_bsec, df_sclus; };
void getdfree(unsigned char drive, dfree* d);  // drive 0 = current; df_sclus = 0xFFFF on error

// --- date and time ----------------------------------------------------------------
struct date { int da_year; char da_day; char da_mon; };
struct time { unsigned char ti_min, ti_hour, ti_hund, ti_sec; };
void getdate(date* d);
void gettime(time* t);
// Seconds since 1970 by the machine clock (what time(nullptr) gives a program).
long time_now();

// --- processes ----------------------------------------------------------------------
// Runs a command line through the command interpreter (COMSPEC /C): on this
// machine the host shell runs it in the host folder behind the current DOS
// folder. Returns its exit status, -1 when it could not run.
int system(const char* command);
// Runs a program with an argument list (no shell), waiting for it; PATH is
// searched. `args` are the arguments after the program's name (the child's
// argv[0] is `program`); an argument that is a DOS path on a host-folder
// drive reaches the child as the host path behind it, and "NAME.EXE" or
// "NAME.COM" that the host lacks is looked for as "NAME". Returns its exit
// status, -1 (doserrno 2) when it was not found.
int spawn_wait(const char* program, const std::vector<std::string>& args);
// Runs a batch file through the command interpreter, waiting for it: the
// interpreter reads the file and gets each of `args` as a word of its own
// (no command line is built, so nothing in them is parsed). DOS paths are
// passed as spawn_wait passes them. A name without a folder is looked for
// as the command interpreter looks for it: in the current folder, then in
// the folders of PATH (host names matched without regard to case). Returns
// the interpreter's exit status, -1 (doserrno 2) when the batch file is not
// found or could not run.
int spawn_batch(const char* batch, const std::vector<std::string>& args);

// Ends the program: runs the program's atexit handlers, closes its files,
// writes the final snapshot (headless), ends the process with code.
[[noreturn]] void exit(int code);

// Critical-error handler (INT 24h), as harderr installs it: the handler gets
// the DOS error word (errval: low byte the error 0..0Ch), AX (AH bit 7 clear
// for a disk error; AL the drive), BP:SI the device header; it returns
// 0 ignore, 1 retry, 2 abort, 3 fail. Fail makes the DOS call fail with
// error 53h (the run-time call returns -1); abort ends the program with
// exit code 3. Without a handler DOS fails the call.
using HardErrorHandler = int (*)(int errval, int ax, int bp, int si);
void harderr(HardErrorHandler handler);
// Ctrl-Break (INT 23h): the handler returns 0 to abort the program, non-zero
// to go on. DOS looks for Ctrl-C (and Ctrl-Break) while it reads the
// console; without a handler the program ends with exit code 3.
void ctrlbrk(int (*handler)());

// The machine has DOS set up (drives mounted, vectors set); used by boot.
void reset_dos();
// Flushes every open file and every drive (INT 21h 0Dh).
void flush_all();

}  // namespace pc
