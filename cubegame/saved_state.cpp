// saved_state.cpp - writing and reading the saved game.
#include "cubegame/saved_state.h"

#include <cstdio>

#include "cubegame/cube_model.h"
#include "platform/dos/dos.h"

namespace cubegame {

namespace {

// Longer than any saved game (195 + 3 x 300 characters) with room for a
// trailing line end; a file that fills it is not ours.
constexpr size_t kReadLimit = 2048;

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// One integer as scanf's %<width>d takes it: blanks skipped, then at most
// `width` characters of an optional sign and digits, at least one digit.
bool scan_int(std::string_view text, size_t* at, int width, int* value) {
    // Works on a copy of the position, so a failed scan leaves *at and *value unchanged.
    size_t i = *at;
    while (i < text.size() && blank(text[i])) ++i;
    // The width counts from the first character that is not blank, and a sign uses up part of it:
    // with width 2, " 123" yields 12 and "-12" yields -1. Callers pass at most 3, so the value
    // cannot overflow.
    const size_t end = i + size_t(width);
    bool negative = false;
    if (i < text.size() && i < end && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int v = 0, digits = 0;
    for (; i < text.size() && i < end && digit(text[i]); ++i, ++digits) v = v * 10 + (text[i] - '0');
    if (digits == 0) return false;
    *value = negative ? -v : v;
    *at = i;
    return true;
}

bool scan_in_range(std::string_view text, size_t* at, int width, int lo, int hi, int16_t* out) {
    int v = 0;
    // The range is checked on the int, before it is narrowed to 16 bits.
    if (!scan_int(text, at, width, &v) || v < lo || v > hi) return false;
    *out = int16_t(v);
    return true;
}

}  // namespace

const char* saved_state_name() { return cube_size == 4 ? "visual4.cub" : "visual3.cub"; }

std::string format_saved_state() {
    const int n = cube_size;
    std::string text;
    char field[24];
    for (int f = 0; f < 6; ++f)
        for (int i = 0; i < n * n; ++i) {
            std::snprintf(field, sizeof field, "%02d", cube_faces[f][i]);
            text += field;
        }
    // Clamped so that the loop below stays inside move_history and the count fits its three
    // digits.
    const int count = move_count < 0 ? 0 : move_count > kMaxMoves ? kMaxMoves : move_count;
    std::snprintf(field, sizeof field, "%03d", count);
    text += field;
    for (int i = 0; i < count; ++i) {
        const Move& m = move_history[i];
        std::snprintf(field, sizeof field, "%1d%1d%1d", m.layer, m.axis, m.direction);
        text += field;
    }
    return text;
}

bool parse_saved_state(std::string_view text, int n, SavedState* out) {
    // Other sizes are refused first, since n * n cells must fit the 16 of a face.
    if (n != 3 && n != 4) return false;
    size_t at = 0;
    for (int f = 0; f < 6; ++f)
        for (int i = 0; i < n * n; ++i)
            if (!scan_in_range(text, &at, 2, 0, 15, &out->faces[f][i])) return false;
    // The limit on the count is what keeps the loop below inside out->moves.
    if (!scan_in_range(text, &at, 3, 0, kMaxMoves, &out->count)) return false;
    for (int i = 0; i < out->count; ++i) {
        Move& m = out->moves[i];
        // Layer n is allowed, as it stands for the whole cube.
        if (!scan_in_range(text, &at, 1, 0, n, &m.layer) || !scan_in_range(text, &at, 1, 1, 3, &m.axis) ||
            !scan_in_range(text, &at, 1, 0, 1, &m.direction))
            return false;
    }
    for (; at < text.size(); ++at)
        if (!blank(text[at])) return false;
    return true;
}

// SavedState does not carry its size, so it must have been parsed for the current cube_size.
// Marking and screen are left to the caller.
void apply_saved_state(const SavedState& state) {
    const int n = cube_size;
    for (int f = 0; f < 6; ++f)
        for (int i = 0; i < n * n; ++i) cube_faces[f][i] = state.faces[f][i];
    move_count = state.count;
    for (int i = 0; i < state.count; ++i) move_history[i] = state.moves[i];
}

bool write_saved_state() {
    const std::string text = format_saved_state();
    FILE* file = pc::replace_fopen(saved_state_name(), "w");
    if (!file) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closed even after a short write, and its result counts: buffered text may reach the disk
    // only here, so a full disk can show up this late.
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

bool read_saved_state(SavedState* out) {
    FILE* file = pc::fopen(saved_state_name(), "r");
    if (!file) return false;
    std::string text(kReadLimit, '\0');
    const size_t got = std::fread(text.data(), 1, text.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    // A full buffer means the file may go on beyond it, so it is refused rather than parsed cut
    // off. The longest real game has 195 + 900 = 1095 characters.
    if (failed || got == text.size()) return false;
    text.resize(got);
    return parse_saved_state(text, cube_size, out);
}

}  // namespace cubegame
