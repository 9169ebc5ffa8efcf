// Weak stand-ins for calls into parts of the platform that are not in the
// tree yet; each real definition replaces its stand-in as soon as it links.
// Remove an entry once its owner's file defines it.
#include "platform/graphics.h"

#define PENDING __attribute__((weak))

namespace pc {

PENDING void setpalette(int, int) {}

}  // namespace pc
