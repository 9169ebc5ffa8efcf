// frame_file.cpp - the body of the frame command file on an open file.
#include "chartbook/document/frame_file.h"

#include <cstring>

#include "chartbook/document/doc_fields.h"

namespace chartbook {

namespace {

// Frame arrangements 0..11; a frame may also carry 12, which the page
// layout draws as variant 3. Anything else makes the file damaged.
constexpr int kLastStoredVariant = 12;

// Clears the whole field first, so no tail of a longer earlier name stays behind the terminator.
void set_name(char* dst, const char* src) {
    std::memset(dst, 0, kDocName);
    std::snprintf(dst, kDocName, "%s", src);
}

// The written count, the loop over the names and the check of the names all use this value, so
// they agree even when kf is outside 1..3.
int tables_in_use() { return kf < 1 ? 1 : (kf > kTables ? kTables : kf); }

}  // namespace

bool parse_frame(FILE* stream, FrameBody* body) {
    if (!read_int(stream, &body->obkomf) || !read_int(stream, &body->kf)) return false;
    // kf must be checked before the loop below, which uses it as the bound for the rows of
    // body->fname.
    if (body->obkomf < 0 || body->obkomf > 1 || body->kf < 1 || body->kf > kTables) return false;
    for (int t = 0; t < body->kf; ++t)
        if (!read_word(stream, body->fname[t], kDocNameChars)) return false;
    if (body->obkomf == 1) {
        // The scheme is checked against the staged body->kf, because the global kf still belongs
        // to the old page.
        if (!parse_scheme(stream, &body->scheme, body->kf) || !parse_task(stream, &body->task) ||
            !parse_captions(stream, &body->captions))
            return false;
    } else if (!read_word(stream, body->fnamesh, kDocNameChars) || !read_word(stream, body->fnamezad, kDocNameChars) ||
               !read_word(stream, body->fnamepodr, kDocNameChars)) {
        return false;
    }
    return read_int(stream, &body->vraz) && body->vraz >= 0 && body->vraz <= kLastStoredVariant;
}

// Copies only what parse_frame filled for this obkomf and kf. The staged body is static and may
// hold remains of an earlier read in its other parts. Table names beyond kf keep their old values.
void apply_frame(const FrameBody& body) {
    obkomf = body.obkomf;
    kf = body.kf;
    for (int t = 0; t < body.kf; ++t) set_name(fname[t], body.fname[t]);
    if (body.obkomf == 1) {
        apply_scheme(body.scheme);
        apply_task(body.task);
        apply_captions(body.captions);
    } else {
        set_name(fnamesh, body.fnamesh);
        set_name(fnamezad, body.fnamezad);
        set_name(fnamepodr, body.fnamepodr);
    }
    vraz = body.vraz;
}

bool fhtavtr(FILE* stream) { return read_whole<FrameBody>(stream, parse_frame, apply_frame); }

// The order of the fields must match parse_frame, which finds them by position alone.
void fzapavtr(FILE* stream) {
    std::fprintf(stream, "%d %d\n", obkomf, tables_in_use());
    for (int t = 0; t < tables_in_use(); ++t) std::fprintf(stream, "%s\n", fname[t]);
    if (obkomf == 1) {
        fzapvp(stream);
        fzapzad(stream);
        fzappod(stream);
    } else {
        std::fprintf(stream, "%s\n%s\n%s\n", fnamesh, fnamezad, fnamepodr);
    }
    std::fprintf(stream, "%d\n", vraz);
}

// An empty name would write a blank line, which read_word skips as white space; each later field
// would then be taken for the one before it.
bool frame_names_writable() {
    for (int t = 0; t < tables_in_use(); ++t)
        if (!doc_word_ok(fname[t])) return false;
    if (obkomf == 1) return true;
    return doc_word_ok(fnamesh) && doc_word_ok(fnamezad) && doc_word_ok(fnamepodr);
}

}  // namespace chartbook
