// settings.h - the set-up menu and the saving of the settings (the file
// itself is document/settings_file.h).
#pragma once

namespace chartbook {

// Writes qv_set.qv; returns false (after the program's failure message)
// when the file cannot be written.
bool zpset();
// The set-up menu: sets nastr 0..2 (Esc gives 0).
void mnastr();
// The sensitivity entry: sets Nchx and Nchy (1..100).
void sensorm();

}  // namespace chartbook
