// start_up.h - the entry of kavix: start-up order, command line, exit, the
// Ctrl+Break and critical-error handlers and the far-memory routines.
//
// The mode flags word of the run (mode_flags, declared with the window kit
// in ui/pending.h) holds:
//   0001h fast mode (no checksums, no table update)   /F, options menu
//   0002h once a day: skip a disk whose table is dated today   /D (batch)
//   0004h unattended update                          /U (batch)
//   0008h info mode (no table update)                /I, options menu
//   0010h build mode: write new tables               /W (batch)
//   0020h no wait on the title                       /N
//   0040h plain background                           /B (batch)
//   0080h personal tables                            /P, options menu
//   0100h build without asking                       /A (batch)
//   0400h the logo window: set by /W or /T, always in an interactive run,
//         cleared by /N
//   0800h /T
//   1000h log automatically into the directory given with /L
//   2000h sound off                                  /S, options menu
//   4000h always set
//   8000h normal attributes for the program's files  /E
//
// Exit codes: 0; 1 when disk C: was skipped by the once-a-day mode; 10 after
// a fatal error during start-up.
#pragma once
#include <cstddef>
#include <cstdint>

#include "kavix/ui/pending.h"

namespace kavix {

inline constexpr uint16_t kModeFast = 0x0001;
inline constexpr uint16_t kModeOnceADay = 0x0002;
inline constexpr uint16_t kModeUnattended = 0x0004;
inline constexpr uint16_t kModeInfo = 0x0008;
inline constexpr uint16_t kModeBuild = 0x0010;
inline constexpr uint16_t kModeNoTitleWait = 0x0020;
inline constexpr uint16_t kModePlainScreen = 0x0040;
inline constexpr uint16_t kModePersonal = 0x0080;
inline constexpr uint16_t kModeBuildWithoutAsking = 0x0100;
inline constexpr uint16_t kModeLogo = 0x0400;
inline constexpr uint16_t kModeT = 0x0800;
inline constexpr uint16_t kModeLog = 0x1000;
inline constexpr uint16_t kModeAlways = 0x4000;
inline constexpr uint16_t kModeNormalAttributes = 0x8000;
// The bits an interactive run takes over from the last one.
inline constexpr uint16_t kModeSticky = 0x2089;

// Second flag byte: bit 0 do not ask DOS for the drive parameter block and
// the disk handler it saved at boot (/R, and always under DOS 3.31); bit 1
// no mouse (/M).
inline constexpr uint8_t kNoDosQueries = 0x01;
inline constexpr uint8_t kNoMouse = 0x02;
extern uint8_t second_flags;

// The run: interactive (no disk on the command line) or batch.
extern bool interactive_run;
// The /L directory (the argument after its first two characters).
extern char log_directory[68];
// The program's path, the first command-line word.
extern char program_path[80];

int checker_main(int argc, char** argv);
// 1 interactive, 0 batch, 2 after a bad argument (its message shown).
int parse_command_line(int argc, char** argv);

int on_ctrl_break();
int on_critical_error(int errval, int ax, int bp, int si);
// Disk errors retried by the critical-error handler since the last reset.
extern int critical_error_count;
void reset_critical_errors();

const char* get_month_name(int month);

// The program's directory: its path cut where the file name "KAVIX.EXE"
// begins, or after the last backslash (or colon) when the name is another.
char* program_directory(char* buffer, size_t size);

// Free far memory in bytes, as the status line shows it.
uint32_t far_core_left();

// The machine's date and time into the fields of a record (as the DOS
// calls give them: year, day, month; minutes, hours, hundredths, seconds).
void take_date_time(uint16_t& year, uint8_t& day, uint8_t& month, uint8_t& minutes, uint8_t& hours,
                    uint8_t& hundredths, uint8_t& seconds);

// The exit banner.
void print_exit_banner();

}  // namespace kavix
