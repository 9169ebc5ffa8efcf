// task_files.cpp - the bodies of the task, scheme and captions documents.
#include "chartbook/document/task_files.h"

#include <cstring>

#include "chartbook/document/doc_fields.h"

namespace chartbook {

namespace {

// The task fields in file order with their ranges and defaults. The reserved
// fields take any 16-bit value. The spacing on the 640 x 480 grid may also be
// negative: the page layout lowers it below 0 to fit many frames.
struct TaskField {
    int* value;
    int min, max, def;
};
constexpr int kAny = 32767;
const TaskField kTask[kTaskFields] = {
    {&mark, 0, 9, 1},       {&zom, 0, 1, 0},        {&ros, 0, 2, 0},        {&mp, 0, 2, 0},
    {&form, 1, 10, 2},      {&prn, 0, 1, 0},        {&kod, 0, 8, 1},        {&vp, -kAny - 1, kAny, 0},
    {&set, 0, 3, 1},        {&upr, -kAny - 1, kAny, 0}, {&rxb, -640, 640, 50}, {&ryb, -480, 480, 50},
    {&plot, -kAny - 1, kAny, 0}, {&braz, 2, 5, 4},  {&style, 0, 3, 0},      {&tol, 1, 3, 1},
    {&bukw, 1, 3, 1},       {&rsml, 0, 1, 0},       {&colfon, 0, 15, 0},    {&colram, 0, 15, 15},
    {&collin, 0, 15, 15},   {&colnad, 0, 15, 15},   {&avcol, 0, 2, 0},      {&zp, 0, 3, 0},
    {&stzap, 0, 11, 2},     {&avst, 0, 3, 0},       {&bst, 10, 100, 96},    {&robz, 0, 2, 2},
    {&zp1, 1, 8, 4},        {&zp2, -kAny - 1, kAny, 0},
};
constexpr int kFormField = 4;
constexpr int kTolField = 15;  // thickness 1 or 3: 2 is no thickness
constexpr int kCustomForm = 10;

// The screen the spacing is converted for (the current graphics mode).
int screen_width() { return MaxX + 1 > 0 ? MaxX + 1 : 640; }
int screen_height() { return MaxY + 1 > 0 ? MaxY + 1 : 480; }

char* const kCaptionGlobals[6] = {ptekst, oxtekst, oxtekst1, oxtekst2, oytekst, oxtekstx};

bool in_range(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Table t is one of the kf loaded tables and cx, cy are columns it has.
bool columns_loaded(int t, int cx, int cy) {
    if (!in_range(t, 0, kf - 1) || !in_range(t, 0, kTables - 1)) return false;
    const int cols = NC[t] < kCols ? NC[t] : kCols;
    return in_range(cx, 0, cols - 1) && in_range(cy, 0, cols - 1);
}

// Every dependency of a scheme (the model's, or a body as read) is on
// columns of a loaded table.
template <int Slots>
bool deps_on_loaded_columns(int frames, const int* deps, const int (*t)[kDeps], const int (*cx)[Slots],
                            const int (*cy)[Slots]) {
    for (int f = 0; f < frames && f < kFrames; ++f)
        for (int d = 0; d < deps[f] && d < kDeps; ++d)
            if (!columns_loaded(t[f][d], cx[f][d], cy[f][d])) return false;
    return true;
}

}  // namespace

// --- task ------------------------------------------------------------------------------

bool parse_task(FILE* stream, TaskBody* body) {
    for (int n = 0; n < kTaskFields; ++n) {
        int v;
        if (!read_int(stream, &v)) return false;
        const TaskField& f = kTask[n];
        if (!in_range(v, f.min, f.max) || (n == kTolField && v == 2)) v = f.def;
        body->field[n] = v;
    }
    body->zdx = body->zdy = 0;
    if (body->field[kFormField] == kCustomForm) {
        if (!read_int(stream, &body->zdx) || !read_int(stream, &body->zdy)) return false;
        if (body->zdx < 1 || body->zdy < 1) return false;
        // A size larger than this screen is lowered to it, as the size dialog does.
        if (body->zdx > MaxXn + 1) body->zdx = MaxXn + 1;
        if (body->zdy > MaxYn + 1) body->zdy = MaxYn + 1;
    }
    // Inline in a frame file the captions follow on the next line that holds
    // anything.
    skip_to_next_line(stream);
    return true;
}

void apply_task(const TaskBody& body) {
    for (int n = 0; n < kTaskFields; ++n) *kTask[n].value = body.field[n];
    rx = int(screen_width() / 640.0 * rxb);
    ry = int(screen_height() / 480.0 * ryb);
    if (form == kCustomForm) {
        zdx = body.zdx;
        zdy = body.zdy;
    }
}

bool fhtzad(FILE* stream) { return read_whole<TaskBody>(stream, parse_task, apply_task); }

void fzapzad(FILE* stream) {
    rxb = int(640.0 / screen_width() * rx);
    ryb = int(480.0 / screen_height() * ry);
    for (int n = 0; n < kTaskFields; ++n) std::fprintf(stream, n % 6 == 5 ? "%d\n" : "%d ", *kTask[n].value);
    if (form == kCustomForm) std::fprintf(stream, "%d %d\n", zdx, zdy);
}

// --- scheme ----------------------------------------------------------------------------

bool parse_scheme(FILE* stream, SchemeBody* body, int tables) {
    if (!read_int(stream, &body->hp) || !in_range(body->hp, 1, kFrames)) return false;
    for (int f = 0; f < body->hp; ++f) {
        if (!read_int(stream, &body->hz[f]) || !in_range(body->hz[f], 1, kDeps)) return false;
        for (int d = 0; d < body->hz[f]; ++d) {
            int t, cx, cy, method;
            if (!read_int(stream, &t) || !read_int(stream, &cx) || !read_int(stream, &cy) ||
                !read_int(stream, &method))
                return false;
            if (!in_range(t, 0, tables - 1) || !in_range(cx, 0, kCols - 1) || !in_range(cy, 0, kCols - 1))
                return false;
            body->nfa[f][d] = t;
            body->nparx[f][d] = cx;
            body->npary[f][d] = cy;
            body->tipz[f][d] = in_range(method, 0, 9) ? method : 1;
        }
    }
    return true;
}

void apply_scheme(const SchemeBody& body) {
    hp = body.hp;
    for (int f = 0; f < body.hp; ++f) {
        hz[f] = body.hz[f];
        for (int d = 0; d < body.hz[f]; ++d) {
            nfa[f][d] = body.nfa[f][d];
            nparx[f][d] = body.nparx[f][d];
            npary[f][d] = body.npary[f][d];
            tipz[f][d] = body.tipz[f][d];
        }
    }
}

bool scheme_fits_tables() { return deps_on_loaded_columns(hp, hz, nfa, nparx, npary); }

bool fhtvp(FILE* stream) {
    const auto parse = [](FILE* s, SchemeBody* body) {
        return parse_scheme(s, body, kf) &&
               deps_on_loaded_columns(body->hp, body->hz, body->nfa, body->nparx, body->npary);
    };
    return read_whole<SchemeBody>(stream, parse, apply_scheme);
}

void fzapvp(FILE* stream) {
    const int frames = in_range(hp, 1, kFrames) ? hp : 1;
    std::fprintf(stream, "%d\n", frames);
    for (int f = 0; f < frames; ++f) {
        const int deps = in_range(hz[f], 1, kDeps) ? hz[f] : 1;
        std::fprintf(stream, "%d\n", deps);
        for (int d = 0; d < deps; ++d)
            std::fprintf(stream, "%d %d %d %d\n", nfa[f][d], nparx[f][d], npary[f][d], tipz[f][d]);
    }
}

// --- captions --------------------------------------------------------------------------

bool parse_captions(FILE* stream, CaptionsBody* body) {
    std::memset(body, 0, sizeof *body);
    if (!read_line(stream, body->line[0], kCaptionChars)) return false;
    for (int n = 1; n < 6; ++n) {
        const int c = std::fgetc(stream);
        if (c == EOF) break;  // the captions left out at the end are empty
        std::ungetc(c, stream);
        if (!read_line(stream, body->line[n], kCaptionChars)) return false;
    }
    // "." stands for a blank title (an empty line would vanish inline).
    if (std::strcmp(body->line[0], ".") == 0) body->line[0][0] = 0;
    return true;
}

void apply_captions(const CaptionsBody& body) {
    for (int n = 0; n < 6; ++n) {
        std::memset(kCaptionGlobals[n], 0, kCaption);
        std::memcpy(kCaptionGlobals[n], body.line[n], std::strlen(body.line[n]));
    }
}

bool fhtpod(FILE* stream) { return read_whole<CaptionsBody>(stream, parse_captions, apply_captions); }

void fzappod(FILE* stream) {
    const size_t len = std::strlen(ptekst);
    const bool blank_title = std::strspn(ptekst, " ") == len;
    for (int n = 0; n < 6; ++n)
        std::fprintf(stream, "%.68s\n", n == 0 && blank_title ? "." : kCaptionGlobals[n]);
    if (blank_title) std::memset(ptekst, 0, kCaption);
}

}  // namespace chartbook
