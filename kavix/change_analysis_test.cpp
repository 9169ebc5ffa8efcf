// The change analysis as a table of cases: an old table, the disk changed in
// one way, the counts of the seven steps and the flags of the file concerned.
#include "kavix/change_analysis.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "kavix/kavix_test_support.h"
#include "platform/machine.h"

namespace kavix::test {
namespace {

// A packed DOS time keeps the hour from bit 11 up, the minute in bits 5 to 10 and two-second units
// in bits 0 to 4. The cases below that write kNoon + 1 therefore mean 12:00:02, the smallest step
// that makes the time differ.
constexpr uint16_t kNoon = 12 << 11;                                    // 12:00:00
constexpr uint16_t kToday = uint16_t(((2026 - 1980) << 9) | (12 << 5) | 31);  // the machine's date

// A directory's parent and a file's dir are positions in dirs, so the order of that vector is part
// of the data. Removing a directory other than the last would silently give the later ones new
// numbers.
struct Picture {
    std::vector<DirRecord> dirs;
    std::vector<FileRecord> files;
};

DirRecord dir(const char* name, uint16_t parent, uint16_t cluster, uint8_t flags = 0) {
    DirRecord d;
    std::memset(d.name, ' ', 11);
    // The name field is 11 characters filled up with spaces and has no terminator, so a shorter
    // name keeps the blanks written just before and a longer one is cut.
    std::memcpy(d.name, name, std::min<size_t>(std::strlen(name), 11));
    d.parent = parent;
    d.cluster = cluster;
    d.flags = flags;
    return d;
}

// name11 must hold the full 8 + 3 characters with their blanks and no dot, because 11 bytes are
// copied without looking at the length. The checksum is the finished word, type included: C521h
// ends in the bits 01, a full checksum.
FileRecord file(const char* name11, uint16_t in, uint16_t checksum, uint16_t cluster, uint32_t size) {
    FileRecord f;
    std::memcpy(f.name, name11, 11);
    f.dir = in;
    f.checksum = checksum;
    // Every file starts with the same time and date. A case that edits only the checksum or the
    // size thus leaves both as they were, which is what the sign for a kept date and time looks
    // for.
    f.time = kNoon;
    f.date = kToday;
    f.cluster = cluster;
    f.size = size;
    return f;
}

// The disk as its table was written: DOCS\OLD, four files.
Picture base() {
    Picture p;
    // OLD has parent 0, which is DOCS, and its own position is 1. The files below use the same
    // numbers: NOTE.TXT lies in DOCS and RUN.BAT in DOCS\OLD.
    p.dirs = {dir("DOCS", kRootIndex, 10), dir("OLD", 0, 11)};
    p.files = {file("HELLO   COM", kRootIndex, 0x1125, 2, 100), file("README  TXT", kRootIndex, 0xC521, 20, 3),
               file("NOTE    TXT", 0, 0x020D, 21, 1030), file("RUN     BAT", 1, 0x237D, 30, 5)};
    return p;
}

// The return type has to be void because ASSERT_EQ leaves the function without a value. Records
// are appended in Picture order, so positions in the table agree with those in the Picture as long
// as both counts start at 0.
void load(const Picture& p, Table* t) {
    ASSERT_EQ(alloc_table_arrays(t, uint16_t(p.dirs.size()), uint16_t(p.files.size())), 0);
    for (const DirRecord& d : p.dirs) t->dirs[t->dir_count++] = d;
    for (const FileRecord& f : p.files) t->files[t->file_count++] = f;
}

struct Counts {
    int16_t new_dirs = 0, deleted_dirs = 0, changed = 0, new_files = 0, deleted = 0, moved = 0, renamed = 0;
    uint16_t viruses = 0;
    // All eight members are compared, so each case also proves that the counts it does not mention
    // stayed as expected.
    bool operator==(const Counts&) const = default;
};

// GoogleTest prints a Counts through this operator, so a failed case shows readable counts instead
// of raw bytes.
std::ostream& operator<<(std::ostream& o, const Counts& c) {
    return o << "{dirs +" << c.new_dirs << " -" << c.deleted_dirs << ", changed " << c.changed << ", files +"
             << c.new_files << " -" << c.deleted << ", moved " << c.moved << ", renamed " << c.renamed
             << ", viruses " << c.viruses << "}";
}

// The pointer leads into p.files and is valid only until a file is added or removed. The result is
// null when no name fits, and the cases use it unchecked, so they must name a file that exists at
// that moment.
FileRecord* named(Picture& p, const char* name11) {
    for (FileRecord& f : p.files)
        if (std::memcmp(f.name, name11, 11) == 0) return &f;
    return nullptr;
}

// Only the first file of that name goes. The return must follow at once, since the erase moves the
// later files down by one. Nothing refers to files by position, so that shift does no harm.
void erase(Picture& p, const char* name11) {
    for (size_t i = 0; i < p.files.size(); ++i)
        if (std::memcmp(p.files[i].name, name11, 11) == 0) {
            p.files.erase(p.files.begin() + long(i));
            return;
        }
}

class ChangeAnalysis : public ::testing::Test {
protected:
    void SetUp() override {
        pc::boot_for_test();
        reset_program_state();
        old_header.record = settings.personal;  // the old table controlled all files
        current_record = &settings.personal;
    }
    void TearDown() override { reset_program_state(); }

    // The calls keep the order of the program's steps. The counts of new, moved and renamed files
    // take no tables and can only report what an earlier step left in shared counters. Nothing
    // here clears those counters, although the case loop runs many checks in one fixture, so the
    // expected counts hold only if the called functions start them afresh.
    Counts check(const Picture& old, const Picture& now) {
        load(old, &old_table);
        load(now, &new_table);
        disk_flags = old_flags;
        Counts c;
        c.new_dirs = count_new_directories(&new_table, &old_table);
        c.deleted_dirs = count_deleted_directories(&new_table, &old_table);
        c.changed = analyse_file_changes(&new_table, &old_table, &old_header);
        c.new_files = count_new_files();
        c.deleted = count_deleted_files(&new_table, &old_table);
        c.moved = count_moved_files();
        c.renamed = count_renamed_files();
        c.viruses = virus_sign_count;
        return c;
    }
    // The flags of a file of the new table.
    uint16_t flags_of(const char* name11) const {
        // The flags are kept in file_cells, parallel to files, and belong to the most recent
        // check, because each check loads new_table again.
        for (uint16_t i = 0; i < new_table.file_count; ++i)
            if (std::memcmp(new_table.files[i].name, name11, 11) == 0) return new_table.file_cells[i].flags;
        // No real set of flags can look like this: all the file flags together make only 01FFh.
        return 0xFFFF;
    }

    TableHeader old_header;
    uint8_t old_flags = 0;
};

Counts counts(int16_t new_dirs, int16_t deleted_dirs, int16_t changed, int16_t new_files, int16_t deleted,
              int16_t moved, int16_t renamed, uint16_t viruses) {
    Counts c;
    c.new_dirs = new_dirs, c.deleted_dirs = deleted_dirs, c.changed = changed, c.new_files = new_files;
    c.deleted = deleted, c.moved = moved, c.renamed = renamed, c.viruses = viruses;
    return c;
}

TEST_F(ChangeAnalysis, ChangesOfOneFileOrDirectory) {
    const char* readme = "README  TXT";
    // The flags are read bit by bit: 0032h is matched (02h), contents changed (10h) and date and
    // time kept (20h). Growing from 3 to 4 bytes with the time kept is a virus sign, shrinking to
    // 2 is not. A word going from C521h to C522h is no change, because both hold the sum C520h and
    // differ only in the type bits.
    struct Case {
        const char* what;
        std::function<void(Picture&)> change;
        Counts want;
        uint16_t readme_flags;  // FFFFh: the file is not in the new table
        // This stands last with a do-nothing default so that a case leaves it out unless the old
        // table must differ from base() too.
        std::function<void(Picture&)> before = [](Picture&) {};  // the old table's own change
    } cases[] = {
        {"nothing", [](Picture&) {}, counts(0, 0, 0, 0, 0, 0, 0, 0), 0x0002},
        {"contents, new time", [&](Picture& p) { named(p, readme)->checksum = 0x1111, named(p, readme)->time = kNoon + 1; },
         counts(0, 0, 1, 0, 0, 0, 0, 0), 0x0012},
        {"contents, date and time kept", [&](Picture& p) { named(p, readme)->checksum = 0x1111; },
         counts(0, 0, 1, 0, 0, 0, 0, 1), 0x0032},
        {"grown, date and time kept", [&](Picture& p) { named(p, readme)->size = 4; }, counts(0, 0, 1, 0, 0, 0, 0, 1),
         0x002A},
        {"shrunk, date and time kept", [&](Picture& p) { named(p, readme)->size = 2; }, counts(0, 0, 1, 0, 0, 0, 0, 0),
         0x000A},
        {"contents at 25:10", [&](Picture& p) { named(p, readme)->checksum = 0x1111, named(p, readme)->time = 0xC940; },
         counts(0, 0, 1, 0, 0, 0, 0, 1), 0x0092},
        {"contents at 12:61", [&](Picture& p) { named(p, readme)->checksum = 0x1111, named(p, readme)->time = kNoon | (61 << 5); },
         counts(0, 0, 1, 0, 0, 0, 0, 1), 0x0092},
        {"contents, dated 2099", [&](Picture& p) {
             // The year field has seven bits and reaches 2127, so 2099 is stored correctly and is
             // strange only because it lies after the machine's date. The date has changed, so the
             // sign for a kept date and time stays off and the flags are 0052h.
             named(p, readme)->checksum = 0x1111, named(p, readme)->date = uint16_t(((2099 - 1980) << 9) | (1 << 5) | 1);
         }, counts(0, 0, 1, 0, 0, 0, 0, 1), 0x0052},
        {"contents, month 13", [&](Picture& p) {
             // The month field has four bits and can hold 13. The year lies in the past, so the
             // month alone must raise the sign.
             named(p, readme)->checksum = 0x1111, named(p, readme)->date = uint16_t(((2020 - 1980) << 9) | (13 << 5) | 1);
         }, counts(0, 0, 1, 0, 0, 0, 0, 1), 0x0052},
        {"checksum type changed only", [&](Picture& p) { named(p, readme)->checksum = 0xC522; },
         counts(0, 0, 0, 0, 0, 0, 0, 0), 0x0002},
        {"moved into DOCS", [&](Picture& p) { named(p, readme)->dir = 0; }, counts(0, 0, 0, 0, 0, 1, 0, 0), 0x0006},
        {"renamed", [&](Picture& p) { std::memcpy(named(p, readme)->name, "READ    ME ", 11); },
         counts(0, 0, 0, 0, 0, 0, 1, 0), 0xFFFF},
        {"moved and renamed", [&](Picture& p) {
             std::memcpy(named(p, readme)->name, "READ    ME ", 11);
             // The file answers only to its new name by now. It goes to OLD, yet the expected
             // counts list it as renamed and not as moved as well.
             named(p, "READ    ME ")->dir = 1;
         }, counts(0, 0, 0, 0, 0, 0, 1, 0), 0xFFFF},
        {"a new file", [](Picture& p) { p.files.push_back(file("NEW     TXT", kRootIndex, 0x4441, 40, 9)); },
         counts(0, 0, 0, 1, 0, 0, 0, 0), 0x0002},
        {"deleted", [&](Picture& p) { erase(p, readme); }, counts(0, 0, 0, 0, 1, 0, 0, 0), 0xFFFF},
        {"a new directory", [](Picture& p) { p.dirs.push_back(dir("NEWDIR", kRootIndex, 50)); },
         counts(1, 0, 0, 0, 0, 0, 0, 0), 0x0002},
        {"OLD and its file deleted", [](Picture& p) {
             // OLD is the last directory, so DOCS keeps its number. RUN.BAT must go too, or it
             // would point at a directory that no longer exists.
             p.dirs.pop_back();
             erase(p, "RUN     BAT");
         }, counts(0, 1, 0, 0, 1, 0, 0, 0), 0x0002},
        // Renaming DOCS makes both directories new (and the old ones deleted)
        // and moves their files, which keep their clusters.
        {"DOCS renamed PAPERS", [](Picture& p) { std::memcpy(p.dirs[0].name, "PAPERS     ", 11); },
         counts(2, 2, 0, 0, 0, 2, 0, 0), 0x0002},
        // Empty files have no clusters: two of one name in two folders, the
        // same before and after, are neither moved nor renamed.
        {"empty files of one name", [](Picture& p) {
             p.files.push_back(file("EMPTY   TXT", 0, 0, 0, 0));
             p.files.push_back(file("EMPTY   TXT", 1, 0, 0, 0));
         }, counts(0, 0, 0, 0, 0, 0, 0, 0), 0x0002, [](Picture& p) {
             // The old table lists the two files in the opposite order. Pairing them by name
             // alone, in table order, would cross the folders and report two moves.
             p.files.push_back(file("EMPTY   TXT", 1, 0, 0, 0));
             p.files.push_back(file("EMPTY   TXT", 0, 0, 0, 0));
         }},
    };
    for (const Case& c : cases) {
        Picture now = base();
        c.change(now);
        Picture old = base();
        c.before(old);
        EXPECT_EQ(check(old, now), c.want) << c.what;
        // This must follow the check of the same case, since it reads the table that check left
        // behind.
        EXPECT_EQ(flags_of(readme), c.readme_flags) << c.what;
    }
}

TEST_F(ChangeAnalysis, FastModeComparesSizesOnly) {
    mode_flags |= kModeFast;
    Picture now = base();
    // The date and time stay, so without fast mode this edit would count as one change with a
    // virus sign, as in the cases above. Here it must count as nothing.
    named(now, "README  TXT")->checksum = 0x1111;
    EXPECT_EQ(check(base(), now), counts(0, 0, 0, 0, 0, 0, 0, 0));
    // The README edit is still in place and still not counted. NOTE.TXT shrinks from 1030 bytes to
    // 1, so the size change is counted without a virus sign.
    named(now, "NOTE    TXT")->size = 1;
    EXPECT_EQ(check(base(), now), counts(0, 0, 1, 0, 0, 0, 0, 0));
}

TEST_F(ChangeAnalysis, ExcludedSubtreesAndListsSetFilesAside) {
    // DOCS (with OLD under it) excluded in the old table: its changes are not
    // counted, unless they bear a virus sign; its marks go to the new table.
    Picture old = base();
    // Only DOCS carries the mark, and only in the old table. OLD is covered through its parent.
    old.dirs[0].flags = kDirExcluded;
    Picture now = base();
    named(now, "NOTE    TXT")->checksum = 0x1111;
    named(now, "NOTE    TXT")->time = kNoon + 1;
    named(now, "RUN     BAT")->dir = kRootIndex;  // moved out of the excluded tree: its move is counted
    // Directory 1 is OLD, two levels down in the excluded tree, so this file is not counted as
    // new.
    now.files.push_back(file("NEW     TXT", 1, 0x4441, 40, 9));
    EXPECT_EQ(check(old, now), counts(0, 0, 0, 0, 0, 1, 0, 0));
    EXPECT_EQ(new_table.dirs[0].flags, kDirExcluded);
    // Matched, but without the contents flag: the change was set aside, not merely left out of the
    // count.
    EXPECT_EQ(flags_of("NOTE    TXT"), 0x0002);
    now = base();
    named(now, "NOTE    TXT")->checksum = 0x1111;  // date and time kept: a virus sign
    erase(now, "RUN     BAT");                      // deleted inside the excluded tree
    EXPECT_EQ(check(old, now), counts(0, 0, 1, 0, 0, 0, 0, 1));

    // A new directory under an excluded one is set aside too.
    now = base();
    // The parent is OLD, which has no mark of its own, so the search for an excluded directory has
    // to climb past it to DOCS.
    now.dirs.push_back(dir("SUB", 1, 60));
    EXPECT_EQ(check(old, now), counts(0, 0, 0, 0, 0, 0, 0, 0));

    // The old table controlled COM files only: a new TXT file was not new to
    // it, a new COM file is.
    old_header.record = settings.common;
    now = base();
    now.files.push_back(file("NEW     TXT", kRootIndex, 0x4441, 40, 9));
    now.files.push_back(file("NEW     COM", kRootIndex, 0x4442, 41, 9));
    EXPECT_EQ(check(base(), now), counts(0, 0, 0, 1, 0, 0, 0, 0));
    // Controlled by the list now: a deleted TXT file is not reported.
    current_record = &settings.common;
    now = base();
    erase(now, "README  TXT");
    erase(now, "HELLO   COM");
    // Two files are gone and one is counted: HELLO.COM is on the list, README.TXT is not.
    EXPECT_EQ(check(base(), now), counts(0, 0, 0, 0, 1, 0, 0, 0));
}

TEST_F(ChangeAnalysis, LongPathsAreComparedShortened) {
    Picture p;
    uint16_t parent = kRootIndex;
    // Each directory is the child of the one before, so position i lies i + 1 levels deep. Every
    // level adds 9 characters, which makes the deepest path 2 + 9 x 9 = 83 long, just over the
    // width of 80.
    for (int i = 0; i < 9; ++i) {
        const std::string name = "LEVEL00" + std::to_string(i);
        p.dirs.push_back(dir(name.c_str(), parent, uint16_t(10 + i)));
        parent = uint16_t(i);
    }
    p.files.push_back(file("DEEP    TXT", 8, 0x1235, 30, 7));
    load(p, &new_table);
    char path[128];
    build_directory_path('C', &new_table, 8, path, sizeof path, 80);
    const std::string full = "C:\\LEVEL000\\LEVEL001\\LEVEL002\\LEVEL003\\LEVEL004\\LEVEL005\\LEVEL006\\LEVEL007\\LEVEL008";
    ASSERT_GE(full.size(), 80u);
    // The cut falls on a backslash so that no name is split. The search starts at 83 - 80 = 3 and
    // finds position 11, so LEVEL000 is dropped and the result has 6 + 72 = 78 characters.
    EXPECT_EQ(std::string(path), "C:\\..." + full.substr(full.find('\\', full.size() - 80)));
    build_directory_path('C', &new_table, 3, path, sizeof path, 80);
    EXPECT_STREQ(path, "C:\\LEVEL000\\LEVEL001\\LEVEL002\\LEVEL003");
    build_directory_path('D', &new_table, kRootIndex, path, sizeof path, 80);
    EXPECT_STREQ(path, "D:");
    build_file_path('C', &new_table, 0, path, sizeof path, 80);
    // The directory part gets 12 characters less, 68. The search starts at 15 and finds position
    // 20, so two levels are dropped, and with \DEEP.TXT the path is again 78 long.
    EXPECT_EQ(std::string(path), "C:\\..." + full.substr(full.find('\\', full.size() - 68)) + "\\DEEP.TXT");
}

}  // namespace
}  // namespace kavix::test
