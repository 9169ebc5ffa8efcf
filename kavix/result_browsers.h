// result_browsers.h - the detail pages of a check's results: new bad
// clusters, changed, new, deleted, moved and renamed files, new and deleted
// directories, with the file information window, the keys that view, edit
// or delete the selected file, and the contents of a directory.
//
// The pages read the two tables of the check (new_table, old_table) and the
// flags the change analysis left in them; deleting a file marks it erased
// (kFileErased) for the rest of the run.
#pragma once
#include <cstdint>

namespace kavix {

struct DiskContext;
struct FileRecord;
struct Table;
struct Window;

// The pages of the result lines, each with the open disk and the line's
// count.
void list_new_bad_clusters(DiskContext* disk, int16_t count);
void browse_changed_files(DiskContext* disk, int16_t count);
void browse_new_files(DiskContext* disk, int16_t count);
void browse_deleted_files(DiskContext* disk, int16_t count);
void browse_new_directories(DiskContext* disk, int16_t count);
void browse_deleted_directories(DiskContext* disk, int16_t count);
void browse_moved_files(DiskContext* disk, int16_t count);
void browse_renamed_files(DiskContext* disk, int16_t count);

// The lists behind the pages: moved or renamed files (flag mask), new or
// deleted files (the unmatched files of a table), a directory tree.
void browse_file_changes(int16_t count, uint16_t mask, const char* title, DiskContext* disk);
void browse_file_list(int16_t count, const char* title, const char* hint, Table* table, DiskContext* disk);
void browse_directory_tree(DiskContext* disk, Table* table, const char* title, const char* message);

// The information window of a file: date, time and length (the date and time
// in the virus colour when the flags say so).
void show_file_info(const FileRecord& file, uint16_t flags, Window* window);

// The keys of a file page for a file of the new table: 2 when nothing was
// done (the file is erased, or it was not deleted), 0 when the file was
// deleted now, 1 otherwise.
int16_t on_file_key(int16_t key, DiskContext* disk, uint16_t file);
// 0 deleted, 1 kept (read-only and the user kept it), 2 erased before, 3 the
// user kept it, -1 the deletion failed (or the file was not found).
int16_t delete_file(DiskContext* disk, uint16_t file);
int16_t on_delete_dialog_key(int16_t* chosen, int16_t key, uint8_t first_call);

// The subdirectories and controlled files of one directory of a table.
void show_directory_files(DiskContext* disk, const Table* table, uint16_t directory);
void scroll_read_only_page(Window* window);
// One line of that page for a file: "NAME     EXT│     size│dd-mm-yy│ hh:mm";
// out holds at least 40 bytes.
void format_directory_file(const FileRecord& file, char* out);

}  // namespace kavix
