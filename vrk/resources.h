// resources.h - the resource file "VRKS" in memory.
#pragma once
#include <cstdint>

#include "vrk/vrks_layout.h"

namespace vrk {

extern uint8_t vrks_data[vrks::kFileBytes];

enum class ResourceFile { loaded, missing, damaged };

// Reads "VRKS" from the current folder whole: missing when it cannot be
// opened, damaged when it is shorter than its 172 records.
ResourceFile load_resources();

// The cells of one picture of the file.
inline const uint8_t* resource_picture(const vrks::Picture& picture) {
    return vrks_data + picture.offset;
}

// Puts a panel picture (40 x 8 cells) on the screen at its place.
void show_panel(const vrks::Picture& panel);

}  // namespace vrk
