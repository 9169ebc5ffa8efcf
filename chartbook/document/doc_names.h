// doc_names.h - the names of chartbook's documents.
//
// Every document is a file in the current directory with an 8.3 name and
// the extension of its kind. The name rule turns what the user typed into
// such a name; a name with a path separator, a wildcard, a blank, a control
// character or a device name is no plain document name, and the readers and
// writers treat it like a name that cannot be opened.
#pragma once

namespace chartbook {

// Extensions of the document kinds.
inline constexpr const char* kExtFrame = "CDR";
inline constexpr const char* kExtSeries = "SRS";
inline constexpr const char* kExtFilm = "FLM";
inline constexpr const char* kExtTable = "DAT";
inline constexpr const char* kExtTask = "ASG";
inline constexpr const char* kExtScheme = "SHM";
inline constexpr const char* kExtCaptions = "CMT";
inline constexpr const char* kExtCoefs = "CFP";

// The name rule: upper-cases named in place and puts into nametip (13 bytes)
// the name with the extension tip forced: the part before the first point
// (at most 8 characters), a point and tip. *otv = 0 when the name already
// was that, 1 when it changed. An empty name gives the suffix alone.
void dobtipnam(const char* tip, char* named, int* otv, char* nametip);

// True when name (after the name rule) is a plain DOS file name in the
// current directory: 1..8 name characters, an extension of at most 3, no
// separator, wildcard, blank or control character, and no device name.
bool dos_docname_ok(const char* name);

}  // namespace chartbook
