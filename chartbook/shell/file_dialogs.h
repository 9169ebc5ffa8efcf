// file_dialogs.h - the file dialogs, the directory picker and the messages
// of the document readers and writers.
//
// The user types a document's name in a 12-character field at the bottom of
// the text screen; the name rule (document/doc_names.h) gives it the
// document's extension. The read dialog and the write dialog are built
// around the line editor; a name that does not exist leads the read dialog
// to the directory picker, an existing one makes the write dialog ask before
// overwriting.
//
// A name that is no plain document name is refused like a name that cannot
// be opened: the read dialog goes to the picker, the write dialog shows the
// failure message and asks again. An empty name part cancels a save.
#pragma once
#include <cstdio>
#include <functional>

namespace chartbook {

// Where a dialog sits on the screen.
struct DialogPlace {
    int box_col, box_width, box_attr;  // box_width 0: no box
    int box_fill;                      // ramka fill of the box (0 or 1)
    int box_row;                       // first of its three rows
    int prompt_col, prompt_attr, prompt_width;
    int row;                           // row of the prompt and the field
    int field_col, field_attr;
    bool blank_cell;                   // one blank cell in the field attribute before the field
    int clear_from;                    // write dialogs: first row cleared after the overwrite question
    int box_type = 1;                  // ramka glyphs of the box
};

// The dialogs of the document readers and writers.
extern const DialogPlace kReadFrame, kReadSeries, kReadFilm, kReadTask, kReadScheme, kReadCaptions;
extern const DialogPlace kWriteSeries, kWriteFilm, kWriteFrame, kWriteTask, kWriteScheme, kWriteCaptions,
    kWriteModTable, kWriteCoefs, kWriteTable;

// What a name dialog does with a typed name once the name rule has given it
// its extension.
enum class NameVerdict {
    take,   // the dialog ends with the name
    again,  // the name is asked for again
    pick,   // the name is shown corrected, the directory picker offers the
            // documents of the extension, and the name it leaves is asked for again
};

// One name dialog: where it sits, what it says and what it refuses.
struct NameDialog {
    const DialogPlace& place;  // the box, the prompt and the 12-character field
    const char* prompt;        // drawn with the box before every edit; nullptr for neither
    const char* ext;           // the extension the name rule gives
    // A field of a form (the table editor's file name) rather than a
    // dialog: the cell editor edits it, and any key that moves on ends the
    // edit; the name is shown in the field after every edit, and one the
    // name rule corrected or that is no plain document name is edited again
    // before accept sees it.
    bool form_field = false;
};

// Asks for a name over name (kDocName bytes, which holds the name after the
// rule once an edit ends) until accept takes one, and returns the key that
// ended that edit. The line editor of a dialog ends only with Enter or Esc;
// Esc gives up at once and returns kEsc with name as it was.
int name_dialog(const NameDialog& dialog, char* name, const std::function<NameVerdict(const char* name)>& accept);

// The read dialog on the name global name (kDocName bytes): edits it, applies
// the name rule and opens the file in text mode for reading; a name that does
// not exist runs the picker and asks again. Returns the open file, or nullptr
// when the user pressed Esc (name is then empty).
FILE* read_dialog(const DialogPlace& place, const char* prompt, const char* tip, char* name);

// The write dialog on name (kDocName bytes): edits it, applies the name rule
// (a changed name is shown for a second Enter), asks before overwriting an
// existing file, and opens the file's replacement in text mode for writing
// (pc::replace_fopen: the old file stays until fclose finds every write
// whole). Returns the open file, or nullptr when the user gave up (Esc, or
// an empty name); name keeps the last accepted text. Rows are not cleared on
// return.
FILE* write_dialog(const DialogPlace& place, const char* prompt, const char* tip, char* name);

// Opens the replacement of name for writing in text mode, as the write
// dialog does; when that fails shows the failure message (soobzap) and
// returns nullptr. For the writers that write at once without a dialog.
FILE* open_for_write(const char* name);

// Opens the document name for reading in text mode, as the readers that
// read without a dialog do; nullptr when the name rule refuses the name or
// no file of that name can be opened (none is there, or it is a folder).
FILE* open_for_read(const char* name);

// The directory picker: lists the files *.tip, lets the user move, page and
// delete, and puts the chosen name (or named on refusal) into namewz
// (13 bytes). cl: texts, clh: box and names, jcl: the selected name and keys.
void fdirtip(const char* named, const char* tip, int cl, int clh, int jcl, char* namewz);

// The overwrite question at (pozx, pozy): *otch = 1 for ДА, 0 for НЕТ (Esc).
void fundanet(int pozx, int pozy, int cl, int jcl, int dstr, const char* fname, int* otch);

// The replay notice (two seconds on row 25).
void soobqen();
// The message for a document the program cannot use, with its name, on
// row 25 from column 12 (attribute 79, 56 cells): that the file is damaged
// when it was opened (and what it holds could not be used), otherwise that
// it is missing (no file of that name could be opened, or the name is
// refused).
void unusable_message(const char* fname, bool opened);
// The fatal form of it during replay: leaves graphics mode, shows the
// message, restores the cursor and ends with exit code 1.
[[noreturn]] void soobqen1(const char* fname, bool opened);
// The failure message for a file that cannot be written (two seconds on row 25).
void soobzap(const char* fname);

// The message for a document that cannot be used (missing or refused when
// it could not be opened, damaged when it was; unusable_message): during
// replay it ends the program (soobqen1); otherwise the same message stands
// for two seconds on row 25 and the work goes on.
void unusable_document(const char* name, bool replay, bool opened);

// Writes a document: at once under name when at_once is set and name is not
// empty, otherwise through the write dialog on name (which then holds the
// accepted name). body writes the contents; the file is closed and a failed
// write reported. True when the file was written whole; false also when the
// user gave up in the dialog.
bool write_document(char* name, bool at_once, const DialogPlace& place, const char* prompt, const char* ext,
                    const std::function<void(FILE*)>& body);

// Closes a written document, which puts a replacement in its file's place
// only when it was written whole; a failed write or close shows the failure
// message (and the old file stays). True when the file was written whole.
bool close_written(FILE* stream, const char* name);

// Blanks rows first..last of the text screen.
void clear_rows(int first, int last);

}  // namespace chartbook
