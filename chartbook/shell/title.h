// title.h - the title picture of chartbook and its emblem.
//
// The emblem is given in a virtual screen of 266.6 x 200 units: a virtual
// point (u, v) is the pixel ((int)(u * dx), (int)(v * dy)) with
// dx = (MaxX + 1) / 266.6 and dy = (MaxY + 1) / 200, so the picture keeps its
// place and proportions on every screen size.
#pragma once

namespace chartbook {

// The emblem in outline at virtual centre (xg, yg), scale kg, lines in cli
// (cpu colours the marks of the small figures, used only when filled).
void gerb(float xg, float yg, float kg, int cli, int cpu);
// The filled emblem: czap fills the main outline, czaps the three small
// figures, cpu colours their marks, cli draws every line.
void gerbz(float xg, float yg, float kg, int cli, int cpu, int czap, int czaps);
// The main outline at (xu, yu) with scales k1x, k1y; filled in czap first when zap is 1.
void konturz(float xu, float yu, float k1x, float k1y, int cli, int czap, int zap);
// One small figure; filled in czap first when zap is 1.
void sumkaz(float xu, float yu, float k1x, float k1y, int cli, int cpu, int czap, int zap);
// The animated title picture (graphics mode on); any key skips it.
void PutPixelDemo();

}  // namespace chartbook
