// directory_walk.h - the program's own walk of a disk's directories.
//
// The new table of a disk is built over the disk layer, not through DOS: the
// root directory first, then every subdirectory along its cluster chain, the
// next one always the unread directory whose start cluster lies nearest to
// the one read last, so that the heads move as little as possible. The file
// records are then sorted by start cluster, so that the checksums read the
// disk in one forward sweep.
#pragma once
#include <cstddef>
#include <cstdint>

#include "kavix/ui/window_kit.h"

namespace kavix {

struct DiskContext;
struct Table;

// Classes of a 32-byte directory entry.
inline constexpr int kEntryEnd = 0;
inline constexpr int kEntrySkipped = 1;
inline constexpr int kEntryDirectory = 2;
inline constexpr int kEntryFile = 3;

// Results: 0, 1 or 2 (the user stopped), 4 out of memory, 6 read error or
// broken cluster chain, 7 too many directories, 8 too many files.
inline constexpr int16_t kWalkReadError = 6;
int16_t walk_directory_tree(DiskContext* disk);
int16_t read_root_directory(DiskContext* disk);
// walked holds a bit per cluster of the disk, set for the clusters of the
// directories read so far: a directory that meets one of them again (a
// chain that loops, an entry that leads back up the tree or into another
// directory) is a read error at once.
int16_t read_subdirectory(DiskContext* disk, uint32_t start_cluster, uint16_t dir_index, uint8_t* walked);

int classify_dir_entry(const uint8_t* entry);
// "NAME.EXT" from an 8 + 3 name, blanks left out (no point without an
// extension); with lower, the letters after the first are lower-cased.
char* format_entry_name(const char* name11, char* out, bool lower = false);

void sort_files_by_cluster(int first, int last, int bit);

// The directory tree of a table as the lines of a list window: line 0 the
// root (root_text), then the branches in record order. line_dirs (room for
// dir_count + 1) gets the directory index of each line (kRootIndex for line
// 0). Lines of excluded directories are drawn in bright. Returns the number
// of lines, or -1 out of memory.
int draw_directory_tree(const Table* table, Window* list, const char* root_text, const ColourPair* bright,
                        uint16_t* line_dirs);
int draw_tree_branch(const Table* table, LineStore* store, uint16_t dir, int level, bool last,
                     const ColourPair* bright, uint16_t* line_dirs, int line);

}  // namespace kavix
