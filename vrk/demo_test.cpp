// Start-up with the resource file: the message for a file that is not there
// and the one for a file that cannot be used.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/host/host.h"
#include "platform/machine.h"
#include "platform/machine_internal.h"
#include "platform/text.h"
#include "vrk/designer.h"
#include "vrk/vrks_layout.h"

namespace vrk {
namespace {

using namespace pc::literals;

// Keeps the screen's row 12 as it is when a pause of a second begins: the
// pause of a message box.
class PauseWatcher : public pc::host::Host {
public:
    explicit PauseWatcher(std::string* text, uint8_t* attr) : text_(text), attr_(attr) {}
    void keyboard_idle(bool) override {
        ADD_FAILURE() << "the program waited for a key";
        pc::halt(pc::kExitScriptEnded, "no keys here");
    }
    void wait(uint64_t us) override {
        if (us != 1000000) return;
        text_->clear();
        for (int x = 1; x <= kScreenCols; ++x) *text_ += char(cell_char(x, 12));
        *attr_ = cell_attr(40, 12);
    }

private:
    std::string* text_;
    uint8_t* attr_;
};

TEST(DesignerStart, AMissingResourceFileAndADamagedOneHaveTheirOwnMessages) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vrk_start_" + std::to_string(getpid()));
    struct Case {
        const char* what;
        int bytes;  // of VRKS; -1 for none
        std::string message;
    };
    const Case cases[] = {
        {"no file", -1, " Нет файла VRKS ! "_cp},
        {"an empty file", 0, " Файл VRKS испорчен ! "_cp},
        {"one record short", vrks::kFileBytes - vrks::kRecordBytes, " Файл VRKS испорчен ! "_cp},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (c.bytes >= 0) std::ofstream(dir / "VRKS", std::ios::binary) << std::string(size_t(c.bytes), 'x');
        pc::boot_for_test(dir.string());
        std::string row;
        uint8_t attr = 0;
        pc::host::set_current(std::make_unique<PauseWatcher>(&row, &attr));
        char name[] = "VRK";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(designer_main(1, argv), 1) << c.what;
        const size_t at = row.find(c.message);
        EXPECT_NE(at, std::string::npos) << c.what << ": " << pc::cp866_to_utf8(row);
        EXPECT_EQ(at, size_t(40 - int(c.message.size()) / 2)) << c.what;  // centred at column 40, the frame before it
        EXPECT_EQ(attr, 0x4E) << c.what;
    }
    pc::host::set_current(nullptr);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vrk
