// task_files.h - the bodies of the task (ASG), scheme (SHM) and captions
// (CMT) files.
//
// The f-prefixed bodies work on an already open file (they neither open,
// flush nor close it); the readers and writers that open the files, with
// their dialogs, are those of shell/task_dialogs.h. Body readers return
// false for a damaged body and then leave the model as it was.
//
// Task body: five lines of six integers, in file order
//     mark zom ros mp form prn / kod vp set upr rxb ryb /
//     plot braz style tol bukw rsml / colfon colram collin colnad avcol zp /
//     stzap avst bst robz zp1 zp2
// and, when form is 10, a sixth line "zdx zdy". The frame spacing rx, ry is
// stored on a 640 x 480 grid (rxb, ryb) so a task moves between screen sizes.
// Scheme body: hp; per frame hz[a], then per dependency
// "nfa nparx npary tipz". Captions body: the six caption lines, the title
// first; a blank title is stored as ".".
#pragma once
#include <cstdio>

#include "chartbook/document/model.h"

namespace chartbook {

bool fhtzad(FILE* stream);
void fzapzad(FILE* stream);

// The scheme file's body is read once the tables are loaded: a dependency
// on columns its table does not have makes it damaged.
bool fhtvp(FILE* stream);
void fzapvp(FILE* stream);

bool fhtpod(FILE* stream);
void fzappod(FILE* stream);

// --- the bodies as read, before they go into the model -------------------------------
// A reader parses a whole document first and hands it to the model only when
// every part of it was sound (a frame file carries all three bodies).

inline constexpr int kTaskFields = 30;  // the five lines of six
struct TaskBody {
    int field[kTaskFields];  // in file order, each within its range (else its default)
    int zdx, zdy;            // the custom page size, present when form is 10
};
struct SchemeBody {
    int hp;
    int hz[kFrames];
    int nfa[kFrames][kDeps], nparx[kFrames][kDeps], npary[kFrames][kDeps], tipz[kFrames][kDeps];
};
struct CaptionsBody {
    char line[6][kCaption];  // ptekst, oxtekst, oxtekst1, oxtekst2, oytekst, oxtekstx
};

// A task field outside its range takes its default; a field that is missing
// or not an integer, or a custom size below 1, makes the body damaged.
bool parse_task(FILE* stream, TaskBody* body);
void apply_task(const TaskBody& body);
// Counts outside 1..9 frames and 1..4 dependencies, a table outside the
// first `tables` and columns outside 0..11 make the body damaged; a drawing
// method outside 0..9 becomes a polyline.
bool parse_scheme(FILE* stream, SchemeBody* body, int tables);
void apply_scheme(const SchemeBody& body);
// True when every dependency of the model's scheme (hp frames of hz[a]
// dependencies) is on columns of a loaded table: its table among the kf
// loaded ones, its X and Y columns below that table's NC.
bool scheme_fits_tables();
// A line longer than a caption, or a body without even its title line, is
// damaged; lines missing at the end are empty captions.
bool parse_captions(FILE* stream, CaptionsBody* body);
void apply_captions(const CaptionsBody& body);

}  // namespace chartbook
