// Rewriting one of kavix's files whole through a replacement.
#include "kavix/rewrite.h"

#include "kavix/start_up.h"
#include "platform/dos/dos.h"

namespace kavix {

namespace {

void put_attributes_back(const Rewrite* r) {
    // The value read may hold other bits, such as the directory bit, which cannot be set on a
    // file, so they are masked out.
    constexpr int kFileBits = pc::FA_RDONLY | pc::FA_HIDDEN | pc::FA_SYSTEM | pc::FA_ARCH;
    if (r->old_attributes >= 0) pc::_chmod(r->path, 1, r->old_attributes & kFileBits);
}

}  // namespace

bool begin_rewrite(const char* path, int attrib, Rewrite* r) {
    r->path = path;
    r->old_attributes = pc::_chmod(path, 0);
    if (r->old_attributes >= 0) pc::_chmod(path, 1, 0);
    r->handle = pc::replace_creat(path, attrib);
    if (r->handle >= 0) return true;
    put_attributes_back(r);
    return false;
}

bool end_rewrite(Rewrite* r, bool whole) {
    bool in_place = false;
    // Closing is the step that puts the replacement in place, so a close that fails counts as a
    // failed rewrite and the old file gets its attributes back below.
    if (whole)
        in_place = pc::_close(r->handle) == 0;
    else
        pc::replace_discard(r->handle);
    r->handle = -1;
    if (!in_place) put_attributes_back(r);
    return in_place;
}

// 3 is read-only (1) plus hidden (2).
int own_file_attributes() { return (mode_flags & kModeNormalAttributes) ? 0 : 3; }

}  // namespace kavix
