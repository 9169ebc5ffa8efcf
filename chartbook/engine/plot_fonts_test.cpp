/*
 * Checks zadfont through the globals it leaves behind, with a graphics mode set first because a
 * stroked font is probed by selecting it. One test drives the choices that must end in the pixel
 * font; the other copies built font files into the machine's folder and compares the scaling with
 * a table.
 */
#include "chartbook/engine/plot_fonts.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "chartbook/document/doc_test_support.h"
#include "chartbook/document/model.h"
#include "platform/graphics/graphics.h"

namespace chartbook {
namespace {

using namespace testing;

// The stroked font files made by the build, beside the test program's folder.
std::filesystem::path built_fonts() {
    std::error_code ec;
    // The first parent_path drops the program name, the second its folder.
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "fonts";
}

class PlotFont : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        ASSERT_TRUE(pc::gfx::set_custom_mode(640, 480, 1));
        bukw = 2;
        zp1 = 4;
    }
};

TEST_F(PlotFont, PixelFontWhenTheFileIsMissingOrUnusable) {
    // 2 is in range but has no file yet; 5 and -1 must be turned away before they index the font
    // name table.
    for (const int choice : {0, 2, 5, -1}) {
        zp = choice;
        zadfont(choice);
        EXPECT_EQ(zp, 0) << choice;
        EXPECT_EQ(nfont, 0);
        EXPECT_EQ(kfont, 2);  // the title size bukw
        EXPECT_EQ(kfont1, 1);
        EXPECT_FLOAT_EQ(kumh, 1.0f);
        EXPECT_EQ(smram, 2);
        EXPECT_EQ(multx + multy + divx + divy, 4);
    }
    // A file that is there but is no font is not used either.
    put_file("LITT.CHR", "not a font at all");
    // zadfont only ever clears zp, so the choice is stored beforehand, here and below.
    zp = 1;
    zadfont(1);
    EXPECT_EQ(zp, 0);
    EXPECT_EQ(nfont, 0);
    // The failed probe must not leave an error pending for later drawing.
    EXPECT_EQ(pc::graphresult(), pc::grOk);
}

TEST_F(PlotFont, StrokedFontsAndTheirScaling) {
    const std::filesystem::path fonts = built_fonts();
    if (!std::filesystem::exists(fonts / "litt.chr")) GTEST_SKIP() << "no font files at " << fonts;
    for (const char* f : {"litt.chr", "trip.chr", "lcom.chr"}) std::filesystem::copy_file(fonts / f, folder_ / f);
    struct Case {
        int font, size, mult, div;
        float kumh;
    };
    // Font 1 scales by zp1 * 4 + 8 over 16, so size 4 gives 24; the others by zp1 * 2 + 14 over
    // 40, so font 3 at size 8 gives 30.
    for (const Case c : {Case{1, 4, 24, 16, 0.5f}, Case{1, 1, 12, 16, 0.5f}, Case{1, 8, 40, 16, 0.5f},
                         Case{2, 4, 22, 40, 0.8f}, Case{2, 1, 16, 40, 0.8f}, Case{3, 8, 30, 40, 0.7f}}) {
        zp = c.font;
        zp1 = c.size;
        zadfont(c.font);
        EXPECT_EQ(zp, c.font);
        EXPECT_GT(nfont, 0);
        EXPECT_EQ(kfont, 0);
        EXPECT_EQ(kfont1, 0);
        EXPECT_EQ(smbukw, 1);
        EXPECT_EQ(multx, c.mult) << c.font << " " << c.size;
        EXPECT_EQ(multy, c.mult);
        EXPECT_EQ(divx, c.div);
        EXPECT_FLOAT_EQ(kumh, c.kumh);
    }
    // Installed again for every page: the same font number each time.
    const int first = nfont;
    zadfont(3);
    EXPECT_EQ(nfont, first);
}

}  // namespace
}  // namespace chartbook
