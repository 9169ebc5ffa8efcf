// The virtual screen, the window stack and the drawing of windows.
#include "kavix/ui/window_kit.h"

#include <cstring>

#include "kavix/ui/pending.h"
#include "platform/bios/bios.h"
#include "platform/cpu.h"
#include "platform/ports.h"
#include "platform/text.h"

namespace kavix {

using namespace pc::literals;

// Draws overlapping text windows into an in-memory grid of character and attribute cells and
// copies that grid to video memory. Text goes into a window's line store, draw_inner_row turns the
// visible part into cells, and flush_screen shows them; restoring a saved area also writes video
// memory directly. init_screen has to succeed first, because drawing does nothing while
// virtual_screen is null. The stack is a linked list from top_window downwards, and each window's
// level and open_window_count are adjusted whenever one is linked or unlinked. Redrawing runs from
// the lower level up to 1, so that higher windows and their shadows land on top.
const char* const kSingleFrame = "┌┐┘└──││"_cp;
const char* const kDoubleFrame = "╔╗╝╚══║║"_cp;

uint8_t* virtual_screen = nullptr;
uint16_t screen_bytes = 0;
uint8_t screen_rows = 0;
uint8_t screen_columns = 0;
// Set by init_screen from the current video mode and the BIOS page offset; the row routines add a
// cell offset to it.
pc::far_ptr video_memory;
bool colour_display = true;
bool retrace_wait = false;
// Chosen in init_screen after display detection: 0 on a colour display, 1 on a monochrome one.
uint8_t colour_index = 0;
bool mouse_present = false;
bool pointer_is_shown = false;

// Counts only the windows linked from top_window. A window that open_window left off the stack has
// kWinOpen set but isn't counted here.
uint8_t open_window_count = 0;
Window* top_window = nullptr;

Window main_window;
LineStore main_window_store;

int32_t kit_alloc_budget = -1;

namespace {

// Set by the first detection, so that a later detect_display(false) keeps the earlier result.
bool g_display_known = false;
// Buttons already acted on. A bit stays set while readings keep finding that button down.
int g_consumed_buttons = 0;
// The result of the latest mouse_buttons reading, which mouse_consume uses instead of asking the
// driver again.
int g_last_buttons = 0;

// Colour of the main window. write_cells takes a colour byte of 0 as "use the window colour", so a
// captured cell whose attribute really was 00h still comes out as 00h.
constexpr ColourPair kBlack = {{0x00, 0x00}};
constexpr uint8_t kShadowAttr = 0x07;
constexpr uint8_t kFullBlock = 0xDB;
constexpr uint8_t kShade = 0xB1;
constexpr uint8_t kThumb = 0xFE;
constexpr uint8_t kArrowLeft = 0x11, kArrowRight = 0x10, kArrowUp = 0x1E, kArrowDown = 0x1F;

// Header of a saved rectangle: row, column, height, width, then the cells.
constexpr int kRectHeader = 4;

bool on_screen(int row, int column) {
    return virtual_screen && row >= 0 && row < screen_rows && column >= 0 && column < screen_columns;
}

// Does no bounds check, so callers clip or test the position first. On 80 columns, row 2, column 5
// is cell 165, byte 330.
uint8_t* cell(int row, int column) { return virtual_screen + (row * screen_columns + column) * 2; }

// Clips a run on one row to the screen: adjusts column and count, and returns
// how many leading cells were cut (-1 when nothing is left).
int clip_run(int row, int& column, int& count) {
    // With 80 columns, column -3 and count 10 become column 0 and count 7, and 3 is returned so
    // that the caller skips three source cells. Column 78 with count 5 keeps its column and is cut
    // to 2 cells. Rows are not adjusted: a row off the screen rejects the whole run.
    if (!virtual_screen || row < 0 || row >= screen_rows || count <= 0) return -1;
    int skipped = 0;
    if (column < 0) {
        skipped = -column;
        count += column;
        column = 0;
    }
    if (column >= screen_columns || count <= 0) return -1;
    if (count > screen_columns - column) count = screen_columns - column;
    return skipped;
}

// The first loop lets a gap already in progress run out and the second waits for the next one to
// begin, so the caller gets a whole gap and not the tail of one. Both stop after 1000 reads, so a
// port whose bit never changes can't hang the program.
void wait_for_retrace() {
    // Interrupts are off for the few microseconds of one cell on a real CGA;
    // the software PC has nothing to disable.
    for (int guard = 0; guard < 1000 && (pc::inportb(0x3DA) & 1); ++guard) {
    }
    for (int guard = 0; guard < 1000 && !(pc::inportb(0x3DA) & 1); ++guard) {
    }
}

uint16_t video_segment_for_mode(uint8_t mode) { return mode == 7 ? pc::kMonoTextSeg : pc::kColourTextSeg; }

bool is_text_mode(uint8_t mode) { return mode <= 3 || mode == 7; }

// Passes a call to the driver without touching pointer_is_shown. flush_screen relies on this for
// its hide and show pair.
void mouse_call(pc::Regs& r) {
    if (mouse_present) pc::interrupt(0x33, r);
}

// Compares addresses only and never reads through w. kWinOpen can't replace this test, since a
// window opened with an unusable level has the flag without being linked.
bool window_on_stack(const Window* w) {
    for (Window* p = top_window; p; p = p->next)
        if (p == w) return true;
    return false;
}

int frame_size(const Window* w) { return w->frame ? 1 : 0; }

// Edges leave the corners free and the corners are drawn last. The width and height tests keep the
// right column or bottom row from overwriting the left or top one when they coincide: a frame of
// height 1 gets only its top edge and the two upper corners.
void draw_frame(Window* w) {
    const uint8_t fa = w->frame_colour ? attr_of(w->frame_colour) : attr_of(w->colour);
    const auto* f = reinterpret_cast<const uint8_t*>(w->frame);
    const int top = w->top, left = w->left, h = w->height, wd = w->width;
    const int bottom = top + h - 1, right = left + wd - 1;
    if (wd >= 2) {
        fill_cells(top, left + 1, f[4], wd - 2, fa);
        if (h >= 2) fill_cells(bottom, left + 1, f[5], wd - 2, fa);
    }
    for (int r = top + 1; r < bottom; ++r) {
        fill_cells(r, left, f[6], 1, fa);
        if (wd >= 2) fill_cells(r, right, f[7], 1, fa);
    }
    fill_cells(top, left, f[0], 1, fa);
    if (wd >= 2) fill_cells(top, right, f[1], 1, fa);
    if (h >= 2) {
        if (wd >= 2) fill_cells(bottom, right, f[2], 1, fa);
        fill_cells(bottom, left, f[3], 1, fa);
    }
}

void draw_title(const Window* w, const Title& t, int row) {
    if (!t.text) return;
    const int len = int(std::strlen(t.text));
    // A title that doesn't fit between the corners is left out entirely, not cut.
    if (len > w->width - 2) return;
    // For left 0, width 20 and a title of 5 characters, iw is 18. Left alignment starts at column
    // 2, right alignment at 14 so that it ends at 18 beside the corner, and centring at 9 - 2 + 1
    // = 8.
    const int iw = w->width - 2;
    int column;
    if (t.align == kAlignLeft)
        column = w->left + 2;
    else if (t.align == kAlignRight)
        column = w->left + iw - len + 1;
    else
        column = w->left + iw / 2 - len / 2 + 1;
    const ColourPair* c = t.colour ? t.colour : (w->frame_colour ? w->frame_colour : w->colour);
    write_cells(row, column, attr_of(c), len, nullptr, t.text);
}

// Called after the frame and titles, as the bars replace cells of the bottom row and right column.
// Both bars map the scroll position onto the track in integer arithmetic, and both move the thumb
// at least one cell once the view has left the start.
void draw_scroll_bars(const Window* w) {
    const ColourPair* track = w->bar_colour ? w->bar_colour : (w->frame_colour ? w->frame_colour : w->colour);
    const uint8_t ta = attr_of(track);
    const uint8_t aa = w->thumb_colour ? attr_of(w->thumb_colour) : ta;
    const int iw = inner_width(w), ih = inner_height(w);

    if (w->horizontal_bar != 0 && iw > 3) {
        // Example with left 0, width 40 and a frame: iw is 38, and a bar of 13 starts at column 25
        // with arrows at 25 and 37. If the longest line is 78, range is 40, so first_column 20
        // gives p = 20 * 10 / 40 = 5 and puts the thumb at column 31.
        const int len = w->horizontal_bar < iw ? w->horizontal_bar : iw;
        const int row = w->top + w->height - 1;
        const int start = w->left + w->width - len - 2;
        const int longest = w->store ? w->store->longest : 0;
        const int range = longest > iw ? longest - iw : 0;
        int p = 0;
        if (range > 0) p = w->first_column * (len - 3) / range;
        if (w->first_column != 0 && p < 1) p = 1;
        if (p > len - 3) p = len - 3;  // a view scrolled past the longest line keeps the thumb on the track
        fill_cells(row, start, kArrowLeft, 1, aa);
        fill_cells(row, start + 1, kShade, len - 2, ta);
        fill_cells(row, start + len - 1, kArrowRight, 1, aa);
        fill_cells(row, start + 1 + p, kThumb, 1, aa);
    }
    if (w->vertical_bar != 0 && w->height > 5) {
        const int column = w->left + w->width - 1;
        const int count = w->store ? w->store->count : 0;
        int p = 0;
        // The track has height - 4 rows, so p runs from 0 to height - 5. With height 15, 13 inner
        // rows and 33 lines, first_line 10 gives 10 * 10 / 20 = 5, which puts the thumb at top +
        // 7. When all lines fit, the division is skipped, which also avoids a zero divisor.
        if (count > ih) p = w->first_line * (w->height - 5) / (count - ih);
        if (w->first_line != 0 && p < 1) p = 1;
        if (p > w->height - 5) p = w->height - 5;
        if (p < 0) p = 0;
        fill_cells(w->top + 1, column, kArrowUp, 1, aa);
        for (int r = w->top + 2; r <= w->top + w->height - 3; ++r) fill_cells(r, column, kShade, 1, ta);
        fill_cells(w->top + w->height - 2, column, kArrowDown, 1, aa);
        fill_cells(w->top + 2 + p, column, kThumb, 1, aa);
    }
}

// The plain shadow changes attributes only, so the characters beneath remain; the block shadow
// replaces them as well. Both act on what the virtual screen holds at that moment, so the windows
// below must be drawn first.
void draw_shadow(const Window* w) {
    if (!(w->flags & (kWinShadow | kWinBlockShadow))) return;
    const bool blocks = (w->flags & kWinBlockShadow) != 0;
    const int below = w->top + w->height;
    const int right = w->left + w->width;
    auto shade = [&](int row, int column, int count) {
        if (blocks)
            fill_cells(row, column, kFullBlock, count, 0x00);
        else
            paint_cells(row, column, kShadowAttr, count);
    };
    // For top 5, left 10, height 4 and width 20 this covers row 9, columns 12 to 31, and the loop
    // covers columns 30 and 31 of rows 6 to 8. The bottom run therefore includes the corner.
    shade(below, w->left + 2, w->width);
    for (int r = w->top + 1; r < below; ++r) shade(r, right, 2);
}

// Draws inner row r of the window from its store.
void draw_inner_row(Window* w, int r) {
    // Builds the whole row in local buffers padded with blanks and then writes it in one go, so
    // leftovers of a longer line are erased. A colour of 0 stands for the window colour, which is
    // what the padding gets.
    const int iw = inner_width(w);
    if (iw <= 0 || r < 0 || r >= inner_height(w)) return;
    uint8_t text[kColourArrayLength + 1];
    uint8_t colours[kColourArrayLength];
    std::memset(text, ' ', sizeof text);
    std::memset(colours, 0, sizeof colours);
    // The buffers hold kColourArrayLength cells, so a wider window has only that many columns
    // drawn from its store.
    const int n = iw < kColourArrayLength ? iw : kColourArrayLength;
    const int line = w->first_line + r;
    if (w->store && line >= 0) {
        // Rows past the store's lines stay blank.
        const char* t = line_text(w->store, line);
        const uint8_t* c = line_colours(w->store, line);
        const int len = int(std::strlen(t));
        for (int i = 0; i < n; ++i) {
            const int at = w->first_column + i;
            if (at >= len) break;
            text[i] = uint8_t(t[at]);
            if (c && at < kColourArrayLength) colours[i] = c[at];
        }
    }
    write_cells(inner_top(w) + r, inner_left(w), attr_of(w->colour), n, colours,
                reinterpret_cast<const char*>(text));
}

// Walks the links themselves, so removing the top window needs no special case. The windows below
// move up one level: taking level 2 out of four turns levels 3 and 4 into 2 and 3. A window that
// isn't linked changes nothing.
void unlink_window(Window* w) {
    Window** link = &top_window;
    while (*link && *link != w) link = &(*link)->next;
    if (!*link) return;
    *link = w->next;
    for (Window* p = w->next; p; p = p->next) --p->level;
    w->next = nullptr;
    --open_window_count;
}

// Two separate matters: auto_free says that the lines go when the window closes, and kWinOwnStore
// says that the store record itself belongs to the window. A caller's store record is never freed
// here. Clearing the pointer of an owned one makes the next open_window allocate afresh.
void free_window_store(Window* w) {
    if (!w->store) return;
    if (w->store->auto_free == 1) free_text_lines(w->store);
    if (w->flags & kWinOwnStore) {
        free_text_lines(w->store);
        kit_free(w->store);
        w->store = nullptr;
        w->flags = uint8_t(w->flags & ~kWinOwnStore);
    }
}

// Reads a rectangle of cells into a new saved-area buffer, from video memory
// or from the virtual screen.
int16_t save_rect(int row, int column, int height, uint8_t** buffer, int width, bool from_video) {
    if (!buffer) return 1;
    *buffer = nullptr;
    // The far edges are computed before the origin is moved, so clipping shortens the rectangle
    // without shifting it. Row -1 with height 3 has bottom 2 and keeps rows 0 and 1.
    int bottom = row + height, right = column + width;
    if (row < 0) row = 0;
    if (column < 0) column = 0;
    if (bottom > screen_rows) bottom = screen_rows;
    if (right > screen_columns) right = screen_columns;
    if (bottom <= row || right <= column) return 1;
    const int h = bottom - row, wd = right - column;
    // A header byte for each of the four values is enough because the clipped rectangle lies
    // within screen sizes that are themselves bytes. A rectangle of 5 rows by 10 columns takes 4 +
    // 100 = 104 bytes.
    auto* b = static_cast<uint8_t*>(kit_alloc(uint32_t(kRectHeader + h * wd * 2)));
    if (!b) return -1;
    b[0] = uint8_t(row);
    b[1] = uint8_t(column);
    b[2] = uint8_t(h);
    b[3] = uint8_t(wd);
    for (int r = 0; r < h; ++r) {
        uint8_t* dst = b + kRectHeader + r * wd * 2;
        if (from_video)
            read_video_row(row + r, column, wd, dst);
        else
            std::memcpy(dst, cell(row + r, column), size_t(wd) * 2);
    }
    *buffer = b;
    return 0;
}

// Puts a saved rectangle back into video memory and into the virtual screen,
// so that the next flush shows the same thing, and frees it.
void put_back_rect(uint8_t** buffer) {
    uint8_t* b = *buffer;
    if (!b) return;
    const int row = b[0], column = b[1], h = b[2], wd = b[3];
    for (int r = 0; r < h; ++r) {
        const uint8_t* src = b + kRectHeader + r * wd * 2;
        write_video_row(row + r, column, wd, src);
        if (on_screen(row + r, column)) {
            int c = column, n = wd;
            if (clip_run(row + r, c, n) >= 0) std::memcpy(cell(row + r, c), src, size_t(n) * 2);
        }
    }
    kit_free(b);
    *buffer = nullptr;
}

}  // namespace

// --- memory ------------------------------------------------------------------------

void* kit_alloc(uint32_t size) {
    // A budget of 2 lets two calls through and makes the third return null. A negative budget is
    // never counted down, so it never runs out.
    if (kit_alloc_budget == 0) return nullptr;
    if (kit_alloc_budget > 0) --kit_alloc_budget;
    return alloc_far(size);
}

void* kit_realloc(void* block, uint32_t size) {
    // Draws on the same budget as kit_alloc, so each call uses up one permitted allocation even
    // when it only resizes a block.
    if (kit_alloc_budget == 0) return nullptr;
    if (kit_alloc_budget > 0) --kit_alloc_budget;
    return realloc_far(block, size);
}

void kit_free(void* block) {
    // Accepting null lets cleanup code free a pair of blocks when only one of the two allocations
    // succeeded, as save_dos_screen does.
    if (block) free_far(block);
}

// --- screen --------------------------------------------------------------------------

void detect_display(bool force) {
    if (g_display_known && !force) return;
    const uint8_t ega = pc::peekb(pc::bda::kSeg, pc::bda::kEgaInfo);
    // A non-zero byte with bit 08h clear decides both settings by itself. Otherwise the equipment
    // word decides: both bits of 30h set means monochrome without waiting, anything else means
    // colour with cell-by-cell access.
    if (ega != 0 && !(ega & 0x08)) {
        colour_display = !(ega & 0x02);
        retrace_wait = (ega & 0x04) != 0;
    } else if ((pc::peek(pc::bda::kSeg, pc::bda::kEquipment) & 0x30) == 0x30) {
        colour_display = false;
        retrace_wait = false;
    } else {
        colour_display = true;
        retrace_wait = true;
    }
    g_display_known = true;
}

int16_t init_screen(uint8_t rows, uint8_t columns) {
    // The old screen is released before the new size is checked, so a refused size or failed
    // allocation leaves no screen at all.
    if (virtual_screen) free_screen();
    // Computed in 32 bits because 255 by 255 cells would need 130050 bytes, more than screen_bytes
    // can hold. The usual 25 by 80 needs 4000.
    const uint32_t bytes = uint32_t(rows) * columns * 2;
    if (bytes == 0 || bytes > 0xFFFF) return 1;
    virtual_screen = static_cast<uint8_t*>(kit_alloc(bytes));
    if (!virtual_screen) return -1;
    std::memset(virtual_screen, 0, bytes);
    screen_bytes = uint16_t(bytes);
    screen_rows = rows;
    screen_columns = columns;
    detect_display(true);
    colour_index = colour_display ? 0 : 1;
    video_memory = pc::far_ptr(video_segment_for_mode(pc::video_mode()),
                               pc::peek(pc::bda::kSeg, pc::bda::kPageOffset));
    mouse_present = false;
    pointer_is_shown = false;
    g_consumed_buttons = 0;
    g_last_buttons = 0;
    // The vector is tested first because calling INT 33h through an empty vector would jump to
    // address 0. A driver answers the reset with AX = FFFFh, and only then is mouse_present set,
    // which show_mouse requires.
    if (!pc::getvect(0x33).is_null()) {
        pc::Regs r;
        r.ax = 0;
        pc::interrupt(0x33, r);
        if (r.ax == 0xFFFF) {
            mouse_present = true;
            pc::Regs m;
            m.ax = 4;
            m.cx = 0;
            m.dx = 0;
            pc::interrupt(0x33, m);
            show_mouse();
        }
    }
    return 0;
}

int16_t free_screen() {
    // The null virtual_screen is what marks the screen as gone; rows and columns keep their
    // values. Windows are not closed here, so their stores and saved areas remain to be released
    // by close_window.
    if (!virtual_screen) return 1;
    hide_mouse();
    kit_free(virtual_screen);
    virtual_screen = nullptr;
    screen_bytes = 0;
    return 0;
}

void flush_screen() {
    if (open_window_count == 0 || !virtual_screen) return;
    // The driver counts hides against shows, so this pair returns the pointer to its earlier
    // state: one hidden through hide_mouse stays hidden. Hiding it first keeps the driver from
    // later putting back a cell that the copy has replaced.
    pc::Regs hide;
    hide.ax = 2;
    mouse_call(hide);
    if (!retrace_wait) {
        pc::copy_in(video_memory.seg, video_memory.off, virtual_screen, screen_bytes);
    } else {
        for (int r = 0; r < screen_rows; ++r) write_video_row(r, 0, screen_columns, cell(r, 0));
    }
    pc::Regs show;
    show.ax = 1;
    mouse_call(show);
}

// Turns each row of video memory into an owned line of text and colours, then opens the main
// window over them. It enters at level 1, so it has to be opened before the other windows to lie
// beneath them. Outside text mode, or without a virtual screen, it does nothing and still returns
// 0.
int16_t save_dos_screen() {
    if (!is_text_mode(pc::video_mode()) || !virtual_screen) return 0;
    if (main_window.flags & kWinOpen) return 1;  // kept already
    const int rows = screen_rows, columns = screen_columns;
    if (main_window_store.texts) free_text_lines(&main_window_store);
    main_window_store.capacity = uint16_t(rows);
    if (alloc_text_lines(&main_window_store) != 0) return -1;
    // Large enough for the widest row: screen_columns is a byte, so 255 cells need 510 bytes.
    uint8_t row[2 * 256];
    for (int r = 0; r < rows; ++r) {
        read_video_row(r, 0, columns, row);
        auto* text = static_cast<char*>(kit_alloc(uint32_t(columns + 1)));
        auto* colours = static_cast<uint8_t*>(kit_alloc(kColourArrayLength));
        if (!text || !colours) {
            kit_free(text);
            kit_free(colours);
            free_text_lines(&main_window_store);
            return -1;
        }
        std::memset(colours, 0, kColourArrayLength);
        for (int c = 0; c < columns; ++c) {
            // A cell holding 00h shows as a blank; as a text byte it would end the row.
            text[c] = row[c * 2] ? char(row[c * 2]) : ' ';
            colours[c] = row[c * 2 + 1];
        }
        text[columns] = 0;
        main_window_store.texts[r] = text;
        main_window_store.text_owner[r] = kOwned;
        main_window_store.colours[r] = colours;
        main_window_store.colour_owner[r] = kOwned;
    }
    main_window_store.count = uint16_t(rows);
    main_window_store.auto_free = 1;
    main_window_store.longest = uint8_t(columns);
    init_window_record(&main_window);
    main_window.top = 0;
    main_window.left = 0;
    main_window.height = uint8_t(rows);
    main_window.width = uint8_t(columns);
    // Assigned, not added, so the default shadow flag is dropped. As the first window opened, its
    // saved area is read from video memory, and closing it brings the captured screen back.
    main_window.flags = kWinSaveArea;
    main_window.colour = &kBlack;
    main_window.store = &main_window_store;
    main_window.level = 1;
    int16_t r = open_window(&main_window);
    if (r != 0) {
        free_text_lines(&main_window_store);
        return r < 0 ? int16_t(-1) : int16_t(1);
    }
    return 0;
}

void read_video_row(int row, int column, int count, uint8_t* buffer) {
    int c = column, n = count;
    const int skipped = clip_run(row, c, n);
    if (skipped < 0 || !buffer) return;
    // Cells cut off on the left leave their buffer places untouched, so the rest keep their
    // positions: reading from column -2 fills the buffer from its third cell on.
    uint8_t* dst = buffer + skipped * 2;
    const uint16_t off = uint16_t(video_memory.off + (row * screen_columns + c) * 2);
    if (!retrace_wait) {
        pc::copy_out(dst, video_memory.seg, off, size_t(n) * 2);
        return;
    }
    for (int i = 0; i < n; ++i) {
        // One wait covers both bytes of a cell, so a full 80-column row takes 80 waits.
        wait_for_retrace();
        dst[i * 2] = pc::peekb(video_memory.seg, uint16_t(off + i * 2));
        dst[i * 2 + 1] = pc::peekb(video_memory.seg, uint16_t(off + i * 2 + 1));
    }
}

void write_video_row(int row, int column, int count, const uint8_t* buffer) {
    int c = column, n = count;
    const int skipped = clip_run(row, c, n);
    if (skipped < 0 || !buffer) return;
    const uint8_t* src = buffer + skipped * 2;
    const uint16_t off = uint16_t(video_memory.off + (row * screen_columns + c) * 2);
    if (!retrace_wait) {
        pc::copy_in(video_memory.seg, off, src, size_t(n) * 2);
        return;
    }
    for (int i = 0; i < n; ++i) {
        wait_for_retrace();
        pc::pokeb(video_memory.seg, uint16_t(off + i * 2), src[i * 2]);
        pc::pokeb(video_memory.seg, uint16_t(off + i * 2 + 1), src[i * 2 + 1]);
    }
}

void fill_cells(int row, int column, uint8_t character, int count, uint8_t attribute) {
    if (clip_run(row, column, count) < 0) return;
    uint8_t* p = cell(row, column);
    for (int i = 0; i < count; ++i) {
        p[i * 2] = character;
        p[i * 2 + 1] = attribute;
    }
}

void paint_cells(int row, int column, uint8_t attribute, int count) {
    if (clip_run(row, column, count) < 0) return;
    uint8_t* p = cell(row, column);
    for (int i = 0; i < count; ++i) p[i * 2 + 1] = attribute;
}

// Reads count characters without looking for a terminator, so the text must be at least that long.
// When the run starts left of the screen, text and colours are both advanced by the skipped cells
// and stay in step.
void write_cells(int row, int column, uint8_t attribute, int count, const uint8_t* colours, const char* text) {
    const int skipped = clip_run(row, column, count);
    if (skipped < 0 || !text) return;
    uint8_t* p = cell(row, column);
    for (int i = 0; i < count; ++i) {
        const int k = i + skipped;
        const uint8_t a = (colours && colours[k]) ? colours[k] : attribute;
        p[i * 2] = uint8_t(text[k]);
        p[i * 2 + 1] = a;
    }
}

uint16_t cell_at(int row, int column) {
    if (!on_screen(row, column)) return 0;
    const uint8_t* p = cell(row, column);
    // The character 'A' (41h) in attribute 07h is returned as 0741h.
    return uint16_t(p[0] | (p[1] << 8));
}

int16_t save_text_rect(int row, int column, int height, uint8_t** buffer, int width) {
    return save_rect(row, column, height, buffer, width, true);
}

int16_t restore_text_rect(uint8_t** buffer) {
    if (!buffer || !*buffer) return 1;
    uint8_t* b = *buffer;
    const int row = b[0], column = b[1], h = b[2], wd = b[3];
    // Writes video memory only. The virtual screen is unchanged, so the next flush_screen replaces
    // what was restored here, whereas put_back_rect updates both.
    for (int r = 0; r < h; ++r) write_video_row(row + r, column, wd, b + kRectHeader + r * wd * 2);
    kit_free(b);
    *buffer = nullptr;
    return 0;
}

int16_t save_screen_area(int row, int column, int height, uint8_t** buffer, int width) {
    // The pointer is taken off first so that its altered cell isn't saved as part of the picture.
    // The earlier state is then restored, so a pointer that was already hidden isn't switched on.
    const bool shown = pointer_shown();
    hide_mouse();
    int16_t r = save_text_rect(row, column, height, buffer, width);
    set_pointer_shown(shown);
    return r;
}

int16_t restore_screen_area(uint8_t** buffer) {
    const bool shown = pointer_shown();
    hide_mouse();
    int16_t r = restore_text_rect(buffer);
    set_pointer_shown(shown);
    return r;
}

// --- windows -----------------------------------------------------------------------

int inner_top(const Window* w) { return w->top + frame_size(w); }
int inner_left(const Window* w) { return w->left + frame_size(w); }
int inner_height(const Window* w) { return w->height - 2 * frame_size(w); }
int inner_width(const Window* w) { return w->width - 2 * frame_size(w); }

void init_window_record(Window* window) {
    // Static because the window keeps only a pointer to its colour, which must outlive this call.
    static const ColourPair kTemplateColour = {{0x70, 0x70}};
    if (!window) return;
    *window = Window{};
    // Overwrites the whole record, including the stack link, the store and the saved area. Use it
    // only on a window that is not open, or those are lost.
    window->colour = &kTemplateColour;
    window->bottom_title.align = kAlignLeft;
}

int16_t open_window(Window* w) {
    if (!w || (w->flags & kWinOpen)) return 1;
    // Set before the work starts, so every path that returns -1 has to clear it again.
    w->flags = uint8_t(w->flags | kWinOpen);
    w->next = nullptr;
    if (w->flags & kWinSaveArea) {
        const bool shadow = (w->flags & (kWinShadow | kWinBlockShadow)) != 0;
        // Before any window is open the screen is what video memory shows; after
        // that the virtual screen is the truth (it may not be flushed yet).
        int16_t r = save_rect(w->top, w->left, w->height + (shadow ? 1 : 0), &w->saved,
                              w->width + (shadow ? 2 : 0), open_window_count == 0);
        if (r < 0) {
            w->flags = uint8_t(w->flags & ~kWinOpen);
            return -1;
        }
    }
    int ih = inner_height(w);
    // A frame can use up the whole height; the store still gets room for at least one line.
    if (ih < 1) ih = 1;
    if (!w->store) {
        auto* s = static_cast<LineStore*>(kit_alloc(sizeof(LineStore)));
        if (s) {
            *s = LineStore{};
            s->capacity = uint16_t(ih);
            if (alloc_text_lines(s) != 0) {
                kit_free(s);
                s = nullptr;
            }
        }
        if (!s) {
            if (w->saved) {
                kit_free(w->saved);
                w->saved = nullptr;
            }
            w->flags = uint8_t(w->flags & ~kWinOpen);
            return -1;
        }
        s->auto_free = 1;
        w->store = s;
        // Marks the record as the window's own, so that close_window frees it. A store supplied by
        // the caller never gets this flag.
        w->flags = uint8_t(w->flags | kWinOwnStore);
        w->first_line = 0;
        w->first_column = 0;
    } else if (w->store->capacity < ih || !w->store->texts) {
        // A store that is too small (or was emptied at its last close) grows to the inner height.
        const uint16_t want = uint16_t(w->store->capacity > ih ? w->store->capacity : ih);
        if (grow_text_lines(want, w->store) < 0) {
            if (w->saved) {
                kit_free(w->saved);
                w->saved = nullptr;
            }
            w->flags = uint8_t(w->flags & ~kWinOpen);
            return -1;
        }
    }
    // With three windows open, level 4 goes to the bottom and level 5 is refused. A refused window
    // keeps its flag, store and saved area, so it still needs close_window before it can be opened
    // again.
    if (w->level == 0 || w->level > open_window_count + 1) return 1;  // open, but off the stack
    Window** link = &top_window;
    for (int l = 1; l < w->level && *link; ++l) link = &(*link)->next;
    w->next = *link;
    *link = w;
    // Opening at level 2 pushes the former level 2 to 3 and so on down, which keeps each level
    // equal to the position in the list.
    for (Window* p = w->next; p; p = p->next) ++p->level;
    ++open_window_count;
    // Draws the new window and those above it into the virtual screen only; the caller flushes.
    redraw_windows(w->level);
    return 0;
}

int16_t close_window(uint8_t mode, Window* w) {
    if (!w || !(w->flags & kWinOpen)) return 0;
    // Done for windows on and off the stack alike, before the record is unlinked.
    free_window_store(w);
    if (!window_on_stack(w)) {
        // Opened off the stack: it was never drawn, so nothing below it changes.
        if (w->saved) {
            kit_free(w->saved);
            w->saved = nullptr;
        }
    } else {
        // Unlinking comes before the redraw, or the closing window would be drawn again. A saved
        // area makes that redraw unnecessary, because the cells beneath are put back directly.
        unlink_window(w);
        if (w->flags & kWinSaveArea)
            put_back_rect(&w->saved);
        else if (mode != 1)
            redraw_windows(open_window_count);
    }
    w->flags = uint8_t(w->flags & ~kWinOpen);
    // The record can be opened again and will then go on top, whatever level it had before.
    w->level = 1;
    w->next = nullptr;
    return 0;
}

void draw_window(Window* w) {
    if (!w || !virtual_screen) return;
    const uint8_t wa = attr_of(w->colour);
    // A recolouring window shows no store text. It tints the cells beneath it, so each further
    // draw depends on what the lower windows have just drawn.
    if (w->flags & kWinRecolour) {
        for (int r = 0; r < w->height; ++r) paint_cells(w->top + r, w->left, wa, w->width);
    } else {
        for (int r = 0; r < inner_height(w); ++r) draw_inner_row(w, r);
    }
    if (w->frame) {
        draw_frame(w);
        draw_title(w, w->top_title, w->top);
        draw_title(w, w->bottom_title, w->top + w->height - 1);
        draw_scroll_bars(w);
    }
    draw_shadow(w);
}

void redraw_windows(int level) {
    if (level > open_window_count) level = open_window_count;
    // Counts down to 1 so that the top window is drawn last and covers the others. A level beyond
    // the stack is reduced to the bottom window.
    for (int l = level; l >= 1; --l) draw_window(window_at_level(l));
}

void close_all_windows() {
    // Each successful close shortens the stack, so the loop ends. Closing from the top puts saved
    // areas back in reverse order when the windows were opened one on top of another. Windows
    // opened off the stack are not reached.
    while (open_window_count > 0 && top_window) {
        if (close_window(0, top_window) != 0) break;
    }
}

Window* window_at_level(int level) {
    if (level < 1 || level > open_window_count) return nullptr;
    Window* p = top_window;
    for (int l = 1; l < level && p; ++l) p = p->next;
    return p;
}

int16_t move_window(int rows, Window* w) {
    // A window with a saved area can't be moved, since the saved cells belong to its old position.
    if (!w || !(w->flags & kWinOpen) || (w->flags & kWinSaveArea) || !window_on_stack(w)) return 1;
    // Positive rows move the window up: top 10 with rows 3 gives 7, and rows -3 gives 13.
    const int top = w->top - rows;
    if (top < 0 || top >= screen_rows) return 1;
    w->top = uint8_t(top);
    // The whole stack is redrawn, because moving uncovers cells that belong to windows below this
    // one.
    redraw_windows(open_window_count);
    flush_screen();
    return 0;
}

int16_t move_window_by(int times, int rows, Window* w) {
    // Each step is flushed, so the movement is visible. The first refusal ends it and the steps
    // already made stay: from top 2, five steps of 1 reach row 0 and the third returns 1.
    for (int i = 0; i < times; ++i) {
        int16_t r = move_window(rows, w);
        if (r != 0) return r;
    }
    return 0;
}

int16_t scroll_list(int times, int step, Window* w) {
    if (!w || !(w->flags & kWinOpen) || !w->store) return 1;
    for (int i = 0; i < times; ++i) {
        const int next = w->first_line + step;
        // Reaching either end stops the scrolling but counts as done, so 0 is returned.
        if (next < 0) break;
        if (next > kMaxStoreLines) break;
        // The store must have room for every row of the new view. With first_line 90 and 13 inner
        // rows that is 103 lines; the request is capped at kMaxStoreLines. If growing fails, the
        // view stays where the last complete step left it.
        const int need = next + inner_height(w);
        if (need > w->store->capacity) {
            const int want = need > kMaxStoreLines ? kMaxStoreLines : need;
            int16_t r = grow_text_lines(uint16_t(want), w->store);
            if (r != 0) return r;
        }
        w->first_line = int16_t(next);
        redraw_windows(w->level);
        flush_screen();
    }
    return 0;
}

int16_t scroll_list_sideways(int times, int step, Window* w) {
    if (!w || !(w->flags & kWinOpen)) return 1;
    for (int i = 0; i < times; ++i) {
        const int next = w->first_column + step;
        // first_column is a byte. A step that would pass the limit isn't shortened: from 250, a
        // step of 10 leaves the view at 250.
        if (next < 0 || next > 255) break;
        w->first_column = uint8_t(next);
        redraw_windows(w->level);
        flush_screen();
    }
    return 0;
}

int16_t print_in_window(int row, int column, const ColourPair* colours, const char* text, Window* w) {
    if (!w || !w->store) return 1;
    int16_t r = put_text_line(w->first_line + row, w->first_column + column, colours, text, w->store);
    if (r == 0) draw_window_line(row, w);
    return r;
}

int16_t print_centered(int row, const ColourPair* colours, const char* text, Window* w) {
    if (!w || !w->store) return 1;
    const int from = w->first_column;
    // The text is centred in the visible columns, not in the full line. With first_column 10 and
    // 38 inner columns the range is 10 to 47.
    int16_t r = center_text_line(w->first_line + row, from, from + inner_width(w) - 1, colours, text, w->store);
    if (r == 0) draw_window_line(row, w);
    return r;
}

void draw_window_line(int row, Window* w) {
    if (!w || (w->flags & kWinRecolour)) return;
    draw_inner_row(w, row);
}

void draw_window_lines(Window* w) {
    if (!w || (w->flags & kWinRecolour)) return;
    for (int r = 0; r < inner_height(w); ++r) draw_inner_row(w, r);
}

int16_t refresh_list_window(Window* w) {
    if (!w || !w->store) return 1;
    int16_t r = reset_text_lines(w->store);
    if (r != 0) return r;
    // The window and all those above it are redrawn, so that a window overlapping the list stays
    // in front. Off the stack, only the store is reset.
    if (window_on_stack(w)) redraw_windows(w->level);
    return 0;
}

// --- cursor --------------------------------------------------------------------------

namespace {
// Holds DX and CX just as INT 10h function 3 returns them.
struct CursorState {
    uint16_t position;  // row in the high byte, column in the low byte
    uint16_t shape;
};
constexpr int kCursorDepth = 16;
CursorState g_cursor_stack[kCursorDepth];
int g_cursor_depth = 0;
}  // namespace

void set_cursor_position(int row, int column) {
    pc::Regs r;
    r.ax = 0x0200;
    r.bx = 0;
    // Row 5, column 10 is passed as 050Ah.
    r.dx = uint16_t(((row & 0xFF) << 8) | (column & 0xFF));
    pc::interrupt(0x10, r);
}

void set_cursor_shape(uint16_t shape) {
    pc::Regs r;
    r.ax = 0x0100;
    r.cx = shape;
    pc::interrupt(0x10, r);
}

void save_cursor() {
    pc::Regs r;
    r.ax = 0x0300;
    r.bx = 0;
    pc::interrupt(0x10, r);
    // The cursor is hidden even when all 16 places are taken, but that call's position and shape
    // are not remembered.
    if (g_cursor_depth < kCursorDepth) g_cursor_stack[g_cursor_depth++] = CursorState{r.dx, r.cx};
    set_cursor_shape(kCursorHidden);
}

void restore_cursor() {
    if (g_cursor_depth == 0) return;
    const CursorState s = g_cursor_stack[--g_cursor_depth];
    set_cursor_position(s.position >> 8, s.position & 0xFF);
    set_cursor_shape(s.shape);
}

void restore_first_cursor() {
    // With three cursors saved the depth drops to 1, so restore_cursor takes the oldest entry and
    // leaves the stack empty. With none saved nothing happens.
    if (g_cursor_depth > 1) g_cursor_depth = 1;
    restore_cursor();
}

// --- mouse -------------------------------------------------------------------------

void show_mouse() {
    // Calling the driver only on a real change keeps its internal hide count in step with
    // pointer_is_shown; a repeated hide would otherwise need as many shows to undo.
    if (!mouse_present || pointer_is_shown) return;
    pc::Regs r;
    r.ax = 1;
    pc::interrupt(0x33, r);
    pointer_is_shown = true;
}

void hide_mouse() {
    if (!mouse_present || !pointer_is_shown) return;
    pc::Regs r;
    r.ax = 2;
    pc::interrupt(0x33, r);
    pointer_is_shown = false;
}

bool pointer_shown() { return pointer_is_shown; }

void set_pointer_shown(bool shown) {
    if (shown)
        show_mouse();
    else
        hide_mouse();
}

int mouse_buttons(int* row, int* column) {
    // Preset to -1, so that without a driver the caller gets a position that matches no cell.
    if (row) *row = -1;
    if (column) *column = -1;
    if (!mouse_present) return 0;
    pc::Regs r;
    r.ax = 3;
    pc::interrupt(0x33, r);
    if (row) *row = r.dx / 8;
    if (column) *column = r.cx / 8;
    const int buttons = r.bx & (kLeftButton | kRightButton);
    g_consumed_buttons &= buttons;  // a released button counts again at its next press
    g_last_buttons = buttons;
    return buttons;
}

int mouse_fresh_buttons(int* row, int* column) {
    // For a held left button the first reading gives 1. After mouse_consume the next gives 1 & ~1
    // = 0, until a reading finds the button up and clears the mark. A release and new press
    // between two readings goes unnoticed.
    const int buttons = mouse_buttons(row, column);
    return buttons & ~g_consumed_buttons;
}

// Marks what the last reading saw, so a button pressed since then still counts as fresh.
void mouse_consume() { g_consumed_buttons |= g_last_buttons; }

}  // namespace kavix
