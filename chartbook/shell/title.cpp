// title.cpp - the emblem and the animated title picture.
#include "chartbook/shell/title.h"

#include <cstdio>

#include "chartbook/document/model.h"
#include "chartbook/engine/graphics_mode.h"
#include "chartbook/shell/input.h"
#include "chartbook/shell/screen_kit.h"
#include "platform/clock.h"
#include "platform/graphics/graphics.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

// Pixels per virtual unit of the current screen.
double unit_x() { return (MaxX + 1) / 266.6; }
double unit_y() { return (MaxY + 1) / 200.0; }

// The 15-bit generator of the run-time library, in its start-up state.
uint32_t g_seed = 1;
// Advances the shared g_seed on each call and returns 0..32767. The unsigned product is meant to
// wrap at 32 bits; from seed 1 the state becomes 1103527590 and the first result is 16838.
int next_random() {
    g_seed = g_seed * 1103515245u + 12345u;
    return int((g_seed / 65536u) % 32768u);
}

// These wrappers let the shapes be computed in doubles; coordinates lose their fraction only here,
// at the drawing call.
void pline(double x1, double y1, double x2, double y2) { pc::line(int(x1), int(y1), int(x2), int(y2)); }
void parc(double x, double y, int from, int to, double rx, double ry) {
    pc::ellipse(int(x), int(y), from, to, int(rx), int(ry));
}
void pbar(double x1, double y1, double x2, double y2) { pc::bar(int(x1), int(y1), int(x2), int(y2)); }
void pdisc(double x, double y, double rx, double ry) { pc::fillellipse(int(x), int(y), int(rx), int(ry)); }

// The rounded body shared by both figures: filled in czap when fill is set.
void fill_body(double x, double y, double h, double g, double bottom, int czap) {
    pc::setfillstyle(pc::SOLID_FILL, czap);
    // The discs are outlined in the current colour, so it must equal the fill or their rims would
    // show on the body.
    pc::setcolor(czap);
    pbar(x - h, y - g, x + h, bottom - 0.2 * h);
    pbar(x - 0.8 * h, bottom - 0.2 * h, x + 0.8 * h, bottom);
    pdisc(x - 0.8 * h, bottom - 0.2 * h, 0.2 * h, 0.2 * h);
    pdisc(x + 0.8 * h, bottom - 0.2 * h, 0.2 * h, 0.2 * h);
}

// Top edge, sides and rounded lower corners in the current colour.
void body_lines(double x, double y, double h, double g, double bottom) {
    // The bottom edge is left to the caller: konturz needs a gap there for its tip, sumkaz closes
    // it with one line.
    pline(x - h, y - g, x + h, y - g);
    pline(x - h, y - g, x - h, bottom - 0.2 * h);
    pline(x + h, y - g, x + h, bottom - 0.2 * h);
    parc(x - 0.8 * h, bottom - 0.2 * h, 180, 270, 0.2 * h, 0.2 * h);
    parc(x + 0.8 * h, bottom - 0.2 * h, 270, 360, 0.2 * h, 0.2 * h);
}

}  // namespace

void konturz(float xu, float yu, float k1x, float k1y, int cli, int czap, int zap) {
    // The centre is cut to a whole pixel first, so every part of the figure is offset from the
    // same point. h and g are the half width and half height in pixels.
    const double x = int(xu * unit_x()), y = int(yu * unit_y());
    const double h = k1x * 28 * unit_x(), g = k1y * 40 * unit_y();
    const double bottom = y + g;
    // Filling has to come before the outline, which it would otherwise paint over.
    if (zap == 1) {
        fill_body(x, y, h, g, bottom, czap);
        pbar(x - 0.2 * h, bottom, x + 0.2 * h, bottom + 0.1 * h);
        // The tip is cut to shape by two black ellipses.
        pc::setfillstyle(pc::SOLID_FILL, 0);
        pc::setcolor(0);
        pdisc(x - 0.2 * h, bottom + 0.1 * h, 0.2 * h, 0.1 * h);
        pdisc(x + 0.2 * h, bottom + 0.1 * h, 0.2 * h, 0.1 * h);
    }
    pc::setcolor(cli);
    body_lines(x, y, h, g, bottom);
    // The bottom stops 0.2 h short of the centre on both sides; the two quarter arcs below carry
    // on from those ends and meet in a point at x, 0.1 h lower.
    pline(x - 0.8 * h, bottom, x - 0.2 * h, bottom);
    pline(x + 0.2 * h, bottom, x + 0.8 * h, bottom);
    parc(x - 0.2 * h, bottom + 0.1 * h, 0, 90, 0.2 * h, 0.1 * h);
    parc(x + 0.2 * h, bottom + 0.1 * h, 90, 180, 0.2 * h, 0.1 * h);
}

void sumkaz(float xu, float yu, float k1x, float k1y, int cli, int cpu, int czap, int zap) {
    const double x = int(xu * unit_x()), y = int(yu * unit_y());
    const double h = k1x * 7.8 * unit_x(), g = k1y * 8 * unit_y();
    const double bottom = y + g;
    if (zap == 1) fill_body(x, y, h, g, bottom, czap);
    pc::setcolor(cli);
    body_lines(x, y, h, g, bottom);
    pline(x - 0.8 * h, bottom, x + 0.8 * h, bottom);
    // The handle is the upper half of an ellipse centred on the top edge.
    parc(x, y - g, 0, 180, 0.6 * h, 1.7 * g);
    // When filled, the two slanting lines and the small circle are drawn in colour 7 instead of
    // cli.
    if (zap == 1) pc::setcolor(7);
    pline(x - h, y - 0.7 * g, x, y - 0.3 * g);
    pline(x + h, y - 0.7 * g, x, y - 0.3 * g);
    pc::putpixel(int(x), int(y - 0.6 * g), zap == 1 ? cpu : cli);
    pc::circle(int(x), int(y - 0.6 * g), int(0.04 * g));
}

namespace {
// Two figures sit above the centre and one below. Offsets are cut to whole virtual units: at kg
// 1.8 the sideways step is 21, not 21.6.
void small_figures(float xg, float yg, float kg, int cli, int cpu, int czaps, int zap) {
    sumkaz(xg - int(12 * kg), yg - int(10 * kg), kg, kg, cli, cpu, czaps, zap);
    sumkaz(xg + int(12 * kg), yg - int(10 * kg), kg, kg, cli, cpu, czaps, zap);
    sumkaz(xg, yg + int(24 * kg), kg, kg, cli, cpu, czaps, zap);
}
}  // namespace

void gerb(float xg, float yg, float kg, int cli, int cpu) {
    konturz(xg, yg, kg, kg, cli, 0, 0);
    konturz(xg, yg, 0.9f * kg, 0.93f * kg, cli, 0, 0);
    small_figures(xg, yg, kg, cli, cpu, 0, 0);
}

void gerbz(float xg, float yg, float kg, int cli, int cpu, int czap, int czaps) {
    konturz(xg, yg, kg, kg, cli, czap, 1);
    // The inner contour is passed zap 0, so it adds a second border without covering the fill; its
    // czap is ignored.
    konturz(xg, yg, 0.9f * kg, 0.93f * kg, cli, 0, 0);
    small_figures(xg, yg, kg, cli, cpu, czaps, 1);
}

void PutPixelDemo() {
    const bool tall = MaxY > 206;
    const int size = tall ? 7 : 5;
    const double factor = tall ? 1.2 : 1.0;
    if (instmous == 1) mouse_reset();
    // Layout below counts in cells of an 80 x 25 grid, whatever the pixel size of the screen. With
    // 480 lines hy is 19.2 and yn is 278, two rows below the middle.
    const double hy = (MaxY + 1) / 25.0, hx = (MaxX + 1) / 80.0;
    const int xc = int((MaxX + 1) * 0.5);
    const int yn = int((MaxY + 1) * 0.5 + 2 * hy);

    gerbz(132, 106, 1.8f, 0, 14, 7, 0);
    pc::setcolor(7);
    const int font = pc::installuserfont(Fontnamerus[2]);
    pc::settextstyle(font, pc::HORIZ_DIR, 8);
    pc::settextjustify(pc::CENTER_TEXT, pc::CENTER_TEXT);
    char year[16];
    std::snprintf(year, sizeof year, "%d", pc::clock::local_now().tm_year + 1900);
    pc::outtextxy(int(xc * 1.7), int(yn - 2 * hy), year);
    pc::sleep(1);
    pc::setfillstyle(pc::SOLID_FILL, 0);
    pbar(2 * hx, 2 * hy, 78 * hx, 24 * hy);

    const int colours = pc::getmaxcolor() + 1;
    for (int n = 0; n < 120; ++n) {
        // u is 1..266 but v reaches 239, so some centres lie below the 200-unit screen and show
        // only in part. The scale grows from 0 to 119/120 over the loop.
        const int u = next_random() % 266 + 1;
        const int v = next_random() % 239 + 1;
        const int colour = next_random() % colours;
        gerb(float(u), float(v), n / 120.0f, colour, colour);
        if (GetKeyM() != 0) return;
    }
    // After a full run the generator is back at its start, so the next showing scatters the same
    // emblems.
    g_seed = 1;

    pc::setfillstyle(10, 8);
    pbar(xc - 32 * hx, yn - hy, xc + 32 * hx, yn + 7 * hy);
    pc::setcolor(14);
    pc::rectangle(int(xc - 32 * hx), int(yn - hy), int(xc + 32 * hx), int(yn + 7 * hy));
    changetextstyle(font, pc::HORIZ_DIR, size);
    pc::settextjustify(pc::CENTER_TEXT, pc::CENTER_TEXT);
    pc::outtextxy(xc, int(yn + factor * hy), "ЛУМИНАРС"_cp);
    pc::setcolor(9);
    changetextstyle(font, pc::HORIZ_DIR, 1);
    pc::outtextxy(xc, int(yn + 4.2 * hy), "( Электронный альбом для графиков )"_cp);
    pc::outtextxy(int(xc + hx), int(yn + 5.5 * hy), "Система двухмерной научной и деловой графики"_cp);

    // The emblem travels from the right edge to u = 35 while its scale 35 / n grows from about
    // 0.13 to exactly 1. Earlier outlines are not erased and form a trail; the colour cycles
    // through 1..14, never 0.
    for (int n = 266; n >= 35; --n) {
        const int colour = n % 14 + 1;
        gerb(float(n), 50, 35.0f / n, colour, colour);
        if (GetKeyM() != 0) return;
    }
    zwuk();
    // Same centre and scale as the last outline of the loop, so the filled emblem lands exactly on
    // it.
    gerbz(35, 50, 1, 0, 14, 7, 0);

    pc::setfillstyle(10, 8);
    pbar(xc - 15 * hx, MaxY - 2 * hy, xc + 15 * hx, MaxY);
    pc::setcolor(14);
    pc::rectangle(int(xc - 15 * hx), int(MaxY - 2 * hy), int(xc + 15 * hx), MaxY);
    changetextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
    pc::settextjustify(pc::CENTER_TEXT, pc::CENTER_TEXT);
    pc::setcolor(12);
    // Reached only when no key ended either loop.
    pc::outtextxy(xc, int(MaxY - hy), "Нажмите любую клавишу"_cp);
    stopkm();
}

}  // namespace chartbook
