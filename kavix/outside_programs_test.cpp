// Which paths may be handed to DOS and to other programs, and a viewer run
// through the command interpreter.
#include "kavix/outside_programs.h"

#include "kavix/kavix_test_support.h"
#include "kavix/table_file.h"

namespace kavix::test {
namespace {

class OutsidePrograms : public KavixDiskTest {};

TEST_F(OutsidePrograms, OnlyPlainNamesMakeAPath) {
    start({});
    ASSERT_EQ(alloc_table_arrays(&new_table, 1, 1), 0);
    new_table.dirs[0] = DirRecord{};
    new_table.files[0] = FileRecord{};
    new_table.dir_count = 1;
    new_table.files[0].dir = 0;
    new_table.file_count = 1;
    struct Case {
        const char* file;
        const char* dir;
        bool plain;
    } cases[] = {
        {"README  TXT", "DOCS       ", true},
        {"A&B     TXT", "DOCS       ", true},
        {"..\\..\\X   ", "DOCS       ", false},  // a separator in a raw entry
        {"A/B     TXT", "DOCS       ", false},
        {"A\x01     TXT", "DOCS       ", false},
        {"README  TXT", "D:CS       ", false},      // on the way up as well
        {"README  TXT", "D*CS       ", false},
    };
    for (const Case& c : cases) {
        std::memcpy(new_table.files[0].name, c.file, 11);
        std::memcpy(new_table.dirs[0].name, c.dir, 11);
        EXPECT_EQ(plain_file_path(&new_table, 0), c.plain) << c.file << " in " << c.dir;
    }
    new_table.files[0].dir = 7;  // a directory index outside the table
    std::memcpy(new_table.files[0].name, "README  TXT", 11);
    EXPECT_FALSE(plain_file_path(&new_table, 0));
}

TEST_F(OutsidePrograms, BatchViewerGetsThePathAsItsOneArgument) {
    start({});
    write_host(path("VIEW.BAT"), "printf '%s|%s' \"$#\" \"$1\" > args.txt\n");
    char name[13] = "VIEW.BAT";
    EXPECT_TRUE(spawn_program_on_file(name, "C:\\A&B.TXT"));
    EXPECT_STREQ(name, "view.bat");  // stored lower case
    const std::vector<uint8_t> args = file_bytes(path("args.txt"));
    EXPECT_EQ(std::string(args.begin(), args.end()), "1|" + path("A&B.TXT"));
    // A program that is not there is reported (the box waits for its key).
    pc::keyboard::push(kBiosEsc);
    pc::keyboard::push(kBiosEsc);
    char missing[13] = "nosuch.exe";
    EXPECT_FALSE(spawn_program_on_file(missing, "C:\\A&B.TXT"));
}

TEST_F(OutsidePrograms, BatchViewerOnPathIsFound) {
    start({});
    const std::string tools = path("tools");
    ASSERT_EQ(sh("mkdir " + tools), 0);
    write_host(tools + "/SHOW.BAT", "printf '%s' \"$1\" > shown.txt\n");
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (tools + ":" + saved).c_str(), 1);
    char name[13] = "SHOW.BAT";
    pc::keyboard::push(kBiosEsc);  // the keys of a failure box, if one came
    pc::keyboard::push(kBiosEsc);
    EXPECT_TRUE(spawn_program_on_file(name, "C:\\NOTE.TXT"));
    ::setenv("PATH", saved.c_str(), 1);
    const std::vector<uint8_t> shown = file_bytes(path("shown.txt"));
    EXPECT_EQ(std::string(shown.begin(), shown.end()), path("NOTE.TXT"));
}

}  // namespace
}  // namespace kavix::test
