// lists_fuzz.cpp - libFuzzer entry for chartbook's series (SRS) and film
// (FLM) files.
//
// Random bytes are read as a series and as a film. The reader must not
// crash; a list it takes holds 0..30 names, each ending inside its field and
// upper-cased.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "chartbook/document/model.h"
#include "chartbook/document/series_files.h"
#include "platform/text.h"

namespace {

using namespace chartbook;

FILE* stream_of(const uint8_t* data, size_t size) {
    static char none;
    FILE* f = size ? fmemopen(const_cast<uint8_t*>(data), size, "rb") : fmemopen(&none, 1, "rb");
    if (!f) std::abort();
    if (!size) std::fgetc(f);
    return f;
}

void check(int count, const char (*names)[kDocName], int members) {
    if (count < 0 || count > members) std::abort();
    for (int m = 0; m < count; ++m) {
        if (!std::memchr(names[m], 0, kDocName)) std::abort();
        for (const char* p = names[m]; *p; ++p)
            if (pc::cp866_upper(static_cast<unsigned char>(*p)) != static_cast<unsigned char>(*p)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* series = stream_of(data, size);
    if (read_list_body(series, &kpak, fnamepak)) check(kpak, fnamepak, kSeriesFrames);
    std::fclose(series);
    FILE* film = stream_of(data, size);
    if (read_list_body(film, &kser, fnameser)) check(kser, fnameser, kFilmSeries);
    std::fclose(film);
    return 0;
}
