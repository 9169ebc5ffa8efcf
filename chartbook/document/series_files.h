// series_files.h - the bodies of series (SRS) and film (FLM) files.
//
// A series file is the count kpak and the kpak frame file names, a film
// file the count kser and the kser series file names, one a line. Counts
// run 1..30; a file that holds 0 is an empty list, one whose count is
// larger or whose names run short is damaged. Member names are upper-cased
// on reading. The readers and writers with their dialogs, and the forming
// screens, are those of shell/series_forms.h.
#pragma once
#include <cstdio>

#include "chartbook/document/model.h"

namespace chartbook {

inline constexpr int kListMembers = 30;  // members of a series or a film
static_assert(kSeriesFrames == kListMembers && kFilmSeries == kListMembers);

// Reads a list body into *count and names (kpak and fnamepak, or kser and
// fnameser); false, with both as they were, when it is damaged: a count
// outside 0..30 or a missing name. A count of 0 is an empty list: it shows
// nothing. Names are upper-cased.
bool read_list_body(FILE* stream, int* count, char (*names)[kDocName]);
// The count and the first count names, one a line.
void write_list_body(FILE* stream, int count, const char (*names)[kDocName]);

}  // namespace chartbook
