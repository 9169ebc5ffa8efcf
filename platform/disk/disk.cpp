// Placeholder until the image drives arrive: a machine without disk images.
#include "platform/disk.h"

namespace pc::disk {

void reset_disks() {}
void flush_disks() {}

}  // namespace pc::disk
