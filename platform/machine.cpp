// Booting the software PC, running a program on it and ending the run.
#include "platform/machine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/bios/mouse.h"
#include "platform/bios/printer.h"
#include "platform/clock.h"
#include "platform/cpu.h"
#include "platform/disk/disk.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_internal.h"
#include "platform/graphics/graphics.h"
#include "platform/host/host.h"
#include "platform/machine_internal.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "platform/ports_internal.h"
#include "platform/text.h"

namespace pc {

namespace {
// A fixed start lets headless runs repeat with the same dates and times.
constexpr const char* kDefaultClock = "2026-12-31 12:00:00";

std::map<std::string, std::string> g_overrides;  // settings fixed by boot_for_test
// Carries the code from exit() to at_exit(), because an atexit handler receives no argument.
int g_exit_code = 0;
bool g_shutdown_done = false;
bool g_atexit_registered = false;

// Everything the platform owes the outside world at the end of a run.
void shutdown_platform(int code) {
    // Both exit() and halt() can lead here, one even during the other. The flag is set before the
    // work starts, so a nested call returns at once.
    if (g_shutdown_done) return;
    g_shutdown_done = true;
    std::fflush(nullptr);  // the program's C streams first: they write through DOS
    flush_all();
    dos::drop_open_replacements();  // saves the program never finished replace nothing
    disk::flush_disks();
    printer::flush();
    finish_tones();
    host::current().shutdown(code);
    // Writes out what the steps above left in C streams; callers that go on to std::_Exit get no
    // other flush.
    std::fflush(nullptr);
}

void at_exit() { shutdown_platform(g_exit_code); }

bool want_headless() {
    std::string h = setting("DOSPC_HOST");
    if (h == "headless") return true;
    if (h == "sdl") return false;
    // Does not return, so only an empty setting reaches the display check below.
    if (!h.empty()) setting_error("DOSPC_HOST", h.c_str(), "sdl or headless");
    return !host::sdl_display_available();
}

long fail_after_setting() {
    std::string v = setting("DOSPC_PRINTER_FAIL_AFTER");
    // -1 marks an unset limit; it cannot clash with a real one, since negative numbers are refused
    // below.
    if (v.empty()) return -1;
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "12x" leaves end on the x and is
    // refused. "-3" is read whole and refused for its sign.
    if (*end != 0 || n < 0) setting_error("DOSPC_PRINTER_FAIL_AFTER", v.c_str(), "a number of bytes");
    return n;
}

void boot_machine(bool headless) {
    // Without this, a second boot in the same process would never be shut down.
    g_shutdown_done = false;
    g_exit_code = 0;
    // The clock is chosen before the resets because reset_ports() stamps timer 0 with the current
    // time.
    if (headless) {
        std::string c = setting("DOSPC_CLOCK");
        int64_t start = 0;
        if (!clock::parse_clock_setting(c.empty() ? kDefaultClock : c.c_str(), &start))
            setting_error("DOSPC_CLOCK", c.c_str(), "YYYY-MM-DD HH:MM:SS");
        clock::use_virtual(start);
    } else {
        clock::use_real();
    }
    // A stand-in host answers until the real one is made.
    host::set_current(nullptr);
    // Must precede the resets, or it would wipe what they store in memory.
    std::memset(memory(), 0, kMemorySize);
    reset_cpu();
    reset_bios();
    // Also ends a tone left sounding, which belongs in the previous log, so it has to run before
    // set_tone_log() changes the file.
    reset_ports();
    mouse::reset_mouse();
    printer::configure(setting("DOSPC_PRINTER"), fail_after_setting());
    reset_dos();
    disk::reset_disks();
    gfx::reset_graphics();
    const std::string tones = setting("DOSPC_TONES");
    if (!set_tone_log(tones)) {
        std::fprintf(stderr, "cannot write the tone log %s: %s\n", tones.c_str(), std::strerror(errno));
        std::exit(2);
    }
    std::unique_ptr<host::Host> h = headless ? host::make_headless_host() : host::make_sdl_host();
    if (!h) std::exit(2);
    host::set_current(std::move(h));
    // Registered once per process, however often the machine boots. Handlers run in reverse order,
    // so those the program adds later run before this one and can still use the machine.
    if (!g_atexit_registered) {
        g_atexit_registered = true;
        std::atexit(at_exit);
    }
}

// Drops the folder, stops at the first dot and keeps eight bytes: "/bin/chartbook.out" becomes
// "CHARTBOO". A null or empty name, or one that starts with a dot, becomes "PROGRAM".
std::string program_name(const char* host_argv0) {
    std::string base = host_argv0 ? host_argv0 : "PROGRAM";
    size_t slash = base.find_last_of('/');
    if (slash != std::string::npos) base = base.substr(slash + 1);
    std::string name;
    for (char c : base) {
        if (c == '.') break;
        if (name.size() < 8) name += char(cp866_upper(static_cast<unsigned char>(c)));
    }
    return name.empty() ? "PROGRAM" : name;
}
}  // namespace

std::string setting(const char* name) {
    // An override wins even when it is empty, which is how a test boot hides a variable set in the
    // environment.
    auto it = g_overrides.find(name);
    if (it != g_overrides.end()) return it->second;
    const char* v = std::getenv(name);
    return v ? v : "";
}

void setting_error(const char* name, const char* value, const char* expected) {
    std::fprintf(stderr, "bad setting %s=%s: expected %s\n", name, value, expected);
    std::fflush(stderr);
    // Skips the atexit handlers, so no shutdown runs on a half-booted machine; the message is
    // therefore flushed by hand above.
    std::_Exit(2);
}

void boot() {
    g_overrides.clear();
    boot_machine(want_headless());
}

void boot_for_test(const std::string& c_drive_folder) {
    // The fixed settings hold for this boot only: a test that later resets a
    // part of the machine by itself sees the environment again.
    g_overrides = {{"DOSPC_HOST", "headless"}, {"DOSPC_KEYS", ""}, {"DOSPC_SNAPSHOT", ""},
                   {"DOSPC_TONES", ""}, {"DOSPC_DRIVE_C", c_drive_folder}};
    boot_machine(true);
    g_overrides.clear();
}

void run_program(int (*program_main)(int, char**), int argc, char** argv) {
    static std::vector<std::string> args;
    static std::vector<char*> ptrs;
    args.clear();
    std::string argv0 = setting("DOSPC_ARGV0");
    if (!argv0.empty()) {
        argv0 = utf8_to_cp866(argv0);
    } else {
        char dir[80] = {};
        std::string folder;
        // Drive 3 is C:. In the root the folder stays empty and the path is "C:\NAME.EXE";
        // otherwise it gains "DIR\".
        if (getcurdir(3, dir) == 0 && dir[0]) folder = std::string(dir) + "\\";
        argv0 = "C:\\" + folder + program_name(argc > 0 ? argv[0] : nullptr) + ".EXE";
    }
    args.push_back(argv0);
    for (int i = 1; i < argc; ++i) args.push_back(utf8_to_cp866(argv[i]));
    // Pointers are taken only once args is complete, because growing the vector can move the
    // strings and leave earlier pointers dangling.
    ptrs.clear();
    for (auto& a : args) ptrs.push_back(a.data());
    ptrs.push_back(nullptr);
    int code = program_main(int(args.size()), ptrs.data());
    pc::exit(code);
}

void exit(int code) {
    // exit from inside an exit handler would run std::exit twice: end at once.
    static bool exiting = false;
    if (exiting) {
        // std::_Exit skips at_exit(), so the shutdown is called here; it does nothing if it has
        // already begun. Handlers still waiting are skipped and the newer code wins.
        shutdown_platform(code);
        std::_Exit(code);
    }
    exiting = true;
    g_exit_code = code;
    std::exit(code);
}

void halt(int code, const char* message) {
    static bool halting = false;
    // A halt raised by the shutdown below ends the process instead of recursing.
    if (halting) std::_Exit(code);
    halting = true;
    if (message) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", message);
    }
    shutdown_platform(code);
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace pc
