// Running host programs: the shell in the current DOS folder, argument
// lists with DOS paths, INT 21h 4Bh/4Dh.
#include <cstring>

#include "platform/dos/dos_test_fixture.h"
#include "platform/text.h"

namespace pc {
namespace {

using DosExec = pc::testing::DosTest;

TEST_F(DosExec, ShellRunsInTheCurrentDosFolder) {
    std::filesystem::create_directory(host("work"));
    ASSERT_EQ(chdir("WORK"), 0);
    EXPECT_EQ(pc::system("echo hi > out.txt"), 0);
    EXPECT_EQ(get("work/out.txt"), "hi\n");
    EXPECT_EQ(pc::system("exit 7"), 7);
    EXPECT_EQ(pc::system("printf '%s' 'Привет' > ru.txt"_cp), 0);  // CP866 in, UTF-8 to the shell
    EXPECT_EQ(get("work/ru.txt"), "Привет");
    EXPECT_NE(pc::system(nullptr), 0);  // there is a command interpreter
    char cwd[80];
    EXPECT_STREQ(getcwd(cwd, sizeof cwd), "C:\\WORK");
}

TEST_F(DosExec, ProgramsGetTheirArgumentsWithHostPaths) {
    put("A.TXT", "abc");
    std::filesystem::create_directory(host("SUB"));
    EXPECT_EQ(spawn_wait("cp", {"C:\\A.TXT", "C:\\SUB\\B.TXT"}), 0);
    EXPECT_EQ(get("SUB/B.TXT"), "abc");
    EXPECT_EQ(spawn_wait("sh", {"-c", "exit 5"}), 5);
    EXPECT_EQ(spawn_wait("true.exe", {}), 0);  // the host has "true"
    EXPECT_EQ(spawn_wait("no-such-program-here", {}), -1);
    EXPECT_EQ(doserrno(), doserr::kFileNotFound);
}

TEST_F(DosExec, BatchFilesGetEachArgumentAsAWordOfItsOwn) {
    put("VIEW.BAT", "printf '%s|%s|%s' \"$#\" \"$1\" \"$2\" > args.txt\n");
    // Lower case finds the file; shell characters in an argument stay text.
    EXPECT_EQ(spawn_batch("view.bat", {"C:\\A&B.TXT", "x; exit 9"}), 0);
    EXPECT_EQ(get("args.txt"), "2|" + host("A&B.TXT") + "|x; exit 9");
    EXPECT_EQ(spawn_batch("nosuch.bat", {"x"}), -1);
    EXPECT_EQ(doserrno(), doserr::kFileNotFound);
}

TEST_F(DosExec, BatchFilesAreLookedForInTheCurrentFolderThenAlongPath) {
    std::filesystem::create_directory(host("bin"));
    std::filesystem::create_directory(host("more"));
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (host("bin") + "::" + host("more") + ":" + saved).c_str(), 1);
    auto batch = [&](const std::string& file, const std::string& says) {
        std::ofstream(host(file)) << "printf '%s %s' " << says << " \"$1\" > said.txt\n";
    };
    batch("bin/Show.Bat", "bin");     // a host name in any case is the DOS name
    batch("more/SHOW.BAT", "more");
    batch("more/ONLY.BAT", "more");
    batch("more/VIEW.BAT", "more");
    put("VIEW.BAT", "printf 'here' > said.txt\n");
    const std::string file = host("X.TXT");  // what the batch file gets for C:\X.TXT
    struct Case {
        const char* name;
        int status;
        std::string said;
    } cases[] = {
        {"show.bat", 0, "bin " + file},  // the first folder of PATH that has it
        {"only.bat", 0, "more " + file},
        {"view.bat", 0, "here"},         // the current folder comes first
        {"C:\\MORE\\ONLY.BAT", 0, "more " + file},
        {"bin\\show.bat", 0, "bin " + file},  // below the current folder
        {"none\\only.bat", -1, ""},          // a name with a folder is looked for there only
        {"nosuch.bat", -1, ""},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(host("said.txt"));
        EXPECT_EQ(spawn_batch(c.name, {"C:\\X.TXT"}), c.status) << c.name;
        EXPECT_EQ(get("said.txt"), c.said) << c.name;
    }
    ::setenv("PATH", saved.c_str(), 1);
}

// INT 21h 4B00h with the name and the command tail in emulated memory.
Regs exec(const char* name, const std::string& tail) {
    copy_in(0x2000, 0x0100, name, std::strlen(name) + 1);
    pokeb(0x2000, 0x0180, uint8_t(tail.size()));
    copy_in(0x2000, 0x0181, (tail + "\r").c_str(), tail.size() + 1);
    poke(0x2000, 0x0200, 0);       // environment: the parent's
    poke(0x2000, 0x0202, 0x0180);  // command tail
    poke(0x2000, 0x0204, 0x2000);
    Regs r;
    r.ax = 0x4B00;
    r.ds = 0x2000;
    r.dx = 0x0100;
    r.es = 0x2000;
    r.bx = 0x0200;
    interrupt(0x21, r);
    return r;
}

TEST_F(DosExec, Int21ExecThroughTheCommandInterpreter) {
    Regs r = exec("C:\\COMMAND.COM", "/C exit 3");
    EXPECT_FALSE(r.carry());
    r.ax = 0x4D00;
    interrupt(0x21, r);
    EXPECT_EQ(r.al(), 3);

    r = exec("NOSUCH.EXE", "");
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, doserr::kFileNotFound);
}

}  // namespace
}  // namespace pc
