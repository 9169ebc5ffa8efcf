// Looks at what a program did since the last look: noted events and the text screen.
#include "platform/activity.h"

#include <cstring>
#include <vector>

#include "platform/bios/bios_internal.h"
#include "platform/memory.h"

namespace pc::activity {

namespace {
uint64_t g_seen = 0;          // the count of noted events at the last look
std::vector<uint8_t> g_text;  // the text screen at the last look: the state bytes, then the cells
}  // namespace

bool since_last_look() {
    bool busy = detail::noted != g_seen;
    g_seen = detail::noted;
    // The BIOS data area from the video mode to the active page holds all that
    // a person sees of a text screen besides its cells: mode, size, page
    // offset, cursor positions and shape.
    const uint8_t* state = linear(bda::kSeg, bda::kVideoMode);
    const size_t state_size = bda::kActivePage + 1 - bda::kVideoMode;
    const far_ptr first = video::cell(0, 0);
    const uint8_t* cells = linear(first.seg, first.off);  // within the wrap area past 1 MiB
    const size_t cells_size = size_t(video::columns()) * size_t(video::rows()) * 2;
    if (g_text.size() != state_size + cells_size || std::memcmp(g_text.data(), state, state_size) != 0 ||
        std::memcmp(g_text.data() + state_size, cells, cells_size) != 0) {
        g_text.assign(state, state + state_size);
        g_text.insert(g_text.end(), cells, cells + cells_size);
        busy = true;
    }
    return busy;
}

}  // namespace pc::activity
