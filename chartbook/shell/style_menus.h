// style_menus.h - the small menus of the plotting task: markers, lines,
// quantity names and legends, frame arrangement and spacing, frame type and
// axis division. Each sets one global of the task; the top bars men2, men3
// and men4 lead to them from the main plotting menu.
#pragma once

namespace chartbook {

// Top bars: ot3 0..3 (markers, lines, designations), ot4 0..2 (formats,
// frame layout), ot5 0..2 (frame types, axis division); Esc gives 0.
void men2();
void men3();
void men4();

void menmark();     // mark 0..9, the first marker
void mensmmark();   // zom 0..1, the marker change
void menlin();      // vybl 0..3 (Esc gives 0)
void mentiplin();   // style 0..3
void mentollin();   // tol 1 or 3
void menreglin();   // rsml 0..1
void menobozn();    // otvob 0..2 (Esc gives 0)
void mennanob();    // robz 0..2
void menraswob();   // mp 0..2
void menramok();    // otvram 0..2 (Esc gives 0)
void menrr();       // vraz 0..11, refused when it cannot hold hp frames
void menrastram();  // rx, ry
void menros();      // braz 2..5
void menvros();     // set 0..3

// True when arrangement variant v can place n frames.
bool variant_fits(int v, int n);
// The largest spacing menrastram accepts along X and along Y for hp frames.
void spacing_limits(int frames, int* xlimit, int* ylimit);

}  // namespace chartbook
