// font_menus.h - the plot font menus: the font and the size of a stroked font.
#pragma once

namespace chartbook {

// The top bar of the font menus: sets ot8 0..2 (Esc gives 0).
void men8f();
// The font menu: sets zp; a stroked font whose file is not in the current
// directory is refused with a message and zp becomes 0.
void menfont();
// The size menu: sets zp1 1..8.
void mrazmerfn();

}  // namespace chartbook
