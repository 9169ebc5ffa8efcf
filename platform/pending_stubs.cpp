// Weak stand-ins for calls into parts of the platform that are not in the
// tree yet; each real definition replaces its stand-in as soon as it links.
// Remove an entry once its owner's file defines it.
#include "platform/dos.h"
#include "platform/graphics.h"

#define PENDING __attribute__((weak))

namespace pc {

PENDING void reset_dos() {}
PENDING void flush_all() {}
PENDING int getcurdir(int, char* dir) {
    dir[0] = 0;
    return 0;
}
PENDING void setpalette(int, int) {}

}  // namespace pc
