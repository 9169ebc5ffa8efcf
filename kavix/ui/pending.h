// pending.h - what the window kit uses of the rest of kavix.
//
// The kit sits below every screen of the program, but a few things it calls
// belong to the program around it: the mode flags and the far-memory
// routines of start-up, the DOS command box, the logo window of the main
// screen and the exit handler. They are declared here and defined by the
// program (kavix/*.cpp); the kit's demo program has its own plain versions.
#pragma once
#include <cstdint>

namespace kavix {

struct Window;

// The mode flags word of the run. The kit reads one bit of it: 2000h, sound
// off (sound_tone then makes no sound and does not wait).
extern uint16_t mode_flags;
inline constexpr uint16_t kModeSoundOff = 0x2000;

// The run time's far malloc, realloc and free, each followed by an update of
// the free-memory field of the status line. alloc_far and realloc_far return
// nullptr when memory runs out (realloc_far then leaves the block as it was).
void* alloc_far(uint32_t size);
void* realloc_far(void* block, uint32_t size);
void free_far(void* block);

// The DOS command box (Alt+D, Alt+V), run from read_key's hot-key step.
void run_dos_command();

// The logo window of the main screen; the progress window opens just below
// it while it is open.
extern Window logo_window;

// The exit handler: installed with atexit at start-up, it saves the settings,
// closes every window (which puts the DOS screen back) and restores the
// cursor. F10 ends the program through pc::exit, which runs it.
void restore_screen_at_exit();

}  // namespace kavix
