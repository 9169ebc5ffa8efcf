// The sum of a check's changes, the erased files of the rewritten table, the
// stop key and the hot keys during the disk work.
#include "kavix/disk_processing.h"

#include "kavix/change_analysis.h"
#include "kavix/kavix_test_support.h"
#include "kavix/pending.h"
#include "kavix/ui/keys.h"
#include "platform/text.h"

namespace kavix::test {
namespace {

constexpr uint16_t kBiosRight = 0x4D00;

TEST(DiskProcessing, ChangesOfTheTenSteps) {
    struct Case {
        int16_t counts[kCheckSteps];
        int sum;
    } cases[] = {
        {{-1, -1, 0, 0, 0, 0, 0, 0, 0, 0}, 0},  // sectors not checked are no changes
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {{1, 2, 0, 0, 0, 0, 0, 0, 0, 0}, 3},    // changed, restored
        {{-1, 0, 1, 2, 3, 4, 5, 6, 7, 8}, 36},
    };
    for (const Case& c : cases) EXPECT_EQ(sum_of_changes(c.counts), c.sum);
}

class Processing : public KavixDiskTest {};

TEST_F(Processing, ErasedFilesLeaveTheNewTable) {
    start({});
    ASSERT_EQ(alloc_table_arrays(&new_table, 0, 3), 0);
    for (int i = 0; i < 3; ++i) {
        new_table.files[i].cluster = uint16_t(10 + i);
        new_table.file_cells[i].flags = i == 1 ? kFileErased : kFileMatched;
    }
    new_table.file_count = 3;
    drop_erased_files();
    ASSERT_EQ(new_table.file_count, 2);
    EXPECT_EQ(new_table.files[0].cluster, 10);
    EXPECT_EQ(new_table.files[1].cluster, 12);
}

TEST_F(Processing, StopKeyAsksWhatToStop) {
    start({});
    EXPECT_EQ(poll_interrupt_key(), 0);  // no key
    struct Case {
        std::vector<uint16_t> keys;
        int16_t answer;
    } cases[] = {
        {{kBiosEsc, kBiosEnter}, 3},                          // "Нет": go on
        {{kBiosEsc, kBiosRight, kBiosEnter}, 1},              // "Одного"
        {{kBiosEsc, kBiosRight, kBiosRight, kBiosEnter}, 2},  // "Всех выбранных"
        {{kBiosEsc, kBiosEsc}, 3},                            // Esc in the question goes on too
    };
    for (const Case& c : cases) {
        for (uint16_t k : c.keys) pc::keyboard::push(k);
        EXPECT_EQ(poll_interrupt_key(), c.answer);
    }
}

TEST_F(Processing, HotKeysDuringTheDiskWork) {
    const std::string fd = make_test_floppy();
    // Alt+D, Esc, Right, Enter: where Alt+D is blocked, Esc stops the work and
    // "Одного" ends this disk (1); had the DOS command box opened, Esc would
    // have closed it and the work gone on to its end (0). Alt+H still shows
    // the help, which takes the Esc.
    struct Case {
        uint16_t hot_key;
        int16_t result;
    } cases[] = {{0x2000 /* Alt+D */, 1}, {0x2F00 /* Alt+V */, 1}, {0x2300 /* Alt+H */, 0}};
    start({{"DOSPC_FDD0", fd}});
    mode_flags = uint16_t(mode_flags | kModeBuild | kModeBuildWithoutAsking);
    for (const Case& c : cases) {
        for (uint8_t before : {0, 1}) {
            command_box_blocked = before;
            for (uint16_t k : {c.hot_key, kBiosEsc, kBiosRight, kBiosEnter}) pc::keyboard::push(k);
            EXPECT_EQ(process_disk('A'), c.result) << std::hex << c.hot_key;
            EXPECT_EQ(command_box_blocked, before);  // the screens around keep their own state
            pc::keyboard::clear();
        }
    }
}

TEST_F(Processing, F10DuringTheDiskWorkEndsTheProgram) {
    const std::string fd = make_test_floppy();
    start({{"DOSPC_FDD0", fd}});
    mode_flags = uint16_t(mode_flags | kModeBuild | kModeBuildWithoutAsking);
    pc::keyboard::push(0x4400);  // F10
    EXPECT_EXIT(process_disk('A'), ::testing::ExitedWithCode(0), "");
}

TEST_F(Processing, FloppyRecordIsPutBackAfterTheDisk) {
    const std::string fd = make_test_floppy();
    start({{"DOSPC_FDD0", fd}});
    mode_flags = uint16_t(mode_flags | kModePersonal | kModeBuild | kModeBuildWithoutAsking);
    current_record = &settings.personal;
    EXPECT_EQ(process_disk('A'), 0);
    EXPECT_EQ(current_record, &settings.personal);
    EXPECT_TRUE(mode_flags & kModePersonal);
    // A floppy's table lies in its own root, with /P as well.
    std::string table;
    ASSERT_TRUE(dos_get("A:\\KAVIX\xCD\xB0\xCD.\xB0\xB0\xB0", &table));
    EXPECT_GT(table.size(), 1061u);
}

}  // namespace
}  // namespace kavix::test
