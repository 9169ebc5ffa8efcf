// settings.h - the set-up menu and the settings file qv_set.qv.
//
// The only persistent setting is the mouse sensitivity Nchx/Nchy: one line
// "%d %d" with no line end in qv_set.qv in the current directory.
#pragma once

namespace chartbook {

inline constexpr const char* kSettingsFile = "qv_set.qv";

// Reads qv_set.qv into Nchx and Nchy. A value that is missing, unreadable or
// outside 1..100 keeps the default 5.
void htset();
// Writes qv_set.qv; returns false (after the program's failure message)
// when the file cannot be written.
bool zpset();
// The set-up menu: sets nastr 0..2 (Esc gives 0).
void mnastr();
// The sensitivity entry: sets Nchx and Nchy (1..100).
void sensorm();

}  // namespace chartbook
