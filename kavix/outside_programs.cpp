// Outside viewers, editors and DOS commands, and the input box.
#include "kavix/outside_programs.h"

#include <cstring>
#include <string>

#include "kavix/change_analysis.h"
#include "kavix/screen_parts.h"
#include "kavix/settings.h"
#include "kavix/start_up.h"
#include "kavix/table_file.h"
#include "kavix/text_case.h"
#include "kavix/ui/keys.h"
#include "kavix/ui/line_editor.h"
#include "kavix/ui/message_box.h"
#include "kavix/ui/window_kit.h"
#include "platform/cpu.h"
#include "platform/dos/dos.h"
#include "platform/memory.h"
#include "platform/text.h"

namespace kavix {

using namespace pc::literals;

namespace {

const ColourPair kBoxColour = {{0x30, 0x30}};
const ColourPair kBoxFrameColour = {{0x2F, 0x7F}};
const ColourPair kBoxTextColour = {{0x0F, 0x0F}};

// Where the mouse driver puts its state for a moment (the program keeps it
// in its own memory while the other program runs).
constexpr pc::far_ptr kMouseStateArea{0x5000, 0x0000};
constexpr uint16_t kMaxMouseState = 1024;

constexpr size_t kPathSize = 128;
constexpr size_t kProgramName = 64;

uint8_t* g_saved_screen = nullptr;
uint8_t* g_mouse_state = nullptr;
uint16_t g_mouse_state_size = 0;
bool g_pointer_was_shown = false;

bool plain_name(const char* name11) {
    static const char kRefused[] = "\"*+,./:;<=>?[\\]|";
    for (int i = 0; i < 11; ++i) {
        const uint8_t c = uint8_t(name11[i]);
        if (c < 0x20 || c == 0x7F || std::strchr(kRefused, char(c))) return false;
    }
    return name11[0] != ' ';
}

bool ends_with_bat(const char* name) {
    const size_t n = std::strlen(name);
    return n >= 4 && std::strcmp(name + n - 4, ".bat") == 0;
}

void report_start_failure(const char* program) {
    char name[kProgramName];
    copy_text(name, sizeof name, program);
    const char* const upper[] = {"Не удается запустить программу"_cp, name};
    static const char* const lower[] = {"Программа недоступна по пути или мало памяти."_cp};
    message_box(upper, 2, lower, 1, 49);
}

void clear_video_for_child() {
    uint8_t row[2 * 80];
    for (int i = 0; i < 80; ++i) {
        row[2 * i] = ' ';
        row[2 * i + 1] = 0x07;
    }
    for (int r = 0; r < 25; ++r) write_video_row(r, 0, 80, row);
    set_cursor_position(24, 0);
}

void full_path(char letter, const Table* table, uint16_t file, char* out) {
    build_file_path(letter, table, file, out, kPathSize, 80);
}

}  // namespace

// --- the input box ------------------------------------------------------------------

char* input_line_box(char* buffer, size_t size, int row, int column, int width, const char* title) {
    if (!buffer || size == 0 || width < 3) return nullptr;
    const uint8_t blocked = command_box_blocked;
    command_box_blocked = 1;
    Window w;
    LineStore store;
    store.capacity = 1;
    if (alloc_text_lines(&store) != 0) {
        command_box_blocked = blocked;
        return nullptr;
    }
    put_text_line(0, 0, &kBoxTextColour, buffer, &store);
    store.count = 1;
    framed_window(&w, row, column, 3, width, &kBoxColour, kBoxFrame, &kBoxFrameColour, title, &store);
    char* result = nullptr;
    if (open_window(&w) == 0) {
        flush_screen();
        const int16_t r = edit_line(&w, 0, buffer, int(size), &kBoxTextColour, 0);
        size_t n = std::strlen(buffer);
        while (n > 0 && buffer[n - 1] == ' ') buffer[--n] = 0;
        if (r == 0) result = buffer;
    }
    close_window(0, &w);
    free_text_lines(&store);
    flush_screen();
    command_box_blocked = blocked;
    return result;
}

// --- screen and mouse around a run -----------------------------------------------------

void save_screen_for_spawn() {
    g_pointer_was_shown = pointer_shown();
    g_mouse_state = nullptr;
    g_mouse_state_size = 0;
    if (mouse_present) {
        pc::Regs size;
        size.ax = 0x15;
        pc::interrupt(0x33, size);
        if (size.bx > 0 && size.bx <= kMaxMouseState) {
            g_mouse_state = static_cast<uint8_t*>(alloc_far(size.bx));
            if (g_mouse_state) {
                pc::Regs save;
                save.ax = 0x16;
                save.es = kMouseStateArea.seg;
                save.dx = kMouseStateArea.off;
                pc::interrupt(0x33, save);
                g_mouse_state_size = size.bx;
                pc::copy_out(g_mouse_state, kMouseStateArea.seg, kMouseStateArea.off, g_mouse_state_size);
            }
        }
    }
    hide_mouse();
    g_saved_screen = nullptr;
    save_text_rect(0, 0, 25, &g_saved_screen, 80);
    clear_video_for_child();
}

void restore_screen_after_spawn() {
    // Without a copy of the screen the program draws it again.
    if (g_saved_screen)
        restore_text_rect(&g_saved_screen);
    else
        flush_screen();
    set_cursor_shape(kCursorHidden);
    if (g_mouse_state) {
        pc::copy_in(kMouseStateArea.seg, kMouseStateArea.off, g_mouse_state, g_mouse_state_size);
        pc::Regs restore;
        restore.ax = 0x17;
        restore.es = kMouseStateArea.seg;
        restore.dx = kMouseStateArea.off;
        pc::interrupt(0x33, restore);
        free_far(g_mouse_state);
        g_mouse_state = nullptr;
    }
    set_pointer_shown(g_pointer_was_shown);
}

// --- running programs -------------------------------------------------------------------

bool plain_file_path(const Table* table, uint16_t file) {
    if (!table || file >= table->file_count) return false;
    const FileRecord& f = table->files[file];
    if (!plain_name(f.name)) return false;
    uint16_t dir = f.dir;
    for (uint32_t steps = 0; dir != kRootIndex; ++steps) {
        if (dir >= table->dir_count || steps > table->dir_count) return false;
        if (!plain_name(table->dirs[dir].name)) return false;
        dir = table->dirs[dir].parent;
    }
    return true;
}

bool spawn_program_on_file(char* program, const char* path) {
    for (char* p = program; *p; ++p) *p = cp866_lower(uint8_t(*p));
    const uint8_t blocked = command_box_blocked;
    command_box_blocked = 1;
    save_screen_for_spawn();
    int status;
    if (ends_with_bat(program))
        status = pc::spawn_batch(program, {path});
    else
        status = pc::spawn_wait(program, {path});
    restore_screen_after_spawn();
    command_box_blocked = blocked;
    if (status < 0) {
        report_start_failure(program);
        return false;
    }
    return true;
}

void run_individual_program(char letter, const Table* table, uint16_t file, bool editor) {
    if (!table || file >= table->file_count) return;
    const FileRecord& f = table->files[file];
    SettingsRecord& r = *current_record;
    for (int i = 0; i < r.count && i < kMaxExtensions; ++i) {
        if (std::memcmp(r.extensions[i], f.name + 8, 3) != 0) continue;
        char* name = editor ? r.editors[i] : r.viewers[i];
        if (name[0] == 0) break;  // none of its own: the common one
        if (!plain_file_path(table, file)) {
            report_start_failure(name);
            return;
        }
        char path[kPathSize];
        full_path(letter, table, file, path);
        spawn_program_on_file(name, path);
        return;
    }
    run_common_program(letter, table, file, editor);
}

void run_common_program(char letter, const Table* table, uint16_t file, bool editor) {
    if (!table || file >= table->file_count) return;
    if (table->file_cells[file].flags & kFileErased) return;
    show_message(editor ? "Задайте имя программы-редактора"_cp : "Задайте имя программы-Viewer-а"_cp, nullptr);
    char* stored = editor ? settings.editor : settings.viewer;
    char copy[sizeof settings.viewer];
    copy_text(copy, sizeof copy, stored);
    const uint8_t blocked = command_box_blocked;
    command_box_blocked = 1;
    const char* accepted = input_line_box(stored, sizeof settings.viewer, 7, 8, 64,
                                          editor ? " Имя общего редактора: "_cp : " Имя общего Viewer-а: "_cp);
    if (!accepted) {
        copy_text(stored, sizeof settings.viewer, copy);
    } else if (stored[0] != 0) {
        if (!plain_file_path(table, file)) {
            report_start_failure(stored);
        } else {
            char path[kPathSize];
            full_path(letter, table, file, path);
            spawn_program_on_file(stored, path);
        }
    }
    command_box_blocked = blocked;
}

void run_dos_command() {
    command_box_blocked = 1;
    char copy[sizeof settings.dos_command];
    copy_text(copy, sizeof copy, settings.dos_command);
    char* command = settings.dos_command;
    if (input_line_box(command, sizeof settings.dos_command, 8, 8, 64, " Введите команду DOS "_cp)) {
        save_screen_for_spawn();
        pc::system(command);
        restore_screen_after_spawn();
    } else {
        copy_text(command, sizeof settings.dos_command, copy);
    }
    command_box_blocked = 0;
}

}  // namespace kavix
