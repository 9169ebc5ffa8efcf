// plot_menu.h - the main plotting menu and its dispatcher.
#pragma once

namespace chartbook {

// Shows the plotting menu: sets otv1 (0..9) and, for item 8, otv2 (0..7);
// *otwz = 1 when the user left with Esc, else 0.
void menpostr(int* otwz);
// Carries out otv1 (1..8) and otv2.
void ispzad();
// The frame and dependency picker: sets nram, nzav and tz; *otnrnz = 1 on Esc.
void mennrnz(int* otnrnz);

}  // namespace chartbook
