// plot_menu.h - the main plotting menu, its dispatcher and the frame and
// dependency picker.
//
// The plotting menu is the hub of work mode 0 and of editing a viewed frame:
// ten groups of settings with a panel of the current settings and document
// files, and a second list for item 8 (command files, captions and fonts).
#pragma once

namespace chartbook {

// Shows the plotting menu: sets otv1 (0..9) and, for item 8, otv2 (0..7);
// *otwz = 1 when the user left with Esc, else 0. F1 draws at once (otv1 0).
void menpostr(int* otwz);
// Carries out otv1 (1..8) and otv2.
void ispzad();
// The frame and dependency picker: sets nram, nzav and tz; *otnrnz = 1 on Esc.
void mennrnz(int* otnrnz);
// The dependencies of frame a (0-based) on rows 5.., and the same rows with
// dependency count (0-based) highlighted.
void otobrram(int a);
void otramzav(int a, int count);

}  // namespace chartbook
