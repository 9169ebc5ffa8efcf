// line_store.h - the lines of text behind a window.
//
// A store keeps up to `capacity` lines. Each line is a text (a line never set
// points to one shared empty string) and an optional colour array, one
// attribute byte per character, 0 meaning the window's colour. Ownership
// bytes say who frees what: 0 borrowed from the caller (the store never
// writes or frees it), 1 allocated by the store and freed with it, any other
// value locked (the line may not be changed). A line is at most 255
// characters; colour arrays always cover the 256 columns a line can have.
#pragma once
#include <cstdint>

#include "kavix/ui/colour_pair.h"

namespace kavix {

inline constexpr uint16_t kMaxStoreLines = 0x3FFF;
inline constexpr int kMaxLineLength = 255;
inline constexpr int kColourArrayLength = 256;

inline constexpr uint8_t kBorrowed = 0;
inline constexpr uint8_t kOwned = 1;
inline constexpr uint8_t kLocked = 2;

struct LineStore {
    uint16_t capacity = 0;             // 1..3FFFh
    const char** texts = nullptr;      // capacity line texts
    uint8_t** colours = nullptr;       // capacity colour arrays (null = the window colour)
    uint8_t* text_owner = nullptr;     // per line: kBorrowed, kOwned or locked
    uint8_t* colour_owner = nullptr;
    uint16_t count = 0;                // lines in use
    uint8_t auto_free = 0;             // 1: close_window frees the contents
    uint8_t longest = 0;               // longest line width, set by whoever fills the store
};

// The shared text of every line that was never set.
extern const char kEmptyLine[1];

// 1 unless the capacity is 1..3FFFh and no array is allocated; -1 out of memory.
int16_t alloc_text_lines(LineStore* store);
// Frees the owned texts and colours and the arrays; the store is then empty.
int16_t free_text_lines(LineStore* store);
int16_t reset_text_lines(LineStore* store);
// 1 unless capacity is at least the current one and at most 3FFFh; keeps the lines.
int16_t grow_text_lines(uint16_t capacity, LineStore* store);

// Lines first.. point at the caller's strings (borrowed, without colours);
// the line count becomes first + count.
int16_t set_menu_items(uint16_t first, uint16_t count, const char* const* texts, LineStore* store);
// Writes text into the line from column (the line is widened with blanks
// when shorter; a longer line keeps its tail); with colours, the run gets
// their attribute.
int16_t put_text_line(int line, int column, const ColourPair* colours, const char* text, LineStore* store);
// Clears the line and puts the text centred in columns from..to (at from when
// it does not fit); 1 when from >= to.
int16_t center_text_line(int line, int from, int to, const ColourPair* colours, const char* text,
                         LineStore* store);
// Puts the text at line = count and counts it; the store grows as needed.
int16_t append_text_line(int column, const ColourPair* colours, const char* text, LineStore* store);

// Colour bytes of a run; a run set to 0 over a line without other colours
// drops the line's colour array.
int16_t set_span_colour(int line, int column, uint8_t colour, int length, LineStore* store);
int16_t draw_text_span(int line, int column, int length, const ColourPair* colours, LineStore* store);
// Colours the line from column to the end of its text.
int16_t highlight_line(int line, int column, const ColourPair* colours, LineStore* store);
// The line goes back to the shared empty text without colours.
int16_t clear_text_line(int line, LineStore* store);

// The text of a line ("" outside the store) and its colour array (or null).
const char* line_text(const LineStore* store, int line);
const uint8_t* line_colours(const LineStore* store, int line);

}  // namespace kavix
