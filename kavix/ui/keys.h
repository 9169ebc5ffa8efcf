// keys.h - the one way kavix reads the keyboard and the mouse.
//
// A key code is a signed 16-bit value: 0 nothing, 1..255 a character (code
// page 866), minus the BIOS scan code for an extended key. The kit's lists
// and dialogs make the mouse codes -1 to -10, never the keyboard.
//
// read_key carries out the program-wide hot keys before its caller sees
// them: F10 ends the program (exit code 0, through the exit handler), Alt+D
// and Alt+V open the DOS command box, Alt+H (or a left click on the help
// field of the status line, row 24 from column 67) shows the help screen.
#pragma once
#include <cstdint>

namespace kavix {

inline constexpr int16_t kKeyBackspace = 8;
inline constexpr int16_t kKeyTab = 9;
inline constexpr int16_t kKeyEnter = 13;
inline constexpr int16_t kKeyEsc = 27;
inline constexpr int16_t kKeySpace = 32;
inline constexpr int16_t kKeyF1 = -59;
inline constexpr int16_t kKeyF3 = -61;
inline constexpr int16_t kKeyF4 = -62;
inline constexpr int16_t kKeyF5 = -63;
inline constexpr int16_t kKeyF10 = -68;
inline constexpr int16_t kKeyShiftF3 = -86;
inline constexpr int16_t kKeyShiftF4 = -87;
inline constexpr int16_t kKeyAltF3 = -106;
inline constexpr int16_t kKeyAltF4 = -107;
inline constexpr int16_t kKeyHome = -71;
inline constexpr int16_t kKeyUp = -72;
inline constexpr int16_t kKeyPgUp = -73;
inline constexpr int16_t kKeyLeft = -75;
inline constexpr int16_t kKeyRight = -77;
inline constexpr int16_t kKeyEnd = -79;
inline constexpr int16_t kKeyDown = -80;
inline constexpr int16_t kKeyPgDn = -81;
inline constexpr int16_t kKeyIns = -82;
inline constexpr int16_t kKeyDel = -83;
inline constexpr int16_t kKeyCtrlLeft = -115;
inline constexpr int16_t kKeyCtrlRight = -116;
inline constexpr int16_t kKeyCtrlEnd = -117;
inline constexpr int16_t kKeyCtrlPgDn = -118;
inline constexpr int16_t kKeyCtrlHome = -119;
inline constexpr int16_t kKeyCtrlPgUp = -132;
inline constexpr int16_t kKeyAltQ = -16;
inline constexpr int16_t kKeyAltD = -32;
inline constexpr int16_t kKeyAltH = -35;
inline constexpr int16_t kKeyAltX = -45;
inline constexpr int16_t kKeyAltV = -47;

// Mouse codes of lists and dialogs.
inline constexpr int16_t kMouseChosen = -1;      // left click chosen (like Enter)
inline constexpr int16_t kMouseRight = -2;       // right button (like Esc)
inline constexpr int16_t kMouseBoth = -3;        // both buttons
inline constexpr int16_t kMouseLineUp = -4;      // scroll requests of lists
inline constexpr int16_t kMouseLineDown = -5;
inline constexpr int16_t kMousePageUp = -6;
inline constexpr int16_t kMousePageDown = -7;
inline constexpr int16_t kMouseColumnLeft = -8;
inline constexpr int16_t kMouseColumnRight = -9;
inline constexpr int16_t kMouseReleaseInArea = -10;  // release in the caller's area

// Set by the screens during which the DOS command box must not open; Alt+D
// and Alt+V then reach the caller as ordinary codes.
extern uint8_t command_box_blocked;
// Set while the help screen is open; Alt+H and the help click then reach the
// caller as ordinary codes.
extern uint8_t help_shown;

// A key code or 0, without waiting.
int16_t read_key();
// Empties the type-ahead buffer, then waits for a key code.
int16_t wait_key();
// The hot-key step of read_key: 0 for a key it has acted on, else the code.
int16_t filter_hot_key(int16_t code);
// The Alt+H screen.
void show_help_screen();

// The text of the help screen: its lines (borrowed) and the window's size.
// Screens with help of their own switch to it and put back what they got.
struct HelpText {
    const char* const* lines;
    uint8_t count;
    uint8_t rows;
    uint8_t columns;
};
// The program's own help (ten lines, 14 rows by 56 columns).
HelpText standard_help();
// Makes text the help of Alt+H and returns the help it replaces.
HelpText set_help_text(const HelpText& text);

}  // namespace kavix
