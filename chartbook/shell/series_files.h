// series_files.h - series (SRS) and film (FLM) files and their forming screens.
#pragma once

namespace chartbook {

// Reads a series into kpak and fnamepak: in modes 4 and 5 fnameser[ee]
// without a dialog (a missing file ends the program), otherwise the read
// dialog on fpak (Esc leaves it empty).
void htpakf();
// Reads a film into kser and fnameser through the read dialog on fpakser.
void htpakser();
// Write the series or the film; nstar 1 rewrites the current name at once.
void zapser(int nstar);
void zapflm(int nstar);
// The forming menu of work mode 6: sets nform 0..4.
void mformsf();
// The forming screens: nstar 0 new, 1 edit; *otv = 1 when abandoned.
void formser(int nstar, int* otv);
void formflm(int nstar, int* otv);

}  // namespace chartbook
