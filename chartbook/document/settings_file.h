// settings_file.h - the settings file qv_set.qv.
//
// The only persistent setting is the mouse sensitivity Nchx/Nchy: one line
// "%d %d" with no line end in qv_set.qv in the current directory.
#pragma once

namespace chartbook {

inline constexpr const char* kSettingsFile = "qv_set.qv";

// Reads qv_set.qv into Nchx and Nchy. A value that is missing, unreadable or
// outside 1..100 keeps the default 5.
void htset();
// Writes qv_set.qv through a replacement that takes the old file's place
// only when whole; false when it could not be written.
bool write_settings();

}  // namespace chartbook
