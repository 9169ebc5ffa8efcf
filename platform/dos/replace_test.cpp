// Replacing a file whole: on a host folder and on a FAT image, committed at
// the close, given up on a short write, a discard or a run that ends first,
// with the target's attributes and the refusals of a rewrite in place.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "platform/disk/disk_test_fixture.h"
#include "platform/disk/image.h"
#include "platform/dos/dos_internal.h"
#include "platform/dos/dos_test_fixture.h"

namespace pc {
namespace {

using ReplaceOnHost = pc::testing::DosTest;

// The sort matters because directory_iterator gives no fixed order and the tests compare or index
// the result. '~' sorts after the lower-case letters, so beside "window1" a temporary named
// "~RPL..." comes at index 1.
std::vector<std::string> host_names(const std::string& dir) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// True only when the whole text was taken: a short count fails here just as -1 does. The bytes go
// out untranslated, as this bypasses the stream layer.
bool write_text(int handle, const std::string& text) {
    return _write(handle, text.data(), unsigned(text.size())) == int(text.size());
}

TEST_F(ReplaceOnHost, CloseCommitsUnderTheTargetsOwnSpellingAndAttributes) {
    put("window1", "old");
    ::chmod(host("window1").c_str(), 0640);
    ASSERT_NE(_chmod("WINDOW1", 1, FA_HIDDEN | FA_SYSTEM), -1);
    // No attributes are asked for here, so the hidden and system bits found after the close can
    // only come from the old target.
    const int h = replace_creat("WINDOW1", 0);
    ASSERT_GE(h, 0) << doserrno();
    ASSERT_TRUE(write_text(h, "new and longer contents"));
    // Until the close the target is the old file; the temporary is beside it.
    EXPECT_EQ(get("window1"), "old");
    ASSERT_EQ(host_names(dir).size(), 2u);
    // The two checks cover characters 0 to 3 and everything from character 8 on, leaving the four
    // between them free to differ from one temporary to the next.
    EXPECT_EQ(host_names(dir)[1].substr(0, 4), "~RPL");
    EXPECT_EQ(host_names(dir)[1].substr(8), ".$$$");
    ASSERT_EQ(_close(h), 0) << doserrno();
    EXPECT_EQ(get("window1"), "new and longer contents");
    EXPECT_EQ(host_names(dir), std::vector<std::string>{"window1"});
    // FA_RDONLY is in the mask but not in the expected value, so this also checks that the bit is
    // clear.
    EXPECT_EQ(_chmod("WINDOW1", 0) & (FA_HIDDEN | FA_SYSTEM | FA_RDONLY), FA_HIDDEN | FA_SYSTEM);
    struct stat st;
    ASSERT_EQ(::stat(host("window1").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // A new file gets the attributes asked for; read-only, it refuses the next replacement.
    const int n = replace_creat("NEW.TXT", FA_RDONLY | FA_HIDDEN);
    ASSERT_GE(n, 0);
    ASSERT_TRUE(write_text(n, "x"));
    ASSERT_EQ(_close(n), 0);
    EXPECT_EQ(get("NEW.TXT"), "x");
    EXPECT_EQ(_chmod("NEW.TXT", 0) & (FA_HIDDEN | FA_RDONLY), FA_HIDDEN | FA_RDONLY);
}

TEST_F(ReplaceOnHost, WhatARewriteInPlaceRefusesIsRefused) {
    put("LOCKED.TXT", "keep");
    ASSERT_NE(_chmod("LOCKED.TXT", 1, FA_RDONLY), -1);
    std::filesystem::create_directory(host("DOCS"));
    struct Case {
        const char* name;
        int error;
        bool file;  // a name of a file, which _creat refuses the same way
    } cases[] = {
        {"LOCKED.TXT", doserr::kAccessDenied, true}, {"DOCS", doserr::kAccessDenied, true},
        {"NODIR\\X.TXT", doserr::kPathNotFound, true}, {"BAD*.TXT", doserr::kPathNotFound, true},
        {"PRN", doserr::kAccessDenied, false},       {"DOCS\\CON.TXT", doserr::kAccessDenied, false},
    };
    // For file names both calls must fail with the same error, and the error is read again after
    // _creat because each failure stores its own.
    for (const Case& c : cases) {
        EXPECT_EQ(replace_creat(c.name, 0), -1) << c.name;
        EXPECT_EQ(doserrno(), c.error) << c.name;
        if (!c.file) continue;
        EXPECT_EQ(_creat(c.name, 0), -1) << c.name;
        EXPECT_EQ(doserrno(), c.error) << c.name;
    }
    // The whole directory is compared, so a temporary left behind by any refused call would show
    // up as an extra name.
    EXPECT_EQ(host_names(dir), (std::vector<std::string>{"DOCS", "LOCKED.TXT"}));
    EXPECT_EQ(get("LOCKED.TXT"), "keep");
    EXPECT_EQ(replace_discard(1), -1);  // the console is no replacement
    EXPECT_EQ(doserrno(), doserr::kInvalidHandle);
}

TEST_F(ReplaceOnHost, GivenUpOrLeftOpenTheTargetStaysAsItWas) {
    put("SAVE.DAT", "old");
    int h = replace_creat("SAVE.DAT", 0);
    ASSERT_TRUE(write_text(h, "half of it"));
    EXPECT_EQ(replace_discard(h), 0);
    EXPECT_EQ(get("SAVE.DAT"), "old");
    EXPECT_EQ(host_names(dir), std::vector<std::string>{"SAVE.DAT"});

    // A run that ends with the replacement open (its stream flushed or not).
    FILE* f = replace_fopen("SAVE.DAT", "wt");
    ASSERT_NE(f, nullptr);
    std::fputs("never finished\n", f);
    // The flush moves the text out of the stream's buffer into the temporary, so the drop below
    // has to throw away data already written.
    std::fflush(f);
    dos::drop_open_replacements();
    EXPECT_EQ(get("SAVE.DAT"), "old");
    EXPECT_EQ(host_names(dir), std::vector<std::string>{"SAVE.DAT"});
    // The result is not checked because the text may only reach the stream's buffer. The write to
    // the dropped handle is attempted when fclose flushes, and that is where EOF is expected.
    std::fputs("more", f);
    EXPECT_EQ(std::fclose(f), EOF);  // its handle is gone

    h = replace_creat("SAVE.DAT", 0);
    ASSERT_TRUE(write_text(h, "x"));
    reset_dos();  // a new boot
    EXPECT_EQ(get("SAVE.DAT"), "old");
    EXPECT_EQ(host_names(dir), std::vector<std::string>{"SAVE.DAT"});
}

TEST_F(ReplaceOnHost, StreamsWriteTextAndBinaryAndPutTheFileInPlaceAtFclose) {
    put("notes.txt", "old");
    FILE* f = replace_fopen("NOTES.TXT", "wt");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "one\ntwo\n");
    EXPECT_EQ(get("notes.txt"), "old");
    EXPECT_EQ(std::fclose(f), 0);
    // Each '\n' gains a CR in text mode, so the 8 characters printed become 10 bytes in the file.
    EXPECT_EQ(get("notes.txt"), "one\r\ntwo\r\n");
    f = replace_fopen("NOTES.TXT", "w+b");
    ASSERT_NE(f, nullptr);
    std::fputs("a\nb", f);
    // Rewinding flushes the three bytes and moves the handle back to 0, so the read below comes
    // from the uncommitted temporary. This is what "w+" needs a readable handle for.
    std::rewind(f);
    char back[4] = {};
    EXPECT_EQ(std::fread(back, 1, 3, f), 3u);
    EXPECT_STREQ(back, "a\nb");
    EXPECT_EQ(std::fclose(f), 0);
    EXPECT_EQ(get("notes.txt"), "a\nb");
    EXPECT_EQ(host_names(dir), std::vector<std::string>{"notes.txt"});
    // Only modes starting with 'w' make sense for a replacement; the others are turned down before
    // replace_creat is called, so the file stays as it is.
    EXPECT_EQ(replace_fopen("NOTES.TXT", "r"), nullptr);
    EXPECT_EQ(replace_fopen("NOTES.TXT", "a"), nullptr);
}

// --- on a FAT image ------------------------------------------------------------------

using ReplaceOnFat = pc::disk::testing::DiskTest;

// The letters repeat every 26 bytes, which does not divide 512: with seed 1 the text starts "bip",
// and successive 512-byte clusters start at different letters for the first 13. Clusters lost or
// put in the wrong order therefore change the comparison, and another seed changes every byte.
std::string pattern(size_t n, int seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = char('a' + (i * 7 + size_t(seed)) % 26);
    return s;
}

// Drive 1 is A:. When the call fails getdfree leaves df_avail alone, so the zeroed structure makes
// the answer 0.
unsigned free_clusters() {
    dfree d{};
    getdfree(1, &d);
    return d.df_avail;
}

class ReplaceOnFatImage : public ReplaceOnFat {
protected:
    std::string img;
    void SetUp() override {
        ReplaceOnFat::SetUp();
        img = make_floppy("a.img");
        write_host(path("old.dat"), pattern(3000, 1));  // 6 clusters
        ASSERT_EQ(sh("mcopy -i " + img + " " + path("old.dat") + " ::OLD.DAT"), 0);
        // The hidden bit lets the tests see whether a commit carries over the attributes of the
        // old entry.
        ASSERT_EQ(sh("mattrib -i " + img + " +h ::OLD.DAT"), 0);
    }
    // Reads the image with mtools rather than through the DOS under test, so it shows what really
    // reached the disk. A failed read gives "(missing)", which an empty file would not.
    std::string mtype(const std::string& name) {
        std::string out;
        return sh("mtype -i " + img + " ::" + name, &out) == 0 ? out : std::string("(missing)");
    }
    // The -a option lists hidden files too; without it a hidden temporary would go unnoticed.
    std::string listing() {
        std::string out;
        sh("mdir -a -b -i " + img + " ::", &out);
        return out;
    }
};

TEST_F(ReplaceOnFatImage, CommitSwapsTheEntryAndFreesTheOldClusters) {
    boot({{"DOSPC_FDD0", img}});
    const unsigned before = free_clusters();
    const int h = replace_creat("a:\\old.dat", FA_RDONLY);
    ASSERT_GE(h, 0) << doserrno();
    const std::string text = pattern(5000, 2);  // 10 clusters
    ASSERT_TRUE(write_text(h, text));
    // The old file still holds its 6 clusters here, so the temporary's 10 come wholly out of the
    // free space. A replacement needs room for both files at once.
    EXPECT_EQ(free_clusters(), before - 10);
    ASSERT_EQ(_close(h), 0) << doserrno();
    // The commit gives back the 6 old clusters: before - 10 + 6 is before - 4.
    EXPECT_EQ(free_clusters(), before - 4);
    EXPECT_EQ(mtype("OLD.DAT"), text);
    EXPECT_EQ(listing().find("$$$"), std::string::npos) << listing();
    // The result joins both sources: read-only was asked for in replace_creat, hidden was on the
    // old entry.
    EXPECT_EQ(_chmod("A:\\OLD.DAT", 0) & (FA_RDONLY | FA_HIDDEN), FA_RDONLY | FA_HIDDEN);
    std::string out;
    EXPECT_EQ(fsck(img, 0, &out), 0) << out;
    // Read-only now: refused as a rewrite in place is.
    EXPECT_EQ(replace_creat("A:\\OLD.DAT", 0), -1);
    EXPECT_EQ(doserrno(), doserr::kAccessDenied);
    EXPECT_EQ(replace_creat("A:\\", 0), -1);
}

TEST_F(ReplaceOnFatImage, ADiskThatFillsPartWayKeepsTheOldFileByteForByte) {
    fill(img, 0, 2 * 512);  // two clusters
    boot({{"DOSPC_FDD0", img}});
    const std::string old = mtype("OLD.DAT");
    // Handles: the temporary takes the two free clusters, then writes go out short.
    int h = replace_creat("A:\\OLD.DAT", 0);
    ASSERT_GE(h, 0) << doserrno();
    // Two free clusters of 512 bytes take 1024 of the 5000 bytes. The short count is no -1, yet it
    // must be remembered so that the close refuses to commit.
    EXPECT_EQ(_write(h, pattern(5000, 3).data(), 5000), 1024);
    EXPECT_EQ(_close(h), -1);
    EXPECT_EQ(doserrno(), doserr::kDiskFull);
    EXPECT_EQ(mtype("OLD.DAT"), old);
    // Both clusters are free again, so the failed close has also deleted the temporary.
    EXPECT_EQ(free_clusters(), 2u);
    // A stream: the failure shows at fclose.
    FILE* f = replace_fopen("A:\\OLD.DAT", "wt");
    ASSERT_NE(f, nullptr);
    std::fputs(pattern(5000, 4).c_str(), f);
    EXPECT_EQ(std::fclose(f), EOF);
    EXPECT_EQ(mtype("OLD.DAT"), old);
    EXPECT_EQ(listing().find("$$$"), std::string::npos) << listing();
    EXPECT_EQ(free_clusters(), 2u);
    std::string out;
    EXPECT_EQ(fsck(img, 0, &out), 0) << out;
}

// In front of the floppy's INT 13h: while armed, writes to its FAT (sectors
// 1 to 18) fail, or the writes that put a file of swap_size bytes under the
// name OLD.DAT fail `swap_failures` times.
struct WriteFaults {
    bool fat = false;
    uint32_t swap_size = 0;
    // Counts down by one for each swap write refused; at 0 such writes go through again.
    int swap_failures = 0;
    int critical_errors = 0;
    // The DOS action codes are 0 ignore, 1 retry, 2 abort and 3 fail.
    int answer = 3;  // of INT 24h
};
WriteFaults g_faults;

// Walks the sectors being written as 32-byte directory entries, 16 to a sector, with the name at
// offset 0 and the size at offset 28. The size tells the new entry from the old one: a directory
// sector still giving OLD.DAT 3000 bytes does not match a swap_size of 5000.
bool puts_the_swap(const Regs& r) {
    for (uint32_t at = 0; at < uint32_t(r.al()) * 512; at += 32) {
        char name[11];
        copy_out(name, r.es, uint16_t(r.bx + at), sizeof name);
        if (std::memcmp(name, "OLD     DAT", 11) == 0 && peekd(r.es, uint16_t(r.bx + at + 28)) == g_faults.swap_size)
            return true;
    }
    return false;
}

void install_write_faults() {
    g_faults = {};
    install_resident(0x13, 0x0C00, [](Regs& r, far_ptr prev) {
        if (r.ah() == 3 && r.dl() == 0) {
            // The top two bits of CL are bits 8 and 9 of the cylinder number.
            const uint32_t cylinder = r.ch() | (uint32_t(r.cl() & 0xC0) << 2);
            // Two heads and 18 sectors a track, with sectors counted from 1: cylinder 0, head 1,
            // sector 1 gives 18, the last FAT sector.
            const uint32_t lba = (cylinder * 2 + r.dh()) * 18 + (r.cl() & 0x3F) - 1;
            // Tests whether the range written overlaps sectors 1 to 18. A single boot sector write
            // gives 0 + 1 > 1, which is false, so it passes.
            const bool fat = g_faults.fat && lba < 19 && lba + r.al() > 1;
            const bool swap = g_faults.swap_failures > 0 && puts_the_swap(r);
            if (fat || swap) {
                if (swap) --g_faults.swap_failures;
                // Returning without calling the previous handler keeps the data off the image,
                // while the caller sees a BIOS error in AH and carry.
                r.set_ah(disk::bios_status::kWriteFault);
                r.set_carry(true);
                return;
            }
        }
        far_call(prev, r, true);
    });
    setvect(0x24, [](Regs& r) {
        ++g_faults.critical_errors;
        r.set_al(uint8_t(g_faults.answer));
    });
}

TEST_F(ReplaceOnFatImage, OnceTheEntryTakesTheNewFileTheSaveHasSucceeded) {
    boot({{"DOSPC_FDD0", img}});
    install_write_faults();
    const unsigned before = free_clusters();
    const int h = replace_creat("A:\\OLD.DAT", 0);
    ASSERT_GE(h, 0) << doserrno();
    const std::string text = pattern(5000, 5);
    ASSERT_TRUE(write_text(h, text));
    // The old clusters cannot be freed: they stay lost clusters, as DOS
    // leaves them, and the save is no failure.
    g_faults.fat = true;
    // The faults are armed only after the data is written, so they meet the FAT updates made by
    // the close and not those of the writes.
    EXPECT_EQ(_close(h), 0) << doserrno();
    g_faults.fat = false;
    EXPECT_EQ(g_faults.critical_errors, 0);
    EXPECT_EQ(mtype("OLD.DAT"), text);
    EXPECT_EQ(listing().find("$$$"), std::string::npos) << listing();
    // The new file's 10 clusters are taken and the old 6 are not returned, unlike the before - 4
    // of an undisturbed commit.
    EXPECT_EQ(free_clusters(), before - 10);
}

TEST_F(ReplaceOnFatImage, ARetryAfterAFailedSwapPutsTheFileInPlace) {
    struct Case {
        int answer;  // of INT 24h to the failed swap
        int close;
        bool replaced;
    } cases[] = {{3, -1, false}, {1, 0, true}};
    // The order of the cases matters, since both run on the same image: the failed swap comes
    // first and leaves the 3000-byte file, which the second case needs for its count of before -
    // 4.
    for (const Case& c : cases) {
        boot({{"DOSPC_FDD0", img}});
        install_write_faults();
        const unsigned before = free_clusters();
        const std::string old = mtype("OLD.DAT");
        const int h = replace_creat("A:\\OLD.DAT", 0);
        ASSERT_GE(h, 0) << doserrno();
        const std::string text = pattern(5000, 6);
        ASSERT_TRUE(write_text(h, text));
        g_faults.swap_size = uint32_t(text.size());
        // One refusal is enough: with answer 1 the retried write finds the counter at 0 and
        // succeeds, so INT 24h is raised once in both cases.
        g_faults.swap_failures = 1;
        g_faults.answer = c.answer;
        EXPECT_EQ(_close(h), c.close) << c.answer;
        EXPECT_EQ(g_faults.critical_errors, 1) << c.answer;
        EXPECT_EQ(mtype("OLD.DAT"), c.replaced ? text : old) << c.answer;
        EXPECT_EQ(listing().find("$$$"), std::string::npos) << listing();
        EXPECT_EQ(free_clusters(), c.replaced ? before - 4 : before) << c.answer;
        std::string out;
        EXPECT_EQ(fsck(img, 0, &out), 0) << out;
    }
}

TEST_F(ReplaceOnFatImage, AFileOpenOnTheOldContentsSeesItReplaced) {
    boot({{"DOSPC_FDD0", img}});
    const int reader = _open("A:\\OLD.DAT", DOS_RDONLY);
    ASSERT_GE(reader, 0);
    const int h = replace_creat("A:\\OLD.DAT", 0);
    ASSERT_TRUE(write_text(h, "short"));
    ASSERT_EQ(_close(h), 0);
    char c;
    // The old clusters are free for reuse after the commit, so the reader's handle must fail
    // rather than return whatever is stored there next.
    EXPECT_EQ(_read(reader, &c, 1), -1);  // as after a delete: its file is gone
    _close(reader);
    EXPECT_EQ(mtype("OLD.DAT"), "short");
    std::string out;
    EXPECT_EQ(fsck(img, 0, &out), 0) << out;
}

}  // namespace
}  // namespace pc
