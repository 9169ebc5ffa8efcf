// frame_file.h - the frame command file (CDR).
#pragma once

namespace chartbook {

// Reads a frame command file into the model: in work modes 3..5 the name is
// fnamepak[aa] without a dialog (a missing file ends the program), otherwise
// the read dialog runs on fnameavt (Esc leaves it empty, nothing read).
void htavtr();
// Writes the current model as a frame command file (fnameavt).
void zapavtr();

}  // namespace chartbook
