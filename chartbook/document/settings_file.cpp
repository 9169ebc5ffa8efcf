// settings_file.cpp - reading and writing qv_set.qv.
#include "chartbook/document/settings_file.h"

#include <cstdio>

#include "chartbook/document/model.h"
#include "platform/dos/dos.h"

namespace chartbook {

namespace {
constexpr int kDefaultSensitivity = 5;

bool in_range(int v) { return v >= 1 && v <= 100; }
}  // namespace

void htset() {
    // A damaged or foreign file keeps the defaults for what it does not give.
    Nchx = Nchy = kDefaultSensitivity;
    FILE* f = pc::fopen(kSettingsFile, "rt");
    if (!f) return;
    int hx = 0, hy = 0;
    const int got = std::fscanf(f, "%d %d", &hx, &hy);
    std::fclose(f);
    if (got >= 1 && in_range(hx)) Nchx = hx;
    if (got >= 2 && in_range(hy)) Nchy = hy;
}

bool write_settings() {
    FILE* f = pc::replace_fopen(kSettingsFile, "wt");
    if (!f) return false;
    bool ok = std::fprintf(f, "%d %d", Nchx, Nchy) > 0;
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

}  // namespace chartbook
