// save_modes.h - how a frame's files are saved: one command file carrying
// the scheme, the task and the captions, or a command file naming three
// separate files, each kept, updated under its name or created anew.
#pragma once

namespace chartbook {

void mvybcomf();  // obkomf: 0 several files, 1 one command file
void tipzshf();   // oot: the scheme file, 0 keep, 1 update, 2 new
void tipzfzad();  // oot1: the task file
void tipzfpod();  // oot2: the captions file
void tipzcomf();  // oot3: the command file, 0 new, 1 rewrite

// The save sequence of a frame: the choice of one or several files, each
// separate file by its mode, then the command file. Stops when a separate
// file that has no name yet was not written.
void save_frame();

}  // namespace chartbook
