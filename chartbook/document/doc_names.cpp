// doc_names.cpp - the name rule and the check of a plain document name.
#include "chartbook/document/doc_names.h"

#include <cstdio>
#include <cstring>

#include "platform/text.h"

namespace chartbook {

namespace {

// The cast to unsigned char matters for CP866 letters above 127, which are negative where char is
// signed.
void upper_in_place(char* s) {
    for (; *s; ++s) *s = char(pc::cp866_upper(static_cast<unsigned char>(*s)));
}

// base need not end at len: the caller passes the length up to the point, so PRN.CDR is compared
// as PRN. The zero-filled ninth byte terminates the copy.
bool device_name(const char* base, size_t len) {
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CLOCK$"};
    char up[9] = {};
    for (size_t n = 0; n < len && n < 8; ++n) up[n] = char(pc::cp866_upper(static_cast<unsigned char>(base[n])));
    for (const char* d : kDevices)
        if (std::strcmp(up, d) == 0) return true;
    if (len == 4 && (std::strncmp(up, "COM", 3) == 0 || std::strncmp(up, "LPT", 3) == 0) && up[3] >= '1' &&
        up[3] <= '9')
        return true;
    return false;
}

// The point is in the refused set, so an extension cannot hold a second one: for A.B.C the
// extension is "B.C" and fails.
bool name_char_ok(unsigned char c) {
    if (c <= ' ') return false;
    return std::strchr("\"*+,./:;<=>?[\\]|", c) == nullptr;
}

}  // namespace

void dobtipnam(const char* tip, char* named, int* otv, char* nametip) {
    // 13 bytes hold 8 name characters, the 4 of the suffix and a terminator. The two memcpy calls
    // below store no terminator and rely on this fill.
    std::memset(nametip, 0, 13);
    char suffix[5] = {'.', 0, 0, 0, 0};
    for (int n = 0; n < 3 && tip[n]; ++n) suffix[n + 1] = char(pc::cp866_upper(static_cast<unsigned char>(tip[n])));
    upper_in_place(named);
    const size_t len = std::strlen(named);
    const char* point = std::strchr(named, '.');
    const size_t p = point ? size_t(point - named) : len;
    // named is already in upper case here, so report.cdr counts as unchanged. The first point
    // decides: A.B.CDR has six characters from there on, not four, and becomes A.CDR.
    if (len - p == 4 && std::strcmp(named + p, suffix) == 0) {
        std::snprintf(nametip, 13, "%s", named);
        *otv = 0;
        return;
    }
    *otv = 1;
    const size_t keep = p < 8 ? p : 8;
    std::memcpy(nametip, named, keep);
    std::memcpy(nametip + keep, suffix, std::strlen(suffix));
}

bool dos_docname_ok(const char* name) {
    const char* point = std::strchr(name, '.');
    const size_t base = point ? size_t(point - name) : std::strlen(name);
    if (base < 1 || base > 8) return false;
    for (size_t n = 0; n < base; ++n)
        if (!name_char_ok(static_cast<unsigned char>(name[n]))) return false;
    if (point) {
        const char* ext = point + 1;
        const size_t elen = std::strlen(ext);
        if (elen > 3) return false;
        for (size_t n = 0; n < elen; ++n)
            if (!name_char_ok(static_cast<unsigned char>(ext[n]))) return false;
    }
    return !device_name(name, base);
}

}  // namespace chartbook
