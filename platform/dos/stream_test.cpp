// C streams over DOS handles: text and binary modes, append, failures, and
// the console streams.
#include <cstring>

#include "platform/dos/dos_internal.h"
#include "platform/dos/dos_test_fixture.h"

namespace pc {
namespace {

using DosStreams = pc::testing::DosTest;

TEST_F(DosStreams, TextModeWritesCrLfAndReadsItBack) {
    FILE* f = pc::fopen("notes.txt", "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "one\ntwo %d\n", 2);
    ASSERT_EQ(std::fclose(f), 0);
    // The name was given in lower case and is looked up in upper case, and the expected bytes hold
    // the CR that text mode put before each LF.
    EXPECT_EQ(get("NOTES.TXT"), "one\r\ntwo 2\r\n");

    f = pc::fopen("NOTES.TXT", "rt");
    ASSERT_NE(f, nullptr);
    char line[32];
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, "one\n");
    int n = 0;
    char word[8];
    // The width 7 leaves the eighth byte of word for the terminating null.
    EXPECT_EQ(std::fscanf(f, "%7s %d", word, &n), 2);
    EXPECT_EQ(n, 2);
    std::fclose(f);

    // Binary mode hands the CRs back, where the text read above gave "one\n" without one.
    f = pc::fopen("NOTES.TXT", "rb");
    std::string raw;
    for (int c; (c = std::fgetc(f)) != EOF;) raw.push_back(char(c));
    std::fclose(f);
    EXPECT_EQ(raw, "one\r\ntwo 2\r\n");
}

TEST_F(DosStreams, LongTextFilesGoOutWhole) {
    // More lines than the stream's buffer holds once each LF has its CR,
    // written line by line and in one piece.
    std::string text, dos;
    // The text comes to 28890 bytes and its DOS form to 31890, one CR more for each of the 3000
    // lines.
    for (int i = 0; i < 3000; ++i) {
        text += "line " + std::to_string(i) + "\n";
        dos += "line " + std::to_string(i) + "\r\n";
    }
    for (bool by_line : {true, false}) {
        FILE* f = pc::fopen("LONG.TXT", "w");
        ASSERT_NE(f, nullptr);
        if (by_line) {
            for (size_t at = 0; at < text.size();) {
                // The search cannot fail, because the text ends in LF. Adding 1 keeps the LF with
                // its line and makes end the start of the next one.
                size_t end = text.find('\n', at) + 1;
                std::fputs(text.substr(at, end - at).c_str(), f);
                at = end;
            }
        } else {
            // The count is of the caller's bytes, so it is 28890 and leaves out the CRs added on
            // the way.
            EXPECT_EQ(std::fwrite(text.data(), 1, text.size(), f), text.size());
        }
        // The error flag has to be read before fclose, after which the stream may no longer be
        // used.
        EXPECT_FALSE(std::ferror(f));
        ASSERT_EQ(std::fclose(f), 0);
        EXPECT_EQ(get("LONG.TXT"), dos);
    }
}

TEST_F(DosStreams, TextReadingEndsAtCtrlZAndTakesBareLf) {
    // The literal before "after" is split because a hex escape takes every hex digit that follows,
    // so the 'a' would become part of it. A CR is dropped only when LF comes next: of "\r\r\n" the
    // first CR stays. In the last case the CR is byte 4096 and the LF byte 4097.
    struct Case {
        std::string file, text;
    } cases[] = {
        {"a\r\nb\r\n\x1A" "after", "a\nb\n"},
        {"unix\nlines\n", "unix\nlines\n"},
        {"lone\rcr\r", "lone\rcr\r"},
        {"mixed\r\r\nend", "mixed\r\nend"},
        {std::string(4095, 'x') + "\r\n" + "y", std::string(4095, 'x') + "\ny"},  // CR LF across a refill
    };
    for (const Case& c : cases) {
        put("T.TXT", c.file);
        FILE* f = pc::fopen("T.TXT", "r");
        ASSERT_NE(f, nullptr);
        std::string got;
        for (int ch; (ch = std::fgetc(f)) != EOF;) got.push_back(char(ch));
        // fgetc gives EOF for a read error too; feof shows that the loop stopped at an end of
        // file, which Ctrl-Z must also count as.
        EXPECT_TRUE(std::feof(f));
        std::fclose(f);
        EXPECT_EQ(got, c.text);
    }
}

TEST_F(DosStreams, OneWriteOfMoreThanADosWriteGoesOutWhole) {
    // A DOS write moves at most FFFFh bytes; a larger fwrite must not be cut.
    std::string big(70000, 'z');
    FILE* f = pc::fopen("BIG.BIN", "wb");
    ASSERT_NE(f, nullptr);
    // setvbuf has to come before any other operation on the stream. The 70000 bytes are 4465 more
    // than the 65535 of one DOS write.
    std::setvbuf(f, nullptr, _IONBF, 0);
    EXPECT_EQ(std::fwrite(big.data(), 1, big.size(), f), big.size());
    ASSERT_EQ(std::fclose(f), 0);
    EXPECT_EQ(get("BIG.BIN"), big);
}

TEST_F(DosStreams, AppendAndUpdateModes) {
    put("LOG.TXT", "first\r\n");
    FILE* f = pc::fopen("log.txt", "a");
    ASSERT_NE(f, nullptr);
    std::fputs("second\n", f);
    std::fclose(f);
    EXPECT_EQ(get("LOG.TXT"), "first\r\nsecond\r\n");
    f = pc::fopen("NEW.LOG", "a");  // "a" creates a missing file
    ASSERT_NE(f, nullptr);
    std::fputs("x", f);
    std::fclose(f);
    EXPECT_EQ(get("NEW.LOG"), "x");

    f = pc::fopen("BIN.DAT", "w+b");
    ASSERT_NE(f, nullptr);
    // Text mode would alter these: the LF would gain a CR, and reading would stop at 1Ah.
    const char bytes[] = {'\n', '\r', 0x1A, 0};
    std::fwrite(bytes, 1, 4, f);
    // C requires a positioning call between writing and reading on an update stream; the fseek
    // below does the same for the way back from reading to writing.
    std::rewind(f);
    char back[4] = {};
    EXPECT_EQ(std::fread(back, 1, 4, f), 4u);
    EXPECT_EQ(std::memcmp(back, bytes, 4), 0);
    std::fseek(f, 1, SEEK_SET);
    std::fputc('!', f);
    std::fclose(f);
    // The explicit length 4 keeps the final zero byte, at which a plain C string would end. The
    // '!' has replaced the CR at offset 1.
    EXPECT_EQ(get("BIN.DAT"), std::string("\n!\x1A\0", 4));

    EXPECT_EQ(pc::fopen("missing.txt", "r"), nullptr);
    EXPECT_EQ(doserrno(), doserr::kFileNotFound);
    EXPECT_EQ(pc::fopen("x.txt", "q"), nullptr);
}

// A drive whose files take a few bytes and then report the disk full.
class FullFs : public FileSystem {
public:
    // Reads and writes return 0 even when nothing is moved, so the count in done is the one sign
    // that the disk is full.
    class File : public FileHandle {
    public:
        uint32_t room;
        explicit File(uint32_t r) : room(r) {}
        int read(void*, uint32_t, uint32_t* done) override { *done = 0; return 0; }
        // With room 10, a write of 16 takes 10 and leaves 0; the next write takes nothing.
        int write(const void*, uint32_t n, uint32_t* done) override {
            *done = std::min(n, room);
            room -= *done;
            return 0;
        }
        int seek(int64_t) override { return 0; }
        uint32_t position() const override { return 0; }
        uint32_t size() const override { return 0; }
        int get_time(uint16_t*, uint16_t*) override { return 0; }
        int set_time(uint16_t, uint16_t) override { return 0; }
        int flush() override { return 0; }
        int close() override { return 0; }
    };
    // Each created file starts with this many bytes of its own; files do not share the room.
    uint32_t room = 10;
    int open(const std::string&, int, std::unique_ptr<FileHandle>*) override { return doserr::kFileNotFound; }
    int create(const std::string&, uint8_t, std::unique_ptr<FileHandle>* out) override {
        *out = std::make_unique<File>(room);
        return 0;
    }
    int remove(const std::string&) override { return 0; }
    int rename(const std::string&, const std::string&) override { return 0; }
    int get_attr(const std::string&, uint8_t*) override { return doserr::kFileNotFound; }
    int set_attr(const std::string&, uint8_t) override { return 0; }
    int mkdir(const std::string&) override { return 0; }
    int rmdir(const std::string&) override { return 0; }
    int list(const std::string&, std::vector<DirEntry>* out) override { out->clear(); return 0; }
    int stat(const std::string&, DirEntry*) override { return doserr::kFileNotFound; }
    int free_space(uint32_t*, uint32_t*, uint16_t*, uint16_t*) override { return 0; }
    int flush() override { return 0; }
};

TEST_F(DosStreams, AFullDiskIsSeenAtCloseAndAsAShortWrite) {
    mount(0, std::make_unique<FullFs>());
    int h = _creat("A:\\OUT.BIN", 0);
    EXPECT_EQ(_write(h, "0123456789abcdef", 16), 10);
    EXPECT_EQ(_write(h, "x", 1), 0);
    _close(h);

    FILE* f = pc::fopen("A:\\OUT.LZ", "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fwrite("0123456789abcdef", 1, 16, f), 16u);  // buffered: the failure comes later
    // Closing writes out the 16 buffered bytes, of which 10 fit, so the loss shows up here.
    EXPECT_EQ(std::fclose(f), EOF);

    f = pc::fopen("A:\\OUT.TXT", "w");
    // These 15 characters become 18 bytes with their CRs, again more than the 10 that fit.
    std::fputs("line\nline\nline\n", f);
    EXPECT_EQ(std::fclose(f), EOF);
}

TEST_F(DosStreams, ConsoleOutputGoesToTheTeletype) {
    // The LF in the format and the one puts adds both reach the screen as CR LF; putchar adds
    // nothing.
    pc::printf("a\tb\n%d", 42);
    pc::puts("!");
    pc::putchar('z');
    // No cursor moves in this fake: the tab fills to column 8 from 0.
    EXPECT_EQ(screen, "a        b\r\n42!\r\nz");
}

TEST_F(DosStreams, LineInputEchoesAndEdits) {
    type("abx\bc\r");
    char buf[16];
    pc::gets_line(buf, sizeof buf);
    EXPECT_STREQ(buf, "abc");
    // A backspace is echoed as back, blank, back, which wipes the x from the screen.
    EXPECT_EQ(screen, "abx\b \bc\r\n");

    // The screen text accumulates, so it is emptied before the next echo is compared.
    screen.clear();
    type("12345\r");
    pc::gets_line(buf, 4);  // room for 3
    EXPECT_STREQ(buf, "123");
    // The size 4 includes the null. The keys 4 and 5 find no room, and each rings the bell instead
    // of being echoed.
    EXPECT_EQ(screen, "123\a\a\r\n");

    // The stdin stream reads whole lines with the CR dropped.
    type("hello\r");
    char line[16];
    ASSERT_NE(std::fgets(line, sizeof line, pc::dos_stdin()), nullptr);
    EXPECT_STREQ(line, "hello\n");
}

// At namespace scope because the handler is a lambda without captures, which cannot reach a local
// variable of the test.
int g_breaks = 0;

TEST_F(DosStreams, CtrlCDuringInputCallsInt23) {
    g_breaks = 0;
    // The comma expression counts the call and then returns 1, which lets input continue; the
    // handler further down returns 0 to end the program.
    ctrlbrk([] { return ++g_breaks, 1; });  // go on
    type("ab");
    keys.push_back(0x2E03);  // Ctrl-C
    type("cd\r");
    char buf[16];
    pc::gets_line(buf, sizeof buf);
    EXPECT_EQ(g_breaks, 1);
    EXPECT_STREQ(buf, "cd");  // the line starts again
    EXPECT_NE(screen.find("^C\r\n"), std::string::npos);

    ctrlbrk([] { return 0; });  // abort
    keys.push_back(0x2E03);
    // EXPECT_EXIT runs the call in a child process, so the exit with code 3 does not end the test
    // run.
    EXPECT_EXIT(pc::gets_line(buf, sizeof buf), ::testing::ExitedWithCode(3), "");
}

TEST_F(DosStreams, ExtendedKeysComeAsZeroThenScanCode) {
    // The low byte is the character, 0 for a key without one, and the high byte the scan code; two
    // reads are needed to get both.
    keys.push_back(0x3B00);  // F1
    type("q");
    Regs r;
    r.ax = 0x0800;
    interrupt(0x21, r);
    EXPECT_EQ(r.al(), 0);
    r.ax = 0x0800;
    interrupt(0x21, r);
    EXPECT_EQ(r.al(), 0x3B);
    // Function 0Bh only asks whether a key is waiting and gives FFh for yes; the q is still there
    // for the next read.
    r.ax = 0x0B00;
    interrupt(0x21, r);
    EXPECT_EQ(r.al(), 0xFF);
    r.ax = 0x0100;  // with echo
    interrupt(0x21, r);
    EXPECT_EQ(r.al(), 'q');
    // Just the q is on screen, so the two reads through function 08h echoed nothing.
    EXPECT_EQ(screen, "q");
    r.ax = 0x0600;
    // DL = FFh makes function 06h read a key instead of writing a character; it does not wait, and
    // the zero flag reports that there was none.
    r.dx = 0xFF;
    interrupt(0x21, r);
    EXPECT_TRUE(r.zero());  // nothing waiting
}

}  // namespace
}  // namespace pc
