// platform/host/ - what shows the software PC and drives it: a window
// (sdl/) or key scripts, virtual time and snapshots for tests (headless/),
// behind the one interface below, and the picture of the screen that both
// take (snapshot.h). The only code that knows which host runs: the platform
// calls it through host.h, programs never include it (their tests pick a
// host through host.h and read snapshots).
//
// host.h - the only interface between the software PC and what shows it.
//
// The platform calls the host when the program waits (an empty keyboard, a
// delay) and when something worth showing changed; the host feeds keys
// (pc::keyboard::push), mouse events (pc::mouse::*) and time. Hosts:
//   headless  key scripts, virtual time, snapshots, tone log (tests)
//   sdl       a window, real time, real keys, mouse and sound
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pc::host {

class Host {
public:
    virtual ~Host() = default;
    // The program found the keyboard empty. blocking: it cannot go on without
    // a key (INT 16h AH=0). The host may deliver input, let time pass,
    // present the screen, or end the program.
    virtual void keyboard_idle(bool blocking) = 0;
    // A delay of us microseconds (the clock has the time; a real-time host
    // sleeps and keeps its window alive meanwhile).
    virtual void wait(uint64_t us) = 0;
    // The screen changed in a way worth showing now (mode set, page flip,
    // console output).
    virtual void screen_changed() {}
    // The speaker turned on (hz) or off.
    virtual void speaker_changed(bool on, double hz) { (void)on; (void)hz; }
    // DOS console output (CP866), as it is put on the screen.
    virtual void console_output(std::string_view cp866) { (void)cp866; }
    // The program ends with code: last snapshot, close the window.
    virtual void shutdown(int code) { (void)code; }
};

Host& current();
void set_current(std::unique_ptr<Host> host);

// The headless host of the settings (DOSPC_KEYS, DOSPC_SNAPSHOT); a key script
// that cannot be read or parsed ends the run with a message and exit code 2.
std::unique_ptr<Host> make_headless_host();
// A headless host that runs the given key script text (tests).
std::unique_ptr<Host> make_headless_host(std::string_view script, const std::string& snapshot_prefix);
// The window host, or nullptr (with a message on stderr) when there is no
// display or the program was built without SDL.
std::unique_ptr<Host> make_sdl_host();
// True when a window can be opened: a display is named (DISPLAY or
// WAYLAND_DISPLAY) and SDL's video starts on it (otherwise says why on stderr).
bool sdl_display_available();

}  // namespace pc::host
