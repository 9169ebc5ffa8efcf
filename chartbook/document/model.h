// model.h - the document model of chartbook: every shared global.
//
// All document state of the program is one set of globals that lives for the
// whole run: the data tables, the frames and their dependencies, the plotting
// task, the captions, the document names, the series and film lists, the
// work-mode state and the screen state. There are no record types: every
// entity is a family of parallel arrays indexed by
//     t table 0..2, c column 0..11, r row 0..119,
//     a frame 0..8, i dependency of a frame 0..3, p plotted point 0..119.
// Numbers shown to the user are 1-based; stored indices are 0-based unless a
// comment says otherwise. Name fields are zero-terminated CP866 texts.
//
// The integers were 16-bit on the original machine; every value stays within
// the ranges given here (values read from files are checked by their
// readers), so they are held in int. Reals of 4 bytes are float, of 8 double.
#pragma once
#include <cstdint>

#include "platform/memory.h"

namespace chartbook {

// --- limits -------------------------------------------------------------------------
inline constexpr int kTables = 3;        // data tables loaded at once
inline constexpr int kRows = 120;        // rows per table (and plotted points per dependency)
inline constexpr int kCols = 12;         // columns per table
inline constexpr int kFrames = 9;        // frames on a page
inline constexpr int kDeps = 4;          // dependencies per frame
inline constexpr int kSeriesFrames = 30; // frames per series
inline constexpr int kFilmSeries = 30;   // series per film
inline constexpr int kCoefs = 10;        // polynomial coefficient slots per dependency
inline constexpr int kCaption = 70;      // caption line, terminator included
inline constexpr int kDocName = 15;      // document file name, terminator included (8.3)
inline constexpr int kColName = 25;      // column name, terminator included

// Brings v into lo..hi: a count or index of the model held within its array
// (a value read from a file may lie outside).
inline int clamp_to(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// --- data tables --------------------------------------------------------------------
extern float A[kTables][kCols][kRows];   // values A[t][c][r], column-major within a table
extern int NS[kTables];                  // rows of table t
extern int NC[kTables];                  // columns of table t
extern char str[kTables][kCols][kColName];  // column names ("not_N" when unnamed in files)
extern int NSn[kTables];                 // first row used for plotting (inclusive)
extern int NSk[kTables];                 // end row used for plotting (exclusive); 0 <= NSn < NSk <= NS
extern float k[kTables][kCols];          // per-column factor: plotted = k * value + AS
extern float AS[kTables][kCols];         // per-column addend
extern char fname[kTables][kDocName];    // file name of each loaded table
extern int kf;                           // tables in use, 1..3
extern int nomerfr;                      // table to sort, 1-based
extern int npran[kTables];               // column to sort table t by, 1-based
extern int zran[kTables];                // 1 = table t was sorted by its column npran[t]

// --- frames and dependencies (the parameter-choice scheme) ----------------------------
extern int hp;                           // frames on the page, 1..9
extern int hz[kFrames];                  // dependencies of frame a, 1..4
extern int nfa[kFrames][kDeps];          // table of dependency i of frame a (0-based)
extern int nparx[kFrames][kCols];        // X column (0-based); only the first 4 slots used
extern int npary[kFrames][kCols];        // Y column (0-based), same layout
extern int tipz[kFrames][kDeps];         // drawing method: 0 points, 1 polyline, 2 spline,
                                         // 3..8 polynomial of that degree, 9 bars
extern int vraz;                         // arrangement of the frames on the page, 0..11

// --- prepared for drawing (rebuilt from the tables before every drawing) --------------
extern int kp;                           // frames to draw: a copy of hp
extern int kg[kFrames];                  // last dependency index of frame a: hz[a] - 1
extern float x[kFrames][kDeps][kRows];   // plotted X values, scaled with k and AS
extern float y[kFrames][kDeps][kRows];   // plotted Y values
extern int kt[kFrames][kDeps];           // last plotted point index (-1 when none)
extern const char* xo[kFrames][kCols];   // name of the X quantity: points into str (never null)
extern const char* yo[kFrames][kCols];   // name of the Y quantity
extern int chkt, j1;                     // point counters of point preparation

// --- computed by the engine -----------------------------------------------------------
extern double xmini[kFrames], xmaxi[kFrames], ymini[kFrames], ymaxi[kFrames];  // axis range of frame a
extern int x00i[kFrames], y00i[kFrames], ddxi[kFrames], ddyi[kFrames];  // lower left corner and size (pixels)
extern float kpol[kFrames][kDeps][kCoefs];  // polynomial coefficients, constant term first
extern int kpoldeg[kFrames][kDeps];      // degree of the polynomial in kpol: the method 3..8 the
                                         // last drawn page used there, 0 when it drew none
extern int dstrm, dstrmx;                // legend layout values of the page layout
extern int picgorc[16], picverc[16];     // pixels under the two arms of the graphic cursor

// --- page placement (set before each drawing; the engine may shrink it) ---------------
extern int x00, y00;                     // left and bottom edge of the drawing area (pixels)
extern int ddx, ddy;                     // its width and height

// --- plotting task (the task file's fields; defaults set by nz) -----------------------
extern int mark;    // first marker type 0..9 (0 none)                        default 1
extern int zom;     // marker change: 0 next for every dependency, 1 one for all  0
extern int ros;     // axis ranges: 0 from the data, 1 min/max input, 2 common    0
extern int mp;      // legend: 0 none, 1 Y quantities, 2 X and Y                  0
extern int form;    // page format 1..10 (10 = custom zdx x zdy)                  2
extern int prn;     // 1 = a row with X = Y = 0 ends the points                   0
extern int kod;     // identification stamp variant 0..8                          1
extern int set;     // frame type 0..3                                            1
extern int braz;    // wanted number of axis divisions 2..5                       4
extern int style;   // line type 0 solid, 1 dotted, 2 dash-dot, 3 dashed          0
extern int tol;     // line thickness 1 or 3                                      1
extern int bukw;    // size factor of the title 1..3                              1
extern int rsml;    // line change: 0 one type, 1 the four in turn                0
extern int colfon;  // background colour 0..15                                   0
extern int colram;  // colour of frames and axes                                 15
extern int collin;  // colour of the first dependency                            15
extern int colnad;  // colour of the captions                                    15
extern int avcol;   // colour change 0..2                                         0
extern int zp;      // plot font: 0 bitmap, 1 litt, 2 trip, 3 lcom                0
extern int stzap;   // fill pattern of bars 0..11                                 2
extern int avst;    // fill change 0..3                                           0
extern int bst;     // bar width in percent 10..100                              96
extern int robz;    // placement of the quantity names 0..2                       2
extern int zp1;     // size of a stroked plot font 1..8                           4
extern int rx, ry;  // spacing left of and between frames (pixels), from MaxX/MaxY
extern int rxb, ryb;  // rx, ry on a 640 x 480 grid, as stored in the task file
extern int zdx, zdy;  // width and height of the drawing area (pixels)
extern int vp, upr, plot, zp2;  // reserved task fields: read and written, no effect   0

// --- captions (empty = not drawn) -------------------------------------------------------
extern char ptekst[kCaption];    // title
extern char oxtekst[kCaption];   // the three lines under the chart
extern char oxtekst1[kCaption];
extern char oxtekst2[kCaption];
extern char oytekst[kCaption];   // caption along the Y axis
extern char oxtekstx[kCaption];  // caption under the X axis

// --- plot font state (set by the plot font installer) -----------------------------------
extern int nfont;        // font number from the graphics kernel, 0 = bitmap
extern int kfont;        // character size of the page title
extern int kfont1;       // character size of the other plot texts (0 = user size)
extern int smbukw;       // extra pixels per legend and stamp line
extern int smram;        // bottom offset of bar samples in the legend
extern float kumh;       // factor applied to every measured text height
extern float kumw;       // width factor
extern float kxfon;      // character cell width factor
extern int multx, multy, divx, divy;  // user character size (setusercharsize)

// --- document names and lists ----------------------------------------------------------
extern char fnameavt[kDocName];    // current frame command file (CDR)
extern char fnamesh[kDocName];     // current scheme file (SHM)
extern char fnamezad[kDocName];    // current task file (ASG)
extern char fnamepodr[kDocName];   // current captions file (CMT)
extern char fpak[kDocName];        // current series file (SRS)
extern char fpakser[kDocName];     // current film file (FLM)
extern char fnamepak[kSeriesFrames][kDocName];  // frame files of the current series
extern int kpak;                   // frames in the series, 1..30
extern char fnameser[kFilmSeries][kDocName];    // series files of the current film
extern int kser;                   // series in the film, 1..30
extern int aa;                     // current frame of the series (the viewer moves it)
extern int ee;                     // current series of the film
extern char name[3][kDocName];     // name[0]: the user's own stamp text (up to 12 characters)
extern int obkomf;                 // 1 = the frame file carries scheme, task, captions inline

// --- work-mode state --------------------------------------------------------------------
extern int zreg;        // work mode 0..8
extern int avtr;        // 1 = replay: readers take every name from the documents
extern int rev;         // viewer result: 0 next, 1 previous, 2 menus, 3 edit
extern int ottim;       // pause per frame of the automatic change (s), 0 = wait for keys
extern int bufottim;    // the pause chosen for the current show
extern int itim;        // highlighted item of the pause menu
extern int vklhas;      // 1 = the clock is shown in the work-mode menu
extern int instmous;    // 1 = a mouse driver answered the reset
extern int Nchx, Nchy;  // mouse motion steps per arrow key, 1..100
extern int chmsx, chmsy;  // mouse step counters
extern int a, i, j;     // shared frame, dependency (or item) and row indices

// --- menu answers (the highlighted item of each menu, kept between visits) -------------
extern int otv1;     // main plotting menu 0..9
extern int otv2;     // its item-8 submenu 0..7
extern int otv5;     // parameter-choice menu 0..4
extern int otv7;     // scheme review menu 0..3
extern int ot3, ot4, ot5, ot6, ot8;  // top bars of the marker/line, format/layout,
                                     // frame type, stamp/coefficient and font menus
extern int vybl;     // lines menu 0..3
extern int otvob;    // designations menu 0..2
extern int otvram;   // frame layout menu 0..2
extern int otvzcol;  // colour menu 0..9
extern int otvtxt;   // captions menu 0..9
extern int vyiz;     // table modification menu 0..8
extern int uhast;    // row range of the current table set 0..1
extern int otmf;     // modified table write: 0 same name, 1 new file, 2 no write
extern int nfile;    // current table, 1-based
extern int nnp;      // current column, 1-based
extern int tz, nram, nzav, nofa, nx;  // current dependency, frame and column choices (1-based)
extern int otpol;    // coefficient output: 0 none, 1 file, 2 printer
extern int oot, oot1, oot2;  // creation mode of scheme, task, captions: 0 keep, 1 update, 2 new
extern int oot3;     // creation mode of the frame file: 0 new, 1 rewrite
extern int ntipv;    // input method of a table: 0 manual, 1 read and edit, 2 read only
extern int nform;    // series and film forming menu 0..4
extern int nastr;    // set-up menu 0..2

// --- screen and graphics state ------------------------------------------------------------
extern int MaxX, MaxY;      // largest pixel coordinates, read after every start of graphics
extern int MaxXn, MaxYn;    // the same, learned once at start-up: pages are sized by these
extern int GraphDriver, GraphMode, ErrorCode;  // last start of graphics mode
extern int vmode;           // BIOS video mode at start-up
extern pc::far_ptr vid_mem; // text video memory: B000:0000 in mode 7, else B800:0000
extern unsigned char colortable[256];  // text attribute translation of the console output
extern char legal[256];     // character set of the line editors: legal[n] = n (reads as empty: all)
extern uint16_t nocursor, oldcursor, shortcursor, tallcursor;  // cursor shapes
extern const char* const Fontnamerus[8];  // stroked font files by number

// --- resets -------------------------------------------------------------------------------
// Per-table reset: for t < kf, k = 1 and AS = 0 for c < NC[t], NSn = 0, NSk = NS.
void nz1();
// Plotting-task reset: every task field to its default, uhast and zran to 0,
// rx/ry from the current MaxX/MaxY, captions empty, hp = nofa = nx = 1, hz = 1
// for the first four frames, tipz = 1 and kpol = kpoldeg = 0 for all frames and
// dependencies. Leaves the tables, the column choices and the names alone.
void nz();
// Clears fnamesh, fnamezad and fnamepodr after a frame file carrying its
// scheme, task and captions inline has been read.
void delim();

}  // namespace chartbook
