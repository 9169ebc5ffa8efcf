// Line stores: the texts and colours behind the windows.
#include "kavix/ui/line_store.h"

#include <cstring>

#include "kavix/ui/window_kit.h"

namespace kavix {

// Keeps a window's text as numbered lines held in four parallel arrays: text, colours and an
// ownership byte for each. The functions that change a line read those bytes first, to refuse
// locked lines and to decide what to free. New arrays are built in an Arrays value and moved into
// the store only once all four exist, so failed growth leaves the old lines in place. A caller
// sets capacity, allocates, and may then write any line below capacity; count moves only on
// allocating, freeing, setting menu items or appending. Unset lines share one empty string, so
// code can measure a line without a null check.
const char kEmptyLine[1] = {0};

namespace {

bool has_arrays(const LineStore* s) { return s->texts && s->colours && s->text_owner && s->colour_owner; }

// Checks against capacity, not count, so a line may be written before it is counted as in use.
bool line_ok(const LineStore* s, int line) { return s && has_arrays(s) && line >= 0 && line < s->capacity; }

bool locked(uint8_t owner) { return owner != kBorrowed && owner != kOwned; }

// Callers check for a lock first: this marks the line borrowed whatever the owner byte was, which
// would lose a lock.
void release_text(LineStore* s, int line) {
    if (s->text_owner[line] == kOwned) kit_free(const_cast<char*>(s->texts[line]));
    s->texts[line] = kEmptyLine;
    s->text_owner[line] = kBorrowed;
}

void release_colours(LineStore* s, int line) {
    if (s->colour_owner[line] == kOwned) kit_free(s->colours[line]);
    s->colours[line] = nullptr;
    s->colour_owner[line] = kBorrowed;
}

// Makes the line's colour array the store's own (a copy of a borrowed one,
// or zeros); nullptr when memory runs out.
uint8_t* own_colours(LineStore* s, int line) {
    if (s->colour_owner[line] == kOwned && s->colours[line]) return s->colours[line];
    // The new array is fetched before anything changes, so running out of memory leaves the line's
    // colours as they were.
    auto* c = static_cast<uint8_t*>(kit_alloc(kColourArrayLength));
    if (!c) return nullptr;
    if (s->colours[line]) {
        // A borrowed array may be shorter than a full line: copy what the text covers.
        size_t n = std::strlen(s->texts[line]);
        if (n > size_t(kColourArrayLength)) n = kColourArrayLength;
        std::memset(c, 0, kColourArrayLength);
        std::memcpy(c, s->colours[line], n);
    } else {
        std::memset(c, 0, kColourArrayLength);
    }
    s->colours[line] = c;
    s->colour_owner[line] = kOwned;
    return c;
}

// The four per-line arrays of a store, allocated together.
struct Arrays {
    const char** texts = nullptr;
    uint8_t** colours = nullptr;
    uint8_t* text_owner = nullptr;
    uint8_t* colour_owner = nullptr;

    // All or nothing: the four results are tested together, and on failure release gives back
    // whichever arrays were obtained.
    bool allocate(uint16_t n) {
        texts = static_cast<const char**>(kit_alloc(uint32_t(n) * sizeof(char*)));
        colours = static_cast<uint8_t**>(kit_alloc(uint32_t(n) * sizeof(uint8_t*)));
        text_owner = static_cast<uint8_t*>(kit_alloc(n));
        colour_owner = static_cast<uint8_t*>(kit_alloc(n));
        if (texts && colours && text_owner && colour_owner) return true;
        release();
        return false;
    }
    void release() {
        kit_free(texts);
        kit_free(colours);
        kit_free(text_owner);
        kit_free(colour_owner);
    }
    void move_into(LineStore* s) const {
        s->texts = texts;
        s->colours = colours;
        s->text_owner = text_owner;
        s->colour_owner = colour_owner;
    }
    // Lines 0..keep-1 from the store, the rest empty and borrowed.
    void fill(uint16_t n, const LineStore* from, uint16_t keep) {
        // Copies pointers and owner bytes, not the strings, so two sets of arrays name the same
        // texts until the old set is released. With keep at 0 the old arrays are not read at all.
        for (uint16_t i = 0; i < n; ++i) {
            const bool kept = i < keep;
            texts[i] = kept ? from->texts[i] : kEmptyLine;
            colours[i] = kept ? from->colours[i] : nullptr;
            text_owner[i] = kept ? from->text_owner[i] : kBorrowed;
            colour_owner[i] = kept ? from->colour_owner[i] : kBorrowed;
        }
    }
};

}  // namespace

int16_t alloc_text_lines(LineStore* store) {
    if (!store || store->capacity < 1 || store->capacity > kMaxStoreLines) return 1;
    // A store that still has any array is refused, because overwriting the pointers would lose
    // that memory.
    if (store->texts || store->colours || store->text_owner || store->colour_owner) return 1;
    Arrays a;
    if (!a.allocate(store->capacity)) return -1;
    a.fill(store->capacity, store, 0);
    a.move_into(store);
    store->count = 0;
    return 0;
}

int16_t free_text_lines(LineStore* store) {
    if (!store) return 1;
    if (has_arrays(store)) {
        // Runs to capacity rather than count, since put_text_line can leave owned text in lines
        // that were never counted. Borrowed and locked entries are left to whoever holds them.
        for (int i = 0; i < store->capacity; ++i) {
            if (store->text_owner[i] == kOwned) kit_free(const_cast<char*>(store->texts[i]));
            if (store->colour_owner[i] == kOwned) kit_free(store->colours[i]);
        }
    }
    Arrays{store->texts, store->colours, store->text_owner, store->colour_owner}.release();
    // Null pointers let alloc_text_lines accept the store again. Capacity is kept, which is what
    // reset_text_lines relies on to allocate the same size.
    Arrays{}.move_into(store);
    store->count = 0;
    store->longest = 0;
    return 0;
}

int16_t reset_text_lines(LineStore* store) {
    free_text_lines(store);
    return alloc_text_lines(store);
}

int16_t grow_text_lines(uint16_t capacity, LineStore* store) {
    if (!store || capacity > kMaxStoreLines || capacity < store->capacity || capacity < 1) return 1;
    if (!has_arrays(store)) {
        // Nothing kept yet (or the contents were freed): allocate at the new size.
        free_text_lines(store);
        const uint16_t old = store->capacity;
        store->capacity = capacity;
        int16_t r = alloc_text_lines(store);
        // alloc_text_lines reads the size from the store, so the new capacity had to be set
        // beforehand and is put back on failure.
        if (r != 0) store->capacity = old;
        return r;
    }
    if (capacity == store->capacity) return 0;
    const uint16_t old = store->capacity;
    Arrays a;
    if (!a.allocate(capacity)) return -1;
    a.fill(capacity, store, old);
    // Only the arrays go, not the strings: the new arrays already hold those pointers. Releasing
    // before fill would read freed memory.
    Arrays{store->texts, store->colours, store->text_owner, store->colour_owner}.release();
    a.move_into(store);
    store->capacity = capacity;
    return 0;
}

int16_t set_menu_items(uint16_t first, uint16_t count, const char* const* texts, LineStore* store) {
    // The sum is taken in 32 bits so that a large first plus count cannot wrap round and pass the
    // test.
    if (!store || !has_arrays(store) || uint32_t(first) + count > store->capacity) return 1;
    // All locks are checked before any line is touched, so a refused call changes nothing.
    for (uint16_t i = 0; i < count; ++i)
        if (locked(store->text_owner[first + i]) || locked(store->colour_owner[first + i])) return 1;
    for (uint16_t i = 0; i < count; ++i) {
        const int line = first + i;
        release_text(store, line);
        release_colours(store, line);
        store->texts[line] = (texts && texts[i]) ? texts[i] : kEmptyLine;
    }
    // Sets the count rather than raising it: first 1 with 2 items gives 3, even if more lines were
    // in use before.
    store->count = uint16_t(first + count);
    return 0;
}

int16_t put_text_line(int line, int column, const ColourPair* colours, const char* text, LineStore* store) {
    if (!line_ok(store, line) || column < 0 || column >= kMaxLineLength || !text) return 1;
    if (locked(store->text_owner[line]) || (colours && locked(store->colour_owner[line]))) return 1;
    size_t len = std::strlen(text);
    // Cuts the text at the length limit: at column 250 only 5 characters are taken.
    if (len > size_t(kMaxLineLength - column)) len = size_t(kMaxLineLength - column);
    const char* cur = store->texts[line];
    const size_t curlen = std::strlen(cur);
    const size_t newlen = curlen > column + len ? curlen : column + len;
    char* dst;
    // Writing in place needs a buffer the store owns and no growth. Putting 6 characters at column
    // 6 of an 8-character line needs 12, so that line moves to a new buffer.
    if (store->text_owner[line] == kOwned && newlen <= curlen) {
        dst = const_cast<char*>(cur);
    } else {
        dst = static_cast<char*>(kit_alloc(uint32_t(newlen + 1)));
        if (!dst) return -1;
        std::memcpy(dst, cur, curlen);
        // Blanks fill the gap between the old end and column; otherwise those bytes would be
        // uninitialised.
        if (curlen < size_t(column)) std::memset(dst + curlen, ' ', size_t(column) - curlen);
        dst[newlen] = 0;
        if (store->text_owner[line] == kOwned) kit_free(const_cast<char*>(cur));
        store->texts[line] = dst;
        store->text_owner[line] = kOwned;
    }
    std::memcpy(dst + column, text, len);
    if (colours) {
        uint8_t* c = own_colours(store, line);
        // The text has already been written when this fails, so -1 here means the line changed but
        // its colours did not.
        if (!c) return -1;
        std::memset(c + column, attr_of(colours), len);
    }
    return 0;
}

int16_t center_text_line(int line, int from, int to, const ColourPair* colours, const char* text,
                         LineStore* store) {
    if (from >= to || !text) return 1;
    int16_t r = clear_text_line(line, store);
    if (r != 0) return r;
    const int len = int(std::strlen(text));
    // Both ends count: 0..9 is 10 columns, so a 4-character text starts at 0 + (10 - 4) / 2 = 3.
    // An odd blank ends up on the right.
    const int room = to - from + 1;
    const int column = len > room ? from : from + (room - len) / 2;
    return put_text_line(line, column, colours, text, store);
}

int16_t append_text_line(int column, const ColourPair* colours, const char* text, LineStore* store) {
    if (!store) return 1;
    if (!has_arrays(store) || store->count >= store->capacity) {
        if (store->count >= kMaxStoreLines) return 1;
        // Doubles the capacity but leaves at least 16 free lines: an empty store goes to 16, a
        // full one of 100 to 200.
        uint32_t want = uint32_t(store->capacity) * 2;
        if (want < uint32_t(store->count) + 16) want = uint32_t(store->count) + 16;
        if (want > kMaxStoreLines) want = kMaxStoreLines;
        int16_t r = grow_text_lines(uint16_t(want), store);
        if (r != 0) return r;
    }
    // The count is read after growing, because growing a store without arrays resets it to 0.
    int16_t r = put_text_line(store->count, column, colours, text, store);
    if (r == 0) ++store->count;
    return r;
}

int16_t set_span_colour(int line, int column, uint8_t colour, int length, LineStore* store) {
    if (!line_ok(store, line) || locked(store->colour_owner[line])) return 1;
    // Clips the part left of the line: column -2 with length 5 becomes column 0 with length 3.
    if (column < 0) {
        length += column;
        column = 0;
    }
    if (column >= kColourArrayLength || length <= 0) return 0;
    if (length > kColourArrayLength - column) length = kColourArrayLength - column;
    if (colour == 0 && !store->colours[line]) return 0;
    uint8_t* c = own_colours(store, line);
    if (!c) return -1;
    std::memset(c + column, colour, size_t(length));
    // An array of zeros is dropped so that a null pointer keeps meaning a plain line; reopen_list
    // picks the bar's colour by that.
    if (colour == 0) {
        bool any = false;
        for (int i = 0; i < kColourArrayLength && !any; ++i) any = c[i] != 0;
        if (!any) release_colours(store, line);
    }
    return 0;
}

int16_t draw_text_span(int line, int column, int length, const ColourPair* colours, LineStore* store) {
    return set_span_colour(line, column, attr_of(colours), length, store);
}

int16_t highlight_line(int line, int column, const ColourPair* colours, LineStore* store) {
    if (!line_ok(store, line)) return 1;
    const int len = int(std::strlen(store->texts[line]));
    // Starting at or past the end of the text gives a length of 0 or less, which set_span_colour
    // accepts without change.
    return set_span_colour(line, column, attr_of(colours), len - column, store);
}

int16_t clear_text_line(int line, LineStore* store) {
    if (!line_ok(store, line)) return 1;
    if (locked(store->text_owner[line]) || locked(store->colour_owner[line])) return 1;
    release_text(store, line);
    release_colours(store, line);
    return 0;
}

// The pointer belongs to the line, so a later write, clear or free may make it invalid.
const char* line_text(const LineStore* store, int line) {
    if (!line_ok(store, line) || !store->texts[line]) return kEmptyLine;
    return store->texts[line];
}

const uint8_t* line_colours(const LineStore* store, int line) {
    if (!line_ok(store, line)) return nullptr;
    return store->colours[line];
}

}  // namespace kavix
