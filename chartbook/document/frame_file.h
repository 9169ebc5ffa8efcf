// frame_file.h - the frame command file (CDR).
//
// A frame file stores one finished page: "obkomf kf", the kf table names,
// then either the scheme, task and captions bodies inline (obkomf 1) or the
// names of the three files that hold them, and last the frame arrangement
// vraz. The reader and the writer of the file (with their dialogs) are
// htavtr and zapavtr of the shell.
#pragma once
#include <cstdio>

#include "chartbook/document/task_files.h"

namespace chartbook {

// The contents on an open file, and the staged form the reader fills first.
struct FrameBody {
    int obkomf, kf;
    char fname[kTables][kDocName];
    SchemeBody scheme;
    TaskBody task;
    CaptionsBody captions;
    char fnamesh[kDocName], fnamezad[kDocName], fnamepodr[kDocName];
    int vraz;
};
bool parse_frame(FILE* stream, FrameBody* body);
void apply_frame(const FrameBody& body);
bool fhtavtr(FILE* stream);
void fzapavtr(FILE* stream);
// True when every name the frame writes comes back as one word: its tables'
// and, for a frame that names separate files, those of the three files.
bool frame_names_writable();

}  // namespace chartbook
