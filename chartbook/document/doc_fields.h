// doc_fields.h - the fields of chartbook's document files, read strictly.
//
// The documents are text files of whitespace-separated fields (numbers and
// one-word names) and, for captions, whole lines. Every field is read here
// and checked before a reader lets it into the model: a field that is
// missing, does not convert, overflows or is longer than its place makes the
// document damaged, and the reader then leaves the model as it was.
//
// The readers work on any open FILE*: a document opened with pc::fopen in
// text mode (CR LF already reduced to LF), or raw bytes, where a CR before
// the line end counts as white space.
#pragma once
#include <cstdio>

namespace chartbook {

// Longest texts the fields hold, without the terminator.
inline constexpr int kDocNameChars = 12;   // a document name in 8.3 form
inline constexpr int kColNameChars = 24;   // a column name of a table
inline constexpr int kCaptionChars = 68;   // a caption line

// The next word (white space skipped before it) into out (room for max_chars
// and the terminator). False at the end of the file, for a longer word (the
// word is then consumed) and for a word holding a zero byte.
bool read_word(FILE* stream, char* out, int max_chars);
// The next field as a 16-bit integer: an optional sign and decimal digits.
bool read_int(FILE* stream, int* value);
// The next field as a 4-byte real in decimal notation (digits, point,
// exponent): no hexadecimal forms, no NaN or infinity, nothing beyond the
// range of a float.
bool read_real(FILE* stream, float* value);
// Skips the rest of a line (white space up to and over its line end) and
// then any empty lines. What follows the numbers of a task body inline in a
// frame file starts there (the captions' first line), so leading blanks of
// that line are kept; a line of blanks counts as a line that holds something.
void skip_to_next_line(FILE* stream);
// One line of at most max_chars characters (out holds max_chars + 1). The
// line end (LF, with any CRs before it) is not stored; a last line without a
// line end is taken whole. False at the end of the file, for a longer line
// and for a line holding a zero byte.
bool read_line(FILE* stream, char* out, int max_chars);

// Reads a document's body whole into Body and hands it to the model (apply)
// only when parse found it sound.
template <class Body, class Parse, class Apply>
bool read_whole(FILE* stream, Parse parse, Apply apply) {
    static Body body;  // bodies of tables and frames are large
    if (!parse(stream, &body)) return false;
    apply(body);
    return true;
}

// A name field that can be written and read back as one word: 1..12
// characters, none of them white space or a control character.
bool doc_word_ok(const char* name);

}  // namespace chartbook
