// kavix_fuzz.cpp - libFuzzer entry for the files kavix reads, built once per
// kind (KAVIX_KIND names it):
//   1  the settings file "K-avix-░.░░░" in the program's directory: read as
//      it stands, and once more sealed with its right checksum, so that the
//      block's fields are reached too
//   2  a table file: its header and body read for A:, then the ten check
//      steps run against a small fixed floppy (made by mkfs.fat and mtools
//      at build time, write-protected here), and the paths of every record
//      of the table built; read as it stands, and once more with the
//      version and every checksum of the header set right
// Nothing may crash or hang; a settings block that is taken holds only
// values in range and packs to the bytes it unpacks from.
//
// Seeds: what the program writes itself: the default settings block, and
// the table of the fixed floppy.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kavix/change_analysis.h"
#include "kavix/checksum.h"
#include "kavix/directory_walk.h"
#include "kavix/disk_access.h"
#include "kavix/settings.h"
#include "kavix/start_up.h"
#include "kavix/system_checks.h"
#include "kavix/table_file.h"
#include "kavix/ui/pending.h"
#include "kavix/ui/window_kit.h"
#include "platform/disk/disk.h"
#include "platform/dos/dos.h"
#include "platform/fuzz/fuzz_machine.h"

namespace {

using namespace kavix;

// The host name of the one file of C: that the DOS name came to (DOS names
// of kavix's own files hold code page 866 letters).
std::string host_name_of(const char* dos_path, const std::string& bytes) {
    const int h = pc::_creat(dos_path, 0);
    if (h < 0 || pc::_write(h, bytes.data(), unsigned(bytes.size())) != int(bytes.size()) || pc::_close(h) != 0)
        std::abort();
    for (const auto& entry : std::filesystem::directory_iterator(pc::fuzz::folder()))
        if (pc::fuzz::file_bytes(entry.path().string()) == bytes) return entry.path().filename().string();
    std::abort();
}

// The program as it stands after start-up, with C: its directory.
void start_program() {
    settings = default_settings();
    current_record = &settings.common;
    mode_flags = uint16_t(kModeAlways | kModeLogo | kModeSoundOff);
    std::snprintf(program_path, sizeof program_path, "%s", "C:\\KAVIX.EXE");
    if (init_screen(25, 80) != 0) std::abort();
    settings.int13_offset = pc::disk::kBiosDiskEntry.off;
    settings.int13_segment = pc::disk::kBiosDiskEntry.seg;
    build_drive_map();
}

std::string g_file;  // host name of the file the inputs go to

#if KAVIX_KIND == 1
void check_text(const char* text, size_t size) {
    if (!std::memchr(text, 0, size)) std::abort();
}

void check_record(const SettingsRecord& r) {
    if (r.count > kMaxExtensions || r.other_type < 1 || r.other_type > 3) std::abort();
    for (int i = 0; i < kMaxExtensions; ++i) {
        if (i < r.count && (r.types[i] < 1 || r.types[i] > 3)) std::abort();
        check_text(r.extensions[i], sizeof r.extensions[i]);
        check_text(r.viewers[i], sizeof r.viewers[i]);
        check_text(r.editors[i], sizeof r.editors[i]);
    }
}

void read_and_check(const uint8_t* data, size_t size) {
    pc::fuzz::put_file(g_file, data, size);
    settings = default_settings();
    const int16_t result = read_settings_file();
    if (result != 0 && result != 5) std::abort();
    for (const SettingsRecord* r : {&settings.common, &settings.personal, &settings.floppy}) check_record(*r);
    for (const char* text : {settings.viewer, settings.editor, settings.dos_command}) check_text(text, 64);
    check_text(settings.table_name, sizeof settings.table_name);
    static uint8_t once[kSettingsSize], twice[kSettingsSize];
    pack_settings(settings, once);
    SettingsBlock again;
    unpack_settings(once, &again);
    pack_settings(again, twice);
    if (std::memcmp(once, twice, kSettingsSize) != 0) std::abort();
}

void fuzz_one(const uint8_t* data, size_t size) {
    read_and_check(data, size);
    if (size < kSettingsSize) return;
    // The same bytes with the checksum they need.
    std::vector<uint8_t> sealed(data, data + kSettingsSize);
    scramble_settings(sealed.data(), kSettingsSize);
    const uint16_t sum = checksum_settings(sealed.data());
    sealed[2046] = uint8_t(sum);
    sealed[2047] = uint8_t(sum >> 8);
    scramble_settings(sealed.data(), kSettingsSize);
    read_and_check(sealed.data(), sealed.size());
}

void init() {
    pc::fuzz::boot({pc::fuzz::kEsc, pc::fuzz::kEnter});
    start_program();
    char path[96];
    g_file = host_name_of(make_settings_path(path, sizeof path), "seed");
}

// Seeds: the default block written by the program, once as a new machine
// writes it and once knowing this machine's BIOS.
void write_seeds() {
    init();
    if (save_settings() != 0) std::abort();
    pc::fuzz::write_seed("default", pc::fuzz::file_bytes(pc::fuzz::path_of(g_file)));
    settings.bios_date_sum = sum_bios_date();
    settings.personal.mode = kListMode;
    if (save_settings() != 0) std::abort();
    pc::fuzz::write_seed("known", pc::fuzz::file_bytes(pc::fuzz::path_of(g_file)));
}
#elif KAVIX_KIND == 2
DiskContext* g_disk = nullptr;
Table g_scanned;  // the fixed floppy's table as a check builds it

void copy_table(const Table& from, Table* to) {
    if (alloc_table_arrays(to, from.dir_count, from.file_count) != 0) std::abort();
    if (from.dir_count) {
        std::memcpy(to->dirs, from.dirs, from.dir_count * sizeof(DirRecord));
        std::memcpy(to->dir_flags, from.dir_flags, from.dir_count);
    }
    if (from.file_count) {
        std::memcpy(to->files, from.files, from.file_count * sizeof(FileRecord));
        std::memcpy(to->file_cells, from.file_cells, from.file_count * sizeof(FileCell));
    }
    to->dir_count = from.dir_count;
    to->file_count = from.file_count;
    to->root_dirs = from.root_dirs;
}

uint16_t get16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }
void put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

// The same bytes with the version and every checksum the header keeps set
// right for the parts the file holds, so that the body and the steps are
// reached with any contents.
std::vector<uint8_t> sealed(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    std::vector<uint8_t> header(file.begin() + kHeaderOffset, file.begin() + kMasterBootOffset);
    scramble_table_data('A', header.data() + 2, kHeaderSize - 2);
    put16(header, 0, kTableVersion);
    // The sum of a part's plain bytes, as far as the file holds the part.
    uint32_t at = kMasterBootOffset;
    auto part = [&](uint32_t length, uint32_t summed, bool scrambled, size_t sum_at) {
        if (at + length <= file.size()) {
            std::vector<uint8_t> plain(file.begin() + at, file.begin() + at + length);
            if (scrambled) scramble_table_data('A', plain.data(), length);
            put16(header, sum_at, checksum16(plain.data(), uint16_t(summed < length ? summed : length)));
        }
        at += length;
    };
    part(get16(header, 10), 512, true, 12);
    part(get16(header, 14), 512, true, 16);
    part(2u * get16(header, 18), 0xFFFF, false, 20);
    part(uint32_t(kDirRecordSize) * get16(header, 22), 0xFFFF, true, 24);
    part(uint32_t(kFileRecordSize) * get16(header, 26), 0xFFFF, true, 28);
    put16(header, 594, checksum_table_header(header.data()));
    scramble_table_data('A', header.data() + 2, kHeaderSize - 2);
    std::copy(header.begin(), header.end(), file.begin() + kHeaderOffset);
    return file;
}

void read_and_check(const uint8_t* data, size_t size) {
    pc::fuzz::put_file(g_file, data, size);
    current_record = &settings.floppy;
    disk_flags = 0;
    TableHeader header;
    const int handle = open_table_file('A', &header);
    if (handle < 0) return;
    if (read_table_body('A', &header, handle, &old_table) == 0) {
        copy_table(g_scanned, &new_table);
        check_master_boot(g_disk, &header, handle);
        check_boot_sector(g_disk, &header, handle);
        check_bad_clusters(g_disk, &header, handle);
        count_new_directories(&new_table, &old_table);
        count_deleted_directories(&new_table, &old_table);
        analyse_file_changes(&new_table, &old_table, &header);
        count_new_files();
        count_deleted_files(&new_table, &old_table);
        count_moved_files();
        count_renamed_files();
        char path[96];
        for (uint16_t i = 0; i < old_table.dir_count; ++i) {
            is_directory_excluded(&old_table, i);
            build_directory_path('A', &old_table, i, path, sizeof path, 35);
        }
        for (uint16_t i = 0; i < old_table.file_count; ++i) build_file_path('A', &old_table, i, path, sizeof path, 35);
        free_new_bad_clusters();
        free_table_arrays(&new_table);
        free_table_arrays(&old_table);
    }
    pc::_close(handle);
}

void fuzz_one(const uint8_t* data, size_t size) {
    read_and_check(data, size);
    if (size < kMasterBootOffset) return;
    const std::vector<uint8_t> file = sealed(data, size);
    read_and_check(file.data(), file.size());
}

void init() {
    // The floppy is write-protected: whatever a step offers to put back stays
    // off the fixed disk.
    const std::string image = pc::fuzz::path_of("fixed.img");
    std::filesystem::copy_file(DOSPC_FIXED_DISK, image);
    ::chmod(image.c_str(), 0444);
    pc::fuzz::boot({pc::fuzz::kEsc, pc::fuzz::kEnter}, {{"DOSPC_FDD0", image}});
    start_program();
    // Personal tables: the table of A: lies in C:, the program's directory.
    mode_flags = uint16_t(mode_flags | kModePersonal);
    current_record = &settings.floppy;
    g_disk = open_disk('A');
    if (!g_disk || alloc_table_arrays(&new_table, kMaxDirectories, kMaxFiles) != 0 ||
        walk_directory_tree(g_disk) != 0 || compute_file_checksums(g_disk) != 0)
        std::abort();
    shrink_table_arrays(&new_table);
    copy_table(new_table, &g_scanned);
    char path[96];
    g_file = host_name_of(make_table_path('A', path, sizeof path), "seed");
}

// Seed: the table the program writes for the fixed floppy.
void write_seeds() {
    init();
    if (write_table_file(g_disk, &new_table, 0) != 0) std::abort();
    pc::fuzz::write_seed("table", pc::fuzz::file_bytes(pc::fuzz::path_of(g_file)));
}
#else
#error KAVIX_KIND must name a kind of file
#endif

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pc::fuzz::write_seeds_if_asked(write_seeds);
    init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_one(data, size);
    return 0;
}
