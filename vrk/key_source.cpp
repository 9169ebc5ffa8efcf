// key_source.cpp - key scripts, their paced replay and the key panel names.
#include "vrk/key_source.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/bios/console.h"
#include "platform/clock.h"
#include "platform/dos/dos.h"
#include "platform/text.h"
#include "vrk/screen_unit.h"

namespace vrk {

using namespace pc::literals;

uint8_t script_buffer[kScriptBufferBytes];
int script_length = 0;
int script_position = 0;
bool script_finished = false;
int demo_speed_ms = 100;
bool demo_step_mode = false;

void load_script_bytes(const uint8_t* data, size_t size) {
    // The buffer is cleared first so nothing of an earlier script is replayed.
    std::memset(script_buffer, 0, sizeof script_buffer);
    script_length = int(std::min<size_t>(size, kScriptReadBytes));
    if (script_length > 0) std::memcpy(script_buffer, data, size_t(script_length));
    script_position = 0;
    script_finished = false;
}

bool load_script(const char* name) {
    FILE* f = pc::fopen(name, "rb");
    if (!f) return false;
    uint8_t data[kScriptReadBytes];
    size_t got = std::fread(data, 1, sizeof data, f);
    std::fclose(f);
    load_script_bytes(data, got);
    return true;
}

namespace {

int script_end() { return std::min(script_length, kScriptEndPosition); }

// A 0 byte with scan code 0 is no key: it is what pads a script's last
// record. Skipping such pairs keeps step mode from waiting on them.
void skip_padding() {
    while (!script_finished && script_position + 1 < script_end() && script_buffer[script_position] == 0 &&
           script_buffer[script_position + 1] == 0)
        script_position += 2;
}

bool script_at_end() {
    skip_padding();
    return script_finished || script_position >= script_end();
}

}  // namespace

int read_script_key() {
    if (script_at_end()) return kEndOfScript;
    int code = script_buffer[script_position++];
    if (code != 0) return code;
    if (script_at_end()) return kEndOfScript;  // a 0 byte without its scan code
    int key = extended_key(script_buffer[script_position++]);
    if (key == extended_key(scan::kCtrlEnd)) script_finished = true;
    return key;
}

int next_key() {
    if (script_at_end()) return kEndOfScript;
    wait_demo_step();
    return read_script_key();
}

int command_key() {
    int key = next_key();
    if (key == kEndOfScript) pc::exit(0);
    return key;
}

int keyboard_key() {
    int c = pc::getch();
    return c == 0 ? extended_key(pc::getch()) : c;
}

namespace {

bool is_mode_switch(int key) { return key == 's' || key == 'S'; }

}  // namespace

void wait_demo_step() {
    if (demo_step_mode) {
        for (;;) {
            int key = keyboard_key();
            if (key == ' ') return;
            if (is_mode_switch(key)) {
                demo_step_mode = false;
                return;
            }
        }
    }
    if (pc::kbhit() && is_mode_switch(keyboard_key())) demo_step_mode = true;
}

void demo_pause(int intervals) {
    if (intervals > 0) pc::clock::wait_ms(uint64_t(intervals) * uint64_t(demo_speed_ms));
}

void show_key_name(std::string_view name) {
    constexpr int kNameX = 50, kNameY = 2, kNameWidth = 11;
    constexpr uint8_t kNameAttr = 0x1F;  // white on blue
    save_window_state(1);
    fill_rect(kNameX, kNameY, kNameX + kNameWidth - 1, kNameY, ' ', kNameAttr);
    put_text_at(kNameX, kNameY, name.substr(0, std::min<size_t>(name.size(), kNameWidth)), kNameAttr);
    restore_window_state(1);
    demo_pause(1);
}

const char* key_name(int key) {
    switch (key) {
    case kKeyBackspace: return "BackSpace";
    case kKeyEnter: return "ENTER";
    case kKeyEsc: return "ESC";
    case extended_key(scan::kRight): return "→"_cp;
    case extended_key(scan::kLeft): return "←"_cp;
    case extended_key(scan::kUp): return "↑"_cp;
    case extended_key(scan::kDown): return "↓"_cp;
    case extended_key(scan::kCtrlLeft): return "Ctrl-←"_cp;
    case extended_key(scan::kCtrlRight): return "Ctrl-→"_cp;
    case extended_key(scan::kHome): return "Home";
    case extended_key(scan::kEnd): return "End";
    case extended_key(scan::kPgUp): return "PgUp";
    case extended_key(scan::kPgDn): return "PgDn";
    case extended_key(scan::kIns): return "Ins";
    case extended_key(scan::kDel): return "Del";
    case extended_key(scan::kAltW): return "Alt-W";
    case extended_key(scan::kAltR): return "Alt-R";
    case extended_key(scan::kAltI): return "Alt-I";
    case extended_key(scan::kAltD): return "Alt-D";
    case extended_key(scan::kAltP): return "Alt-P";
    case extended_key(scan::kAltS): return "Alt-S";
    case extended_key(scan::kAltC): return "Alt-C";
    case extended_key(scan::kAltB): return "Alt-B";
    case extended_key(scan::kAltF6): return "Alt-F6";
    case extended_key(scan::kF2): return "F2";
    case extended_key(scan::kF3): return "F3";
    case extended_key(scan::kF4): return "F4";
    case extended_key(scan::kF5): return "F5";
    case extended_key(scan::kF6): return "F6";
    case extended_key(scan::kF7): return "F7";
    case extended_key(scan::kF8): return "F8";
    case extended_key(scan::kF9): return "F9";
    case extended_key(scan::kF10): return "F10";
    default: return "";
    }
}

void announce_key(int key) {
    const char* name = key_name(key);
    if (*name) {
        show_key_name(name);
    } else if (key >= 0 && key < 256) {
        const char typed[1] = {char(key)};
        show_key_name(std::string_view(typed, 1));
    }
}

}  // namespace vrk
