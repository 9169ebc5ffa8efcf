// machine.h - booting the software PC and running a program on it.
//
// A program of the suite defines
//     int program_main(int argc, char** argv);
// and links the platform's main (target pc_main), which reads the DOSPC_*
// settings, boots the machine, picks the host, converts the arguments to
// CP866 (argv[0] becomes the program's DOS path, "C:\DIR\NAME.EXE" in the
// current folder of C:, NAME the binary's name upper-cased and cut to 8
// characters), runs program_main and ends through pc::exit with its result.
// The platform's own end (flushing files, drives and the printer, the final
// snapshot, the host) runs after the program's atexit handlers.
//
// Settings (environment):
//   DOSPC_HOST       sdl | headless (default: sdl when a display is present)
//   DOSPC_KEYS       key script (headless)
//   DOSPC_SNAPSHOT   path prefix of the final snapshot (headless)
//   DOSPC_TONES      file that logs every tone: "<hz> <ms> <divisor>" a line
//   DOSPC_CLOCK      start of virtual time, "YYYY-MM-DD HH:MM:SS"
//   DOSPC_ADAPTER    vga (default) | ega
//   DOSPC_DISPLAY    colour (default) | mono
//   DOSPC_MOUSE      none: no mouse driver
//   DOSPC_MEMORY_KB  DOS memory size in the BIOS data area (default 640)
//   DOSPC_PRINTER    file or device that receives the printer's bytes
//   DOSPC_PRINTER_FAIL_AFTER  bytes after which the printer goes off line
//   DOSPC_GRAPHICS_DRIVER     missing: initgraph reports "driver file not found"
//   DOSPC_DRIVE_<L>  host folder mounted as drive L (C: defaults to the
//                    current folder)
//   DOSPC_FDD0/1, DOSPC_HDD0/1  disk images (A:, B:; BIOS 80h, 81h)
//   DOSPC_ARGV0      the DOS path given to the program as argv[0]
#pragma once
#include <string>

namespace pc {

// Boots the machine from the settings: memory, IVT, BIOS data, DOS drives,
// mouse, printer, clock, host. Safe to call again (tests reboot between cases).
void boot();

// Boot for unit tests: headless host, virtual clock, no key script, C: on the
// given host folder (or the current folder when empty).
void boot_for_test(const std::string& c_drive_folder = {});

// Reads one DOSPC_* setting ("" when unset). A setting that is set to a
// value the machine cannot use ends the run with a message and exit code 2.
std::string setting(const char* name);

// Runs program_main on the booted machine and ends the process with its code.
[[noreturn]] void run_program(int (*program_main)(int, char**), int argc, char** argv);

}  // namespace pc
