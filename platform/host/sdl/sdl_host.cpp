// The window host is not built yet: say so and how to run without a window.
#include <cstdio>

#include "platform/host/host.h"

namespace pc::host {

std::unique_ptr<Host> make_sdl_host() {
    std::fprintf(stderr,
                 "There is no window host yet. Run the program headless:\n"
                 "  DOSPC_HOST=headless DOSPC_KEYS=keys.txt DOSPC_SNAPSHOT=screen PROGRAM\n");
    return nullptr;
}

}  // namespace pc::host
