// Tests of the virtual screen and the window stack.
#include "kavix/ui/window_kit.h"

#include <cstring>

#include "kavix/ui/kit_test_support.h"
#include "platform/clock.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "platform/text.h"

namespace kavix::test {
namespace {

using namespace pc::literals;

const ColourPair kBlue = {{0x1F, 0x70}};
const ColourPair kRed = {{0x4E, 0x07}};
const ColourPair kGreen = {{0x2F, 0x0F}};

// A plain window filled with one letter on every inner row.
struct Box {
    Window w;
    char line[81];
    Box(int top, int left, int height, int width, const ColourPair* colour, char fill)
        : w(make_window(top, left, height, width, colour)) {
        w.flags = 0;
        std::memset(line, fill, sizeof line - 1);
        line[80] = 0;
    }
    int16_t open() {
        int16_t r = open_window(&w);
        if (r == 0)
            for (int i = 0; i < inner_height(&w); ++i) print_in_window(i, 0, nullptr, line, &w);
        return r;
    }
};

class WindowKit : public KitTest {};

TEST_F(WindowKit, OpenCloseAndRedrawOrder) {
    Box a(2, 2, 6, 20, &kBlue, 'A');
    Box b(4, 10, 6, 20, &kRed, 'B');
    Box c(3, 6, 6, 20, &kGreen, 'C');
    ASSERT_EQ(a.open(), 0);
    ASSERT_EQ(b.open(), 0);
    c.w.level = 2;  // between B (top) and A
    ASSERT_EQ(c.open(), 0);
    redraw_windows(open_window_count);

    EXPECT_EQ(open_window_count, 3);
    EXPECT_EQ(window_at_level(1), &b.w);
    EXPECT_EQ(window_at_level(2), &c.w);
    EXPECT_EQ(window_at_level(3), &a.w);
    EXPECT_EQ(window_at_level(4), nullptr);
    EXPECT_EQ(a.w.level, 3);
    EXPECT_EQ(ch(5, 12), 'B');  // all three overlap here
    EXPECT_EQ(ch(3, 7), 'C');   // C over A
    EXPECT_EQ(ch(2, 3), 'A');

    // Closing the top window shows what was below it.
    ASSERT_EQ(close_window(0, &b.w), 0);
    EXPECT_EQ(ch(5, 12), 'C');
    EXPECT_EQ(attr(5, 12), 0x2F);
    EXPECT_EQ(c.w.level, 1);
    EXPECT_EQ(a.w.level, 2);
    EXPECT_FALSE(b.w.flags & kWinOpen);
    EXPECT_EQ(b.w.level, 1);  // a plain reopen puts it back on top

    // A closed window closes again as done; an open one refuses to open twice.
    EXPECT_EQ(close_window(0, &b.w), 0);
    EXPECT_EQ(open_window(&a.w), 1);

    // A window in the middle leaves the stack linked and counted.
    ASSERT_EQ(close_window(0, &c.w), 0);
    EXPECT_EQ(open_window_count, 1);
    EXPECT_EQ(top_window, &a.w);
    EXPECT_EQ(a.w.level, 1);
    EXPECT_EQ(ch(5, 12), 'A');
}

TEST_F(WindowKit, WindowOffTheStackLeavesTheStackAlone) {
    Box a(2, 2, 6, 20, &kBlue, 'A');
    ASSERT_EQ(a.open(), 0);
    Box x(10, 10, 4, 10, &kRed, 'X');
    x.w.level = 3;  // only one window is open
    EXPECT_EQ(open_window(&x.w), 1);
    EXPECT_TRUE(x.w.flags & kWinOpen);
    EXPECT_EQ(open_window_count, 1);
    EXPECT_EQ(window_at_level(1), &a.w);
    EXPECT_EQ(ch(11, 11), 0);  // never drawn

    ASSERT_EQ(close_window(0, &x.w), 0);
    EXPECT_FALSE(x.w.flags & kWinOpen);
    EXPECT_EQ(open_window_count, 1);
    EXPECT_EQ(top_window, &a.w);
    EXPECT_EQ(a.w.level, 1);
    // The record is usable again, on top this time.
    EXPECT_EQ(x.open(), 0);
    EXPECT_EQ(top_window, &x.w);
}

TEST_F(WindowKit, OpenThatRunsOutOfMemoryLeavesTheWindowClosed) {
    // Out of memory for the saved area, then for the window's own store.
    for (const uint8_t flags : {uint8_t(kWinSaveArea), uint8_t(0)}) {
        Box a(2, 2, 6, 20, &kBlue, 'A');
        a.w.flags = flags;
        kit_alloc_budget = 0;
        EXPECT_EQ(open_window(&a.w), -1);
        EXPECT_FALSE(a.w.flags & kWinOpen);
        EXPECT_EQ(a.w.saved, nullptr);
        EXPECT_EQ(a.w.store, nullptr);
        EXPECT_EQ(open_window_count, 0);
        kit_alloc_budget = -1;
        EXPECT_EQ(a.open(), 0);  // a later try opens it
        EXPECT_EQ(close_window(0, &a.w), 0);
    }
}

TEST_F(WindowKit, TitlesThatJustFitAreDrawnAndLongerOnesAreNot) {
    struct Case {
        const char* title;
        uint8_t align;
        int column;  // where it starts, -1 = not drawn
    };
    const Case cases[] = {
        {"12345678", kAlignCentre, 11},  // width - 2 = 8 characters: drawn
        {"123456789", kAlignCentre, -1},
        {" T ", kAlignLeft, 12},
        {" T ", kAlignRight, 16},  // 10 + 8 - 3 + 1
        {" T ", kAlignCentre, 14},  // 10 + 8 / 2 - 3 / 2 + 1
    };
    for (const Case& c : cases) {
        Window w = make_window(5, 10, 4, 10, &kBlue, kSingleFrame);
        w.top_title = Title{c.title, &kRed, c.align};
        ASSERT_EQ(open_window(&w), 0);
        const std::string row = text(5, 10, 10);
        if (c.column < 0) {
            EXPECT_EQ(row, "┌────────┐"_cp) << c.title;
        } else {
            const size_t len = std::strlen(c.title);
            EXPECT_EQ(row.substr(size_t(c.column - 10), len), c.title) << c.title;
            EXPECT_EQ(attr(5, c.column), 0x4E) << c.title;
        }
        close_window(0, &w);
    }
}

TEST_F(WindowKit, ShadowsAtTheScreenEdges) {
    // A window in the bottom-right corner: the shadow and the saved area stop
    // at the screen's edge, and closing puts back exactly what was there.
    fill_cells(0, 0, 'z', 80, 0x12);
    Box bg(0, 0, 25, 80, &kBlue, '.');
    ASSERT_EQ(bg.open(), 0);
    flush_screen();
    std::vector<uint8_t> before(4000);
    pc::copy_out(before.data(), video_memory.seg, video_memory.off, before.size());

    Box corner(22, 76, 3, 4, &kRed, 'C');
    corner.w.flags = kWinShadow | kWinSaveArea;
    ASSERT_EQ(corner.open(), 0);
    EXPECT_EQ(ch(24, 79), 'C');
    EXPECT_EQ(attr(23, 79), 0x4E);  // the shadow columns lie off the screen
    flush_screen();
    ASSERT_EQ(close_window(0, &corner.w), 0);
    std::vector<uint8_t> after(4000);
    pc::copy_out(after.data(), video_memory.seg, video_memory.off, after.size());
    EXPECT_EQ(before, after);
    EXPECT_EQ(attr(24, 79), 0x1F);

    // Shadow cells: the row below from column + 2, the two columns at the right
    // from the second row down.
    Box s(10, 20, 3, 6, &kRed, 'S');
    s.w.flags = kWinShadow;
    ASSERT_EQ(s.open(), 0);
    EXPECT_EQ(attr(13, 21), 0x1F);
    EXPECT_EQ(attr(13, 22), 0x07);
    EXPECT_EQ(attr(13, 27), 0x07);
    EXPECT_EQ(attr(13, 28), 0x1F);
    EXPECT_EQ(attr(10, 26), 0x1F);
    EXPECT_EQ(attr(11, 26), 0x07);
    EXPECT_EQ(attr(12, 27), 0x07);
    EXPECT_EQ(ch(11, 26), '.');  // a shadow keeps the characters
    close_window(0, &s.w);

    Box blocks(10, 20, 3, 6, &kRed, 'S');
    blocks.w.flags = kWinBlockShadow;
    ASSERT_EQ(blocks.open(), 0);
    EXPECT_EQ(cell_at(13, 22), 0x00DB);
    EXPECT_EQ(cell_at(11, 27), 0x00DB);
}

TEST_F(WindowKit, ScrollBarsAndTheirThumbs) {
    LineStore store;
    store.capacity = 40;
    ASSERT_EQ(alloc_text_lines(&store), 0);
    for (int i = 0; i < 40; ++i) append_text_line(0, nullptr, "line", &store);
    Window w = make_window(2, 16, 15, 48, &kBlue, kSingleFrame);  // 13 inner rows
    w.vertical_bar = 1;
    w.horizontal_bar = 36;
    w.bar_colour = &kRed;
    w.thumb_colour = &kGreen;
    w.store = &store;
    ASSERT_EQ(open_window(&w), 0);

    struct Case {
        uint8_t longest;
        uint8_t first_column;
        int16_t first_line;
        int thumb_column;  // -1: no horizontal thumb expected (nothing to check)
        int thumb_row;
    };
    const Case cases[] = {
        {46, 0, 0, 27, 4},     // nothing to scroll sideways, top of the list
        {100, 1, 1, 28, 5},    // scrolled at all: the thumb leaves the first cell
        {100, 54, 27, 60, 14}, // at the end of both ranges
        {100, 200, 27, 60, 14},// scrolled past the longest line: stays on the track
    };
    for (const Case& c : cases) {
        store.longest = c.longest;
        w.first_column = c.first_column;
        w.first_line = c.first_line;
        draw_window(&w);
        EXPECT_EQ(cell_at(16, 26), 0x2F11);
        EXPECT_EQ(cell_at(16, 61), 0x2F10);
        EXPECT_EQ(ch(16, 62), 0xC4);  // frame between the bar and the corner
        EXPECT_EQ(cell_at(16, c.thumb_column), 0x2FFE) << int(c.first_column);
        EXPECT_EQ(cell_at(3, 63), 0x2F1E);
        EXPECT_EQ(cell_at(15, 63), 0x2F1F);
        EXPECT_EQ(cell_at(c.thumb_row, 63), 0x2FFE) << c.first_line;
        int thumbs = 0;
        for (int r = 4; r <= 14; ++r) thumbs += ch(r, 63) == 0xFE;
        EXPECT_EQ(thumbs, 1);
    }
    EXPECT_EQ(attr(16, 40), 0x4E);  // the track's own colour
    close_window(0, &w);
    free_text_lines(&store);

    // Too small for bars: inner width 3, height 5.
    Window small = make_window(5, 5, 5, 5, nullptr, kDoubleFrame);
    small.vertical_bar = 1;
    small.horizontal_bar = 3;
    ASSERT_EQ(open_window(&small), 0);
    EXPECT_EQ(text(9, 5, 5), "╚═══╝"_cp);
    EXPECT_EQ(text(6, 9, 1), "║"_cp);
}

TEST_F(WindowKit, RowsPastTheStoreDrawBlank) {
    LineStore store;
    store.capacity = 2;
    ASSERT_EQ(alloc_text_lines(&store), 0);
    append_text_line(0, nullptr, "one", &store);
    Window w = make_window(1, 1, 4, 10, &kBlue);
    w.flags = 0;
    w.store = &store;
    ASSERT_EQ(open_window(&w), 0);  // grows the store to the four rows
    EXPECT_EQ(store.capacity, 4);
    w.first_line = 3000;
    draw_window(&w);
    EXPECT_EQ(text(1, 1, 10), std::string(10, ' '));
    w.first_line = 0;
    w.first_column = 1;
    draw_window(&w);
    EXPECT_EQ(text(1, 1, 4), "ne  ");
    close_window(0, &w);
    free_text_lines(&store);
}

TEST_F(WindowKit, DisplayKindFromTheBiosDataArea) {
    struct Case {
        uint8_t ega_info;
        uint16_t equipment;
        bool colour, wait;
    };
    const Case cases[] = {
        {0x60, 0x0020, true, false},  // EGA/VGA active, colour monitor
        {0x62, 0x0030, false, false}, // EGA/VGA active, monochrome monitor
        {0x64, 0x0020, true, true},   // EGA/VGA that wants the retrace wait
        {0x68, 0x0030, false, false}, // EGA not active: the equipment word, monochrome adapter
        {0x00, 0x0020, true, true},   // no EGA: a CGA
    };
    for (const Case& c : cases) {
        pc::pokeb(pc::bda::kSeg, pc::bda::kEgaInfo, c.ega_info);
        pc::poke(pc::bda::kSeg, pc::bda::kEquipment, c.equipment);
        detect_display(true);
        EXPECT_EQ(colour_display, c.colour) << int(c.ega_info);
        EXPECT_EQ(retrace_wait, c.wait) << int(c.ega_info);
    }
    // Detection is done once unless forced.
    pc::pokeb(pc::bda::kSeg, pc::bda::kEgaInfo, 0x60);
    detect_display(false);
    EXPECT_TRUE(retrace_wait);
}

TEST_F(WindowKit, MonochromeDisplayUsesTheSecondHalfOfEveryPair) {
    pc::pokeb(pc::bda::kSeg, pc::bda::kEgaInfo, 0x62);
    ASSERT_EQ(init_screen(25, 80), 0);
    EXPECT_EQ(colour_index, 1);
    Box a(1, 1, 3, 10, &kBlue, 'A');
    ASSERT_EQ(a.open(), 0);
    EXPECT_EQ(attr(1, 1), 0x70);
}

TEST_F(WindowKit, FlushCopiesTheWholeScreenOnlyWhileAWindowIsOpen) {
    std::vector<uint8_t> video(4000);
    fill_cells(0, 0, 'q', 80, 0x17);
    flush_screen();  // nothing open: video memory keeps what it had
    pc::copy_out(video.data(), video_memory.seg, video_memory.off, video.size());
    EXPECT_NE(video[0], 'q');

    for (const bool wait : {false, true}) {
        retrace_wait = wait;
        Box a(3, 4, 2, 5, &kRed, wait ? 'W' : 'F');
        ASSERT_EQ(a.open(), 0);
        flush_screen();
        pc::copy_out(video.data(), video_memory.seg, video_memory.off, video.size());
        EXPECT_EQ(std::memcmp(video.data(), virtual_screen, 4000), 0) << wait;
        EXPECT_EQ(video[(3 * 80 + 4) * 2], wait ? 'W' : 'F');
        close_window(0, &a.w);
    }
}

TEST_F(WindowKit, DosScreenIsKeptAndPutBack) {
    // The DOS screen holds a 00h cell in the middle of a row.
    std::vector<uint8_t> dos(4000);
    for (int i = 0; i < 2000; ++i) {
        dos[i * 2] = uint8_t('a' + i % 26);
        dos[i * 2 + 1] = uint8_t(i % 7 + 1);
    }
    dos[(2 * 80 + 5) * 2] = 0x00;
    pc::copy_in(video_memory.seg, video_memory.off, dos.data(), dos.size());

    ASSERT_EQ(save_dos_screen(), 0);
    EXPECT_EQ(top_window, &main_window);
    EXPECT_EQ(main_window_store.count, 25);
    const std::string row2 = line_text(&main_window_store, 2);
    ASSERT_EQ(row2.size(), 80u);
    EXPECT_EQ(row2[5], ' ');
    EXPECT_EQ(row2[6], char(dos[(2 * 80 + 6) * 2]));
    EXPECT_EQ(ch(2, 79), dos[(2 * 80 + 79) * 2]);
    EXPECT_EQ(attr(2, 79), dos[(2 * 80 + 79) * 2 + 1]);

    Box a(5, 5, 5, 20, &kBlue, 'A');
    ASSERT_EQ(a.open(), 0);
    flush_screen();
    close_all_windows();
    EXPECT_EQ(open_window_count, 0);
    std::vector<uint8_t> video(4000);
    pc::copy_out(video.data(), video_memory.seg, video_memory.off, video.size());
    EXPECT_EQ(video, dos);
}

TEST_F(WindowKit, MoveWindowAndScrollList) {
    Box bg(0, 0, 25, 80, &kBlue, '.');
    ASSERT_EQ(bg.open(), 0);
    Box a(13, 37, 5, 10, &kRed, 'A');
    ASSERT_EQ(a.open(), 0);
    EXPECT_EQ(move_window(5, &a.w), 0);
    EXPECT_EQ(a.w.top, 8);
    EXPECT_EQ(ch(8, 40), 'A');
    EXPECT_EQ(ch(13, 40), '.');
    EXPECT_EQ(move_window_by(2, -1, &a.w), 0);
    EXPECT_EQ(a.w.top, 10);
    EXPECT_EQ(move_window(11, &a.w), 1);  // would leave the screen
    EXPECT_EQ(a.w.top, 10);

    Box saved(2, 2, 3, 3, &kRed, 'S');
    saved.w.flags = kWinSaveArea;
    ASSERT_EQ(saved.open(), 0);
    EXPECT_EQ(move_window(1, &saved.w), 1);  // a window with a saved area stays put

    LineStore store;
    store.capacity = 3;
    ASSERT_EQ(alloc_text_lines(&store), 0);
    for (const char* t : {"l0", "l1", "l2"}) append_text_line(0, nullptr, t, &store);
    Window list = make_window(20, 60, 3, 6);
    list.store = &store;
    ASSERT_EQ(open_window(&list), 0);
    EXPECT_EQ(scroll_list(2, 1, &list), 0);
    EXPECT_EQ(list.first_line, 2);
    EXPECT_GE(store.capacity, 5);  // grown to keep the view inside the store
    EXPECT_EQ(text(20, 60, 2), "l2");
    EXPECT_EQ(scroll_list(5, -1, &list), 0);
    EXPECT_EQ(list.first_line, 0);  // stops at line 0
    EXPECT_EQ(scroll_list_sideways(1, 1, &list), 0);
    EXPECT_EQ(text(20, 60, 2), "0 ");
    close_window(0, &list);
    free_text_lines(&store);
}

TEST_F(WindowKit, ToneProgramsTheTimerAndSoundOffIsSilentAndInstant) {
    mode_flags = 0x4400;
    struct Case {
        uint16_t hz;
        double expect_hz;
    };
    const Case cases[] = {
        {900, 1193182.0 / 1320},   // (59642 / 900) x 20
        {10, 1193182.0 / 65535},   // too low for 16 bits: the slowest tone
        {65000, 1193182.0 / 1},    // above 59642 Hz: the divisor never becomes 0
    };
    for (const Case& c : cases) {
        const uint64_t t0 = pc::clock::now_us();
        sound_tone(c.hz, 40);
        EXPECT_NEAR(pc::speaker::frequency(), c.expect_hz, 0.5) << c.hz;
        EXPECT_FALSE(pc::speaker::on());
        EXPECT_GE(pc::clock::now_us() - t0, 40000u);
    }
    EXPECT_GT(delay_loops_per_ms, 0u);

    mode_flags = 0x4400 | kModeSoundOff;
    const uint64_t t0 = pc::clock::now_us();
    sound_tone(900, 1000);
    EXPECT_LT(pc::clock::now_us() - t0, 1000u);  // not the second of the tone
}

}  // namespace
}  // namespace kavix::test
