// page_bench.cpp - the time to draw the densest page: 9 frames of 4
// dependencies of 120 points each, half of them degree-8 polynomials and
// half splines, with markers, a legend, a dotted grid with minor ticks,
// every caption and the stroked font "litt.chr".
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "chartbook/document/model.h"
#include "chartbook/engine/page.h"
#include "chartbook/engine/plot_fonts.h"
#include "platform/graphics/graphics.h"
#include "platform/machine.h"

namespace {

using namespace chartbook;

void densest_page() {
    pc::boot_for_test(DOSPC_FONT_DIR);  // C: is the folder of the font files
    pc::gfx::set_custom_mode(640, 480, 1);
    MaxX = MaxXn = 639;
    MaxY = MaxYn = 479;
    multx = multy = divx = divy = 1;
    nz();
    zp = 1;
    zp1 = 4;
    mp = 2;
    mark = 1;
    set = 2;
    braz = 5;
    avcol = 1;
    rsml = 1;
    vraz = 8;
    kod = 1;
    std::snprintf(ptekst, sizeof ptekst, "The densest page of nine frames");
    std::snprintf(oxtekst, sizeof oxtekst, "Four dependencies of 120 points in each frame");
    std::snprintf(oxtekst1, sizeof oxtekst1, "polynomials of degree 8 and splines");
    std::snprintf(oytekst, sizeof oytekst, "Values");
    std::snprintf(oxtekstx, sizeof oxtekstx, "Arguments");
    static const char* const kX[4] = {"Time", "Length", "Mass", "Charge"};
    static const char* const kY[4] = {"Speed", "Force", "Energy", "Power"};
    kp = 9;
    for (int a = 0; a < kp; ++a) {
        kg[a] = 3;
        for (int d = 0; d < 4; ++d) {
            tipz[a][d] = d % 2 == 0 ? 8 : 2;
            xo[a][d] = kX[d];
            yo[a][d] = kY[d];
            kt[a][d] = kRows - 1;
            for (int p = 0; p < kRows; ++p) {
                x[a][d][p] = float(p) * 0.5f + a;
                y[a][d][p] = float(std::sin(p * 0.1 + d) * (10 + a) + d * 3);
            }
        }
    }
}

void BM_DensestPage(benchmark::State& state) {
    densest_page();
    int ogxin = 0, ogyin = 0, ogstrin = 0;
    for (auto _ : state) {
        zadfont(zp);
        ddx = zdx = 600;
        ddy = zdy = 450;
        x00 = (MaxXn - ddx) / 2;
        y00 = MaxYn - (MaxYn - ddy) / 2;
        rx = ry = 50;
        GR(&ogxin, &ogyin, &ogstrin);
        benchmark::DoNotOptimize(pc::gfx::page_pixel(0, 320, 240));
    }
    state.SetLabel(zp == 1 ? "stroked font" : "pixel font (no font file)");
}
BENCHMARK(BM_DensestPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
