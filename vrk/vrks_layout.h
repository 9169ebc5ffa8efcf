// vrks_layout.h - the record layout of the resource file "VRKS".
//
// The file is a sequence of 80-byte records; every picture in it is stored
// row by row, a cell being its character (CP866) and its attribute:
//   50 records  title screen         80 x 25 cells
//   50 records  instruction screen   80 x 25 cells
//   50 records  usage screen         80 x 25 cells
//    6 records  status bar image     80 x 3 cells
//    8 records  load panel           40 x 8 cells (columns 21..60, rows 9..16)
//    8 records  save panel           40 x 8 cells (same place)
// Shared by the program and the build-time generator (no platform needed).
#pragma once

namespace vrk::vrks {

inline constexpr int kRecordBytes = 80;

struct Picture {
    const char* name;  // section name in the readable source
    int width, height;  // in cells
    int offset;         // byte offset in the file
    constexpr int bytes() const { return width * height * 2; }
};

inline constexpr Picture kTitle{"title", 80, 25, 0};
inline constexpr Picture kInstruction{"instruction", 80, 25, 4000};
inline constexpr Picture kUsage{"usage", 80, 25, 8000};
inline constexpr Picture kStatusBar{"statusbar", 80, 3, 12000};
inline constexpr Picture kLoadPanel{"load", 40, 8, 12480};
inline constexpr Picture kSavePanel{"save", 40, 8, 13120};
inline constexpr Picture kPictures[] = {kTitle, kInstruction, kUsage, kStatusBar, kLoadPanel, kSavePanel};

inline constexpr int kFileBytes = 13760;  // 172 records
static_assert(kSavePanel.offset + kSavePanel.bytes() == kFileBytes);
static_assert(kFileBytes % kRecordBytes == 0);

// Where the panels are shown on the screen.
inline constexpr int kPanelLeft = 21, kPanelTop = 9;

}  // namespace vrk::vrks
