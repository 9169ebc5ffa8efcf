// settings.h - the settings block of kavix and its three settings records.
//
// Every lasting choice lives in one 2048-byte block, held in memory for the
// whole run and written to the settings file "K-avix-░.░░░" in the program's
// directory at every exit. The file holds the block scrambled: byte p is
// XORed with the low byte of (2048 - p), so the marker AAh at byte 0 stands
// unchanged. Layout (little-endian):
//
//   0    1    marker AAh
//   1    4    date of the last save: year (16 bits), day, month
//   5    4    time of the last save: minutes, hours, hundredths, seconds
//   9    561  common settings record
//   570  561  personal settings record
//   1131 561  floppy settings record
//   1692 64   common viewer command
//   1756 64   common editor command
//   1820 64   DOS command offered by Alt+D
//   1884 13   table file name, NUL-terminated
//   1897 2    DOS memory size in KB
//   1899 2    mode flags of the last interactive run
//   1901 4    BIOS INT 13h entry (offset, segment)
//   1905 2    BIOS date sum
//   1907 139  zero
//   2046 2    checksum16 of bytes 0 to 2045
//
// A settings record (561 bytes) says which files are controlled and how:
//   0 mode (0 by the extension list, FFh all files), 1 checksum type of other
//   files, 2 number of extensions (at most 18), 3 18 x 4 extensions (three
//   characters blank-padded and a NUL), 75 18 checksum types, 93 18 x 13
//   individual viewers, 327 18 x 13 individual editors.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/memory.h"

namespace kavix {

inline constexpr int kMaxExtensions = 18;
inline constexpr size_t kSettingsRecordSize = 561;
inline constexpr uint16_t kSettingsSize = 2048;
inline constexpr uint8_t kSettingsMarker = 0xAA;
inline constexpr uint8_t kListMode = 0x00;
inline constexpr uint8_t kAllFilesMode = 0xFF;

struct SettingsRecord {
    uint8_t mode = kListMode;
    uint8_t other_type = 3;
    uint8_t count = 0;
    char extensions[kMaxExtensions][4] = {};
    uint8_t types[kMaxExtensions] = {};
    char viewers[kMaxExtensions][13] = {};
    char editors[kMaxExtensions][13] = {};
};

struct SettingsBlock {
    uint8_t marker = kSettingsMarker;
    uint16_t save_year = 0;
    uint8_t save_day = 0, save_month = 0;
    uint8_t save_minutes = 0, save_hours = 0, save_hundredths = 0, save_seconds = 0;
    SettingsRecord common, personal, floppy;
    char viewer[64] = {};
    char editor[64] = {};
    char dos_command[64] = {};
    char table_name[13] = {};
    uint16_t memory_kb = 0;
    uint16_t last_flags = 0;
    uint16_t int13_offset = 0, int13_segment = 0;
    uint16_t bios_date_sum = 0;
};

// The block of this run and the record in force: the common or the personal
// one, the floppy one while a floppy is processed, or the record a floppy's
// table brought along (floppy_table_record).
extern SettingsBlock settings;
extern SettingsRecord* current_record;
extern SettingsRecord floppy_table_record;

// A screen that edits a settings record in place before it asks whether to
// keep the changes (the extension list, the checksum types) holds the record
// as it was when the screen opened. F10 ends the program from any screen and
// the exit handler saves the whole block; it first puts back a record whose
// changes the user has not confirmed, so only confirmed changes are saved.
extern SettingsRecord* edited_record;  // null while no screen edits one
extern SettingsRecord record_before_edit;
// The screen opens its edit: a copy of *record is kept.
void begin_record_edit(SettingsRecord* record);
// The edit is over: with keep false the record is put back as it was.
void end_record_edit(bool keep);

// Copies a text into a field of size bytes, cut to fit, always ending with
// its NUL inside the field.
inline void copy_text(char* to, size_t size, const char* from) {
    if (size == 0) return;
    size_t i = 0;
    for (; i + 1 < size && from[i]; ++i) to[i] = from[i];
    to[i] = 0;
}

// The BIOS INT 13h entry the disk layer calls (from the settings block).
pc::far_ptr bios_int13_entry();

// The default block and records.
SettingsRecord default_common_record();
SettingsRecord default_personal_record();
SettingsRecord default_floppy_record();
SettingsBlock default_settings();

// Records and blocks as the bytes of the file. unpack_settings_record takes a
// field that is out of its range (an extension count above 18, a checksum
// type outside 1..3) as damage and returns false; names always end with
// their NUL inside the field.
void pack_settings_record(const SettingsRecord& record, uint8_t* out);
bool unpack_settings_record(const uint8_t* in, SettingsRecord* record);
void pack_settings(const SettingsBlock& block, uint8_t* out);  // 2048 bytes, checksum included
void unpack_settings(const uint8_t* in, SettingsBlock* block);

// The record of a floppy's table made current: the files it controls and
// how, from the table; viewer and editor names only from this machine's
// floppy record (a checked disk never chooses the programs kavix starts).
void use_table_record(const SettingsRecord& from_table);

// "K-avix-░.░░░" in the directory of the program's path (up to its last
// backslash; the current directory when the path has none).
char* make_settings_path(char* buffer, size_t size);
uint16_t sum_bios_date();
uint16_t checksum_settings(const uint8_t* block);
void scramble_settings(uint8_t* block, uint16_t length);

// 0, or 5 when the file was short. Out of memory, or a BIOS entry that
// cannot be found, ends the program with exit code 10.
int16_t load_settings();
// load_settings without ending the program: 0, 5, or 10 for a fatal error
// (its message already shown).
int16_t read_settings_file();
// 0, or 5 when the file could not be written.
int16_t save_settings();

}  // namespace kavix
