// change_analysis.h - what changed on a disk since its table was written.
//
// Steps 3 to 9 of a check compare the new table (just built from the disk)
// with the old one (read from the table file): new and deleted directories,
// and for every file whether it is the same file, moved, renamed, new or
// deleted, whether its size or contents changed, and whether the change
// looks like the work of a virus.
//
// Files and directories are found in the other table by a rotating search
// that starts behind the last record it matched, so two tables in the same
// order match in one pass.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kavix {

struct FileRecord;
struct Table;
struct TableHeader;

// File flags (FileCell::flags).
inline constexpr uint16_t kFileErased = 0x0001;      // deleted by the user during this run
inline constexpr uint16_t kFileMatched = 0x0002;     // matched (or set aside)
inline constexpr uint16_t kFileMoved = 0x0004;
inline constexpr uint16_t kFileSizeChanged = 0x0008;
inline constexpr uint16_t kFileContentsChanged = 0x0010;
inline constexpr uint16_t kSignDateTimeKept = 0x0020;
inline constexpr uint16_t kSignStrangeDate = 0x0040;
inline constexpr uint16_t kSignStrangeTime = 0x0080;
inline constexpr uint16_t kFileRenamed = 0x0100;

// Results of find_old_file.
inline constexpr int kSameFile = 0;
inline constexpr int kNewFile = 1;
inline constexpr int kMovedFile = 2;
inline constexpr int kRenamedFile = 3;

// Counters of the check in progress.
extern uint16_t new_file_count, moved_file_count, renamed_file_count, virus_sign_count;

// The full path of a record ("C:\DIR\SUB"), shortened to width.
char* build_directory_path(char letter, const Table* table, uint16_t index, char* out, size_t size, int width);
char* build_file_path(char letter, const Table* table, uint16_t index, char* out, size_t size, int width);

// The search cursors start again at record 0 (done by each check).
void reset_search_cursors();
uint16_t find_old_directory(const Table* fresh, uint16_t index, const Table* old);
int find_old_file(const Table* fresh, uint16_t index, const Table* old, uint16_t* old_index);

// The steps; each returns its count.
int16_t count_new_directories(Table* fresh, Table* old);
int16_t count_deleted_directories(Table* fresh, Table* old);
int16_t analyse_file_changes(Table* fresh, Table* old, const TableHeader* old_header);
int16_t count_new_files();
int16_t count_deleted_files(Table* fresh, Table* old);
int16_t count_moved_files();
int16_t count_renamed_files();

// Sets the virus sign of a changed file in *flags; 1 when one was set.
int test_virus_signs(const FileRecord& fresh, const FileRecord& old, uint16_t* flags);
void warn_viruses();

}  // namespace kavix
