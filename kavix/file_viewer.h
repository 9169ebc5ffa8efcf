// file_viewer.h - the built-in viewer: a file of a result page shown as a
// hexadecimal dump over the whole screen.
//
// The file is read through the disk's own cluster chain, not through DOS,
// so the viewer shows what the clusters really hold; the length DOS reports
// for the file stands beside the length of the table, highlighted when the
// two differ, and the larger one is viewed.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kavix {

struct DiskContext;
struct Table;

// A page: 23 rows of 16 bytes.
inline constexpr int kViewerRows = 23;
inline constexpr int kViewerRowBytes = 16;
inline constexpr int kViewerPage = kViewerRows * kViewerRowBytes;  // 368

// Shows the file until Esc or the right button.
void view_file(DiskContext* disk, const Table* table, uint16_t file);

// Reads and formats the page at offset into the 23 lines of the dump
// window's store.
void draw_viewer_page(DiskContext* disk, uint32_t start_cluster, int64_t offset, int64_t length);

// The offset of the last page: it ends with the file's last (partial) row.
int64_t last_page_start(int64_t length);
// One dump row: the offset, count (0..16) bytes in hexadecimal and as
// characters, and the two bars; out holds at least 81 bytes.
void format_dump_row(uint32_t offset, const uint8_t* bytes, int count, char* out);
// The rows of the position indicator: its height and first row.
void position_indicator(int64_t offset, int64_t length, int* first, int* height);

}  // namespace kavix
