// input.h - the one input layer of chartbook: keys, mouse, line editors.
//
// Key codes: a key with a character is that code (Backspace 8, Enter 13,
// Esc 27, printable 32..255); a key without one is 256 + its scan code.
// 0 means nothing happened (for the polling readers). With a mouse, motion
// arrives as arrow keys once it passes the thresholds Nchx/Nchy, the left
// button as Enter and the right button as Esc (once per press).
#pragma once

namespace chartbook {

// Key codes used by the program.
enum KeyCode : int {
    kBackspace = 8, kEnter = 13, kEsc = 27,
    kF1 = 315, kF2 = 316, kF3 = 317, kF4 = 318, kF5 = 319, kF6 = 320, kF7 = 321, kF8 = 322,
    kF9 = 323, kF10 = 324,
    kHome = 327, kUp = 328, kPgUp = 329, kLeft = 331, kRight = 333, kEnd = 335, kDown = 336,
    kPgDn = 337, kIns = 338, kDel = 339,
    kCtrlLeft = 371, kCtrlRight = 372, kCtrlEnd = 373, kCtrlPgDn = 374, kCtrlHome = 375,
    kCtrlPgUp = 388,
};

// Waits for a key (keyboard only) and returns its code.
int GetKey();
// Does not wait: a waiting key, else (with a mouse) an arrow, Enter or Esc
// made from the mouse, else 0.
int GetKeyM();
// The same; *otv = 1 when something happened, 0 when not.
int GetKM(int* otv);
// Mouse function 0: instmous = 1 when a driver answered; clears pending
// motion and buttons.
void mouse_reset();
// Mouse function 11: *deltax 1 right, 2 left, 0 none; *deltay 4 down, 3 up, 0 none.
void mouse_motion(int* deltax, int* deltay);
// Waits for any key (or mouse event).
void stopkm();

// Line editors: s is edited in place and stays zero-terminated; legal is the
// set of accepted characters (an empty text accepts all); maxlength the
// largest text length.
// Text mode at the cursor position: 1 on Enter, -1 on Esc (text emptied).
int EditStringcol(char* s, const char* legal, int maxlength, int color);
// The in-place cell editor: returns the key code that ended it.
int Editcell(char* s, const char* legal, int maxlength, int color);
// Graphics mode at (xn, yn), the field up to prgr: 1 on Enter, -1 on Esc.
int EdStrgraf(int xn, int yn, char* s, const char* legal, int maxlength, int colf, int colt, int colc,
              int prgr);

}  // namespace chartbook
