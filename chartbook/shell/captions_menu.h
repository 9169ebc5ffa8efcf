// captions_menu.h - the captions of a page: the list of the six captions and
// the menu that edits them, sets the title size and writes or reads the
// captions file.
#pragma once

namespace chartbook {

// The loop: show the captions and the menu, set otvtxt, carry it out; ends
// when otvtxt is 0.
void zadtxt();
// Carries out otvtxt 1..9.
void isptxt();
// The title size menu: sets bukw 1..3.
void menbukw();

}  // namespace chartbook
