// font_file.h - the stroked font file format of the graphics kernel,
// shared by its loader and by the generator in tools/ (tools/chrfont.cpp).
//
// All numbers are little-endian.
//
//   offset  size  field
//   0       4     magic "GKSF"
//   4       2     version, 1
//   6       2     scale numerator   } pixels per font unit at the natural
//   8       2     scale denominator } size (charsize 4, user size 1/1)
//   10      2     ascent: capital height above the base line, font units
//   12      2     descent: depth below the base line
//   14      2     height: what textheight reports, font units
//   16      2     glyph count, always 256 (one per code page 866 code)
//   18      4     point count P
//   22      8*256 glyph table: u32 first point, u16 point count, u8 advance
//                 width, u8 reserved (0)
//   2070    2*P   points: s8 x, s8 y (font units from the glyph's origin on
//                 the base line, y upwards); x = -128 lifts the pen (its y is
//                 0) and the next point starts a new stroke
//
// A file whose sizes, counts or glyph ranges do not agree is not a font.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pc::gk::fontfile {

inline constexpr char kMagic[4] = {'G', 'K', 'S', 'F'};
inline constexpr uint16_t kVersion = 1;
inline constexpr int kGlyphs = 256;
inline constexpr size_t kHeaderSize = 22;
inline constexpr size_t kGlyphEntrySize = 8;
inline constexpr size_t kPointsOffset = kHeaderSize + kGlyphs * kGlyphEntrySize;
inline constexpr int8_t kPenUp = -128;

}  // namespace pc::gk::fontfile
