// Find first/next (INT 21h 4Eh/4Fh) over the DTA.
//
// The DTA is 43 bytes in emulated memory: 21 reserved bytes that carry the
// search from one call to the next, then attribute, time, date, size and
// the ASCIIZ name of the entry found. The reserved bytes hold:
//   0     drive + 1          1..11  the pattern in directory form
//   12    search attributes  13..14 index of the next entry
//   15..16 folder number     17     marker D5h
// The folder number refers to a table of the folders searched so far.
#include <algorithm>
#include <vector>

#include "platform/dos/dos_internal.h"

namespace pc::dos {

namespace {

constexpr uint8_t kMarker = 0xD5;
constexpr size_t kKeptListings = 8;

// A folder searched so far, with the listing its last find first saw: find
// next walks that listing, so entries do not move under a search when files
// are deleted, and an entry deleted since is skipped.
struct Folder {
    int drive;
    std::string path;
    std::vector<DirEntry> entries;
    bool listed = false;
    uint64_t generation = 0;
    uint64_t used = 0;
};

struct FindState {
    std::vector<Folder> folders;
    uint64_t generation = 0;
    uint64_t uses = 0;
};

FindState& state() {
    static FindState* s = new FindState;
    return *s;
}

uint16_t folder_number(int drive, const std::string& path) {
    auto& folders = state().folders;
    for (size_t i = 0; i < folders.size(); ++i)
        if (folders[i].drive == drive && folders[i].path == path) return uint16_t(i);
    if (folders.size() >= 0xFFFF) folders.clear();
    Folder f;
    f.drive = drive;
    f.path = path;
    folders.push_back(std::move(f));
    return uint16_t(folders.size() - 1);
}

int relist(Folder& f) {
    FileSystem* vol = fs(f.drive);
    if (!vol) return doserr::kNoMoreFiles;
    std::vector<DirEntry> entries;
    int err = guarded(f.drive, false, kAreaDir, false, [&] { return vol->list(f.path, &entries); });
    if (err) return err;
    f.entries = std::move(entries);
    f.listed = true;
    f.generation = state().generation;
    f.used = ++state().uses;
    // Keep the listings of the few folders searched last.
    size_t kept = 0;
    for (const Folder& g : state().folders) kept += g.listed;
    while (kept > kKeptListings) {
        Folder* oldest = nullptr;
        for (Folder& g : state().folders)
            if (g.listed && &g != &f && (!oldest || g.used < oldest->used)) oldest = &g;
        oldest->entries.clear();
        oldest->entries.shrink_to_fit();
        oldest->listed = false;
        --kept;
    }
    return 0;
}

// Still there? Only asked when the drive changed since the listing.
bool still_there(const Folder& f, const DirEntry& e) {
    if (f.generation == state().generation || e.name == "." || e.name == "..") return true;
    DirEntry now;
    std::string path = f.path.empty() ? e.name : f.path + "\\" + e.name;
    return fs(f.drive) && fs(f.drive)->stat(path, &now) == 0;
}

bool wanted(const DirEntry& e, uint8_t search, const std::array<char, 11>& pattern) {
    bool label_search = search == FA_LABEL;
    if (label_search != bool(e.attr & FA_LABEL)) return false;
    if (!label_search && (e.attr & (FA_HIDDEN | FA_SYSTEM | FA_DIREC) & ~search)) return false;
    std::array<char, 11> name;
    if (e.attr & FA_LABEL) {
        // A volume label is 11 characters without a dot.
        name.fill(' ');
        std::string n = e.name;
        n.erase(std::remove(n.begin(), n.end(), '.'), n.end());
        for (size_t i = 0; i < n.size() && i < 11; ++i) name[i] = n[i];
    } else {
        name = fcb_form(e.name);
    }
    return fcb_match(pattern, name);
}

void fill_found(far_ptr dta, const DirEntry& e, uint16_t next) {
    dta.set_word(13, next);
    dta[21] = e.attr;
    dta.set_word(22, e.time);
    dta.set_word(24, e.date);
    dta.set_word(26, uint16_t(e.size));
    dta.set_word(28, uint16_t(e.size >> 16));
    for (uint16_t i = 0; i < 13; ++i) dta[uint16_t(30 + i)] = i < e.name.size() && i < 12 ? uint8_t(e.name[i]) : 0;
}

Folder* folder_of(far_ptr dta) {
    uint16_t number = dta.word(15);
    if (dta[17] != kMarker || number >= state().folders.size()) return nullptr;
    Folder& f = state().folders[number];
    return f.drive == dta[0] - 1 ? &f : nullptr;
}

// Looks for the next match from entry `from` on.
int search(far_ptr dta, size_t from) {
    Folder* f = folder_of(dta);
    if (!f) return doserr::kNoMoreFiles;
    std::array<char, 11> pattern;
    for (uint16_t i = 0; i < 11; ++i) pattern[i] = char(dta[uint16_t(1 + i)]);
    uint8_t attr = dta[12];
    for (size_t i = from; i < f->entries.size(); ++i) {
        const DirEntry& e = f->entries[i];
        if (wanted(e, attr, pattern) && still_there(*f, e)) {
            fill_found(dta, e, uint16_t(std::min<size_t>(i + 1, 0xFFFF)));
            return 0;
        }
    }
    return doserr::kNoMoreFiles;
}

}  // namespace

void folders_changed() { ++state().generation; }

void reset_find() {
    state().folders.clear();
    ++state().generation;
}

int find_first(std::string_view pattern, uint8_t attr, far_ptr dta) {
    DosPath p;
    if (int err = resolve_path(pattern, kPathWild, &p)) return err;
    if (p.last.empty()) return doserr::kNoMoreFiles;
    uint16_t number = folder_number(p.drive, p.parent);
    if (int err = relist(state().folders[number])) return err == doserr::kFileNotFound ? doserr::kPathNotFound : err;
    // Archive and read-only never narrow a search.
    attr &= FA_HIDDEN | FA_SYSTEM | FA_LABEL | FA_DIREC;
    if (attr & FA_LABEL && attr != FA_LABEL) attr &= uint8_t(~FA_LABEL);
    for (uint16_t i = 0; i < 21; ++i) dta[i] = 0;
    dta[0] = uint8_t(p.drive + 1);
    std::array<char, 11> f = fcb_form(p.last);
    for (uint16_t i = 0; i < 11; ++i) dta[uint16_t(1 + i)] = uint8_t(f[i]);
    dta[12] = attr;
    dta.set_word(15, number);
    dta[17] = kMarker;
    return search(dta, 0);
}

int find_next(far_ptr dta) {
    Folder* f = folder_of(dta);
    if (!f) return doserr::kNoMoreFiles;
    size_t next = dta.word(13);
    if (!f->listed) {
        // The listing was dropped for other folders: list again and go on
        // after the name returned last.
        if (int err = relist(*f)) return err;
        std::string last;
        for (uint16_t i = 0; i < 12 && dta[uint16_t(30 + i)]; ++i) last.push_back(char(dta[uint16_t(30 + i)]));
        for (size_t i = 0; i < f->entries.size(); ++i)
            if (f->entries[i].name == last) {
                next = i + 1;
                break;
            }
    }
    return search(dta, next);
}

}  // namespace pc::dos
