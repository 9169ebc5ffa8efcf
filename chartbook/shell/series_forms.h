// series_forms.h - series (SRS) and film (FLM) files read and written, and
// their forming screens. The bodies of the files are those of
// document/series_files.h.
#pragma once
#include <cstdio>

namespace chartbook {

// Reads a series into kpak and fnamepak: in modes 4 and 5 fnameser[ee]
// without a dialog (a missing or damaged file ends the program), otherwise
// the read dialog on fpak (Esc leaves it empty; so does a damaged file,
// after its message).
void htpakf();
// Reads a film into kser and fnameser through the read dialog on fpakser.
void htpakser();
// Write the series or the film; nstar 1 rewrites the current name at once
// with a notice on row 25, otherwise the write dialog asks for the name.
void zapser(int nstar);
void zapflm(int nstar);
// The forming menu of work mode 6: sets nform 0..4.
void mformsf();
// The forming screens: nstar 0 new, 1 edit; *otv = 1 when abandoned.
void formser(int nstar, int* otv);
void formflm(int nstar, int* otv);
// Up to five list lines from member jug on rows smy..smy+4: the number at
// column pozx - 3 (attribute clo), the name at pozx (attribute cl).
void colcadr(int jug, int cl, int clo, int smy, int pozx);
void colsrs(int jug, int cl, int clo, int smy, int pozx);
// Clears the list area: 15 cells from column pozx - 3 on rows smy..smy+4.
void ohcol(int smy, int pozx);

}  // namespace chartbook
