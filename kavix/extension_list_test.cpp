// The record edits of the extension list editor.
#include "kavix/extension_list.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kavix {
namespace {

TEST(ExtensionList, AppendAndRemove) {
    SettingsRecord r = default_common_record();
    ASSERT_EQ(r.count, 9);
    // Removing the first of COM, EXE, SYS (types 2, 2, 1) moves the rest up.
    ASSERT_TRUE(remove_extension(&r, 0));
    EXPECT_EQ(r.count, 8);
    EXPECT_STREQ(r.extensions[0], "EXE");
    EXPECT_STREQ(r.extensions[1], "SYS");
    EXPECT_EQ(r.types[0], 2);
    EXPECT_EQ(r.types[1], 1);
    EXPECT_STREQ(r.editors[1], "edit.com");

    // A new entry: blanks, the default programs, and a type the loader takes.
    ASSERT_TRUE(append_extension(&r));
    EXPECT_EQ(r.count, 9);
    EXPECT_STREQ(r.extensions[8], "   ");
    EXPECT_STREQ(r.viewers[8], "wpview.exe");
    EXPECT_STREQ(r.editors[8], "edit.com");
    EXPECT_GE(r.types[8], 1);
    EXPECT_LE(r.types[8], 3);
    uint8_t packed[kSettingsRecordSize];
    pack_settings_record(r, packed);
    SettingsRecord back;
    EXPECT_TRUE(unpack_settings_record(packed, &back));

    while (r.count < kMaxExtensions) ASSERT_TRUE(append_extension(&r));
    EXPECT_FALSE(append_extension(&r));  // 18 entries: nothing
    SettingsRecord one = default_floppy_record();
    EXPECT_FALSE(remove_extension(&one, 0));  // the last entry stays
    EXPECT_EQ(one.count, 1);
}

TEST(ExtensionList, StoredFieldForms) {
    SettingsRecord r = default_common_record();
    store_extension(&r, 0, "bak");
    EXPECT_STREQ(r.extensions[0], "BAK");
    store_extension(&r, 0, "b");
    EXPECT_STREQ(r.extensions[0], "B  ");
    store_extension(&r, 0, "\xA4\xAE\xAA");  // Cyrillic, upper-cased too
    EXPECT_STREQ(r.extensions[0], "\x84\x8E\x8A");
    char name[13];
    store_program_name(name, "VIEW.BAT");
    EXPECT_STREQ(name, "view.bat");
    store_program_name(name, "a_name_far_too_long.exe");
    EXPECT_EQ(std::strlen(name), 12u);
}

TEST(ExtensionList, ChecksumTypesCycle) {
    EXPECT_EQ(next_checksum_type(1), 2);
    EXPECT_EQ(next_checksum_type(2), 3);
    EXPECT_EQ(next_checksum_type(3), 1);
    EXPECT_EQ(next_checksum_type(0), 1);
}

}  // namespace
}  // namespace kavix
