/*
 * Drives the printer through both biosprint and pc::printer, and compares the status bytes with
 * what reaches the sink file. The printer's state is global, so every case configures it afresh
 * and teardown clears it. Sent bytes may wait in the stdio buffer, so the cases flush before
 * reading the file back.
 */
#include "platform/bios/printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/bios/bios.h"
#include "platform/core_test_util.h"
#include "platform/machine.h"

namespace {

using pc::test::slurp;

class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::boot_for_test();
        path = pc::test::temp_path("printer");
        std::filesystem::remove(path);
    }
    void TearDown() override {
        // Closes the sink before its file is removed, and drops the path and any failure.
        pc::printer::configure("");
        std::filesystem::remove(path);
    }
    std::filesystem::path path;
};

TEST_F(PrinterTest, WithoutASinkItIsNotReady) {
    pc::printer::configure("");
    EXPECT_EQ(pc::biosprint(2, 0, 0), 0x30);
    EXPECT_EQ(pc::biosprint(0, 'x', 0), 0x30);
}

TEST_F(PrinterTest, BytesAreAppendedRaw) {
    {
        std::ofstream pre(path, std::ios::binary);
        pre << "old";
    }
    pc::printer::configure(path.string());
    EXPECT_EQ(pc::biosprint(2, 0, 0), 0x90);
    for (int b : {0x1B, 0x2A, 0x00, 0x0A, 0xFF}) EXPECT_EQ(pc::biosprint(0, b, 0), 0x90);
    pc::printer::flush();
    // The explicit length, 3 old bytes plus 5 sent, keeps the 00h from ending the expected string.
    EXPECT_EQ(slurp(path), std::string("old\x1B\x2A\x00\x0A\xFF", 8));
    EXPECT_TRUE(pc::test::kept_from_children(path));  // programs the machine starts do not get it
}

TEST_F(PrinterTest, FailsAfterTheSetNumberOfBytes) {
    pc::printer::configure(path.string(), 2);
    EXPECT_EQ(pc::printer::send('a'), 0x90);
    EXPECT_EQ(pc::printer::send('b'), 0x90);
    EXPECT_EQ(pc::printer::status(), 0x08);
    EXPECT_EQ(pc::printer::send('c'), 0x08);  // lost, and reported as such
    pc::printer::flush();
    EXPECT_EQ(slurp(path), "ab");
}

TEST_F(PrinterTest, ASinkThatCannotBeOpenedIsAnError) {
    // configure opens nothing; the first send tries, fails and latches the error that status then
    // reports.
    pc::printer::configure("/nonexistent/folder/lpt");
    EXPECT_EQ(pc::printer::send('a'), 0x08);
    EXPECT_EQ(pc::printer::status(), 0x08);
}

}  // namespace
