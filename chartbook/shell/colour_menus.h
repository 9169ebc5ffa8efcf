// colour_menus.h - the colour and fill menus. Unlike the other menus they run
// in graphics mode, so the user sees the real colours and fill patterns.
#pragma once

namespace chartbook {

// The menu of ten items: sets otvzcol 0..9 (Esc gives 0).
void zadcol();
// The panel of the current values beside the items.
void infcol();
// Carries out otvzcol.
void ispcol();
// The palette picker from colour pars; the colour reached in *znn.
void zdcol(int pars, int* znn);
// The fill pattern picker from pattern pars; the pattern reached in *znn.
void zdstyl(int pars, int* znn);
void msmcollin();  // avcol 0..2
void msmzapol();   // avst 0..3
void mbstolb();    // bst 10..100

// The colour a palette key gives from colour prev (the key's low byte).
int palette_step(int prev, int key);

}  // namespace chartbook
