// Running other programs: the command interpreter is the host shell, other
// programs are host programs found along PATH, and so are batch files that
// the current folder lacks. A child runs in the host folder behind the
// current DOS folder (the process's own folder when the drive is a disk
// image) and writes to the host's standard output; the process's own folder
// never changes.
//
// Arguments that are DOS paths on a host-folder drive ("C:\DIR\FILE.TXT")
// reach the child as the host paths behind them, since a host program
// cannot read DOS drive letters; a program named "NAME.EXE" or "NAME.COM"
// that the host does not have is looked for as "NAME".
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/dos/dos_internal.h"
#include "platform/host/host.h"
#include "platform/text.h"

extern char** environ;

namespace pc {

namespace dos {

int g_child_status = 0;

namespace {

std::string host_folder() {
    FileSystem* vol = fs(current_drive());
    return vol ? vol->host_path(current_folder(current_drive())) : std::string();
}

// The host path behind a full DOS path ("X:\\..."), or "" when the path is
// not on a host folder (a disk image, a device, a bad name).
std::string host_path_behind(const std::string& arg) {
    bool dos_path = arg.size() >= 3 && arg[1] == ':' && (arg[2] == '\\' || arg[2] == '/');
    if (!dos_path) return {};
    DosPath p;
    if (resolve_path(arg, 0, &p) != 0 || p.device != Device::none) return {};
    FileSystem* vol = fs(p.drive);
    std::string host = vol->host_path(p.path);
    if (host.empty()) {
        std::string parent = vol->host_path(p.parent);
        if (!parent.empty()) host = parent + "/" + cp866_to_utf8(p.last);
    }
    return host;
}

// A DOS path argument as the host path behind it, or the argument as UTF-8.
std::string host_argument(const std::string& arg) {
    std::string host = host_path_behind(arg);
    return host.empty() ? cp866_to_utf8(arg) : host;
}

// Runs argv[0] (searched along PATH when `search`) and waits for it.
int spawn(const std::vector<std::string>& argv, bool search, int* err) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string folder = host_folder();
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    // The child writes to the host's terminal; what we buffered goes first,
    // and the cursor of the machine stays where the program left it.
    std::fflush(stdout);
    std::fflush(stderr);
    uint16_t cursor = peek(bda::kSeg, bda::kCursorPos);
    uint16_t shape = peek(bda::kSeg, bda::kCursorShape);

    pid_t pid = 0;
    int rc = search ? posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ)
                    : posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    if (rc != 0) {
        *err = rc == ENOENT || rc == ENOTDIR ? doserr::kFileNotFound
             : rc == ENOMEM || rc == E2BIG   ? doserr::kInsufficientMemory
                                             : doserr::kAccessDenied;
    } else {
        int ws = 0;
        while (waitpid(pid, &ws, 0) < 0 && errno == EINTR) {
        }
        status = WIFEXITED(ws) ? WEXITSTATUS(ws) : WIFSIGNALED(ws) ? 128 + WTERMSIG(ws) : -1;
    }
    poke(bda::kSeg, bda::kCursorPos, cursor);
    poke(bda::kSeg, bda::kCursorShape, shape);
    host::current().screen_changed();
    return status;
}

std::string lower_ascii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// The host file of a batch file named without a folder, looked for as the
// command interpreter looks: in each folder of PATH in turn, found there as
// a drive on that folder finds the DOS name. "" when none has it.
std::string batch_on_path(const std::string& batch) {
    if (batch.find_first_of("\\/:") != std::string::npos) return {};
    const char* path = std::getenv("PATH");
    if (!path) return {};
    const std::string name = upper_name(batch);
    std::string_view rest = path;
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string folder(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (folder.empty()) continue;
        const std::string host = make_host_folder_fs(folder)->host_path(name);
        std::error_code ec;
        if (!host.empty() && std::filesystem::is_regular_file(host, ec)) return host;
    }
    return {};
}

}  // namespace

int run_shell(const std::string& utf8_command) {
    int err = 0;
    return spawn({"/bin/sh", "-c", utf8_command}, false, &err);
}

int run_program(const std::string& program, const std::vector<std::string>& args, int* err) {
    std::vector<std::string> argv;
    bool has_path = program.find_first_of("\\/:") != std::string::npos;
    argv.push_back(has_path ? host_argument(program) : cp866_to_utf8(program));
    for (const std::string& a : args) argv.push_back(host_argument(a));
    *err = 0;
    int status = spawn(argv, !has_path, err);
    if (status < 0 && *err == doserr::kFileNotFound && !has_path) {
        std::string name = lower_ascii(argv[0]);
        if (name.size() > 4 && (name.ends_with(".exe") || name.ends_with(".com"))) {
            argv[0].resize(argv[0].size() - 4);
            status = spawn(argv, true, err);
        }
    }
    if (status < 0 && *err == 0) *err = doserr::kFileNotFound;
    return status;
}

int run_batch(const std::string& batch, const std::vector<std::string>& args, int* err) {
    std::vector<std::string> argv = {"/bin/sh", batch};
    for (const std::string& a : args) argv.push_back(host_argument(a));
    *err = 0;
    int status = spawn(argv, false, err);
    if (status < 0 && *err == 0) *err = doserr::kFileNotFound;
    return status;
}

int exec_dos(const std::string& program, const std::string& tail, int* err) {
    size_t cut = program.find_last_of("\\/:");
    std::string base = upper_name(cut == std::string::npos ? program : program.substr(cut + 1));
    if (base == "COMMAND.COM" || base == "COMMAND") {
        size_t at = tail.find_first_not_of(' ');
        if (at != std::string::npos && tail[at] == '/' && at + 1 < tail.size() && (tail[at + 1] | 0x20) == 'c') {
            int status = run_shell(cp866_to_utf8(tail.substr(at + 2)));
            if (status < 0) *err = doserr::kFileNotFound;
            return status;
        }
    }
    std::vector<std::string> args;
    for (size_t at = 0; at < tail.size();) {
        at = tail.find_first_not_of(' ', at);
        if (at == std::string::npos) break;
        size_t end = tail.find(' ', at);
        if (end == std::string::npos) end = tail.size();
        args.push_back(tail.substr(at, end - at));
        at = end;
    }
    return run_program(program, args, err);
}

}  // namespace dos

int system(const char* command) {
    if (!command) return 1;  // the command interpreter is there
    int status = dos::run_shell(cp866_to_utf8(command));
    if (status < 0) dos::g_doserrno = doserr::kFileNotFound;
    else dos::g_child_status = status;
    return status;
}

namespace {

// What a run leaves for the program: the child's status, or the DOS error.
int finish_run(int status, int err) {
    if (status < 0) {
        dos::g_doserrno = err;
        errno = ENOENT;
    } else {
        dos::g_child_status = status;
    }
    return status;
}

}  // namespace

int spawn_wait(const char* program, const std::vector<std::string>& args) {
    int err = 0;
    const int status = dos::run_program(program ? program : "", args, &err);
    return finish_run(status, err);
}

int spawn_batch(const char* batch, const std::vector<std::string>& args) {
    if (!batch) return finish_run(-1, doserr::kFileNotFound);
    // The file by its full DOS name, so the interpreter finds the host file
    // behind it whatever the case of the name given; a plain name that the
    // current folder lacks is looked for along PATH.
    std::string host;
    char full[260];
    // A batch file on a disk image has no host file the interpreter could
    // read: it cannot run.
    if (access(batch, 0) == 0)
        host = _fullpath(full, batch, sizeof full) ? dos::host_path_behind(full) : std::string();
    else
        host = dos::batch_on_path(batch);
    if (host.empty()) return finish_run(-1, doserr::kFileNotFound);
    int err = 0;
    const int status = dos::run_batch(host, args, &err);
    return finish_run(status, err);
}

}  // namespace pc
