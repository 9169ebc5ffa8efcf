// console.h - the run-time library's text console on the text screen.
//
// All of it works on text video RAM (B800h, B000h in mode 7) and the BIOS
// cursor (0040:0050), so it mixes freely with programs that write video
// memory directly and with INT 10h. Coordinates are 1-based like the library:
// gotoxy(1,1) is the top-left cell of the current window. Output wraps at the
// window's right edge and scrolls the window at its bottom; '\r', '\n', '\a'
// (a short beep) and '\b' act as on the console, other bytes are glyphs:
// '\n' moves one line down and keeps the column ("\r\n" starts a new line).
// A mode set (textmode, INT 10h AH=0) puts the window back to the whole
// screen and the attribute to 07h.
#pragma once
#include <cstdarg>
#include <cstdint>

namespace pc {

struct text_info {
    uint8_t winleft, wintop, winright, winbottom;
    uint8_t attribute, normattr;
    uint8_t currmode;
    uint8_t screenheight, screenwidth;
    uint8_t curx, cury;  // relative to the window, 1-based
};

enum { BW40 = 0, C40 = 1, BW80 = 2, C80 = 3, MONO = 7, LASTMODE = -1 };
enum { _NOCURSOR = 0, _SOLIDCURSOR = 1, _NORMALCURSOR = 2 };

void gettextinfo(text_info* r);
void textmode(int mode);
void window(int left, int top, int right, int bottom);
void gotoxy(int x, int y);
int wherex();
int wherey();
void clrscr();
void clreol();
void insline();
void delline();
void textattr(int attr);
void textcolor(int color);
void textbackground(int color);
void highvideo();
void lowvideo();
void normvideo();
void _setcursortype(int type);

int putch(int c);
int cputs(const char* s);
int cprintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int vcprintf(const char* fmt, va_list ap);

// Rectangles of cells (1-based, inclusive, whole screen coordinates);
// buffers hold char, attr pairs. Out-of-screen rectangles return 0.
int gettext(int left, int top, int right, int bottom, void* dest);
int puttext(int left, int top, int right, int bottom, const void* src);
int movetext(int left, int top, int right, int bottom, int destleft, int desttop);

// Keyboard through the console: getch waits and gives 0 then the scan code
// for an extended key; kbhit does not wait; ungetch pushes one character back.
int getch();
int getche();
int kbhit();
int ungetch(int c);
// cgets-like line input with echo at the cursor (buffer[0] = the size of
// the text part with its terminating zero, so at most buffer[0] - 1
// characters are read; buffer[1] = length read, text from buffer[2]; the
// buffer holds buffer[0] + 2 bytes); returns buffer + 2.
char* cgets(char* buffer);

}  // namespace pc
