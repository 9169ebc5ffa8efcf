// key_source.h - where the designer's command keys come from: a key script
// replayed as a paced demonstration.
//
// A key script holds key codes as a key reader returns them: a character
// code, or a 0 byte followed by the scan code of an extended key. Up to 25
// records of 80 bytes are read into a 4000-byte buffer; the script ends at
// Ctrl-End (0, 117), at the end of the bytes read, or when the read position
// reaches 3999. A 0 byte followed by scan code 0 is not a key (it pads the
// last record) and is passed over.
//
// Keys are returned as ints: 0..255 a character, 256 + scan an extended key.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vrk {

inline constexpr int kScriptBufferBytes = 4000;
inline constexpr int kScriptReadBytes = 25 * 80;
inline constexpr int kScriptEndPosition = 3999;
inline constexpr int kEndOfScript = -1;

constexpr int extended_key(int scan) { return 256 + scan; }

// Scan codes the designer knows.
namespace scan {
inline constexpr int kAltW = 17, kAltR = 19, kAltI = 23, kAltP = 25, kAltS = 31, kAltD = 32,
                     kAltC = 46, kAltB = 48, kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63,
                     kF6 = 64, kF7 = 65, kF8 = 66, kF9 = 67, kF10 = 68, kHome = 71, kUp = 72,
                     kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80, kPgDn = 81,
                     kIns = 82, kDel = 83, kAltF6 = 109, kCtrlLeft = 115, kCtrlRight = 116,
                     kCtrlEnd = 117;
}  // namespace scan

inline constexpr int kKeyBackspace = 8, kKeyEnter = 13, kKeyEsc = 27;

// The script being replayed.
extern uint8_t script_buffer[kScriptBufferBytes];
extern int script_length;    // bytes read into the buffer
extern int script_position;  // next byte to replay
extern bool script_finished; // Ctrl-End has been replayed

// Pacing: pause per replayed key in milliseconds, and step mode (wait for
// Space before each key) or automatic mode.
extern int demo_speed_ms;
extern bool demo_step_mode;

// Reads a script file (DOS name). False when it cannot be opened.
bool load_script(const char* name);
// Puts bytes in place of a script file (at most 2000 are taken).
void load_script_bytes(const uint8_t* data, size_t size);

// The next key of the script without pacing, or kEndOfScript.
int read_script_key();
// The next key for the command loop: paced, kEndOfScript at the end.
int next_key();
// The next key inside a command: the script ending there ends the program.
int command_key();

// A key from the keyboard (the user at the demonstration), in the same codes.
int keyboard_key();

// Before each replayed key: in step mode wait for Space (one step) or 's'
// (go on automatically); in automatic mode a waiting 's' switches to steps.
void wait_demo_step();
// Shows the key's name in the key panel and pauses one speed interval.
void show_key_name(std::string_view name);
// Pauses the given number of speed intervals.
void demo_pause(int intervals);

// The name the key panel shows for a key ("" when it has none; a typed
// character shows itself).
const char* key_name(int key);
// Shows the key's name (a typed character itself) and pauses; a key with no
// name shows nothing.
void announce_key(int key);

}  // namespace vrk
