// task_dialogs.h - the task (ASG), scheme (SHM) and captions (CMT) files
// opened, read and written.
//
// Readers without a dialog when avtr is 1 (a missing file only shows
// soobqen, a damaged one the notice that names it damaged, and the model
// keeps the defaults set before), else through the read dialog; writers
// through the write dialog unless the kind's save mode is 1 (update) and the
// document has a name. Writers return true when the file was written whole.
// The bodies are those of document/task_files.h.
#pragma once

namespace chartbook {

bool htzad();
bool zapzad();
bool htvp();
bool zapvp();
bool htpod();
bool zappod();

}  // namespace chartbook
