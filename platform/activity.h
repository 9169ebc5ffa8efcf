// activity.h - signs that a program is at work rather than waiting for the user.
//
// Once its key script is over, the headless host ends a run whose program only
// waits for a key, and lets one that works run on. It tells the two apart by
// what happens between two looks at an empty keyboard: the platform notes here
// every file-system call, disk sector read or write, drawing on a graphics
// page and printer byte (the host adds the tones), and each look compares the
// shown text screen with what it was at the look before.
#pragma once
#include <cstdint>

namespace pc::activity {

namespace detail {
inline uint64_t noted = 0;
}

// Something happened that shows the program at work. Cheap enough for every
// drawing call.
inline void note() { ++detail::noted; }

// True when something was noted, or the shown text screen (mode, page,
// cursor, cells) changed, since the last call.
bool since_last_look();

}  // namespace pc::activity
