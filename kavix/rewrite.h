// rewrite.h - how kavix rewrites one of its files whole: a table, the
// settings file, a saved sector.
//
// The file's attributes are set to normal first (the program keeps its own
// files read-only and hidden), then a replacement is written
// (pc::replace_creat) that takes the file's place only once it is whole. A
// rewrite that fails leaves the old file as it was, its attributes put back.
#pragma once

namespace kavix {

struct Rewrite {
    const char* path = nullptr;
    int old_attributes = -1;  // -1: there was no file
    int handle = -1;          // the replacement's handle while it is written
};
// Opens the rewrite of path, the new file to get attrib: false when it
// cannot be made.
bool begin_rewrite(const char* path, int attrib, Rewrite* rewrite);
// Ends it: when whole the new file takes the old one's place, otherwise it
// is given up. True when the new file is in place.
bool end_rewrite(Rewrite* rewrite, bool whole);
// The attributes kavix gives its tables and its settings file: read-only
// and hidden, or normal under /E.
int own_file_attributes();

}  // namespace kavix
