// model.cpp - the globals of the document model and their resets.
#include "chartbook/document/model.h"

#include <cstring>

namespace chartbook {

float A[kTables][kCols][kRows];
int NS[kTables];
int NC[kTables];
char str[kTables][kCols][kColName];
int NSn[kTables];
int NSk[kTables];
float k[kTables][kCols];
float AS[kTables][kCols];
char fname[kTables][kDocName];
int kf = 1;
int nomerfr;
int npran[kTables];
int zran[kTables];

int hp = 1;
// Only the first four frames start with a dependency; the other five start at 0. nz resets the
// same four.
int hz[kFrames] = {1, 1, 1, 1};
int nfa[kFrames][kDeps];
int nparx[kFrames][kCols];
int npary[kFrames][kCols];
// Starts at 0, the points method; nz is what makes polyline, 1, the default.
int tipz[kFrames][kDeps];
int vraz;

int kp;
int kg[kFrames];
float x[kFrames][kDeps][kRows];
float y[kFrames][kDeps][kRows];
int kt[kFrames][kDeps];
const char* xo[kFrames][kCols];
const char* yo[kFrames][kCols];
namespace {
// Until a preparation has run, every quantity name is an empty text, so a
// readout of a dependency without points never meets a null pointer.
const bool names_set = [] {
    for (auto& row : xo)
        for (auto& p : row) p = "";
    for (auto& row : yo)
        for (auto& p : row) p = "";
    // The value itself means nothing; initializing names_set is what makes the loops run.
    return true;
}();
}  // namespace
int chkt, j1;

double xmini[kFrames], xmaxi[kFrames], ymini[kFrames], ymaxi[kFrames];
int x00i[kFrames], y00i[kFrames], ddxi[kFrames], ddyi[kFrames];
float kpol[kFrames][kDeps][kCoefs];
int kpoldeg[kFrames][kDeps];
int dstrm, dstrmx;
int picgorc[16], picverc[16];

int x00, y00, ddx, ddy;

// The values given here and on the next line equal the defaults in nz, so a changed default has to
// be changed in both places.
int mark = 1, zom, ros, mp, form = 2, prn, kod = 1, set = 1, braz = 4, style, tol = 1, bukw = 1, rsml;
int colfon, colram = 15, collin = 15, colnad = 15, avcol, zp, stzap = 2, avst, bst = 96, robz = 2, zp1 = 4;
int rx, ry, rxb, ryb, zdx, zdy;
int vp, upr, plot, zp2;

char ptekst[kCaption], oxtekst[kCaption], oxtekst1[kCaption], oxtekst2[kCaption], oytekst[kCaption],
    oxtekstx[kCaption];

int nfont, kfont, kfont1, smbukw, smram;
float kumh = 1.0f, kumw = 1.0f, kxfon;
int multx = 1, multy = 1, divx = 1, divy = 1;

char fnameavt[kDocName], fnamesh[kDocName], fnamezad[kDocName], fnamepodr[kDocName];
char fpak[kDocName], fpakser[kDocName];
char fnamepak[kSeriesFrames][kDocName];
int kpak;
char fnameser[kFilmSeries][kDocName];
int kser;
int aa, ee;
char name[3][kDocName];
int obkomf;

int zreg, avtr, rev, ottim, bufottim, itim, vklhas, instmous;
int Nchx = 5, Nchy = 5;
int chmsx, chmsy;
int a, i, j;

int otv1, otv2, otv5, otv7 = 1;
int ot3 = 1, ot4, ot5, ot6, ot8;
int vybl = 1, otvob = 1, otvram, otvzcol, otvtxt, vyiz, uhast, otmf;
int nfile = 1, nnp = 1;
int tz = 1, nram = 1, nzav = 1, nofa = 1, nx = 1;
int otpol, oot, oot1, oot2, oot3, ntipv, nform, nastr;

int MaxX = 639, MaxY = 479, MaxXn = 639, MaxYn = 479;
int GraphDriver, GraphMode, ErrorCode;
int vmode = 3;
pc::far_ptr vid_mem(pc::kColourTextSeg, 0);
unsigned char colortable[256];
char legal[256];
uint16_t nocursor = 0x2000, oldcursor = 0x0607, shortcursor = 0x0607, tallcursor = 0x0507;
const char* const Fontnamerus[8] = {"default.chr", "litt.chr", "trip.chr", "lcom.chr",
                                    "simp.chr",    "isim.chr", "ilco.chr", "isan.chr"};

// Works from kf, NS and NC, so these must describe the loaded tables before the call. With NC = 5,
// columns 0..4 are reset and 5..11 keep their factors.
void nz1() {
    for (int t = 0; t < kf && t < kTables; ++t) {
        // Holds the count within 0..12, so a bad NC cannot take the loop past the arrays.
        const int cols = NC[t] < 0 ? 0 : (NC[t] > kCols ? kCols : NC[t]);
        for (int c = 0; c < cols; ++c) {
            k[t][c] = 1.0f;
            AS[t][c] = 0.0f;
        }
        NSn[t] = 0;
        // The range is half open: 20 rows give 0 and 20, which means rows 0..19.
        NSk[t] = NS[t];
    }
}

// MaxX and MaxY must be set before this call, since the spacing is derived from them. Row ranges
// and column factors are left to nz1.
void nz() {
    mark = 1;
    zom = 0;
    ros = 0;
    mp = 0;
    form = 2;
    prn = 0;
    kod = 1;
    set = 1;
    braz = 4;
    style = 0;
    tol = 1;
    bukw = 1;
    rsml = 0;
    colfon = 0;
    colram = 15;
    collin = 15;
    colnad = 15;
    avcol = 0;
    zp = 0;
    stzap = 2;
    avst = 0;
    bst = 96;
    robz = 2;
    zp1 = 4;
    vp = upr = plot = zp2 = 0;
    uhast = 0;
    for (int& z : zran) z = 0;
    // Scales a spacing of 50 pixels on a 640 x 480 screen to the current one and cuts the
    // fraction: MaxX = 639 gives 50, MaxX = 799 gives 62.5 and so 62.
    rx = int((MaxX + 1) * 50.0 / 640.0);
    ry = int((MaxY + 1) * 50.0 / 480.0);
    // Only the first byte is cleared, which is enough for an empty text; older characters remain
    // behind it.
    ptekst[0] = oxtekst[0] = oxtekst1[0] = oxtekst2[0] = oytekst[0] = oxtekstx[0] = 0;
    hp = 1;
    nofa = 1;
    nx = 1;
    // Frames 4..8 keep their hz, so code that raises hp above 4 cannot count on a fresh value
    // there.
    for (int f = 0; f < 4; ++f) hz[f] = 1;
    // Unlike hz, this covers all nine frames. The table and column choices in nfa, nparx and npary
    // are not touched.
    for (int f = 0; f < kFrames; ++f)
        for (int d = 0; d < kDeps; ++d) {
            tipz[f][d] = 1;
            for (float& c : kpol[f][d]) c = 0.0f;
            kpoldeg[f][d] = 0;
        }
}

// Clears the full arrays, not just their first bytes. The frame file's own name, fnameavt, stays.
void delim() {
    std::memset(fnamesh, 0, sizeof fnamesh);
    std::memset(fnamezad, 0, sizeof fnamezad);
    std::memset(fnamepodr, 0, sizeof fnamepodr);
}

}  // namespace chartbook
