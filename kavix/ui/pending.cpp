// Weak stand-ins for what the kit uses of the rest of kavix (pending.h).
// A real definition elsewhere in the program takes the place of each one.
#include "kavix/ui/pending.h"

#include <cstdlib>

#include "kavix/ui/window_kit.h"

namespace kavix {

__attribute__((weak)) uint16_t mode_flags = 0x4400;

__attribute__((weak)) void* alloc_far(uint32_t size) { return std::malloc(size ? size : 1); }

__attribute__((weak)) void* realloc_far(void* block, uint32_t size) { return std::realloc(block, size ? size : 1); }

__attribute__((weak)) void free_far(void* block) { std::free(block); }

__attribute__((weak)) void run_dos_command() {}

__attribute__((weak)) Window logo_window;

__attribute__((weak)) void restore_screen_at_exit() {
    close_all_windows();
    restore_cursor();
}

}  // namespace kavix
