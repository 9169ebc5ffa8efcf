// Find first/next: patterns, attributes, "." and "..", the DTA.
#include <set>

#include "platform/dos/dos_internal.h"
#include "platform/dos/dos_test_fixture.h"

namespace pc {
namespace {

using DosFind = pc::testing::DosTest;

// Names come back in the order the find calls give them, and a non-zero result of either call ends
// the loop, so a missing folder and a pattern without a match both yield an empty list.
std::vector<std::string> find_all(const char* pattern, int attrib) {
    std::vector<std::string> names;
    ffblk f;
    for (int rc = findfirst(pattern, &f, attrib); rc == 0; rc = findnext(&f)) names.push_back(f.ff_name);
    return names;
}

TEST_F(DosFind, PatternsAndAttributes) {
    put("frame1.cdr", "12345");
    put("FRAME2.CDR", "");
    put("TABLE.DAT", "");
    put("MAKEFILE", "");
    // The base name exceeds eight characters, so the host folder hides this file and no list below
    // may contain it.
    put("long-host-name.cdr", "");
    std::filesystem::create_directory(host("SUB"));
    ASSERT_EQ(_chmod("TABLE.DAT", 1, FA_HIDDEN), FA_HIDDEN);

    using V = std::vector<std::string>;
    // Order counts in these comparisons: the host folder lists its entries sorted by DOS name,
    // whatever order they were created in.
    EXPECT_EQ(find_all("*.CDR", 0), (V{"FRAME1.CDR", "FRAME2.CDR"}));
    EXPECT_EQ(find_all("*.*", 0), (V{"FRAME1.CDR", "FRAME2.CDR", "MAKEFILE"}));
    EXPECT_EQ(find_all("*.*", FA_HIDDEN), (V{"FRAME1.CDR", "FRAME2.CDR", "MAKEFILE", "TABLE.DAT"}));
    EXPECT_EQ(find_all("*.*", FA_DIREC), (V{"FRAME1.CDR", "FRAME2.CDR", "MAKEFILE", "SUB"}));
    // Without a dot the pattern's extension is blank, which only MAKEFILE matches.
    EXPECT_EQ(find_all("*", 0), (V{"MAKEFILE"}));
    EXPECT_EQ(find_all("frame?.c*", 0), (V{"FRAME1.CDR", "FRAME2.CDR"}));
    EXPECT_EQ(find_all("*.*", FA_LABEL), V{});  // a host folder has no label
    // find_first() masks these two bits off, so the result equals that of a search with 0.
    EXPECT_EQ(find_all("*.*", FA_RDONLY | FA_ARCH), (V{"FRAME1.CDR", "FRAME2.CDR", "MAKEFILE"}));

    ffblk f;
    ASSERT_EQ(findfirst("frame1.cdr", &f, 0), 0);
    EXPECT_EQ(f.ff_fsize, 5u);
    EXPECT_EQ(f.ff_attrib, FA_ARCH);
    EXPECT_EQ(findnext(&f), -1);
    EXPECT_EQ(doserrno(), doserr::kNoMoreFiles);
    EXPECT_EQ(findfirst("*.XYZ", &f, 0), -1);
    EXPECT_EQ(doserrno(), doserr::kNoMoreFiles);
    EXPECT_EQ(findfirst("NODIR\\*.*", &f, 0), -1);
    EXPECT_EQ(doserrno(), doserr::kPathNotFound);
}

TEST_F(DosFind, SubfoldersHaveDotEntriesAndSearchesInterleave) {
    std::filesystem::create_directories(host("SUB/DEEP"));
    put("SUB/A.TXT", "");
    put("SUB/B.TXT", "");
    put("C.TXT", "");
    using V = std::vector<std::string>;
    EXPECT_EQ(find_all("SUB\\*.*", FA_DIREC), (V{".", "..", "A.TXT", "B.TXT", "DEEP"}));
    EXPECT_EQ(find_all("C:\\SUB\\*.*", 0), (V{"A.TXT", "B.TXT"}));

    // Two searches at once: each ffblk carries its own.
    ffblk outer, inner;
    ASSERT_EQ(findfirst("SUB\\*.TXT", &outer, 0), 0);
    ASSERT_EQ(findfirst("*.TXT", &inner, 0), 0);
    EXPECT_STREQ(inner.ff_name, "C.TXT");
    // SUB lists as ".", "..", A.TXT, B.TXT, DEEP. Finding A.TXT at index 2 stored 3 as the next
    // index, and the inner search left that alone, so this call resumes at B.TXT.
    ASSERT_EQ(findnext(&outer), 0);
    EXPECT_STREQ(outer.ff_name, "B.TXT");
}

// After B.DAT the stored next index is 2. The walk stays on the listing made by find first, where
// 2 is still C.DAT; in a fresh listing of C.DAT and D.DAT, index 2 would be past the end and both
// would be lost.
TEST_F(DosFind, DeletingWhileSearchingSkipsNothing) {
    for (const char* n : {"A.DAT", "B.DAT", "C.DAT", "D.DAT"}) put(n, "");
    std::vector<std::string> seen;
    ffblk f;
    for (int rc = findfirst("*.DAT", &f, 0); rc == 0; rc = findnext(&f)) {
        seen.push_back(f.ff_name);
        if (seen.size() == 2) {
            ASSERT_EQ(unlink(f.ff_name), 0);  // the entry just found
            ASSERT_EQ(unlink("A.DAT"), 0);    // and one before it
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A.DAT", "B.DAT", "C.DAT", "D.DAT"}));
}

TEST_F(DosFind, Int21FindUsesTheDtaInMemory) {
    put("ONE.TXT", "abc");
    Regs r;
    r.ax = 0x1A00;
    r.ds = 0x3000;
    r.dx = 0x0010;
    interrupt(0x21, r);
    // Six bytes: five characters and the terminating zero.
    copy_in(0x2000, 0x0100, "*.TXT", 6);
    r.ax = 0x4E00;
    r.cx = 0;
    r.ds = 0x2000;
    r.dx = 0x0100;
    interrupt(0x21, r);
    ASSERT_FALSE(r.carry());
    char name[13];
    copy_out(name, 0x3000, 0x0010 + 30, 13);
    EXPECT_STREQ(name, "ONE.TXT");
    EXPECT_EQ(peekd(0x3000, 0x0010 + 26), 3u);
    // Find next takes its whole state from the DTA, so only AX is loaded again.
    r.ax = 0x4F00;
    interrupt(0x21, r);
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, doserr::kNoMoreFiles);
    // A DTA that holds no search of ours finds nothing.
    for (uint16_t i = 0; i < 43; ++i) pokeb(0x3000, uint16_t(0x10 + i), 0xEE);
    // Byte 17 now holds EEh instead of the marker D5h, so folder_of() returns null and no listing
    // is walked.
    r.ax = 0x4F00;
    interrupt(0x21, r);
    EXPECT_TRUE(r.carry());
}

}  // namespace
}  // namespace pc
