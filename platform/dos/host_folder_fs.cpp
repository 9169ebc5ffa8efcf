// A DOS drive on a host folder.
//
// Host names are UTF-8; DOS sees them in CP866, upper-cased, and only when
// they form a valid 8.3 name (dot files and long names stay hidden). A DOS
// name finds its host entry without regard to case: the entry spelled
// exactly as the DOS name wins, else the first matching host name in byte
// order. New files and folders are created with the upper-case DOS name.
//
// Attributes: read-only follows the host's write permission; hidden,
// system and archive are kept in memory for the life of the process (files
// the process has not touched show archive). Times are the host
// modification times read as local time; a file written through a handle
// gets the machine clock's time when it is closed (or flushed), unless the
// program set a time of its own.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>

#include "platform/dos/dos_internal.h"
#include "platform/text.h"

namespace pc {

namespace {

// Hidden, system and archive bits by host path, shared with open handles.
using AttrTable = std::map<std::string, uint8_t>;
constexpr uint8_t kKeptBits = FA_HIDDEN | FA_SYSTEM | FA_ARCH;

int from_errno(int e, int not_found = doserr::kFileNotFound) {
    switch (e) {
    case ENOENT: return not_found;
    case ENOTDIR: return doserr::kPathNotFound;
    case EMFILE:
    case ENFILE: return doserr::kTooManyOpen;
    case EROFS: return doserr::kWriteProtect;
    case EIO: return doserr::kGeneralFailure;
    case ENOMEM: return doserr::kInsufficientMemory;
    case EXDEV: return doserr::kNotSameDevice;
    default: return doserr::kAccessDenied;
    }
}

// The DOS name of a host entry, or "" when DOS cannot see it.
std::string dos_name_of(const std::string& host_name) {
    std::string cp = utf8_to_cp866(host_name, '?');
    std::string up = dos::upper_name(cp);
    return dos::is_stored_name(up) ? up : std::string();
}

std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

class HostFile : public FileHandle {
public:
    HostFile(int fd, std::string host_path, std::shared_ptr<AttrTable> attrs, bool created)
        : fd_(fd), host_path_(std::move(host_path)), attrs_(std::move(attrs)), written_(created) {}
    ~HostFile() override {
        if (fd_ >= 0) ::close(fd_);
    }

    int read(void* buf, uint32_t n, uint32_t* done) override {
        *done = 0;
        auto* p = static_cast<char*>(buf);
        while (*done < n) {
            ssize_t got = ::read(fd_, p + *done, n - *done);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return errno == EISDIR ? doserr::kAccessDenied : doserr::kReadFault;
            if (got == 0) break;
            *done += uint32_t(got);
        }
        return 0;
    }

    int write(const void* buf, uint32_t n, uint32_t* done) override {
        *done = 0;
        if (n == 0) {
            off_t pos = ::lseek(fd_, 0, SEEK_CUR);
            if (pos < 0 || ::ftruncate(fd_, pos) != 0) return errno == ENOSPC ? 0 : from_errno(errno);
            written_ = true;
            return 0;
        }
        auto* p = static_cast<const char*>(buf);
        while (*done < n) {
            ssize_t put = ::write(fd_, p + *done, n - *done);
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) {
                // A full disk is a short write, as DOS reports it; anything
                // else is a fault of the device.
                if (errno == ENOSPC || errno == EFBIG) break;
                return errno == EROFS ? doserr::kWriteProtect : doserr::kWriteFault;
            }
            *done += uint32_t(put);
            written_ = true;
        }
        return 0;
    }

    int seek(int64_t pos) override {
        if (pos < 0 || pos > int64_t(UINT32_MAX)) return doserr::kInvalidFunction;
        return ::lseek(fd_, off_t(pos), SEEK_SET) < 0 ? doserr::kInvalidFunction : 0;
    }

    uint32_t position() const override {
        off_t pos = ::lseek(fd_, 0, SEEK_CUR);
        return pos < 0 ? 0 : uint32_t(std::min<off_t>(pos, UINT32_MAX));
    }

    uint32_t size() const override {
        struct stat st;
        if (::fstat(fd_, &st) != 0) return 0;
        return uint32_t(std::min<off_t>(st.st_size, UINT32_MAX));
    }

    int get_time(uint16_t* date, uint16_t* time) override {
        if (time_set_) {
            *date = date_;
            *time = time_;
        } else if (written_) {
            dos_now_packed(date, time);
        } else {
            struct stat st;
            if (::fstat(fd_, &st) != 0) return doserr::kAccessDenied;
            unix_to_dos_time(st.st_mtime, date, time);
        }
        return 0;
    }

    int set_time(uint16_t date, uint16_t time) override {
        date_ = date;
        time_ = time;
        time_set_ = true;
        return 0;
    }

    int flush() override {
        stamp();
        return 0;
    }

    int close() override {
        stamp();
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 || errno == EINTR ? 0 : doserr::kWriteFault;
    }

private:
    // Puts the directory entry right: the time the file gets and the
    // archive bit DOS sets on a written file.
    void stamp() {
        if (fd_ < 0 || (!written_ && !time_set_)) return;
        uint16_t date, time;
        get_time(&date, &time);
        struct timespec ts[2];
        ts[0].tv_sec = ts[1].tv_sec = time_t(dos_time_to_unix(date, time));
        ts[0].tv_nsec = ts[1].tv_nsec = 0;
        ::futimens(fd_, ts);
        if (written_) {
            auto it = attrs_->find(host_path_);
            if (it != attrs_->end()) it->second |= FA_ARCH;
        }
    }

    int fd_;
    std::string host_path_;
    std::shared_ptr<AttrTable> attrs_;
    bool written_;
    bool time_set_ = false;
    uint16_t date_ = 0, time_ = 0;
};

class HostFolderFs : public FileSystem {
public:
    explicit HostFolderFs(std::string root) : root_(std::move(root)), attrs_(std::make_shared<AttrTable>()) {}

    int open(const std::string& path, int mode, std::unique_ptr<FileHandle>* out) override {
        std::string host;
        struct stat st;
        if (int err = resolve(path, &host, &st)) return err;
        if (S_ISDIR(st.st_mode)) return doserr::kAccessDenied;
        if (mode != 0 && !(st.st_mode & S_IWUSR)) return doserr::kAccessDenied;
        int fd = ::open(host.c_str(), (mode == 0 ? O_RDONLY : mode == 1 ? O_WRONLY : O_RDWR) | O_CLOEXEC);
        if (fd < 0) return from_errno(errno);
        *out = std::make_unique<HostFile>(fd, host, attrs_, false);
        return 0;
    }

    int create(const std::string& path, uint8_t attr, std::unique_ptr<FileHandle>* out) override {
        if (attr & (FA_DIREC | FA_LABEL)) return doserr::kAccessDenied;
        std::string host;
        struct stat st;
        int err = resolve(path, &host, &st);
        int fd;
        if (err == 0) {
            if (S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR)) return doserr::kAccessDenied;
            fd = ::open(host.c_str(), O_RDWR | O_TRUNC | O_CLOEXEC);
        } else if (err == doserr::kFileNotFound) {
            std::string dir, last;
            if (int perr = resolve_parent(path, &dir, &last)) return perr;
            host = join(dir, cp866_to_utf8(last));
            fd = ::open(host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        } else {
            return err;
        }
        if (fd < 0) return from_errno(errno, doserr::kPathNotFound);
        (*attrs_)[host] = attr & kKeptBits;
        if (attr & FA_RDONLY) make_read_only(host, true);
        *out = std::make_unique<HostFile>(fd, host, attrs_, true);
        return 0;
    }

    int remove(const std::string& path) override {
        std::string host;
        struct stat st;
        if (int err = resolve(path, &host, &st)) return err;
        if (S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR)) return doserr::kAccessDenied;
        if (::unlink(host.c_str()) != 0) return from_errno(errno);
        attrs_->erase(host);
        return 0;
    }

    int rename(const std::string& from, const std::string& to) override {
        std::string host_from, dir, last;
        struct stat st_from;
        if (int err = resolve(from, &host_from, &st_from)) return err;
        if (int err = resolve_parent(to, &dir, &last)) return err;
        std::string existing;
        struct stat st_to;
        if (int err = resolve(to, &existing, &st_to); err == 0) {
            // Only a change of spelling of the same entry may land on it.
            if (st_to.st_ino != st_from.st_ino || st_to.st_dev != st_from.st_dev) return doserr::kAccessDenied;
        } else if (err != doserr::kFileNotFound) {
            return err;
        }
        std::string host_to = join(dir, cp866_to_utf8(last));
        if (host_to == host_from) return 0;
        if (::rename(host_from.c_str(), host_to.c_str()) != 0) return from_errno(errno);
        auto it = attrs_->find(host_from);
        if (it != attrs_->end()) {
            uint8_t bits = it->second;
            attrs_->erase(it);
            (*attrs_)[host_to] = bits;
        }
        return 0;
    }

    // One rename(2) over the target's host entry (its spelling stays), after
    // the new file took the target's permissions (less write permission when
    // the new file is read-only). The new file's data reaches the disk before
    // its name takes the target's place, and the folder's entry after it
    // (best effort): after a crash of the host some file systems could
    // otherwise show the target empty.
    int replace(const std::string& from, const std::string& to) override {
        std::string host_from, host_to;
        struct stat st_from, st_to;
        if (int err = resolve(from, &host_from, &st_from)) return err;
        if (S_ISDIR(st_from.st_mode)) return doserr::kAccessDenied;
        const int missing = resolve(to, &host_to, &st_to);
        if (missing && missing != doserr::kFileNotFound) return missing;
        if (!missing) {
            if (S_ISDIR(st_to.st_mode) || !(st_to.st_mode & S_IWUSR)) return doserr::kAccessDenied;
            if (st_to.st_ino == st_from.st_ino && st_to.st_dev == st_from.st_dev) return 0;
        }
        if (int err = sync(host_from)) return err;
        if (missing) {
            if (int err = rename(from, to)) return err;
        } else {
            mode_t mode = st_to.st_mode & 07777;
            if (!(st_from.st_mode & S_IWUSR)) mode = mode_t(mode & ~(S_IWUSR | S_IWGRP | S_IWOTH));
            ::chmod(host_from.c_str(), mode);
            if (::rename(host_from.c_str(), host_to.c_str()) != 0) return from_errno(errno);
            auto it = attrs_->find(host_from);
            if (it != attrs_->end()) {
                (*attrs_)[host_to] = it->second;
                attrs_->erase(host_from);
            } else {
                attrs_->erase(host_to);
            }
        }
        sync_folder_of(host_from);  // the temporary stood beside the target
        return 0;
    }

    int get_attr(const std::string& path, uint8_t* attr) override {
        std::string host;
        struct stat st;
        if (int err = resolve(path, &host, &st)) return err;
        *attr = attributes(host, st);
        return 0;
    }

    int set_attr(const std::string& path, uint8_t attr) override {
        if (attr & (FA_DIREC | FA_LABEL)) return doserr::kAccessDenied;
        std::string host;
        struct stat st;
        if (int err = resolve(path, &host, &st)) return err;
        (*attrs_)[host] = attr & kKeptBits;
        if (!S_ISDIR(st.st_mode)) make_read_only(host, attr & FA_RDONLY);
        return 0;
    }

    int mkdir(const std::string& path) override {
        std::string host, dir, last;
        struct stat st;
        int err = resolve(path, &host, &st);
        if (err == 0) return doserr::kAccessDenied;
        if (err != doserr::kFileNotFound) return err;
        if (int perr = resolve_parent(path, &dir, &last)) return perr;
        if (::mkdir(join(dir, cp866_to_utf8(last)).c_str(), 0777) != 0) return from_errno(errno, doserr::kPathNotFound);
        return 0;
    }

    int rmdir(const std::string& path) override {
        if (path.empty()) return doserr::kAccessDenied;
        std::string host;
        struct stat st;
        if (int err = resolve(path, &host, &st)) return err == doserr::kFileNotFound ? doserr::kPathNotFound : err;
        if (!S_ISDIR(st.st_mode)) return doserr::kPathNotFound;
        if (::rmdir(host.c_str()) != 0) return from_errno(errno, doserr::kPathNotFound);
        attrs_->erase(host);
        return 0;
    }

    int list(const std::string& dir, std::vector<DirEntry>* out) override {
        out->clear();
        std::string host;
        struct stat st;
        if (resolve(dir, &host, &st) != 0) return doserr::kPathNotFound;
        if (!S_ISDIR(st.st_mode)) return doserr::kPathNotFound;
        if (!dir.empty()) {
            DirEntry dot;
            dot.attr = FA_DIREC | attr_bits(host, 0);
            unix_to_dos_time(st.st_mtime, &dot.date, &dot.time);
            dot.name = ".";
            out->push_back(dot);
            dot.name = "..";
            out->push_back(dot);
        }
        std::vector<std::pair<std::string, std::string>> names;  // DOS name, host name
        if (int err = scan(host, &names)) return err;
        for (auto& [dos_name, host_name] : names) {
            std::string child = join(host, host_name);
            struct stat cst;
            if (::stat(child.c_str(), &cst) != 0) continue;
            out->push_back(entry(dos_name, child, cst));
        }
        return 0;
    }

    int stat(const std::string& path, DirEntry* out) override {
        std::string host;
        struct stat st;
        if (int err = resolve(path, &host, &st)) return err;
        size_t slash = path.rfind('\\');
        *out = entry(slash == std::string::npos ? path : path.substr(slash + 1), host, st);
        return 0;
    }

    int free_space(uint32_t* free_clusters, uint32_t* total_clusters, uint16_t* sectors_per_cluster,
                   uint16_t* bytes_per_sector) override {
        struct statvfs vs;
        if (::statvfs(root_.c_str(), &vs) != 0) return doserr::kInvalidDrive;
        constexpr uint64_t kCluster = 64 * 512;
        uint64_t avail = uint64_t(vs.f_bavail) * vs.f_frsize / kCluster;
        uint64_t total = uint64_t(vs.f_blocks) * vs.f_frsize / kCluster;
        *free_clusters = uint32_t(std::min<uint64_t>(avail, UINT32_MAX));
        *total_clusters = uint32_t(std::min<uint64_t>(total, UINT32_MAX));
        *sectors_per_cluster = 64;
        *bytes_per_sector = 512;
        return 0;
    }

    int flush() override { return 0; }

    std::string host_path(const std::string& path) const override {
        std::string host;
        struct stat st;
        return resolve(path, &host, &st) == 0 ? host : std::string();
    }

private:
    // Every host entry of a folder that DOS can see, by DOS name, one host
    // entry for each DOS name, in DOS name order.
    int scan(const std::string& host_dir, std::vector<std::pair<std::string, std::string>>* out) const {
        out->clear();
        DIR* d = ::opendir(host_dir.c_str());
        if (!d) return from_errno(errno, doserr::kPathNotFound);
        std::map<std::string, std::string> by_dos;
        while (dirent* e = ::readdir(d)) {
            std::string host_name = e->d_name;
            std::string dos_name = dos_name_of(host_name);
            if (dos_name.empty()) continue;
            auto [it, fresh] = by_dos.emplace(dos_name, host_name);
            if (!fresh && better(host_name, it->second, dos_name)) it->second = host_name;
        }
        ::closedir(d);
        for (auto& [dos_name, host_name] : by_dos) {
            struct stat st;
            if (::stat(join(host_dir, host_name).c_str(), &st) != 0) continue;
            if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) continue;
            out->emplace_back(dos_name, host_name);
        }
        return 0;
    }

    // Which of two host names spelling one DOS name wins.
    static bool better(const std::string& a, const std::string& b, const std::string& dos_name) {
        std::string exact = cp866_to_utf8(dos_name);
        if (b == exact) return false;
        if (a == exact) return true;
        return a < b;
    }

    // The host entry of one DOS name in a host folder.
    int find_in(const std::string& host_dir, const std::string& dos_name, std::string* host) const {
        std::string exact = join(host_dir, cp866_to_utf8(dos_name));
        struct stat st;
        if (::stat(exact.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) {
            *host = exact;
            return 0;
        }
        DIR* d = ::opendir(host_dir.c_str());
        if (!d) return from_errno(errno, doserr::kPathNotFound);
        std::string best;
        while (dirent* e = ::readdir(d)) {
            std::string host_name = e->d_name;
            if (dos_name_of(host_name) != dos_name) continue;
            if (::stat(join(host_dir, host_name).c_str(), &st) != 0) continue;
            if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) continue;
            if (best.empty() || better(host_name, best, dos_name)) best = host_name;
        }
        ::closedir(d);
        if (best.empty()) return doserr::kFileNotFound;
        *host = join(host_dir, best);
        return 0;
    }

    // A DOS path to its host path; kPathNotFound when a folder on the way is
    // missing, kFileNotFound when only the last part is.
    int resolve(const std::string& path, std::string* host, struct stat* st) const {
        std::string at = root_;
        size_t pos = 0;
        while (pos < path.size()) {
            size_t end = path.find('\\', pos);
            bool last = end == std::string::npos;
            if (last) end = path.size();
            std::string next;
            int err = find_in(at, path.substr(pos, end - pos), &next);
            if (err) return last && err == doserr::kFileNotFound ? err : doserr::kPathNotFound;
            if (!last) {
                struct stat dst;
                if (::stat(next.c_str(), &dst) != 0 || !S_ISDIR(dst.st_mode)) return doserr::kPathNotFound;
            }
            at = next;
            pos = end + 1;
        }
        if (::stat(at.c_str(), st) != 0) return path.empty() ? doserr::kPathNotFound : from_errno(errno);
        *host = at;
        return 0;
    }

    int resolve_parent(const std::string& path, std::string* host_dir, std::string* last) const {
        size_t slash = path.rfind('\\');
        std::string parent = slash == std::string::npos ? std::string() : path.substr(0, slash);
        *last = slash == std::string::npos ? path : path.substr(slash + 1);
        struct stat st;
        int err = resolve(parent, host_dir, &st);
        if (err) return doserr::kPathNotFound;
        return S_ISDIR(st.st_mode) ? 0 : doserr::kPathNotFound;
    }

    uint8_t attr_bits(const std::string& host, uint8_t fallback) const {
        auto it = attrs_->find(host);
        return it == attrs_->end() ? fallback : it->second;
    }

    uint8_t attributes(const std::string& host, const struct stat& st) const {
        if (S_ISDIR(st.st_mode)) return FA_DIREC | attr_bits(host, 0);
        return uint8_t(attr_bits(host, FA_ARCH) | ((st.st_mode & S_IWUSR) ? 0 : FA_RDONLY));
    }

    DirEntry entry(const std::string& dos_name, const std::string& host, const struct stat& st) const {
        DirEntry e;
        e.name = dos_name;
        e.attr = attributes(host, st);
        unix_to_dos_time(st.st_mtime, &e.date, &e.time);
        e.size = S_ISDIR(st.st_mode) ? 0 : uint32_t(std::min<off_t>(st.st_size, UINT32_MAX));
        return e;
    }

    // Writes a file's data through to the disk. A file that cannot be opened
    // for reading is left to the rename that follows.
    static int sync(const std::string& host) {
        const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return 0;
        const int rc = ::fsync(fd);
        const int e = errno;
        ::close(fd);
        if (rc == 0 || e == EINVAL) return 0;  // EINVAL: a file that has nothing to write through
        return e == ENOSPC || e == EDQUOT ? doserr::kDiskFull : doserr::kWriteFault;
    }

    // Writes the entries of the folder holding a host path through to the
    // disk, where the host can.
    static void sync_folder_of(const std::string& host) {
        const size_t slash = host.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string(".") : host.substr(0, slash + 1);
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return;
        ::fsync(fd);
        ::close(fd);
    }

    static void make_read_only(const std::string& host, bool read_only) {
        struct stat st;
        if (::stat(host.c_str(), &st) != 0) return;
        mode_t mode = st.st_mode & 07777;
        mode = read_only ? mode_t(mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : mode_t(mode | S_IWUSR);
        ::chmod(host.c_str(), mode);
    }

    std::string root_;
    std::shared_ptr<AttrTable> attrs_;
};

}  // namespace

std::unique_ptr<FileSystem> make_host_folder_fs(const std::string& host_folder) {
    std::string root = host_folder.empty() ? std::string(".") : host_folder;
    if (root.size() > 1 && root.back() == '/') root.pop_back();
    if (root[0] != '/') {
        char buf[4096];
        if (::getcwd(buf, sizeof buf)) root = root == "." ? std::string(buf) : join(buf, root);
    }
    return std::make_unique<HostFolderFs>(root);
}

}  // namespace pc
