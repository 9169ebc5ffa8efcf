// task_files.h - the task (ASG), scheme (SHM) and captions (CMT) files.
//
// The f-prefixed bodies work on an already open file (they neither open,
// flush nor close it); the others open the file themselves: readers without a
// dialog when avtr is 1 (a missing file only shows soobqen), else through the
// read dialog; writers through the write dialog unless the kind's save mode
// is 1 (update).
#pragma once
#include <cstdio>

namespace chartbook {

void htzad();
void fhtzad(FILE* stream);
void zapzad();
void fzapzad(FILE* stream);

void htvp();
void fhtvp(FILE* stream);
void zapvp();
void fzapvp(FILE* stream);

void htpod();
void fhtpod(FILE* stream);
void zappod();
void fzappod(FILE* stream);

}  // namespace chartbook
