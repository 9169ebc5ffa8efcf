// resources.cpp - reading "VRKS" and showing its pictures.
#include "vrk/resources.h"

#include <cstdio>

#include "platform/dos/dos.h"
#include "vrk/screen_unit.h"

namespace vrk {

uint8_t vrks_data[vrks::kFileBytes];

ResourceFile load_resources() {
    FILE* f = pc::fopen("VRKS", "rb");
    if (!f) return ResourceFile::missing;
    // Counting in single bytes makes a short read visible. A damaged file still leaves the bytes
    // that were read in vrks_data, so callers must go by the result.
    size_t got = std::fread(vrks_data, 1, sizeof vrks_data, f);
    std::fclose(f);
    return got == sizeof vrks_data ? ResourceFile::loaded : ResourceFile::damaged;
}

void show_panel(const vrks::Picture& panel) {
    // Corners are inclusive: a panel 40 cells wide ends at kPanelLeft + 39.
    restore_screen_rect(vrks::kPanelLeft, vrks::kPanelTop, vrks::kPanelLeft + panel.width - 1,
                        vrks::kPanelTop + panel.height - 1, resource_picture(panel));
}

}  // namespace vrk
