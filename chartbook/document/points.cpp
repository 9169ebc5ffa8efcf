// points.cpp - point preparation and table sorting.
#include "chartbook/document/points.h"

#include "chartbook/document/model.h"

namespace chartbook {

namespace {

// The plotted value of a table cell, formed in extended precision.
float scaled(int t, int c, int r) {
    return float(static_cast<long double>(k[t][c]) * A[t][c][r] + AS[t][c]);
}

}  // namespace

void prisvxy() {
    const int frames = clamp_to(hp, 0, kFrames);
    for (int f = 0; f < frames; ++f) {
        const int deps = clamp_to(hz[f], 0, kDeps);
        for (int d = 0; d < deps; ++d) {
            // The scheme's indices were checked when it was read or chosen;
            // they are held within the arrays all the same.
            const int t = clamp_to(nfa[f][d], 0, kTables - 1);
            const int cx = clamp_to(nparx[f][d], 0, kCols - 1);
            const int cy = clamp_to(npary[f][d], 0, kCols - 1);
            const int first = clamp_to(NSn[t], 0, kRows), end = clamp_to(NSk[t], 0, kRows);
            chkt = 0;
            j1 = 0;
            for (int r = first; r < end; ++r) {
                // With prn set, a row whose raw X and Y are both 0 ends the points.
                if (prn == 1 && A[t][cx][r] == 0.0f && A[t][cy][r] == 0.0f) break;
                ++chkt;
                x[f][d][j1] = scaled(t, cx, r);
                y[f][d][j1] = scaled(t, cy, r);
                xo[f][d] = str[t][cx];
                yo[f][d] = str[t][cy];
                ++j1;
            }
            kt[f][d] = chkt - 1;
        }
        kg[f] = hz[f] - 1;
    }
    kp = hp;
}

void rangir() {
    const int t = nomerfr - 1;
    if (t < 0 || t >= kTables) return;
    const int c = npran[t] - 1;
    if (c < 0 || c >= clamp_to(NC[t], 0, kCols)) return;
    const int cols = clamp_to(NC[t], 0, kCols);
    const int first = clamp_to(NSn[t], 0, kRows), end = clamp_to(NSk[t], 0, kRows);
    // Bubble sort, ascending; equal keys never swap, so it is stable.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int r = first; r + 1 < end; ++r) {
            if (A[t][c][r] > A[t][c][r + 1]) {
                for (int col = 0; col < cols; ++col) {
                    const float v = A[t][col][r];
                    A[t][col][r] = A[t][col][r + 1];
                    A[t][col][r + 1] = v;
                }
                swapped = true;
            }
        }
    }
}

}  // namespace chartbook
