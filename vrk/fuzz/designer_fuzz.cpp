// designer_fuzz.cpp - libFuzzer entry for the files vrk reads, built once per
// kind (VRK_KIND names it):
//   1  the window file "Window1", loaded by F4 at three cursor places
//   2  the resource file "VRKS", through the whole program: title, speed,
//      a short script with the help screens, the panels and the status bar
//   3  a key script, replayed command by command
// Nothing may crash or hang, and the window file and the scripts may not
// write into video memory past the 4000 bytes of the screen (the program's
// own mode set clears all of it, so the resource file's run is not watched
// there).
//
// A key script that ends inside a command ends the program (as the designer
// does), which a fuzz run cannot survive: the bytes are replayed with keys
// after them that end any command (Esc, '+', Enter, a digit), then Ctrl-End,
// and a Ctrl-End among the bytes themselves becomes padding.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bios/console.h"
#include "platform/fuzz/fuzz_machine.h"
#include "platform/memory.h"
#include "vrk/designer.h"
#include "vrk/key_source.h"
#include "vrk/resources.h"
#include "vrk/window_file.h"

namespace {

using namespace vrk;

// Text video memory after the screen, up to the end of its 32 KB.
constexpr uint32_t kVideo = 0xB8000, kAfterScreen = kVideo + kScreenBytes, kVideoEnd = kVideo + 0x8000;
constexpr uint8_t kCanary = 0xA5;

void set_canary() { std::memset(pc::memory() + kAfterScreen, kCanary, kVideoEnd - kAfterScreen); }
void check_canary() {
    for (uint32_t a = kAfterScreen; a < kVideoEnd; ++a)
        if (pc::memory()[a] != kCanary) std::abort();  // written past the screen
}

#if VRK_KIND != 2
// The designer as a script finds it: the whole screen the working window,
// the status bar shown.
void start_script() {
    reset_designer_state();
    set_window(1, 1, kScreenCols, kScreenRows);
    text_colours = 0x30;
    set_text_attr(text_colours);
    save_under_status_bar();
    draw_status_bar();
}

std::string text_of(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }
#endif

#if VRK_KIND == 1
void fuzz_one(const uint8_t* data, size_t size) {
    pc::fuzz::put_file(kWindowFileName, data, size);
    struct Place { int x1, y1, x2, y2, cursor_x, cursor_y; };
    for (const Place& p : {Place{1, 1, 80, 25, 1, 1}, Place{1, 1, 80, 25, 80, 25}, Place{20, 5, 60, 20, 30, 10}}) {
        start_script();
        set_window(p.x1, p.y1, p.x2, p.y2);
        pc::gotoxy(p.cursor_x, p.cursor_y);
        load_window_command();
    }
}

// Seeds: the title picture of the resource file as a whole-screen window
// and as a part of it.
void write_seeds() {
    const std::string vrks = pc::fuzz::file_bytes(VRKS_FILE);
    if (vrks.size() != sizeof vrks_data) std::abort();
    std::memcpy(vrks_data, vrks.data(), vrks.size());
    restore_screen_rect(1, 1, kScreenCols, kScreenRows, resource_picture(vrks::kTitle));
    const auto seed = [](const char* name, const WindowRect& r) {
        const std::vector<uint8_t> bytes = window_file_bytes(r);
        pc::fuzz::write_seed(name, text_of(bytes.data(), bytes.size()));
    };
    seed("screen", {1, 1, 80, 25});
    seed("part", {10, 5, 30, 12});
}
#elif VRK_KIND == 2
// A script that shows what the resource file holds: the load and save
// panels (F4, F5) and the status bar moved to the top (Alt-S PgUp).
const uint8_t kShowScript[] = {0, 62, 0, 63, 0, 31, 0, 73, '+', 0, 117};

void fuzz_one(const uint8_t* data, size_t size) {
    pc::fuzz::put_file("VRKS", data, size);
    char program[] = "C:\\VRK.EXE", script[] = "SHOW.KEY";
    char* argv[] = {program, script, nullptr};
    designer_main(2, argv);
}

void write_seeds() {}
#elif VRK_KIND == 3
const uint8_t kClosing[] = {27, '+', 13, '0', 27, '+', 13, '0', 0, 117, 0, 117};

void fuzz_one(const uint8_t* data, size_t size) {
    std::string script = text_of(data, std::min<size_t>(size, kScriptReadBytes - sizeof kClosing));
    for (size_t i = 0; i + 1 < script.size(); ++i)
        if (script[i] == 0 && uint8_t(script[++i]) == scan::kCtrlEnd) script[i] = 0;
    script += text_of(kClosing, sizeof kClosing);
    pc::fuzz::put_file("DEMO.KEY", reinterpret_cast<const uint8_t*>(script.data()), script.size());
    std::remove(pc::fuzz::path_of(kWindowFileName).c_str());
    if (!load_script("DEMO.KEY")) std::abort();
    start_script();
    run_command_loop();
}

void write_seeds() {}
#else
#error VRK_KIND must name a kind of file
#endif

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pc::fuzz::write_seeds_if_asked(write_seeds);
    // F1 and F8 open and close the help screens on the start page, Enter goes
    // on; Space steps through a replay should it be in step mode.
    pc::fuzz::boot({0x3B00, 0x3B00, 0x4200, 0x4200, pc::fuzz::kEnter, pc::fuzz::kSpace});
#if VRK_KIND == 2
    pc::fuzz::put_file("SHOW.KEY", kShowScript, sizeof kShowScript);
#endif
    init_screen_unit();
    pc::textmode(pc::C80);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (VRK_KIND != 2) set_canary();
    fuzz_one(data, size);
    if (VRK_KIND != 2) check_canary();
    return 0;
}
