// Replacing a file only once its successor is whole.
//
// replace_creat makes the temporary with INT 21h 5Bh in the target's folder
// and marks its open file as a replacement; INT 21h 40h notes every write
// on it that went out short, and INT 21h 3Eh ends it here: the temporary
// takes the target's place through its volume's replace, or is removed.
#include <cstdio>

#include "platform/dos/dos.h"
#include "platform/dos/dos_internal.h"

namespace pc {

namespace dos {

namespace {

constexpr int kNameTries = 64;
unsigned g_next_name = 0;

int refuse(int err) {
    g_doserrno = err;
    return -1;
}

}  // namespace

void drop_replacement(OpenFile& f) {
    if (!f.replace) return;
    // Best effort and silent: the failure that brought us here was reported.
    if (FileSystem* vol = fs(f.drive)) {
        if (f.replace->attr & FA_RDONLY) vol->set_attr(f.replace->temporary, 0);
        vol->remove(f.replace->temporary);
    }
    f.replace.reset();
    folders_changed();
}

int finish_replacement(OpenFile& f, int close_error) {
    f.file.reset();  // the volume sees the temporary as closed
    const Replacement& r = *f.replace;
    FileSystem* vol = fs(f.drive);
    int err = close_error     ? close_error
              : !r.whole      ? doserr::kDiskFull
              : !vol          ? doserr::kInvalidDrive
                              : 0;
    if (err == 0 && !r.discard) {
        if (r.attr) err = guarded(f.drive, true, kAreaDir, false, [&] { return vol->set_attr(r.temporary, r.attr); });
        if (err == 0) err = guarded(f.drive, true, kAreaDir, false, [&] { return vol->replace(r.temporary, r.target); });
        if (err == 0) {
            f.replace.reset();
            folders_changed();
            return 0;
        }
    }
    drop_replacement(f);
    return err;
}

}  // namespace dos

int replace_creat(const char* target, int attrib) {
    dos::DosPath p;
    if (!target) return dos::refuse(doserr::kPathNotFound);
    if (int err = dos::resolve_path(target, 0, &p)) return dos::refuse(err);
    if (p.device != dos::Device::none || p.last.empty()) return dos::refuse(doserr::kAccessDenied);
    FileSystem* vol = dos::fs(p.drive);
    uint8_t kept = 0;
    DirEntry e;
    int err = dos::guarded(p.drive, false, dos::kAreaDir, false, [&] { return vol->stat(p.path, &e); });
    if (err == 0) {
        if (e.attr & (FA_DIREC | FA_RDONLY)) return dos::refuse(doserr::kAccessDenied);
        kept = uint8_t(e.attr & (FA_HIDDEN | FA_SYSTEM | FA_ARCH));
    } else if (err != doserr::kFileNotFound) {
        return dos::refuse(err);
    }
    for (int tries = 0; tries < dos::kNameTries; ++tries) {
        char name[13];
        std::snprintf(name, sizeof name, "~RPL%04X.$$$", dos::g_next_name++ & 0xFFFF);
        std::string temporary = p.parent.empty() ? std::string(name) : p.parent + "\\" + name;
        const int handle = creatnew(dos::full_name(p.drive, temporary).c_str(), 0);
        if (handle < 0) {
            if (doserrno() == doserr::kFileExists) continue;
            return -1;
        }
        auto r = std::make_unique<dos::Replacement>();
        r->target = p.path;
        r->temporary = std::move(temporary);
        r->attr = uint8_t((attrib & (FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_ARCH)) | kept);
        dos::handle_slot(handle)->replace = std::move(r);
        return handle;
    }
    return dos::refuse(doserr::kAccessDenied);
}

int replace_discard(int handle) {
    if (handle < 0 || handle >= dos::kHandles || !dos::handle_slot(handle) || !dos::handle_slot(handle)->replace)
        return dos::refuse(doserr::kInvalidHandle);
    dos::handle_slot(handle)->replace->discard = true;
    return _close(handle);
}

}  // namespace pc
