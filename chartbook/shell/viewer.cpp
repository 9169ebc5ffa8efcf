// viewer.cpp - the frame viewer: the key loop of a drawn page with its help
// bar, frame saving, graphic cursor, printing and automatic change.
//
// The page is never redrawn here: every pop-up saves the pixels under its
// box first and puts them back when it closes.
#include "chartbook/shell/viewer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "chartbook/document/doc_names.h"
#include "chartbook/document/model.h"
#include "chartbook/engine/graphics_mode.h"
#include "chartbook/engine/page.h"
#include "chartbook/shell/cursor.h"
#include "chartbook/shell/frame_dialogs.h"
#include "chartbook/shell/input.h"
#include "chartbook/shell/printer_dump.h"
#include "chartbook/shell/screen_kit.h"
#include "platform/bios/bios.h"
#include "platform/clock.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

constexpr int kPrinterReady = 0x90;  // not busy and selected, nothing else

// A pop-up box and the page pixels under it.
struct Box {
    int x, y, w, h;
};
void save(const Box& b, std::vector<uint8_t>& apix) { savebox(b.x, b.y, b.w, b.h, apix); }
void restore(const Box& b, const std::vector<uint8_t>& apix) { restorebox(b.x, b.y, b.w, b.h, apix); }

// Height of a letter in the current plot font.
double letter_height() { return pc::textheight("M") * double(kumh); }

void plot_font() { changetextstyle(nfont, pc::HORIZ_DIR, kfont1); }

// F1: the help bar across the bottom of the screen until a key is pressed.
void help_bar(std::vector<uint8_t>& apix) {
    const char* text = "F2-Сохранить; F3-Курсор; F4-Редакт; F5,F6-Печать; PgDn/PgUp-Смен.экр.; F10-Меню."_cp;
    plot_font();
    if (zp != 0) {
        int narrowed = 0;
        fumdlstr(text, MaxX, 1, &narrowed);
    }
    pc::settextjustify(pc::CENTER_TEXT, pc::BOTTOM_TEXT);
    const double h = letter_height();
    const Box b{0, int((MaxY + 1) - 1.3 * h - 2), MaxX + 1, int(1.3 * h + 3)};
    save(b, apix);
    pc::setfillstyle(pc::SOLID_FILL, pc::GREEN);
    pc::bar(0, b.y, b.w, b.y + b.h);
    pc::setcolor(pc::WHITE);
    pc::outtextxy(MaxX / 2, int(b.y + 1.25 * h), text);
    if (instmous == 1) mouse_reset();
    while (GetKeyM() == 0) {
    }
    if (instmous == 1) mouse_reset();
    restore(b, apix);
}

// Writes the page as a frame command file under fnameavt, with its scheme,
// task and captions inline: the signal when it was written, the bell when
// it could not be.
void write_frame() {
    obkomf = 1;
    oot3 = 1;
    if (zapavtr())
        zwuk();
    else
        pc::putchar('\a');
}

// True when the name part (before the first point) of s is empty.
bool empty_name_part(const char* s) { return s[0] == 0 || s[0] == '.'; }

// The overwrite question of the write dialog, in a box under the name
// box: true for ДА; НЕТ and Esc keep the file.
bool overwrite_allowed(const Box& name_box, const char* name) {
    const char* file = " Файл "_cp;
    const char* exists = " уже существует! Перезаписать?"_cp;
    const char* yes = " ДА "_cp;
    const char* no = " НЕТ "_cp;
    char shown[kDocName + 2];
    std::snprintf(shown, sizeof shown, " %s ", name);
    const int wf = pc::textwidth(file), wn = pc::textwidth(shown), we = pc::textwidth(exists);
    const int wy = pc::textwidth(yes), w = wf + wn + we + wy + pc::textwidth(no);
    const double h = letter_height();
    const Box b{MaxX / 2 - w / 2 - 3, name_box.y + name_box.h + 1, w + 6, int(1.7 * h + 3)};
    std::vector<uint8_t> under;
    save(b, under);
    pc::setfillstyle(pc::SOLID_FILL, pc::BLUE);
    pc::bar(b.x + 1, b.y + 1, b.x + b.w - 1, b.y + b.h - 1);
    pc::setcolor(pc::WHITE);
    pc::rectangle(b.x + 1, b.y + 1, b.x + b.w - 1, b.y + b.h - 1);
    pc::settextjustify(pc::LEFT_TEXT, pc::BOTTOM_TEXT);
    const int x = b.x + 3, base = int(b.y + 1.35 * h + 1);
    pc::outtextxy(x, base, file);
    pc::setcolor(pc::YELLOW);
    pc::outtextxy(x + wf, base, shown);
    pc::setcolor(pc::WHITE);
    pc::outtextxy(x + wf + wn, base, exists);
    const int xyes = x + wf + wn + we;
    int answer = 1;
    // Both answers, the chosen one in yellow.
    const auto paint = [&](int, bool current) {
        if (!current) return;
        pc::setcolor(answer == 1 ? pc::YELLOW : pc::WHITE);
        pc::outtextxy(xyes, base, yes);
        pc::setcolor(answer == 0 ? pc::YELLOW : pc::WHITE);
        pc::outtextxy(xyes + wy, base, no);
    };
    paint(answer, true);
    if (menu_loop(1, 0, 1, &answer, paint) == kEsc) answer = 0;
    if (instmous == 1) mouse_reset();
    restore(b, under);
    return answer == 1;
}

// F2: saves the frame; a page without a frame name asks for one first.
void save_frame(std::vector<uint8_t>& apix) {
    if (fnameavt[0]) return write_frame();
    const char* prompt = " Введите имя: "_cp;
    const double h = letter_height(), w = pc::textwidth(prompt);
    pc::settextjustify(pc::CENTER_TEXT, pc::BOTTOM_TEXT);
    const Box b{int(MaxX / 2 - 0.58 * w - 1), int(MaxY / 2 - 1.7 * h - 1), int(1.16 * w + 2), int(3.4 * h + 2)};
    save(b, apix);
    pc::setfillstyle(pc::SOLID_FILL, pc::BLUE);
    pc::bar(b.x + 1, b.y + 1, b.x + b.w - 1, b.y + b.h - 1);
    pc::setcolor(pc::WHITE);
    pc::rectangle(b.x + 1, b.y + 1, b.x + b.w - 1, b.y + b.h - 1);
    pc::outtextxy(MaxX / 2, int(b.y + 1.5 * h), prompt);
    pc::settextjustify(pc::LEFT_TEXT, pc::BOTTOM_TEXT);
    for (;;) {
        if (EdStrgraf(int(MaxX / 2 - 0.5 * w), int(b.y + 2.8 * h), fnameavt, legal, 12, pc::BLUE, pc::YELLOW,
                      pc::WHITE, b.x + b.w - 2) == -1)
            break;
        // An empty name cancels the save: no file called ".CDR".
        if (empty_name_part(fnameavt)) {
            fnameavt[0] = 0;
            break;
        }
        char nametip[13] = "";
        int changed = 0;
        dobtipnam(kExtFrame, fnameavt, &changed, nametip);
        std::snprintf(fnameavt, sizeof fnameavt, "%s", nametip);
        // A changed name is shown for a second Enter; a name that is no
        // plain file name is refused like one that cannot be written.
        if (changed || !dos_docname_ok(fnameavt)) continue;
        // Another frame's file is replaced only when the user says so.
        if (pc::access(fnameavt, 0) == 0 && !overwrite_allowed(b, fnameavt)) continue;
        write_frame();
        break;
    }
    restore(b, apix);
}

// F5, F6: prints the screen when the printer is ready, else says it is not.
void print_screen(bool full_sheet, std::vector<uint8_t>& apix) {
    if (pc::biosprint(2, 0, 0) == kPrinterReady) {
        zwuk();
        // A printer that fails on the way is reported like one that is not ready.
        if (full_sheet ? PrEGAScr1() : PrEGAScr0()) {
            pc::sleep(2);
            zwuk();
            return;
        }
    }
    pc::putchar('\a');
    pc::settextjustify(pc::CENTER_TEXT, pc::BOTTOM_TEXT);
    const double h = letter_height(), wm = pc::textwidth("M");
    const Box b{int(MaxX / 2 - 5 * wm - 1), int(MaxY / 2 - 1.5 * h), int(10 * wm + 2), int(3.2 * h + 1)};
    save(b, apix);
    pc::setfillstyle(pc::SOLID_FILL, colfon > 0 ? pc::BLACK : pc::RED);
    pc::bar(b.x + 1, b.y + 1, b.x + b.w - 1, b.y + b.h - 1);
    pc::setcolor(pc::WHITE);
    pc::rectangle(b.x + 1, b.y + 1, b.x + b.w - 1, b.y + b.h - 1);
    pc::outtextxy(MaxX / 2, int(b.y + b.h - 1.6 * h - 2 * smbukw), "Принтер"_cp);
    pc::outtextxy(MaxX / 2, int(b.y + b.h - 0.4 * h - 2 * smbukw), "не готов"_cp);
    pc::sleep(1);
    restore(b, apix);
}

// The cursor's place: frame, dependency, point and tenth of the interval.
struct CursorAt {
    int frame = 0, dep = 0, point = 0, tenth = 0;
};

int frames_on_page() { return std::clamp(kp, 0, kFrames); }
int deps_of(int f) { return std::clamp(hz[f], 1, kDeps); }
int last_point(int f, int d) { return std::min(kt[f][d], kRows - 1); }

// Brings the place back within the page after a key, wrapping around.
void wrap(CursorAt& c) {
    const int nf = frames_on_page();
    if (c.frame < 0) c.frame = nf - 1;
    c.frame %= nf;
    const int nd = deps_of(c.frame);
    if (c.dep < 0) c.dep = nd - 1;
    c.dep %= nd;
    const int last = last_point(c.frame, c.dep);
    if (c.point < 0) c.point = last;
    c.point = last >= 0 ? c.point % (last + 1) : 0;
}

// Moves a place on a dependency without points on to the next dependency
// with points in the direction dir (page order: frame by frame); false
// when the page has no point at all.
bool skip_empty(CursorAt& c, int dir) {
    const int nf = frames_on_page();
    for (int step = 0; step <= nf * kDeps; ++step) {
        if (last_point(c.frame, c.dep) >= 0) return true;
        c.point = c.tenth = 0;
        c.dep += dir;
        if (c.dep >= deps_of(c.frame)) {
            c.frame = (c.frame + 1) % nf;
            c.dep = 0;
        } else if (c.dep < 0) {
            c.frame = (c.frame + nf - 1) % nf;
            c.dep = deps_of(c.frame) - 1;
        }
    }
    return false;
}

// Acts on the low byte of a key; false for Enter and Esc, which end the cursor.
bool cursor_key(int key, CursorAt& c, int* dir) {
    *dir = 1;
    switch (key) {
    case 72: --c.dep; c.tenth = 0; *dir = -1; break;   // Up
    case 80: ++c.dep; c.tenth = 0; break;              // Down
    case 75: --c.point; c.tenth = 0; break;            // Left
    case 77: ++c.point; c.tenth = 0; break;            // Right
    case 71: c.point -= 5; c.tenth = 0; break;         // Home
    case 79: c.point += 5; c.tenth = 0; break;         // End
    case 119: c.point -= 10; c.tenth = 0; break;       // Ctrl-Home
    case 117: c.point += 10; c.tenth = 0; break;       // Ctrl-End
    case 116:                                          // Ctrl-Right: a tenth on
        if (++c.tenth == 10) {
            c.tenth = 0;
            ++c.point;
        }
        if (c.point >= last_point(c.frame, c.dep) && c.tenth > 0) c.point = c.tenth = 0;
        break;
    case 115:                                          // Ctrl-Left: a tenth back
        if (--c.tenth == -10) {
            c.tenth = 0;
            --c.point;
        }
        if (c.point <= 0 && c.tenth < 0) {
            c.point = last_point(c.frame, c.dep);
            c.tenth = 0;
        }
        break;
    case kEnter:
    case kEsc: return false;
    default:
        if (key >= '1' && key < '1' + frames_on_page()) {
            c.frame = key - '1';
            c.tenth = 0;
        }
        break;
    }
    return true;
}

// F3: the graphic cursor on the points of the page with its readout box.
void graphic_cursor(std::vector<uint8_t>& apix) {
    CursorAt c;
    if (frames_on_page() == 0 || !skip_empty(c, 1)) return;  // nothing to point at
    pc::settextstyle(nfont, pc::HORIZ_DIR, kfont1);
    pc::settextjustify(pc::LEFT_TEXT, pc::BOTTOM_TEXT);
    const double wm = pc::textwidth("M"), h = letter_height();
    const int dlob = std::max(dstrm, dstrmx);
    const double upper = MaxY - 2.8 * h - 2.5 * smbukw;
    const Box b{0, int(upper - 1), int(12 * wm + dlob + 1), int(2.8 * h + 2.5 * smbukw + 3)};
    save(b, apix);
    const int ink = colfon >= 10 ? pc::BLACK : pc::WHITE;
    pc::setcolor(ink);
    pc::rectangle(0, int(upper), b.w - 1, MaxY);
    int oldx = 5, oldy = 5;
    savekrest(oldx, oldy);
    if (instmous == 1) mouse_reset();
    char text[80];
    for (;;) {
        int x4 = 0, y4 = 0;
        float znx = 0, zny = 0;
        GRM(c.frame, c.dep, c.point, &x4, &y4, &znx, &zny, c.tenth);
        if (x4 != oldx || y4 != oldy) {
            restorekrest(oldx, oldy);
            savekrest(x4, y4);
            nankrest(x4, y4);
            pc::setfillstyle(pc::SOLID_FILL, colfon);
            pc::bar(1, int(upper + 1), b.w - 2, MaxY - 1);
            pc::setcolor(ink);
            std::snprintf(text, sizeof text, "%s=%g", xo[c.frame][c.dep] ? xo[c.frame][c.dep] : "", double(znx));
            pc::outtextxy(int(wm), int(MaxY - 1.4 * h - 2 * smbukw), text);
            std::snprintf(text, sizeof text, "%s=%g", yo[c.frame][c.dep] ? yo[c.frame][c.dep] : "", double(zny));
            pc::outtextxy(int(wm), int(MaxY - 0.3 * h - 1.5 * smbukw + 1), text);
            oldx = x4;
            oldy = y4;
        }
        int dir = 1;
        const bool stays = cursor_key(GetKeyM() & 0xFF, c, &dir);
        wrap(c);
        skip_empty(c, dir);
        if (!stays) break;
    }
    restore(b, apix);
    restorekrest(oldx, oldy);
}

}  // namespace

void savebox(int x1, int y1, int dlx, int dly, std::vector<uint8_t>& apix) {
    dlx = std::max(dlx, 0);
    dly = std::max(dly, 0);
    apix.assign(size_t(dlx) * size_t(dly), 0);
    for (int col = 0; col < dlx; ++col)
        for (int row = 0; row < dly; ++row) apix[size_t(col) * dly + row] = uint8_t(pc::getpixel(x1 + col, y1 + row));
}

void restorebox(int x1, int y1, int dlx, int dly, const std::vector<uint8_t>& apix) {
    if (dlx <= 0 || dly <= 0 || apix.size() < size_t(dlx) * size_t(dly)) return;
    for (int col = 0; col < dlx; ++col)
        for (int row = 0; row < dly; ++row) pc::putpixel(x1 + col, y1 + row, apix[size_t(col) * dly + row]);
}

void Pause() {
    std::vector<uint8_t> apix;  // the pixels under the pop-up that is open
    // A key or click that waits already stops the automatic change; it is
    // not acted on.
    if (GetKeyM() != 0) {
        ottim = 0;
        if (instmous == 1) mouse_reset();
    }
    const bool show = zreg >= 3 && zreg <= 5;  // series, film and ring
    for (;;) {
        if (ottim != 0) {
            pc::sleep(unsigned(ottim));
            aa += rev == 1 ? -1 : 1;
            return;
        }
        int event = 0;
        const int c = GetKM(&event);
        pc::settextstyle(nfont, pc::HORIZ_DIR, kfont1);
        if (zp != 0) pc::setusercharsize(multx, divx, multy, divy);
        // The letter keys work in either case, as the viewing-keys box shows them.
        switch (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) {
        case kEnter: case '+': case kPgDn:
            rev = 0;
            ++aa;
            return;
        case '-': case kPgUp:
            rev = 1;
            --aa;
            return;
        case kEsc: case 'm': case kF10:
            rev = 2;
            return;
        case 'e': case kF4:
            rev = 3;
            return;
        case 'f': case kF7:
            rev = 0;
            ++aa;
            if (show) ottim = bufottim;
            return;
        case 'r': case kF8:
            rev = 1;
            --aa;
            if (show) ottim = bufottim;
            return;
        case 's': case kF2: save_frame(apix); break;
        case 'k': case kF3: graphic_cursor(apix); break;
        case 'p': case kF5: print_screen(false, apix); break;
        case 'l': case kF6: print_screen(true, apix); break;
        case kF1: help_bar(apix); break;
        case 'q':
            pc::closegraph();
            pc::exit(1);
        case 0: case kUp: case kDown: case kLeft: case kRight: break;
        default:
            if (!show && event) return;
            break;
        }
    }
}

}  // namespace chartbook
