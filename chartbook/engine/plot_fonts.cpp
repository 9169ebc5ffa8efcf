// plot_fonts.cpp - the plot font of a page and its scaling.
#include "chartbook/engine/plot_fonts.h"

#include "chartbook/document/model.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"

namespace chartbook {

namespace {

// Height factors of the stroked fonts by font number.
constexpr float kHeightFactor[8] = {1.0f, 0.5f, 0.8f, 0.7f, 1.0f, 1.0f, 0.7f, 1.0f};

// Installs stroked font zpl and makes sure the kernel can load it: a file
// that is there but cannot be used gives the pixel font like a missing one,
// instead of a graphics error at the first text of the page.
bool install_stroked(int zpl) {
    if (pc::access(Fontnamerus[zpl], 0) != 0) return false;
    const int font = pc::installuserfont(Fontnamerus[zpl]);
    if (font < 0) {
        pc::graphresult();
        return false;
    }
    pc::graphresult();
    pc::settextstyle(font, pc::HORIZ_DIR, 4);
    const bool loaded = pc::graphresult() == pc::grOk;
    pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
    if (loaded) nfont = font;
    return loaded;
}

}  // namespace

void zadfont(int zpl) {
    // Numbers outside the table (only from an edited task file) are the pixel font.
    if (zpl < 0 || zpl >= 4 || (zpl != 0 && !install_stroked(zpl))) {
        zpl = 0;
        zp = 0;
    }
    if (zpl == 0) {
        nfont = 0;
        kfont = bukw;
        kfont1 = 1;
        kxfon = 6.75f;
        smbukw = 0;
        smram = 2;
        kumh = 1.0f;
        kumw = 1.0f;
        multx = multy = divx = divy = 1;
        return;
    }
    kfont = 0;
    kfont1 = 0;
    kxfon = 7.75f;
    smbukw = 1;
    smram = 0;
    kumh = kHeightFactor[zpl];
    kumw = 1.0f;
    if (zpl == 1) {
        multx = multy = zp1 * 4 + 8;
        divx = divy = 16;
    } else {
        multx = multy = zp1 * 2 + 14;
        divx = divy = 40;
    }
}

}  // namespace chartbook
