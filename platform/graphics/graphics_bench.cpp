// graphics_bench - the graphics kernel drawing a dense chart page on the
// 640 x 480 screen: 9 frames with axes, grid and ticks, 36 polylines of 120
// points, 100 bars and 200 labels in a stroked font. The target is under
// 2 ms a page; the figure is printed as ms_per_page.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/machine.h"

namespace {

// Takes the font from the build's font folder instead of the DOS folder the kernel reads by
// default. The empty braces are the end-of-stream iterator, so the whole file is read.
bool read_font(const char* name, std::vector<uint8_t>& bytes) {
    std::ifstream in(std::string(DOSPC_FONT_DIR) + "/" + name, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

// y grows downwards, so a frame covers y0 - h to y0. The points in curves are already screen
// coordinates.
struct Frame {
    int x0, y0, w, h;  // lower left corner, size
    std::vector<std::vector<int>> curves;  // 4 polylines, x y pairs
    std::vector<int> bars;                 // 11 or 12 bar heights
    std::vector<std::string> labels;       // tick labels
};

// All the arithmetic and string formatting happens here, before timing starts, so the measured
// loop is spent on drawing.
std::vector<Frame> make_page() {
    std::vector<Frame> frames;
    int bars_left = 100, labels_left = 200;
    for (int i = 0; i < 9; ++i) {
        Frame f;
        f.w = 180;
        f.h = 120;
        // Three columns at x 30, 235 and 440, so the last frame ends at 620; the base lines at
        // 145, 300 and 455 leave room below for the labels.
        f.x0 = 30 + (i % 3) * 205;
        f.y0 = 145 + (i / 3) * 155;
        for (int c = 0; c < 4; ++c) {
            std::vector<int> pts;
            for (int p = 0; p < 120; ++p) {
                // 120 points make 119 steps, so the last one lands exactly on the right edge.
                const double t = p / 119.0;
                pts.push_back(f.x0 + int(t * f.w));
                pts.push_back(f.y0 - int((0.5 + 0.45 * std::sin(6.28 * t * (c + 1) + i)) * f.h));
            }
            f.curves.push_back(pts);
        }
        // Dividing what is left by the frames left makes the total come out exactly: eight frames
        // get 11 bars and the last gets 12. Labels work the same way, seven times 22 and twice 23.
        const int nbars = bars_left / (9 - i);
        bars_left -= nbars;
        // The remainder is below 100, so heights run from 10 to 109 and stay under the frame's
        // 120.
        for (int b = 0; b < nbars; ++b) f.bars.push_back(10 + (b * 37 + i * 11) % (f.h - 20));
        const int nlabels = labels_left / (9 - i);
        labels_left -= nlabels;
        for (int l = 0; l < nlabels; ++l) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%g", 0.25 * l - 1.5);
            f.labels.push_back(buf);
        }
        frames.push_back(f);
    }
    return frames;
}

// Drawing state carries over from one frame to the next, so each frame sets its colours, line
// styles and text settings again.
void draw_page(const std::vector<Frame>& frames, int font) {
    pc::cleardevice();
    pc::setfillstyle(pc::SOLID_FILL, 1);
    pc::bar(0, 0, 639, 479);
    for (const Frame& f : frames) {
        // Frame, axes, grid and ticks.
        pc::setcolor(15);
        pc::setlinestyle(pc::SOLID_LINE, 0, pc::NORM_WIDTH);
        pc::rectangle(f.x0, f.y0 - f.h, f.x0 + f.w, f.y0);
        pc::line(f.x0, f.y0, f.x0 + f.w, f.y0);
        pc::line(f.x0, f.y0, f.x0, f.y0 - f.h);
        pc::setlinestyle(pc::DOTTED_LINE, 0, pc::NORM_WIDTH);
        for (int g = 1; g < 6; ++g) pc::line(f.x0 + g * f.w / 6, f.y0, f.x0 + g * f.w / 6, f.y0 - f.h);
        for (int g = 1; g < 5; ++g) pc::line(f.x0, f.y0 - g * f.h / 5, f.x0 + f.w, f.y0 - g * f.h / 5);
        pc::setlinestyle(pc::SOLID_LINE, 0, pc::NORM_WIDTH);
        for (int t = 0; t <= 12; ++t) pc::line(f.x0 + t * f.w / 12, f.y0, f.x0 + t * f.w / 12, f.y0 + 4);
        // Bars.
        const int slot = f.w / int(f.bars.size());
        // With 11 bars a slot is 16 pixels: a bar covers 13 of them, inclusive, and 3 stay free
        // before the next one.
        for (size_t b = 0; b < f.bars.size(); ++b) {
            // Cycles through patterns 1 to 11, leaving out the empty and the user pattern, and
            // colours 1 to 14.
            pc::setfillstyle(int(b % 11) + 1, int(b % 14) + 1);
            const int left = f.x0 + int(b) * slot + 2;
            pc::bar(left, f.y0 - f.bars[b], left + slot - 4, f.y0);
            pc::rectangle(left, f.y0 - f.bars[b], left + slot - 4, f.y0);
        }
        // Curves.
        for (size_t c = 0; c < f.curves.size(); ++c) {
            pc::setcolor(int(c) + 10);
            pc::setlinestyle(int(c), 0, c == 0 ? pc::THICK_WIDTH : pc::NORM_WIDTH);
            // The 120 must match the number of points that make_page puts in each curve.
            pc::drawpoly(120, f.curves[c].data());
        }
        // Tick labels in the stroked font.
        pc::setcolor(14);
        pc::settextstyle(font, pc::HORIZ_DIR, 0);
        // Takes effect because the character size above is 0; 24/16 scales the font by 1.5 both
        // ways.
        pc::setusercharsize(24, 16, 24, 16);
        pc::settextjustify(pc::CENTER_TEXT, pc::TOP_TEXT);
        // The first half is spread below the frame, the rest up its left side; 23 labels split
        // into 11 and 12. At least two labels are needed, or half would be a zero divisor.
        const size_t half = f.labels.size() / 2;
        for (size_t l = 0; l < half; ++l)
            pc::outtextxy(f.x0 + int(l) * f.w / int(half), f.y0 + 6, f.labels[l].c_str());
        pc::settextjustify(pc::RIGHT_TEXT, pc::CENTER_TEXT);
        for (size_t l = half; l < f.labels.size(); ++l)
            pc::outtextxy(f.x0 - 3, f.y0 - int(l - half) * f.h / int(f.labels.size() - half), f.labels[l].c_str());
    }
}

void BM_DenseChartPage(benchmark::State& state) {
    pc::boot_for_test();
    // Must come before the first settextstyle on the font, since that call reads the file.
    pc::gfx::set_font_reader(&read_font);
    int driver = pc::VGA, mode = pc::VGAHI;
    pc::initgraph(&driver, &mode, "");
    const int font = pc::installuserfont("litt.chr");
    // Loads the font outside the timed loop; the graphresult check then catches an error left by
    // this or by the setup calls above.
    pc::settextstyle(font, pc::HORIZ_DIR, 0);
    if (pc::graphresult() != pc::grOk) {
        state.SkipWithError("litt.chr does not load");
        // SkipWithError only marks the run as failed and does not leave the function.
        return;
    }
    const std::vector<Frame> frames = make_page();
    double total_ms = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        draw_page(frames, font);
        // Together with the memory clobber this makes the compiler treat the page as read, so the
        // pixel writes cannot be dropped.
        benchmark::DoNotOptimize(pc::gfx::page_data(0));
        benchmark::ClobberMemory();
        total_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_page"] = total_ms / double(state.iterations());
    pc::closegraph();
}
BENCHMARK(BM_DenseChartPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
