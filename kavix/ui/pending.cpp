// Weak stand-ins for what the kit uses of the rest of kavix (pending.h) and
// that is still to come: the DOS command box and the logo window. A real
// definition elsewhere in the program takes the place of each one. The mode
// flags, the far-memory routines and the exit handler are the program's
// (kavix/start_up.cpp; the demo program has its own).
#include "kavix/ui/pending.h"

#include "kavix/ui/window_kit.h"

namespace kavix {

__attribute__((weak)) void run_dos_command() {}

__attribute__((weak)) Window logo_window;

}  // namespace kavix
