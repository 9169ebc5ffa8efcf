// main_screen.h - the main screen of kavix: the title bar, the shaded
// background, the status line (disk field, message line, free memory and
// the help field), the logo window and the panel of controlled extensions.
//
// The screen is the main window of the kit (the DOS screen kept in its
// store): the background and the status line are lines of that store, so
// every window of the program is drawn over them. The routines the core
// calls are declared in pending.h; this header adds what the other screens
// use of the main screen.
#pragma once
#include <cstdint>

#include "kavix/pending.h"
#include "kavix/ui/window_kit.h"

namespace kavix {

// Rows of the screen.
inline constexpr int kStatusRow = 24;
inline constexpr int kFirstBackgroundRow = 1;
inline constexpr int kLastBackgroundRow = 23;

// The shade of the background (B0h) and its colour.
inline constexpr uint8_t kShadeChar = 0xB0;
extern const ColourPair kBackgroundColour;
// The colours of the status line.
extern const ColourPair kStatusColour;

// The panel of the current settings record and, in the all-files mode, the
// window of the other files under it.
extern Window settings_panel;
extern Window others_panel;

// Refills background rows first..last with the shade (the screens that draw
// on the background put it back this way).
void fill_background_rows(int first, int last);

// The name of a checksum type as the panel shows it ("Полная ", "Быстрая",
// "Без CRC"); "" for a type outside 1..3.
const char* checksum_type_name(uint8_t type);

// Rewrites the panel's lines from the current record where the panel stands.
void refresh_settings_panel();
// Opens or closes the window of the other files (the all-files mode).
void show_others_panel();
void close_others_panel();

// True while the floppy settings record (or one a floppy's table brought)
// is the current record.
bool floppy_record_in_use();

}  // namespace kavix
