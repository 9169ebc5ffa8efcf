// input.cpp - the key reader with the mouse, and the three line editors.
#include "chartbook/shell/input.h"

#include <cstdio>
#include <cstring>

#include "chartbook/document/model.h"
#include "chartbook/shell/screen_kit.h"
#include "platform/bios/bios.h"
#include "platform/bios/console.h"
#include "platform/graphics/graphics.h"

namespace chartbook {

namespace {
// Buttons seen down by the last poll: a button counts once, on its press.
int g_buttons_down = 0;

// The BIOS word holds the character in its low byte and the scan code in its high byte. 0x1C0D
// gives 13 (Enter); 0x3B00 has no character and gives 256 + 59 = 315 (F1). Adding 256 keeps keys
// without a character clear of the character codes.
int key_code(int bios_word) {
    const int ch = bios_word & 0xFF;
    return ch != 0 ? ch : 256 + ((bios_word >> 8) & 0xFF);
}
}  // namespace

int GetKey() { return key_code(pc::bioskey(0)); }

void mouse_motion(int* deltax, int* deltay) {
    int bx = 0, cx = 0, dx = 0;
    Mouse(11, &bx, &cx, &dx);
    // The counts are signed 16-bit values, so they are narrowed before the sign test: 0xFFF8 means
    // -8, a move left or up, and would otherwise look like a large move right or down.
    const int16_t mx = int16_t(cx), my = int16_t(dx);
    *deltax = mx > 0 ? 1 : (mx < 0 ? 2 : 0);
    *deltay = my > 0 ? 4 : (my < 0 ? 3 : 0);
}

int GetKeyM() {
    // bioskey(1) only looks, and GetKey then removes the key. While keys are waiting the mouse is
    // not polled, so the keyboard has priority and button state is left for a later call.
    if (pc::bioskey(1) != 0) return GetKey();
    if (instmous != 1) return 0;
    int deltax = 0, deltay = 0;
    mouse_motion(&deltax, &deltay);
    int bx = 0, cx = 0, dx = 0;
    Mouse(3, &bx, &cx, &dx);
    const int held = bx & 7;
    // Keeps the buttons that are down now but were up at the last mouse poll. Holding the left
    // button gives 1 on the first poll and 0 afterwards, until a poll has seen it released.
    const int pressed = held & ~g_buttons_down;
    g_buttons_down = held;
    // The counters count polls that saw motion, not distance. With Nchx = 5 the first five such
    // polls return 0 and the sixth passes the threshold.
    if (deltax) ++chmsx;
    if (deltay) ++chmsy;
    // A new press goes through at once, whatever the counters hold.
    if (chmsx <= Nchx && chmsy <= Nchy && pressed == 0) return 0;
    // Both axes restart together, so motion gathered on one axis is dropped when the other one or
    // a button produces the event.
    chmsx = chmsy = 0;
    int result = 0;
    // Later assignments win: a vertical move replaces a horizontal one, and Enter or Esc replaces
    // either.
    if (deltax == 1) result = kRight;
    if (deltax == 2) result = kLeft;
    if (deltay == 3) result = kUp;
    if (deltay == 4) result = kDown;
    if (pressed == 1) result = kEnter;
    if (pressed == 2) result = kEsc;
    return result;
}

int GetKM(int* otv) {
    const int key = GetKeyM();
    *otv = key != 0 ? 1 : 0;
    return key;
}

void mouse_reset() {
    int bx = 0xFFFF, cx = 0, dx = 0;  // a missing driver leaves BX out of range
    Mouse(0, &bx, &cx, &dx);
    // Only a BX within 0..7 counts as a driver's answer; the preset 0xFFFF fails the test. GetKeyM
    // leaves the mouse alone unless instmous is 1, so this must run before mouse events can
    // arrive.
    instmous = (bx >= 0 && bx <= 7) ? 1 : 0;
}

void stopkm() {
    if (instmous == 1) mouse_reset();
    for (;;) {
        while (GetKeyM() <= 0) {
        }
        // The event that ended the inner loop is already consumed. This second poll normally finds
        // nothing and 0 ends the wait; a code of 128 or more right behind the first event starts
        // the wait again.
        if (GetKeyM() < 128) break;
    }
    if (instmous == 1) mouse_reset();
}

namespace {

// The line being edited: the text, where the cursor is and the typing mode.
struct EditLine {
    // Caller's buffer, edited in place; it needs room for maxlength characters and the terminator.
    char* s;
    int maxlength;
    // Stays within 0..strlen(s); at strlen(s) the cursor stands after the last character.
    int pos;
    bool insert = false;
};

bool accepted(int key, const char* legal) {
    // The lower limit also keeps 0 away from strchr, which would find the terminator and accept
    // it. Codes from 256 up are keys without a character and are never text.
    if (key < 32 || key > 255) return false;
    return legal[0] == 0 || std::strchr(legal, key) != nullptr;
}

// The keys the three editors share: Backspace, Del, Home, End, Left, Right,
// Ins and accepted characters. Returns true when the text changed or the
// typing mode toggled (the field is then written again).
bool edit_key(EditLine& e, int key, const char* legal) {
    const int len = int(std::strlen(e.s));
    switch (key) {
    case kBackspace:
        if (e.pos > 0) {
            // The count len - pos + 1 takes the terminator along. At the end of "ABCD" (pos 4) one
            // byte moves, the terminator, leaving "ABC".
            std::memmove(e.s + e.pos - 1, e.s + e.pos, size_t(len - e.pos + 1));
            --e.pos;
        }
        return true;
    case kDel:
        if (e.pos < len) std::memmove(e.s + e.pos, e.s + e.pos + 1, size_t(len - e.pos));
        return true;
    case kIns: e.insert = !e.insert; return true;
    case kHome: e.pos = 0; return false;
    case kEnd: e.pos = len; return false;
    case kLeft:
        if (e.pos > 0) --e.pos;
        return false;
    case kRight:
        if (e.pos < len) ++e.pos;
        return false;
    default: break;
    }
    // A full text refuses the character in overwrite mode too; something must be deleted first.
    if (!accepted(key, legal) || len >= e.maxlength) return false;
    // Opens a gap for an insertion. At the end of the text only the terminator moves, so typing
    // there always lengthens the string, while overwriting in the middle replaces one character
    // and leaves the terminator in place.
    if (e.insert || e.pos == len) {
        std::memmove(e.s + e.pos + 1, e.s + e.pos, size_t(len - e.pos + 1));
    }
    e.s[e.pos++] = char(key);
    return true;
}

// The text may come longer than the field: it is cut to maxlength.
void bound_text(char* s, int maxlength) {
    if (maxlength < 0) maxlength = 0;
    if (int(std::strlen(s)) > maxlength) s[maxlength] = 0;
}

}  // namespace

int EditStringcol(char* s, const char* legal, int maxlength, int color) {
    if (instmous == 1) mouse_reset();
    bound_text(s, maxlength);
    int col = 1, row = 1;
    // The field is anchored where the cursor stands on entry, so callers position the cursor
    // first.
    GetXY(&col, &row);
    EditLine e{s, maxlength, int(std::strlen(s))};
    int shown = -1;
    bool redraw = true;
    for (;;) {
        // GetKeyM does not wait and this loop spins, so the field is written only after a change
        // or a cursor move.
        if (redraw || e.pos != shown) writef(col, row, color, maxlength, "%s", s);
        shown = e.pos;
        redraw = false;
        pc::gotoxy(col + e.pos, row);
        const int key = GetKeyM();
        if (key == 0) continue;
        if (key == kEnter) return 1;
        if (key == kEsc) {
            s[0] = 0;
            return -1;
        }
        if (key == kUp || key == kDown) continue;
        redraw = edit_key(e, key, legal);
    }
}

// Works in two states. Until editing starts, arrows and Esc go straight back to the caller for
// moving between cells; Enter opens the old text for editing, and a typed character replaces it.
// Keys that end the editor leave in s whatever was typed so far.
int Editcell(char* s, const char* legal, int maxlength, int color) {
    bound_text(s, maxlength);
    // Copy of the text on entry, taken after the cut to maxlength, for Esc to restore.
    char entry[kScreenCols + 1];
    std::snprintf(entry, sizeof entry, "%s", s);
    setcursor(nocursor);
    int col = 1, row = 1;
    GetXY(&col, &row);
    EditLine e{s, maxlength, int(std::strlen(s))};
    bool editing = false;
    int shown = -1;
    bool redraw = true;
    for (;;) {
        if (redraw || e.pos != shown) writefred(col, row, color, maxlength, "%s", s);
        shown = e.pos;
        redraw = false;
        pc::gotoxy(col + e.pos, row);
        int happened = 0;
        const int key = GetKM(&happened);
        if (!happened) continue;
        switch (key) {
        case kF8: case kF10: case kUp:
            setcursor(nocursor);
            return key;
        // Tested before the editing state, so Home and End leave the cell even in mid-edit and
        // never reach edit_key, unlike in the other two editors.
        case kF1: case kF2: case kF5: case kF6: case kF7: case kDown: case kHome: case kEnd: case kPgUp:
        case kPgDn: case kCtrlLeft: case kCtrlRight: case kCtrlEnd: case kCtrlPgDn: case kCtrlHome:
        case kCtrlPgUp:
            return key;
        default: break;
        }
        if (!editing) {
            if (key == kEsc || key == kLeft || key == kRight) {
                if (key == kEsc && instmous == 1) mouse_reset();
                return key;
            }
            if (key == kEnter) {
                if (instmous == 1) mouse_reset();
                editing = true;
                setcursor(shortcursor);
                e.pos = int(std::strlen(s));
                continue;
            }
            if (accepted(key, legal) || key == kBackspace || key == kDel) {
                editing = true;
                setcursor(shortcursor);
                // The old text is dropped before the key is applied: '7' on "12.5" gives "7", and
                // Backspace or Del gives an empty cell.
                s[0] = 0;
                e.pos = 0;
                edit_key(e, key, legal);
                redraw = true;
            }
            continue;
        }
        // At either end of the text an arrow leaves the cell. With "12.5" opened by Enter the
        // cursor is at 4, so four Lefts reach the start and the fifth is returned.
        if (key == kLeft && e.pos == 0) return key;
        if (key == kRight && e.pos == int(std::strlen(s))) return key;
        if (key == kEnter) {
            setcursor(nocursor);
            if (instmous == 1) mouse_reset();
            return key;
        }
        if (key == kEsc) {
            if (instmous == 1) mouse_reset();
            // Esc works in steps: the first restores a changed text, the next leaves editing, and
            // one more, handled in the branch above, ends the editor.
            if (std::strcmp(s, entry) != 0) {
                std::strcpy(s, entry);
                e.pos = int(std::strlen(s));
                redraw = true;
            } else {
                editing = false;
                setcursor(nocursor);
            }
            continue;
        }
        redraw = edit_key(e, key, legal);
    }
}

namespace {
// Pixel positions of the graphics field.
struct GraphField {
    // xn and yn are the text origin, prgr is the right limit, and w is the cursor width used after
    // the last character.
    int xn, yn, top, bottom, cursor_y, prgr, w;
    int colf, colt, colc;
};

// Measures the text before pos, since characters can differ in width and a column times a fixed
// width would not do.
int char_x(const GraphField& f, const char* s, int pos) {
    char prefix[kScreenCols + 1];
    std::snprintf(prefix, sizeof prefix, "%.*s", pos, s);
    return f.xn + pc::textwidth(prefix);
}

// Draws the characters from pos on over a cleared part of the field.
void draw_from(const GraphField& f, const char* s, int pos) {
    const int x0 = char_x(f, s, pos);
    pc::setfillstyle(pc::SOLID_FILL, f.colf);
    pc::bar(x0, f.top, f.prgr, f.bottom);
    pc::setcolor(f.colt);
    int x = x0;
    for (const char* p = s + pos; *p; ++p) {
        const char one[2] = {*p, 0};
        const int cw = pc::textwidth(one);
        // Drawing stops at the first character that would touch the right limit. The rest stays in
        // s, only unseen.
        if (x + cw >= f.prgr) break;
        pc::outtextxy(x, f.yn, one);
        x += cw;
    }
}

// Underlines the character at pos, or a stretch of width w at the end of the text. The same call
// in the background colour erases the line.
void cursor_line(const GraphField& f, const char* s, int pos, int colour) {
    const int x0 = char_x(f, s, pos);
    int cw = f.w;
    if (s[pos]) {
        const char one[2] = {s[pos], 0};
        cw = pc::textwidth(one);
    }
    pc::setcolor(colour);
    pc::line(x0, f.cursor_y, x0 + cw - 1, f.cursor_y);
}
}  // namespace

int EdStrgraf(int xn, int yn, char* s, const char* legal, int maxlength, int colf, int colt, int colc,
              int prgr) {
    // The field is sized from the letter height scaled by kumh, reaching 1.1 heights above yn and
    // 0.4 below it.
    const double h = pc::textheight("M") * double(kumh);
    GraphField f{xn, yn, int(yn - 1.1 * h), int(yn + 0.4 * h), int(yn + 0.4 * h), prgr,
                 int(pc::textwidth("m") * double(kumw)), colf, colt, colc};
    if (instmous == 1) mouse_reset();
    bound_text(s, maxlength);
    EditLine e{s, maxlength, int(std::strlen(s))};
    draw_from(f, s, 0);
    cursor_line(f, s, e.pos, colc);
    for (;;) {
        const int key = GetKeyM();
        if (key == 0) continue;
        if (key == kEnter) return 1;
        if (key == kEsc) {
            s[0] = 0;
            return -1;
        }
        if (key == kUp || key == kDown) continue;
        const int old = e.pos;
        // The old underline is erased before the edit, because its width comes from the character
        // that the edit may change.
        cursor_line(f, s, old, colf);
        const bool changed = edit_key(e, key, legal) && key != kIns;
        // Redraws from the leftmost position touched: Backspace from 4 to 3 draws from 3, a
        // character typed at 2 draws from 2. The underline must follow, as it lies on the bottom
        // edge that the clearing bar covers.
        if (changed) draw_from(f, s, old < e.pos ? old : e.pos);
        cursor_line(f, s, e.pos, colc);
    }
}

}  // namespace chartbook
