// frame_layout.cpp - the arrangement of the frames on the page.
#include "chartbook/engine/frame_layout.h"

#include <algorithm>

#include "chartbook/document/model.h"
#include "platform/graphics/graphics.h"

namespace chartbook {

namespace {

// A bound for the lowered spacings that no real page reaches.
constexpr int kFar = 1 << 20;

void place(int f, int x, int y, int w, int h) {
    x00i[f] = x;
    y00i[f] = y;
    ddxi[f] = w;
    ddyi[f] = h;
}

// Frame numbers of the slots of variants 5 to 11.
struct Slots {
    int count;
    int frame[9];
};
const Slots& slots_of(int variant) {
    static const Slots kSlots[7] = {
        {4, {2, 0, 3, 1}},                     // 5: the four corners
        {6, {3, 0, 4, 1, 5, 2}},               // 6: 3 columns, 2 rows
        {6, {4, 2, 0, 5, 3, 1}},               // 7: 2 columns, 3 rows
        {9, {6, 3, 0, 7, 4, 1, 8, 5, 2}},      // 8: 3 columns, 3 rows
        {3, {2, 0, 1}},                        // 9: two left, one right
        {3, {0, 2, 1}},                        // 10: one left, two right
        {3, {1, 0, 2}},                        // 11: one on top, two below
    };
    return kSlots[variant - 5];
}

// The place of slot i of variant 5..11 (N the slot count) on the zone.
void slot_place(int variant, int i, int N, int X0, int Y0, int W, int H, int* x, int* y, int* w, int* h) {
    switch (variant) {
    case 5:
        *x = i < 2 ? X0 : X0 + (2 * (W + rx)) / N;
        *y = i < 2 ? Y0 - (2 * (H + ry) * i) / N : Y0 - 2 * ((H + ry) / N) * (i - 2);
        *w = 2 * ((W + rx) / N) - rx;
        *h = 2 * ((H + ry) / N) - ry;
        break;
    case 6: case 7: case 8: {
        const int c = variant == 7 ? 2 : 3, r = variant == 6 ? 2 : 3;
        *x = X0 + (i / r) * ((W + rx) / c);
        *y = Y0 - ((H + ry) / r) * (i % r);
        *w = (W + rx) / c - rx;
        *h = (H + ry) / r - ry;
        break;
    }
    case 9:
        *w = (W + rx) / 2 - rx;
        *x = i < 2 ? X0 : X0 + (W + rx) / 2;
        *y = i < 2 ? Y0 - ((H + ry) * i) / 2 : Y0;
        *h = i < 2 ? (H + ry) / 2 - ry : H;
        break;
    case 10:
        *w = (W + rx) / 2 - rx;
        *x = i == 0 ? X0 : X0 + (W + rx) / 2;
        *y = i == 0 ? Y0 : Y0 - ((H + ry) * (i - 1)) / 2;
        *h = i == 0 ? H : (H + ry) / 2 - ry;
        break;
    default:  // 11
        *x = i == 2 ? X0 + (W + rx) / 2 : X0;
        *y = i == 1 ? Y0 - (H + ry) / 2 : Y0;
        *w = i == 1 ? W : (W + rx) / 2 - rx;
        *h = (H + ry) / 2 - ry;
        break;
    }
}

}  // namespace

int default_arrangement(int hp, int vraz) {
    static constexpr int kDefault[9] = {0, 3, 3, 5, 3, 7, 1, 1, 8};
    return hp >= 1 && hp <= 9 ? kDefault[hp - 1] : vraz;
}

void rrazm() {
    const int N = std::clamp(kp, 0, kFrames);
    const float wbukw = float(pc::textwidth("M"));
    const float hbukw = pc::textheight("M") * kumh;

    dstrm = 1;
    for (int f = 0; f < N; ++f) {
        const int last = std::clamp(kg[f], -1, kDeps - 1);
        for (int d = 0; d <= last; ++d) {
            if (yo[f][d]) dstrm = std::max(dstrm, pc::textwidth(yo[f][d]));
            if (xo[f][d]) dstrmx = std::max(dstrmx, pc::textwidth(xo[f][d]));
        }
    }
    // Room for the X name centred on the right end of the X axis, then for
    // the legend column. Names so long that hardly anything is left are
    // drawn over the frames rather than leave them without width.
    const int min_width = std::min(ddx, 24);
    if (x00 + ddx + 0.5 * dstrmx > MaxXn) ddx = int((MaxXn - x00) - 0.5 * dstrmx);
    if (mp != 0) {
        const int w = mp == 2 ? int(wbukw + 35 + dstrm + dstrmx + dstrmx / 2)
                              : int(0.5 * wbukw + 35 + dstrm + dstrmx / 2);
        if (MaxXn - x00 - ddx < w) ddx = MaxXn - x00 - w;
    }
    ddx = std::max(ddx, min_width);

    if (ry < 3 * hbukw + 8) ry = int(3 * hbukw + 10);
    if (vraz < 0 || vraz > 11) vraz = 3;
    if (vraz >= 5 && N > slots_of(vraz).count) vraz = default_arrangement(N, vraz);

    const int X0 = x00, Y0 = y00, W = ddx, H = ddy;
    switch (vraz) {
    case 0:
        for (int f = 0; f < N; ++f) place(f, X0, Y0, W, H);
        break;
    case 1:
        for (int f = 0; f < N; ++f) place(f, X0, Y0 - (H / N) * (N - 1 - f), W, H / N);
        break;
    case 2:
        for (int f = 0; f < N; ++f) place(f, X0 + (W / N) * f, Y0, W / N, H);
        break;
    case 3:
        // A single frame is as high as the zone whatever the spacing.
        if (N >= 2)
            while ((H + ry) / N - ry < 16 && ry > -kFar) --ry;
        for (int f = 0; f < N; ++f)
            place(f, X0, Y0 - ((H + ry) / N) * (N - 1 - f), W, (H + ry) / N - ry);
        break;
    case 4:
        if (N >= 2)
            while ((W + rx) / N - rx < 24 && rx > -kFar) --rx;
        for (int f = 0; f < N; ++f)
            place(f, X0 + ((W + rx) / N) * f, Y0, (W + rx) / N - rx, H);
        break;
    default: {
        const Slots& s = slots_of(vraz);
        for (int i = 0; i < s.count; ++i) {
            if (s.frame[i] >= N) continue;
            int x = 0, y = 0, w = 0, h = 0;
            slot_place(vraz, i, s.count, X0, Y0, W, H, &x, &y, &w, &h);
            place(s.frame[i], x, y, w, h);
        }
        break;
    }
    }
}

}  // namespace chartbook
