// frame_dialogs.h - the frame command file read and written through its
// dialogs, and the files a read frame names.
#pragma once

namespace chartbook {

// Reads a frame command file into the model: in work modes 3..5 the name is
// fnamepak[aa] without a dialog (a missing or damaged file ends the program),
// otherwise the read dialog runs on fnameavt (Esc leaves it empty, nothing
// read; a damaged file is reported and leaves it empty too). True when a
// frame went into the model.
bool htavtr();
// Writes the current model as a frame command file (fnameavt): at once when
// oot3 is 1, else through the write dialog. A frame whose tables or separate
// files have no name that reads back as one word is refused. True when
// written.
bool zapavtr();
// What follows a frame read by htavtr: an inline frame's separate names are
// cleared (delim); its tables are loaded (htfailamavt) and reset (nz1); a
// frame that names separate files resets the task (nz) and reads the scheme,
// task and captions files without dialogs. With replay a table that cannot
// be loaded ends the program; otherwise it is reported and the result is
// false, with the tables as they were and nothing more read. Last, a scheme
// with a dependency on a column its table does not have makes the frame
// one that cannot be used, reported (or ending the replay) the same way.
bool load_frame_files(bool replay);

}  // namespace chartbook
