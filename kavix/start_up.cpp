// The entry of kavix, its command line, its end, its error handlers and its
// far memory.
#include "kavix/start_up.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kavix/disk_access.h"
#include "kavix/pending.h"
#include "kavix/settings.h"
#include "kavix/ui/keys.h"
#include "kavix/ui/message_box.h"
#include "kavix/ui/window_kit.h"
#include "platform/cpu.h"
#include "platform/dos/dos.h"
#include "platform/memory.h"
#include "platform/text.h"

namespace kavix {

using namespace pc::literals;

uint16_t mode_flags = kModeAlways | kModeLogo;
uint8_t second_flags = 0;
bool interactive_run = false;
char log_directory[68] = "";
char program_path[80] = "";
int critical_error_count = 0;

namespace {

constexpr int kRetriedDiskErrors = 5;
// What the program itself takes of DOS memory (code, stack and near heap);
// the far heap is the rest.
constexpr uint32_t kProgramBytes = 160 * 1024;

// Far blocks carry their size in front, so that the free memory can be told.
struct alignas(16) FarHeader {
    uint32_t size;
};
uint32_t g_far_in_use = 0;

// The free-memory field after an allocation. Drawing it may take far memory
// itself: that nested change is shown with the next one. Callers are often
// in the middle of changing a window's lines, and the field is drawn with the
// whole screen: so it is drawn only while every block they point at is alive
// (after an allocation, before a block moves), and a release is shown with
// the next allocation (a release usually comes while its owner is still
// taking its lines apart).
void update_free_memory() {
    static bool drawing = false;
    if (drawing) return;
    drawing = true;
    show_free_memory();
    drawing = false;
}

const char* const kMonthNames[13] = {
    "нулевого месяца"_cp, "января"_cp, "февраля"_cp, "марта"_cp,    "апреля"_cp,  "мая"_cp,     "июня"_cp,
    "июля"_cp,            "августа"_cp, "сентября"_cp, "октября"_cp, "ноября"_cp, "декабря"_cp,
};

char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool is_key(const char* arg) { return arg[0] == '-' || arg[0] == '/'; }
bool is_disk(const char* arg) { return arg[0] != 0 && arg[1] == ':'; }

void show_argument_error(const char* text, const char* arg) {
    char shown[72];
    std::snprintf(shown, sizeof shown, "%s", arg);
    const char* const lines[] = {text, shown};
    const size_t longest = std::strlen(text) > std::strlen(shown) ? std::strlen(text) : std::strlen(shown);
    message_box(lines, 2, nullptr, 0, uint8_t(longest + 6 < 76 ? longest + 6 : 76));
}

// The end of a run before the exit handler is installed (F10 in a message
// box of the start-up): the DOS screen and the cursor are put back, and
// nothing is saved. Later the exit handler has done it already.
void put_back_dos_screen() {
    close_all_windows();
    restore_first_cursor();
}

// Waits on the title for a key or a mouse button.
void wait_on_title() {
    for (;;) {
        if (read_key() != 0) return;
        int row, column;
        if (mouse_fresh_buttons(&row, &column) != 0) {
            mouse_consume();
            return;
        }
    }
}

}  // namespace

// --- far memory ----------------------------------------------------------------------

uint32_t far_core_left() {
    const uint32_t total = uint32_t(pc::peek(pc::bda::kSeg, pc::bda::kMemoryKb)) * 1024;
    const uint32_t taken = kProgramBytes + g_far_in_use;
    return total > taken ? total - taken : 0;
}

void* alloc_far(uint32_t size) {
    if (size > far_core_left()) {
        update_free_memory();
        return nullptr;
    }
    auto* h = static_cast<FarHeader*>(std::malloc(sizeof(FarHeader) + size));
    if (!h) return nullptr;
    h->size = size;
    g_far_in_use += size;
    update_free_memory();
    return h + 1;
}

void* realloc_far(void* block, uint32_t size) {
    if (!block) return alloc_far(size);
    FarHeader* h = static_cast<FarHeader*>(block) - 1;
    const uint32_t old = h->size;
    if (size > old && size - old > far_core_left()) return nullptr;
    g_far_in_use = g_far_in_use - old + size;
    update_free_memory();
    auto* moved = static_cast<FarHeader*>(std::realloc(h, sizeof(FarHeader) + size));
    if (!moved) {
        g_far_in_use = g_far_in_use - size + old;
        update_free_memory();
        return nullptr;
    }
    moved->size = size;
    return moved + 1;
}

void free_far(void* block) {
    if (!block) return;
    FarHeader* h = static_cast<FarHeader*>(block) - 1;
    g_far_in_use -= h->size;
    std::free(h);
}

// --- command line --------------------------------------------------------------------

int parse_command_line(int argc, char** argv) {
    bool batch = false;
    for (int i = 1; i < argc; ++i)
        if (is_disk(argv[i])) batch = true;
    interactive_run = !batch;
    mode_flags = batch ? kModeAlways : uint16_t(kModeAlways | kModeLogo | (settings.last_flags & kModeSticky));
    log_directory[0] = 0;
    bool no_title_wait = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (is_key(arg)) {
            switch (upper(arg[1])) {
                case 'A': if (batch) mode_flags |= kModeBuildWithoutAsking; break;
                case 'B': if (batch) mode_flags |= kModePlainScreen; break;
                case 'D': if (batch) mode_flags |= kModeOnceADay; break;
                case 'U':
                    if (batch) mode_flags = uint16_t((mode_flags | kModeUnattended) & ~(kModeFast | kModeInfo));
                    break;
                case 'W': if (batch) mode_flags |= kModeBuild; break;
                case 'E': mode_flags |= kModeNormalAttributes; break;
                case 'F': mode_flags = uint16_t((mode_flags | kModeFast) & ~kModeUnattended); break;
                case 'I': mode_flags = uint16_t((mode_flags | kModeInfo) & ~kModeUnattended); break;
                case 'L':
                    // The directory must fit a DOS path with the log's name after it.
                    if (std::strlen(arg + 2) >= sizeof log_directory) {
                        show_argument_error("Неверный параметр в командной строке:"_cp, arg);
                        return 2;
                    }
                    mode_flags |= kModeLog;
                    std::snprintf(log_directory, sizeof log_directory, "%s", arg + 2);
                    break;
                case 'M': second_flags |= kNoMouse; break;
                case 'N':
                    mode_flags |= kModeNoTitleWait;
                    no_title_wait = true;
                    break;
                case 'P': mode_flags |= kModePersonal; break;
                case 'R': second_flags |= kNoDosQueries; break;
                case 'S': mode_flags |= kModeSoundOff; break;
                case 'T': mode_flags |= kModeT; break;
                case 'V': break;
                default: show_argument_error("Неизвестный ключ:"_cp, arg); return 2;
            }
        } else if (!is_disk(arg) || upper(arg[0]) < 'A' || upper(arg[0]) > 'Z') {
            show_argument_error("Неверный параметр в командной строке:"_cp, arg);
            return 2;
        }
    }
    if (mode_flags & (kModeBuild | kModeT)) mode_flags |= kModeLogo;
    if (no_title_wait) mode_flags = uint16_t(mode_flags & ~kModeLogo);
    current_record = (mode_flags & kModePersonal) ? &settings.personal : &settings.common;
    return batch ? 0 : 1;
}

// --- start-up ------------------------------------------------------------------------

int checker_main(int argc, char** argv) {
    std::snprintf(program_path, sizeof program_path, "%s", argc > 0 && argv[0] ? argv[0] : "");
    second_flags = 0;
    pc::Regs version;
    version.ax = 0x3000;
    pc::interrupt(0x21, version);
    if (version.al() == 3 && version.ah() == 31) second_flags |= kNoDosQueries;
    // /R also keeps DOS out of the search for the BIOS entry, which the
    // settings make before the command line is read in full.
    for (int i = 1; i < argc; ++i)
        if (is_key(argv[i]) && upper(argv[i][1]) == 'R') second_flags |= kNoDosQueries;

    if (init_screen(25, 80) != 0 || save_dos_screen() != 0) {
        pc::printf("%s\n", "Мало памяти !"_cp);
        return 10;
    }
    pc::harderr(on_critical_error);
    save_cursor();
    std::atexit(put_back_dos_screen);
    draw_title_bar();
    load_settings();

    const int run = parse_command_line(argc, argv);
    if (run == 2) {
        close_all_windows();
        restore_cursor();
        return 0;
    }
    if (second_flags & kNoMouse) {
        hide_mouse();
        mouse_present = false;
    }
    pc::ctrlbrk(on_ctrl_break);
    std::atexit(restore_screen_at_exit);

    const char current = char('A' + pc::getdisk());
    draw_main_screen();
    show_disk_field(current);
    check_dos_memory_size();
    show_settings_panel();
    build_drive_map();
    show_disk_field(current);

    int exit_code = 0;
    if (interactive_run) {
        if (!(mode_flags & kModeNoTitleWait)) wait_on_title();
        close_logo_window();
        run_main_menu();
        return exit_code;
    }
    for (int i = 1; i < argc; ++i) {
        if (is_key(argv[i]) || !is_disk(argv[i])) continue;
        const char letter = upper(argv[i][0]);
        const int16_t result = process_disk(letter);
        if (result == 2) break;
        if (result == 10 && letter == 'C') exit_code = 1;
    }
    return exit_code;
}

// --- the end -------------------------------------------------------------------------

void restore_screen_at_exit() {
    static bool done = false;
    if (done) return;
    done = true;
    end_record_edit(false);  // F10 inside an editing screen: its changes were not confirmed
    save_settings();
    close_all_windows();
    restore_first_cursor();
    print_exit_banner();
}

void print_exit_banner() {
    pc::printf("%s\n%s\n", "Kavixlens v.6.01 - антивирус-ревизор дисков."_cp,
               "Работа программы закончена. Справки - в документации программы."_cp);
}

int on_ctrl_break() {
    restore_screen_at_exit();
    return 0;  // the program ends
}

int on_critical_error(int errval, int ax, int bp, int si) {
    (void)errval;
    (void)bp;
    (void)si;
    if (ax & 0x8000) return 2;  // not a disk: abort
    if (++critical_error_count <= kRetriedDiskErrors) return 1;  // retry
    return 3;  // the DOS call fails
}

void reset_critical_errors() { critical_error_count = 0; }

void take_date_time(uint16_t& year, uint8_t& day, uint8_t& month, uint8_t& minutes, uint8_t& hours,
                    uint8_t& hundredths, uint8_t& seconds) {
    pc::date d;
    pc::time t;
    pc::getdate(&d);
    pc::gettime(&t);
    year = uint16_t(d.da_year);
    day = uint8_t(d.da_day);
    month = uint8_t(d.da_mon);
    minutes = t.ti_min;
    hours = t.ti_hour;
    hundredths = t.ti_hund;
    seconds = t.ti_sec;
}

const char* get_month_name(int month) { return kMonthNames[(month >= 0 && month <= 12) ? month : 0]; }

char* program_directory(char* buffer, size_t size) {
    static const char kName[] = "KAVIX.EXE";
    const size_t n = std::strlen(program_path), name = sizeof kName - 1;
    size_t cut = n + 1;
    for (size_t i = 0; i + name <= n && cut > n; ++i) {
        size_t k = 0;
        while (k < name && upper(program_path[i + k]) == kName[k]) ++k;
        if (k == name) cut = i;
    }
    if (cut > n) {
        cut = 0;
        for (size_t i = 0; i < n; ++i)
            if (program_path[i] == '\\' || program_path[i] == ':') cut = i + 1;
    }
    std::snprintf(buffer, size, "%.*s", int(cut), program_path);
    return buffer;
}

}  // namespace kavix
