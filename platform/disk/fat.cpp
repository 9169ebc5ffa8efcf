// FAT12/16 volumes: directories, cluster chains and files on a disk image.
#include "platform/disk/fat.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace pc::disk {

namespace {

// FA_RDONLY, FA_HIDDEN, FA_SYSTEM and FA_LABEL together, a mix that marks an entry as part of a
// long name. Such an entry has the label bit too, so is_lfn has to be asked before is_label gives
// a meaningful answer.
constexpr uint8_t kLfnAttr = 0x0F;
constexpr uint32_t kEntrySize = 32;
// Two first bytes make an entry free: E5h for a deleted one, after which a scan goes on, and 00h
// for one never used, where the scans here stop.
constexpr uint8_t kDeleted = 0xE5;
// The attribute bits a caller may choose. Masking with them keeps create and set_attr from turning
// an entry into a folder or a volume label.
constexpr uint8_t kKeepAttrs = FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_ARCH;

// Builds the value byte by byte, so p needs no alignment and the little-endian disk format is read
// alike on any host.
uint16_t rd16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t rd32(const uint8_t* p) { return uint32_t(rd16(p)) | (uint32_t(rd16(p + 2)) << 16); }
void wr16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void wr32(uint8_t* p, uint32_t v) {
    wr16(p, uint16_t(v));
    wr16(p + 2, uint16_t(v >> 16));
}

// Changes only a to z. Bytes from 80h up pass through untouched, so national characters in names
// match only when their bytes are equal.
uint8_t ascii_upper(uint8_t c) { return (c >= 'a' && c <= 'z') ? uint8_t(c - 32) : c; }

// "NAME.EXT" -> the 11 blank-padded bytes of a directory entry.
bool to_name11(const std::string& s, uint8_t out[11]) {
    size_t dot = s.find('.');
    std::string base = dot == std::string::npos ? s : s.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : s.substr(dot + 1);
    // A name that does not fit 8.3 is refused, not shortened. The search for a second dot is
    // needed beside the length test: "A.B.C" gives the extension "B.C", which is just three bytes
    // long. "." and ".." fail too, because their base is empty.
    if (base.empty() || base.size() > 8 || ext.size() > 3 || ext.find('.') != std::string::npos) return false;
    // Blanks first, then the two parts over them: "readme.txt" becomes "README  TXT", with the
    // extension at byte 8. "NAME." and "NAME" give the same eleven bytes.
    std::memset(out, ' ', 11);
    for (size_t i = 0; i < base.size(); ++i) out[i] = ascii_upper(uint8_t(base[i]));
    for (size_t i = 0; i < ext.size(); ++i) out[8 + i] = ascii_upper(uint8_t(ext[i]));
    if (out[0] == kDeleted) out[0] = 0x05;  // an E5h first byte is stored as 05h
    return true;
}

// The reverse of to_name11: "README  TXT" becomes "README.TXT", and a blank extension leaves no
// dot. Only trailing blanks are cut, so a blank inside a name survives.
std::string from_name11(const uint8_t* n) {
    auto trimmed = [](const uint8_t* p, size_t len) {
        while (len > 0 && p[len - 1] == ' ') --len;
        return std::string(reinterpret_cast<const char*>(p), len);
    };
    std::string base = trimmed(n, 8), ext = trimmed(n + 8, 3);
    if (!base.empty() && uint8_t(base[0]) == 0x05) base[0] = char(kDeleted);
    return ext.empty() ? base : base + "." + ext;
}

// Both sides are in stored form, with 05h standing for a leading E5h, so no translation is needed.
// Folding case on both lets a lower-case name found on the disk match as well.
bool same_name(const uint8_t* a, const uint8_t* b) {
    for (int i = 0; i < 11; ++i)
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    return true;
}

// Rotates the sum right by one bit before adding each byte. Long-name parts carry this value at
// byte 13, which is how erase_entry tells whether they belong to a given short entry. It covers
// all eleven bytes as stored, so any change to the name breaks the tie.
uint8_t lfn_checksum(const uint8_t* name11) {
    uint8_t sum = 0;
    for (int i = 0; i < 11; ++i) sum = uint8_t(((sum & 1) << 7) + (sum >> 1) + name11[i]);
    return sum;
}

// The two top bits of the attribute byte are ignored in the comparison.
bool is_lfn(const uint8_t* e) { return (e[11] & 0x3F) == kLfnAttr; }
bool is_free(const uint8_t* e) { return e[0] == 0 || e[0] == kDeleted; }
bool is_label(const uint8_t* e) { return !is_lfn(e) && (e[11] & FA_LABEL); }
// Looks at the first byte alone. That suffices for "." and "..", since to_name11 cannot produce a
// name that begins with a dot.
bool is_dot(const uint8_t* e) { return e[0] == '.'; }

// An empty path gives no parts, which callers take as the root. "DIR\F.TXT" gives "DIR" and
// "F.TXT". A leading or trailing backslash yields an empty part, which to_name11 then refuses.
std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= path.size() && !path.empty()) {
        size_t bs = path.find('\\', at);
        if (bs == std::string::npos) bs = path.size();
        parts.push_back(path.substr(at, bs - at));
        at = bs + 1;
    }
    return parts;
}

}  // namespace

// What open handles share of a file: its entry's place and fields.
struct Node {
    uint64_t slot = 0;  // byte offset of the entry in the volume
    // First cluster of the data, or 0 for a file that has none, as after create.
    uint32_t start = 0;
    uint32_t size = 0;
    uint8_t attr = 0;
    uint16_t date = 0, time = 0;
    bool time_fixed = false;  // set by set_time: writes no longer stamp it
    // Set when remove deletes the file or replace puts another in its place. Handles still open
    // then refuse to read, write or set the time, because the clusters may already belong to
    // another file.
    bool removed = false;
};

struct DirRef {
    // For the root the cluster stays 0 and is not used: the root lies in its own fixed area
    // outside the cluster chains. Rename compares both fields to tell whether two folders are the
    // same.
    bool root = true;
    uint32_t cluster = 0;
};

// A directory read into memory, with where each entry lives on the volume.
struct DirData {
    DirRef ref;
    std::vector<uint8_t> bytes;
    std::vector<uint64_t> base;  // volume offset of each cluster (one block for the root)
    // Entries per element of base: those of one cluster in a subfolder, or the whole table for the
    // root.
    uint32_t per_block = 1;
    std::vector<uint32_t> clusters;

    uint32_t count() const { return uint32_t(bytes.size() / kEntrySize); }
    // Points into bytes, so the pointer dies when free_slot grows the folder. Fetch it after that
    // call, not before.
    uint8_t* entry(uint32_t i) { return &bytes[size_t(i) * kEntrySize]; }
    // Turns an index into a byte offset on the volume. With 2048-byte clusters a block has 64
    // entries, so entry 70 is at base[1] + 6 * 32. The result also serves as the key of the nodes
    // map.
    uint64_t slot(uint32_t i) const { return base[i / per_block] + uint64_t(i % per_block) * kEntrySize; }
};

// The working part behind FatVolume and its handles. A path goes through locate, which loads the
// folder into a DirData and finds the entry's index; changes are made in that memory copy and
// written back one entry at a time with write_entry. File data goes from a Node through chain to
// data_io. Methods return 0 or a doserr code, and a handle shares ownership of this object, so it
// lives as long as the last of them.
class FatCore {
public:
    VolumeIo io;
    Bpb bpb;
    // Open files by the volume offset of their entry, so that two handles on one file share a
    // Node. The pointers are weak: the handles own the Node, and a dead element stays until
    // node_for meets it or the entry is removed or moved.
    std::map<uint64_t, std::weak_ptr<Node>> nodes;
    // Where alloc begins its search. It only saves time and stays within 2 to the highest cluster;
    // the FAT itself decides what is free.
    uint32_t hint = 2;

    // One cached sector of the first FAT; every public call starts afresh,
    // so sectors written by others in between are seen.
    std::vector<uint8_t> cache;
    uint32_t cache_sector = UINT32_MAX;
    void begin() { cache_sector = UINT32_MAX; }

    uint32_t bps() const { return bpb.bytes_per_sector; }
    uint32_t cluster_bytes() const { return bpb.cluster_bytes(); }
    uint64_t sector_offset(uint32_t s) const { return uint64_t(s) * bps(); }
    // Data clusters are numbered from 2, hence the subtraction. With data starting at sector 33
    // and one 512-byte sector per cluster, cluster 5 is sector 36, byte offset 18432. A number
    // below 2 would wrap around, so check it with valid_cluster first.
    uint64_t cluster_offset(uint32_t c) const {
        return sector_offset(bpb.first_data_sector + (c - 2) * uint32_t(bpb.sectors_per_cluster));
    }
    bool valid_cluster(uint32_t c) const { return c >= 2 && c <= bpb.max_cluster(); }
    uint32_t eoc() const { return bpb.fat16 ? 0xFFFF : 0xFFF; }
    // A range ends a chain, not just the value eoc() writes, since other systems may use any of
    // the top eight. The bad-cluster mark, one below the range, is not an end, and chain reports
    // it as invalid.
    bool is_eoc(uint32_t v) const { return bpb.fat16 ? v >= 0xFFF8 : v >= 0xFF8; }
    bool writable() const { return !io.image->read_only(); }

    // Serves one byte at a time because a FAT12 entry can straddle two sectors. The entry of
    // cluster 341 begins at offset 341 + 170 = 511, so with 512-byte sectors its second byte is in
    // the next one.
    int fat_byte(uint32_t off, uint8_t* out) {
        uint32_t sector = bpb.reserved_sectors + off / bps();
        if (sector != cache_sector) {
            cache.resize(bps());
            if (int err = io.read(sector_offset(sector), bps(), cache.data())) return err;
            cache_sector = sector;
        }
        *out = cache[off % bps()];
        return 0;
    }

    int fat_get(uint32_t c, uint32_t* v) {
        if (c > bpb.max_cluster()) return doserr::kInvalidData;
        uint8_t lo, hi;
        // A FAT12 entry takes a byte and a half. Clusters 2 and 3 begin at offsets 3 and 4 and
        // share byte 4: the even one takes the low 12 bits of its word, the odd one the high 12.
        uint32_t off = bpb.fat16 ? c * 2 : c + c / 2;
        if (int err = fat_byte(off, &lo)) return err;
        if (int err = fat_byte(off + 1, &hi)) return err;
        uint32_t word = uint32_t(lo | (hi << 8));
        *v = bpb.fat16 ? word : ((c & 1) ? word >> 4 : word & 0xFFF);
        return 0;
    }

    int fat_set(uint32_t c, uint32_t v) {
        if (!valid_cluster(c)) return doserr::kInvalidData;
        // The write below goes around the cache, so the cached sector is dropped first. Otherwise
        // the next fat_get could return the old link, even after a write that failed halfway.
        cache_sector = UINT32_MAX;
        uint32_t off = bpb.fat16 ? c * 2 : c + c / 2;
        // All FAT copies are updated, though fat_get reads only the first. Each copy is read
        // before it is changed, so the neighbour's four bits in a shared FAT12 byte are kept as
        // that copy has them.
        for (uint32_t copy = 0; copy < bpb.fats; ++copy) {
            uint64_t at = sector_offset(bpb.reserved_sectors + copy * uint32_t(bpb.sectors_per_fat)) + off;
            uint8_t b[2];
            if (int err = io.read(at, 2, b)) return err;
            uint16_t word = rd16(b);
            if (bpb.fat16)
                word = uint16_t(v);
            else if (c & 1)
                word = uint16_t((word & 0x000F) | ((v & 0xFFF) << 4));
            else
                word = uint16_t((word & 0xF000) | (v & 0xFFF));
            wr16(b, word);
            if (int err = io.write(at, 2, b)) return err;
        }
        return 0;
    }

    // The clusters of a chain, checked: each link inside the volume, no
    // free or bad cluster, no more links than the volume has clusters.
    int chain(uint32_t start, std::vector<uint32_t>* out) {
        out->clear();
        // Start 0 means an empty file and gives an empty list without error. A folder must have a
        // cluster, so load_dir turns the same result into an error.
        if (start == 0) return 0;
        uint32_t c = start;
        while (true) {
            // The count catches loops: with links 5 -> 6 -> 5 every cluster looks valid, and the
            // walk would not end without it. A link to 0 or 1 fails valid_cluster.
            if (!valid_cluster(c) || out->size() >= bpb.clusters) return doserr::kInvalidData;
            out->push_back(c);
            uint32_t v;
            if (int err = fat_get(c, &v)) return err;
            if (is_eoc(v)) return 0;
            c = v;
        }
    }

    // A free cluster, zero-filled and marked as the end of a chain.
    int alloc(uint32_t* out) {
        const uint32_t n = bpb.clusters;
        std::vector<uint8_t> zeros(cluster_bytes(), 0);
        for (uint32_t i = 0; i < n; ++i) {
            // Starts at the hint and wraps once around the volume. With 10 clusters (2 to 11) and
            // hint 11, the first try is 2 + 9 = 11 and the next 2 + 0 = 2.
            uint32_t c = 2 + (hint - 2 + i) % n;
            uint32_t v;
            if (int err = fat_get(c, &v)) return err;
            if (v != 0) continue;
            // Zeroed before it is marked, so a failed write leaves the cluster free. Other code
            // relies on the zeros: a grown folder needs empty entries, and a file extended past
            // its end must not show old data.
            if (int err = io.write(cluster_offset(c), cluster_bytes(), zeros.data())) return err;
            // The cluster is now taken but nothing points to it; the caller has to link it or free
            // it.
            if (int err = fat_set(c, eoc())) return err;
            hint = c + 1 > bpb.max_cluster() ? 2 : c + 1;
            *out = c;
            return 0;
        }
        return doserr::kAccessDenied;  // the disk is full
    }

    // Marks the clusters of a chain free; a damaged link ends the walk.
    int free_from(uint32_t start) {
        uint32_t c = start;
        // Unlike chain it does not check the whole chain first, so it can free what is reachable
        // of a damaged one. The step limit bounds the walk.
        for (uint32_t steps = 0; valid_cluster(c) && steps < bpb.clusters; ++steps) {
            // The link has to be read before the entry is cleared, as it is the only way to the
            // next cluster.
            uint32_t v;
            if (int err = fat_get(c, &v)) return err;
            if (v == 0) break;
            if (int err = fat_set(c, 0)) return err;
            if (is_eoc(v)) break;
            c = v;
        }
        return 0;
    }

    // Grows or shrinks a file's chain to want clusters; *have gets what it
    // holds afterwards (less than want when the disk is full).
    int set_chain_length(Node& n, uint32_t want, uint32_t* have) {
        std::vector<uint32_t> ch;
        if (int err = chain(n.start, &ch)) return err;
        if (want < ch.size()) {
            if (want == 0) {
                // Changes the Node alone; the directory entry on disk follows when the caller
                // writes it, with store or in create.
                n.start = 0;
            } else if (int err = fat_set(ch[want - 1], eoc())) {
                return err;
            }
            if (int err = free_from(ch[want])) return err;
            ch.resize(want);
        }
        while (ch.size() < want) {
            uint32_t c;
            int err = alloc(&c);
            // alloc reports a full disk with this code. It is no failure here: the loop ends, and
            // *have tells the caller how far it got.
            if (err == doserr::kAccessDenied) break;
            if (err) return err;
            if (ch.empty())
                n.start = c;
            else if (int e2 = fat_set(ch.back(), c))
                return e2;
            ch.push_back(c);
        }
        *have = uint32_t(ch.size());
        return 0;
    }

    // Reads the bytes of a file's data at pos (pos + len within its chain).
    int data_io(const std::vector<uint32_t>& ch, uint32_t pos, uint32_t len, uint8_t* buf, const uint8_t* src) {
        // Despite the name of its parameters this moves data either way: with src set it writes,
        // otherwise it reads into buf, and exactly one of them is given. Each round stays inside
        // one cluster. With 512-byte clusters, 100 bytes at position 1000 are 24 bytes at offset
        // 488 of ch[1], then 76 at the start of ch[2].
        const uint32_t cb = cluster_bytes();
        while (len > 0) {
            uint32_t idx = pos / cb, within = pos % cb;
            if (idx >= ch.size()) return doserr::kInvalidData;
            uint32_t n = std::min(len, cb - within);
            int err = src ? io.write(cluster_offset(ch[idx]) + within, n, src)
                          : io.read(cluster_offset(ch[idx]) + within, n, buf);
            if (err) return err;
            pos += n;
            len -= n;
            if (buf) buf += n;
            if (src) src += n;
        }
        return 0;
    }

    // Rounds up: with 512-byte clusters 0 bytes need none, 512 need one and 513 need two. Taking
    // 64 bits keeps the addition from overflowing for sizes near 4 GB.
    uint32_t clusters_for(uint64_t bytes) const { return uint32_t((bytes + cluster_bytes() - 1) / cluster_bytes()); }

    // --- directories -----------------------------------------------------------

    int load_dir(DirRef ref, DirData* d) {
        *d = DirData{};
        d->ref = ref;
        // The root is one block of fixed size, read in one go. It has no chain, so clusters stays
        // empty and free_slot cannot extend it.
        if (ref.root) {
            d->bytes.resize(size_t(bpb.root_entries) * kEntrySize);
            d->base = {sector_offset(bpb.first_root_sector)};
            d->per_block = bpb.root_entries;
            return io.read(d->base[0], uint32_t(d->bytes.size()), d->bytes.data());
        }
        if (int err = chain(ref.cluster, &d->clusters)) return err;
        if (d->clusters.empty()) return doserr::kInvalidData;
        d->per_block = cluster_bytes() / kEntrySize;
        // Cluster contents are put one after another in chain order, so an index runs through the
        // folder without regard to where its clusters lie; base remembers that for writing back.
        d->bytes.resize(size_t(d->clusters.size()) * cluster_bytes());
        for (size_t i = 0; i < d->clusters.size(); ++i) {
            d->base.push_back(cluster_offset(d->clusters[i]));
            if (int err = io.read(d->base.back(), cluster_bytes(), &d->bytes[i * cluster_bytes()])) return err;
        }
        return 0;
    }

    // Index of a file or folder entry (no label, no long-name part) or -1.
    int find(DirData& d, const uint8_t* name11) {
        for (uint32_t i = 0; i < d.count(); ++i) {
            uint8_t* e = d.entry(i);
            // A zero first byte means that no entry from here on was ever used, so what follows is
            // not looked at.
            if (e[0] == 0) break;
            if (e[0] == kDeleted || is_lfn(e) || is_label(e)) continue;
            if (same_name(e, name11)) return int(i);
        }
        return -1;
    }

    // Walks down from the root through the first count parts; with count 0 the result is the root
    // itself. A missing name and a name that is a file both give "path not found", while a folder
    // entry with an impossible start cluster is reported as invalid data.
    int resolve_dir(const std::vector<std::string>& parts, size_t count, DirRef* out) {
        DirRef ref;
        for (size_t i = 0; i < count; ++i) {
            uint8_t n11[11];
            if (!to_name11(parts[i], n11)) return doserr::kPathNotFound;
            DirData d;
            if (int err = load_dir(ref, &d)) return err;
            int at = find(d, n11);
            if (at < 0 || !(d.entry(uint32_t(at))[11] & FA_DIREC)) return doserr::kPathNotFound;
            uint32_t c = rd16(d.entry(uint32_t(at)) + 26);
            if (!valid_cluster(c)) return doserr::kInvalidData;
            ref = DirRef{false, c};
        }
        *out = ref;
        return 0;
    }

    // The folder of a path's last part, the entry's index in it (or -1) and
    // the entry's name as stored.
    struct Found {
        // Callers unpack this with a structured binding as d, index and name, which goes by
        // position. Reordering the members would silently change or break those bindings.
        DirData d;
        int index = -1;
        uint8_t name[11] = {};
    };
    int locate(const std::string& path, Found* f) { return locate(path, &f->d, &f->index, f->name); }

    // The entries a rename or a replacement works on: the source, which must
    // exist, and the target's folder with the target's entry (or -1).
    struct Pair {
        // Unpacked by position as well, in rename and replace. If both names are in one folder,
        // src and dst are two separate copies of it, and a change made in one does not show in the
        // other.
        DirData src, dst;
        int si = -1, di = -1;
        uint8_t to_name[11] = {};
    };
    int locate_pair(const std::string& from, const std::string& to, Pair* p) {
        uint8_t from_name[11];
        if (int err = locate(from, &p->src, &p->si, from_name)) return err;
        // si tells the caller which side failed: it is still -1 when the source was not found, and
        // set when the error comes from the target.
        if (p->si < 0) return doserr::kFileNotFound;
        return locate(to, &p->dst, &p->di, p->to_name);
    }

    // Handles open on the entry at one place follow it to another.
    void move_node(uint64_t from, uint64_t to) {
        // Moves the key in the map and the Node's own slot together. If only one changed, store
        // would write to the old entry or a later open would make a second Node for the same file.
        // With no handle open there is nothing to do.
        if (auto node = open_node(from)) {
            nodes.erase(from);
            node->slot = to;
            nodes[to] = node;
        }
    }

    // Gives the source of a located pair the target's name; an existing
    // target is refused.
    int rename(Pair& p) {
        auto& [src, dst, si, di, n_to] = p;
        // Any match in the target folder counts, the source itself included, so renaming a file to
        // its own name is refused too.
        if (di >= 0) return doserr::kAccessDenied;
        if (!writable()) return doserr::kWriteProtect;
        const bool same_dir = src.ref.root == dst.ref.root && src.ref.cluster == dst.ref.cluster;
        uint8_t entry[kEntrySize];
        std::memcpy(entry, src.entry(uint32_t(si)), kEntrySize);
        if (!same_dir && (entry[11] & FA_DIREC)) return doserr::kAccessDenied;  // folders are renamed, not moved
        std::memcpy(entry, n_to, 11);
        uint32_t slot;
        if (same_dir) {
            // Within one folder the old entry goes first, so the free_slot that follows is certain
            // to find a place, even in a full root. It works on src throughout, because dst does
            // not see the erasure.
            if (int err = erase_entry(src, uint32_t(si))) return err;
            // The freed place (or an earlier one) takes the new name.
            if (int err = free_slot(src, &slot)) return err;
            std::memcpy(src.entry(slot), entry, kEntrySize);
            if (int err = write_entry(src, slot)) return err;
        } else {
            // Between folders the new entry is written first and the old one erased after it, so a
            // full target folder stops the move while the source is still intact. Only the 32
            // bytes of the entry move; the data clusters stay.
            if (int err = free_slot(dst, &slot)) return err;
            std::memcpy(dst.entry(slot), entry, kEntrySize);
            if (int err = write_entry(dst, slot)) return err;
            if (int err = erase_entry(src, uint32_t(si))) return err;
        }
        move_node(src.slot(uint32_t(si)), same_dir ? src.slot(slot) : dst.slot(slot));
        return 0;
    }

    // Loads the folder of path's last part; *index = its entry or -1.
    int locate(const std::string& path, DirData* d, int* index, uint8_t* name11) {
        std::vector<std::string> parts = split(path);
        // An empty path is the root, which has no entry of its own in any folder.
        if (parts.empty()) return doserr::kPathNotFound;
        DirRef ref;
        if (int err = resolve_dir(parts, parts.size() - 1, &ref)) return err;
        // A last part that is no 8.3 name counts as a missing file, while a bad part before it is
        // a missing path. A well-formed name that is absent is no error here: the result is 0 with
        // *index at -1, which callers must check.
        if (!to_name11(parts.back(), name11)) return doserr::kFileNotFound;
        if (int err = load_dir(ref, d)) return err;
        *index = find(*d, name11);
        return 0;
    }

    int write_entry(DirData& d, uint32_t i) { return io.write(d.slot(i), kEntrySize, d.entry(i)); }

    // A free entry of d (extending a subfolder by a cluster when it is full).
    int free_slot(DirData& d, uint32_t* index) {
        for (uint32_t i = 0; i < d.count(); ++i)
            if (is_free(d.entry(i))) {
                *index = i;
                return 0;
            }
        // The root cannot grow, so a full one gives the same error as a full disk.
        if (d.ref.root) return doserr::kAccessDenied;
        uint32_t c;
        if (int err = alloc(&c)) return err;
        // The new cluster is already zeroed and marked as the end, so linking it makes a valid
        // longer folder at once. The vectors below are then brought into line with the disk, and
        // *index is the first entry of the new part.
        if (int err = fat_set(d.clusters.back(), c)) return err;
        *index = d.count();
        d.clusters.push_back(c);
        d.base.push_back(cluster_offset(c));
        d.bytes.resize(d.bytes.size() + cluster_bytes(), 0);
        return 0;
    }

    // Frees entry i and the long-name parts just before it.
    int erase_entry(DirData& d, uint32_t i) {
        // Computed before the first byte is overwritten, since the checksum includes that byte.
        const uint8_t sum = lfn_checksum(d.entry(i));
        d.entry(i)[0] = kDeleted;
        if (int err = write_entry(d, i)) return err;
        // Long-name parts stand directly before their short entry, so the walk goes backwards and
        // stops at the first entry that is free, not a part, or has another checksum. Parts left
        // over from some other file are not touched.
        for (uint32_t j = i; j-- > 0;) {
            uint8_t* e = d.entry(j);
            if (e[0] == kDeleted || !is_lfn(e) || e[13] != sum) break;
            e[0] = kDeleted;
            if (int err = write_entry(d, j)) return err;
        }
        return 0;
    }

    void stamp(uint8_t* e, uint16_t date, uint16_t time) {
        wr16(e + 22, time);
        wr16(e + 24, date);
    }

    DirEntry dir_entry(const uint8_t* e) const {
        DirEntry out;
        out.name = from_name11(e);
        out.attr = e[11];
        out.time = rd16(e + 22);
        out.date = rd16(e + 24);
        out.size = rd32(e + 28);
        out.start_cluster = rd16(e + 26);
        return out;
    }

    std::shared_ptr<Node> node_for(DirData& d, uint32_t i) {
        uint64_t slot = d.slot(i);
        // An element whose handles are all gone is dropped and the Node built again from the
        // entry. While a handle lives its Node is used instead, so that all handles agree on size
        // and start cluster.
        if (auto it = nodes.find(slot); it != nodes.end()) {
            if (auto n = it->second.lock()) return n;
            nodes.erase(it);
        }
        auto n = std::make_shared<Node>();
        const uint8_t* e = d.entry(i);
        n->slot = slot;
        n->start = rd16(e + 26);
        n->size = rd32(e + 28);
        n->attr = e[11];
        n->time = rd16(e + 22);
        n->date = rd16(e + 24);
        nodes[slot] = n;
        return n;
    }

    // Finds the Node only if the file is open now. Unlike node_for it creates nothing and leaves a
    // dead element in the map.
    std::shared_ptr<Node> open_node(uint64_t slot) {
        auto it = nodes.find(slot);
        return it == nodes.end() ? nullptr : it->second.lock();
    }

    // Writes a node's start cluster, size and time back into its entry.
    int store(Node& n) {
        uint8_t e[kEntrySize];
        // Reads the entry afresh and changes only start, size and time, so the name and attributes
        // on the disk are kept, for example after a set_attr while the file was open.
        if (int err = io.read(n.slot, kEntrySize, e)) return err;
        wr16(e + 26, uint16_t(n.start));
        wr32(e + 28, n.size);
        stamp(e, n.date, n.time);
        return io.write(n.slot, kEntrySize, e);
    }

    void touch(Node& n) {
        // A time given through set_time outlasts later writes, until create starts the file anew.
        if (!n.time_fixed) dos_now_packed(&n.date, &n.time);
    }

    // --- file data ---------------------------------------------------------------

    int read_file(Node& n, uint32_t pos, void* buf, uint32_t len, uint32_t* done) {
        *done = 0;
        // Reading at or past the end is a success with 0 bytes, which is how end of file is
        // reported.
        if (pos >= n.size || len == 0) return 0;
        len = std::min(len, n.size - pos);
        std::vector<uint32_t> ch;
        if (int err = chain(n.start, &ch)) return err;
        // A size that the chain cannot back is damage. It is detected before any byte is copied,
        // so buf is left alone.
        if (uint64_t(ch.size()) * cluster_bytes() < uint64_t(pos) + len) return doserr::kInvalidData;
        if (int err = data_io(ch, pos, len, static_cast<uint8_t*>(buf), nullptr)) return err;
        *done = len;
        return 0;
    }

    // Zeroes the bytes between the end of a file and 'upto' that lie in its
    // last cluster (new clusters come zeroed already).
    int zero_tail(Node& n, uint32_t upto) {
        // With 512-byte clusters, a file of 100 bytes extended to 1000 gets zeros in bytes 100 to
        // 511 here; the rest lies in a new cluster. A size on a cluster boundary leaves nothing to
        // clear. Call it before the size changes, as n.size marks where the old data ends.
        uint32_t end_of_cluster = clusters_for(n.size) * cluster_bytes();
        uint32_t to = std::min(upto, end_of_cluster);
        if (to <= n.size) return 0;
        std::vector<uint32_t> ch;
        if (int err = chain(n.start, &ch)) return err;
        std::vector<uint8_t> zeros(to - n.size, 0);
        return data_io(ch, n.size, to - n.size, nullptr, zeros.data());
    }

    int write_file(Node& n, uint32_t pos, const void* data, uint32_t len, uint32_t* done) {
        *done = 0;
        if (!writable()) return doserr::kWriteProtect;
        // Sizes are 32-bit, so a write is cut to end at FFFFFFFFh at most, and the sum below
        // cannot wrap.
        len = uint32_t(std::min<uint64_t>(len, 0xFFFFFFFFull - pos));
        const uint32_t end = pos + len;
        // A write of no bytes sets the file's size to pos, shorter or longer, as DOS does. Any
        // other write can only extend the file: 50 bytes at position 300 of a 100-byte file give
        // 350.
        const uint32_t target = len == 0 ? pos : std::max(end, n.size);
        if (target > n.size)
            if (int err = zero_tail(n, len == 0 ? pos : std::min(pos, end))) return err;
        uint32_t have = 0;
        if (int err = set_chain_length(n, clusters_for(target), &have)) return err;
        // What the chain can really hold, which on a full disk may be less than asked for.
        const uint64_t room = uint64_t(have) * cluster_bytes();
        uint32_t wrote = 0;
        if (len > 0 && room > pos) {
            // A full disk gives a short count, not an error. With room for 1024 bytes, writing 100
            // at position 1000 stores 24 and sets *done to 24.
            wrote = uint32_t(std::min<uint64_t>(len, room - pos));
            std::vector<uint32_t> ch;
            if (int err = chain(n.start, &ch)) return err;
            if (int err = data_io(ch, pos, wrote, nullptr, static_cast<const uint8_t*>(data))) return err;
        }
        uint32_t new_size = len == 0 ? uint32_t(std::min<uint64_t>(pos, room)) : std::max(n.size, pos + wrote);
        // If the disk filled up before pos was reached, nothing was stored and the file keeps its
        // old size. The clusters gained on the way are then given back below.
        if (len > 0 && wrote == 0) new_size = n.size;
        n.size = new_size;
        // A full disk may leave clusters that the size does not use.
        if (have > clusters_for(n.size))
            if (int err = set_chain_length(n, clusters_for(n.size), &have)) return err;
        touch(n);
        // The entry is written after data and FAT, and on every write, so the disk is up to date
        // without waiting for a close.
        if (int err = store(n)) return err;
        *done = wrote;
        return 0;
    }
};

namespace {

// One open of a file. The position is its own, while size, start and time live in the Node it
// shares with other handles on the same file. Mode 0 reads, 1 writes and 2 does both. Reads and
// writes call begin first, so the FAT is read afresh from the image.
class FatHandle : public FileHandle {
public:
    FatHandle(std::shared_ptr<FatCore> core, std::shared_ptr<Node> node, int mode)
        : core_(std::move(core)), node_(std::move(node)), mode_(mode) {}

    int read(void* buf, uint32_t n, uint32_t* done) override {
        *done = 0;
        if (node_->removed || mode_ == 1) return doserr::kAccessDenied;
        core_->begin();
        int err = core_->read_file(*node_, pos_, buf, n, done);
        // Advances by what was really moved, which may be less than n at the end of the file or on
        // a full disk.
        pos_ += *done;
        return err;
    }
    int write(const void* buf, uint32_t n, uint32_t* done) override {
        *done = 0;
        if (node_->removed || mode_ == 0) return doserr::kAccessDenied;
        core_->begin();
        int err = core_->write_file(*node_, pos_, buf, n, done);
        pos_ += *done;
        return err;
    }
    int seek(int64_t pos) override {
        // Positions past the end are accepted: a read there gives 0 bytes, and a write fills the
        // gap with zeros.
        if (pos < 0 || pos > 0xFFFFFFFFll) return doserr::kInvalidFunction;
        pos_ = uint32_t(pos);
        return 0;
    }
    uint32_t position() const override { return pos_; }
    uint32_t size() const override { return node_->size; }
    int get_time(uint16_t* date, uint16_t* time) override {
        *date = node_->date;
        *time = node_->time;
        return 0;
    }
    int set_time(uint16_t date, uint16_t time) override {
        // After removal the entry's place may hold another file, which store would overwrite in
        // part.
        if (node_->removed) return doserr::kAccessDenied;
        if (!core_->writable()) return doserr::kWriteProtect;
        node_->date = date;
        node_->time = time;
        node_->time_fixed = true;
        core_->begin();
        return core_->store(*node_);
    }
    int flush() override { return 0; }
    int close() override { return 0; }

private:
    std::shared_ptr<FatCore> core_;
    std::shared_ptr<Node> node_;
    int mode_;
    uint32_t pos_ = 0;
};

// Stands in for a volume that cannot be used: operations answer with the one error given at
// construction. Only flush succeeds, as there is nothing to write.
class FailingVolume : public FileSystem {
public:
    explicit FailingVolume(int error) : error_(error) {}
    int open(const std::string&, int, std::unique_ptr<FileHandle>*) override { return error_; }
    int create(const std::string&, uint8_t, std::unique_ptr<FileHandle>*) override { return error_; }
    int remove(const std::string&) override { return error_; }
    int rename(const std::string&, const std::string&) override { return error_; }
    int replace(const std::string&, const std::string&) override { return error_; }
    int get_attr(const std::string&, uint8_t*) override { return error_; }
    int set_attr(const std::string&, uint8_t) override { return error_; }
    int mkdir(const std::string&) override { return error_; }
    int rmdir(const std::string&) override { return error_; }
    int list(const std::string&, std::vector<DirEntry>*) override { return error_; }
    int stat(const std::string&, DirEntry*) override { return error_; }
    int free_space(uint32_t*, uint32_t*, uint16_t*, uint16_t*) override { return error_; }
    int flush() override { return 0; }
    int drive_params(DriveParams*) override { return error_; }

private:
    int error_;
};

}  // namespace

std::unique_ptr<FileSystem> make_failing_volume(int error) { return std::make_unique<FailingVolume>(error); }

std::unique_ptr<FatVolume> FatVolume::mount(const VolumeIo& io, std::string* error) {
    auto core = std::make_shared<FatCore>();
    core->io = io;
    uint8_t boot[kSectorSize];
    if (int err = io.read(0, kSectorSize, boot)) {
        *error = "the boot sector cannot be read (error " + std::to_string(err) + ")";
        return nullptr;
    }
    // parse_bpb answers with a reason in words, and an empty string means success.
    std::string why = parse_bpb(boot, &core->bpb);
    if (!why.empty()) {
        *error = why;
        return nullptr;
    }
    // A boot sector may claim more sectors than the partition or image
    // holds: those past the end read as "sector not found".
    return std::unique_ptr<FatVolume>(new FatVolume(core));
}

const Bpb& FatVolume::bpb() const { return core_->bpb; }

int FatVolume::open(const std::string& path, int mode, std::unique_ptr<FileHandle>* out) {
    core_->begin();
    FatCore::Found found;
    auto& [d, index, n11] = found;
    if (int err = core_->locate(path, &found)) return err;
    if (index < 0) return doserr::kFileNotFound;
    const uint8_t* e = d.entry(uint32_t(index));
    // Folders cannot be opened as files. The checks run in a fixed order, so a folder opened with
    // a bad mode reports access denied, not the bad mode.
    if (e[11] & FA_DIREC) return doserr::kAccessDenied;
    // Only the low two bits are the access mode; the sharing bits DOS puts above them are ignored.
    mode &= 3;
    if (mode == 3) return doserr::kInvalidAccess;
    if (mode != 0 && (e[11] & FA_RDONLY)) return doserr::kAccessDenied;
    *out = std::make_unique<FatHandle>(core_, core_->node_for(d, uint32_t(index)), mode);
    return 0;
}

int FatVolume::create(const std::string& path, uint8_t attr, std::unique_ptr<FileHandle>* out) {
    core_->begin();
    FatCore::Found found;
    auto& [d, index, n11] = found;
    if (int err = core_->locate(path, &found)) return err;
    if (!core_->writable()) return doserr::kWriteProtect;
    uint16_t date, time;
    dos_now_packed(&date, &time);
    attr &= kKeepAttrs;
    if (index >= 0) {
        uint8_t* e = d.entry(uint32_t(index));
        if (e[11] & (FA_DIREC | FA_RDONLY)) return doserr::kAccessDenied;
        // Takes the shared Node if the file is already open, so older handles see it emptied and
        // do not go on using the freed clusters.
        auto node = core_->node_for(d, uint32_t(index));
        uint32_t have;
        if (int err = core_->set_chain_length(*node, 0, &have)) {
            // A damaged chain is left to a disk checker; the file starts anew.
            if (err != doserr::kInvalidData) return err;
            node->start = 0;
        }
        node->size = 0;
        node->attr = attr;
        node->date = date;
        node->time = time;
        node->time_fixed = false;
        // The entry in memory was loaded before the Node was changed, so the same values are set
        // here as well to keep the two equal.
        e[11] = attr;
        wr16(e + 26, 0);
        wr32(e + 28, 0);
        core_->stamp(e, date, time);
        if (int err = core_->write_entry(d, uint32_t(index))) return err;
        *out = std::make_unique<FatHandle>(core_, node, 2);
        return 0;
    }
    uint32_t slot;
    if (int err = core_->free_slot(d, &slot)) return err;
    // Taken after free_slot, which may have moved the folder's bytes.
    uint8_t* e = d.entry(slot);
    // Zeros make a complete empty file: start cluster 0 and size 0. The first write allocates its
    // clusters.
    std::memset(e, 0, kEntrySize);
    std::memcpy(e, n11, 11);
    e[11] = attr;
    core_->stamp(e, date, time);
    if (int err = core_->write_entry(d, slot)) return err;
    *out = std::make_unique<FatHandle>(core_, core_->node_for(d, slot), 2);
    return 0;
}

int FatVolume::remove(const std::string& path) {
    core_->begin();
    FatCore::Found found;
    auto& [d, index, n11] = found;
    if (int err = core_->locate(path, &found)) return err;
    if (index < 0) return doserr::kFileNotFound;
    uint8_t* e = d.entry(uint32_t(index));
    if (e[11] & (FA_DIREC | FA_RDONLY)) return doserr::kAccessDenied;
    if (!core_->writable()) return doserr::kWriteProtect;
    uint32_t start = rd16(e + 26);
    // Open handles are cut off from the file. Taking the Node out of the map matters as much as
    // the flag, because a new file may get the same slot and must not inherit this Node.
    if (auto node = core_->open_node(d.slot(uint32_t(index)))) {
        start = node->start;
        node->removed = true;
        core_->nodes.erase(node->slot);
    }
    // Entry first, clusters second. If freeing fails, the clusters are merely unused; the other
    // way round, a file could be left pointing at free ones.
    if (int err = core_->erase_entry(d, uint32_t(index))) return err;
    return core_->free_from(start);
}

int FatVolume::rename(const std::string& from, const std::string& to) {
    core_->begin();
    FatCore::Pair pair;
    if (int err = core_->locate_pair(from, to, &pair))
        return err == doserr::kFileNotFound && pair.si >= 0 ? doserr::kAccessDenied : err;
    return core_->rename(pair);
}

int FatVolume::replace(const std::string& from, const std::string& to) {
    core_->begin();
    FatCore::Pair pair;
    auto& [src, dst, si, di, n_to] = pair;
    if (int err = core_->locate_pair(from, to, &pair)) return err;
    // Without an existing target this is an ordinary rename, with its rule that folders do not
    // change place.
    if (di < 0) return core_->rename(pair);
    uint8_t* target = dst.entry(uint32_t(di));
    if ((target[11] & (FA_DIREC | FA_RDONLY)) || (src.entry(uint32_t(si))[11] & FA_DIREC)) return doserr::kAccessDenied;
    const uint64_t target_slot = dst.slot(uint32_t(di)), source_slot = src.slot(uint32_t(si));
    // Both names lead to the same entry. Going on would free the clusters the file itself uses.
    if (target_slot == source_slot) return 0;
    if (!core_->writable()) return doserr::kWriteProtect;
    auto old_node = core_->open_node(target_slot);
    // Saved now, because the entry's bytes are overwritten below and the old chain could not be
    // found any more.
    const uint32_t old_start = old_node ? old_node->start : rd16(target + 26);
    uint8_t source[kEntrySize], entry[kEntrySize];
    std::memcpy(source, src.entry(uint32_t(si)), kEntrySize);
    std::memcpy(entry, source, kEntrySize);
    std::memcpy(entry, target, 11);  // the target's own name (its long name, if any, still fits it)
    // The source entry goes before the target takes over its start cluster, so two entries do not
    // share one chain at any point.
    if (int err = core_->erase_entry(src, uint32_t(si))) return err;
    std::memcpy(target, entry, kEntrySize);
    if (int err = core_->write_entry(dst, uint32_t(di))) {
        // The new file's own entry comes back, so that a retry finds both
        // files again; where it cannot, no entry holds the new clusters.
        std::memcpy(src.entry(uint32_t(si)), source, kEntrySize);
        if (core_->write_entry(src, uint32_t(si)) != 0) core_->free_from(rd16(entry + 26));
        return err;
    }
    // Has to come before move_node, which puts the source's Node under this same key; erasing
    // afterwards would drop the new one.
    if (old_node) {
        old_node->removed = true;
        core_->nodes.erase(target_slot);
    }
    core_->move_node(source_slot, target_slot);
    // The target holds the new file now: the replacement has succeeded.
    // Old clusters that cannot be freed stay lost clusters, as DOS leaves
    // them, for a disk checker to find.
    core_->free_from(old_start);
    return 0;
}

int FatVolume::get_attr(const std::string& path, uint8_t* attr) {
    DirEntry e;
    // Through stat, so the root works too and answers as a folder.
    if (int err = stat(path, &e)) return err;
    *attr = e.attr;
    return 0;
}

int FatVolume::set_attr(const std::string& path, uint8_t attr) {
    core_->begin();
    FatCore::Found found;
    auto& [d, index, n11] = found;
    if (int err = core_->locate(path, &found)) return err;
    if (index < 0) return doserr::kFileNotFound;
    uint8_t* e = d.entry(uint32_t(index));
    // The folder bit can be repeated but not changed. For a folder (10h), 11h differs only in the
    // read-only bit and is accepted, while 01h would clear the folder bit and is refused.
    if ((attr & FA_LABEL) || ((attr ^ e[11]) & FA_DIREC)) return doserr::kAccessDenied;
    if (!core_->writable()) return doserr::kWriteProtect;
    e[11] = uint8_t((attr & kKeepAttrs) | (e[11] & FA_DIREC));
    // An open file's Node keeps its own copy of the attributes, which is brought into line.
    if (auto node = core_->open_node(d.slot(uint32_t(index)))) node->attr = e[11];
    return core_->write_entry(d, uint32_t(index));
}

int FatVolume::mkdir(const std::string& path) {
    core_->begin();
    FatCore::Found found;
    auto& [d, index, n11] = found;
    if (int err = core_->locate(path, &found)) return err;
    if (index >= 0) return doserr::kAccessDenied;
    if (!core_->writable()) return doserr::kWriteProtect;
    uint32_t slot;
    // Finding the slot comes first, so a full root ends the call before a cluster is taken for the
    // new folder.
    if (int err = core_->free_slot(d, &slot)) return err;
    uint32_t c;
    if (int err = core_->alloc(&c)) return err;
    uint16_t date, time;
    dos_now_packed(&date, &time);
    // "." and ".." open the new folder's first cluster.
    uint8_t first[kEntrySize * 2] = {};
    auto dot = [&](uint8_t* e, const char* name, uint32_t cluster) {
        // Blank-pads the name. The size stays 0 from the array's initial zeros, as FAT folders
        // carry no size in their entries.
        std::memset(e, ' ', 11);
        std::memcpy(e, name, std::strlen(name));
        e[11] = FA_DIREC;
        core_->stamp(e, date, time);
        wr16(e + 26, uint16_t(cluster));
    };
    dot(&first[0], ".", c);
    // A parent that is the root is written as cluster 0, by FAT convention, since the root has no
    // cluster number.
    dot(&first[kEntrySize], "..", d.ref.root ? 0 : d.ref.cluster);
    // Two entries are enough: alloc has zeroed the rest of the cluster, which reads as the end of
    // the folder.
    if (int err = core_->io.write(core_->cluster_offset(c), kEntrySize * 2, first)) return err;
    uint8_t* e = d.entry(slot);
    std::memset(e, 0, kEntrySize);
    std::memcpy(e, n11, 11);
    e[11] = FA_DIREC;
    core_->stamp(e, date, time);
    wr16(e + 26, uint16_t(c));
    // The parent's entry is written last, so the folder becomes visible only once "." and ".." are
    // in place. If that fails, the cluster is given back.
    if (int err = core_->write_entry(d, slot)) {
        core_->free_from(c);
        return err;
    }
    return 0;
}

int FatVolume::rmdir(const std::string& path) {
    core_->begin();
    FatCore::Found found;
    auto& [d, index, n11] = found;
    // For this call a bad or missing last part is a missing path, not a missing file, and so is a
    // name that belongs to a file.
    if (int err = core_->locate(path, &found)) return err == doserr::kFileNotFound ? doserr::kPathNotFound : err;
    if (index < 0) return doserr::kPathNotFound;
    uint8_t* e = d.entry(uint32_t(index));
    if (!(e[11] & FA_DIREC)) return doserr::kPathNotFound;
    const uint32_t c = rd16(e + 26);
    DirData inner;
    if (int err = core_->load_dir(DirRef{false, c}, &inner)) return err;
    for (uint32_t i = 0; i < inner.count(); ++i) {
        const uint8_t* x = inner.entry(i);
        if (x[0] == 0) break;
        // Deleted entries, long-name parts and the dot entries do not count as contents. Whatever
        // else is found before the first unused entry keeps the folder.
        if (x[0] == kDeleted || is_lfn(x) || is_dot(x)) continue;
        return doserr::kAccessDenied;  // not empty
    }
    if (!core_->writable()) return doserr::kWriteProtect;
    if (int err = core_->erase_entry(d, uint32_t(index))) return err;
    return core_->free_from(c);
}

int FatVolume::list(const std::string& dir, std::vector<DirEntry>* out) {
    core_->begin();
    out->clear();
    DirRef ref;
    // All parts are folders here, the last one included, so an empty string lists the root.
    if (int err = core_->resolve_dir(split(dir), split(dir).size(), &ref)) return err;
    DirData d;
    if (int err = core_->load_dir(ref, &d)) return err;
    for (uint32_t i = 0; i < d.count(); ++i) {
        const uint8_t* e = d.entry(i);
        if (e[0] == 0) break;
        // Unlike find, this lets volume labels through, and "." and ".." as well; callers can tell
        // them by attribute and name.
        if (e[0] == kDeleted || is_lfn(e)) continue;
        out->push_back(core_->dir_entry(e));
    }
    return 0;
}

int FatVolume::stat(const std::string& path, DirEntry* out) {
    core_->begin();
    // The root has no directory entry, so one is made up with just the folder attribute.
    if (path.empty()) {
        *out = DirEntry{};
        out->attr = FA_DIREC;
        return 0;
    }
    FatCore::Found found;
    auto& [d, index, n11] = found;
    if (int err = core_->locate(path, &found)) return err;
    if (index < 0) return doserr::kFileNotFound;
    *out = core_->dir_entry(d.entry(uint32_t(index)));
    // An open file may have grown since its entry was last read.
    if (auto node = core_->open_node(d.slot(uint32_t(index)))) out->size = node->size;
    return 0;
}

int FatVolume::free_space(uint32_t* free_clusters, uint32_t* total_clusters, uint16_t* sectors_per_cluster,
                          uint16_t* bytes_per_sector) {
    core_->begin();
    uint32_t free_count = 0;
    // Counts by reading the whole FAT on each call, and a read error ends it with no result. Going
    // upwards lets the one-sector cache serve all entries of a sector from a single read.
    for (uint32_t c = 2; c <= core_->bpb.max_cluster(); ++c) {
        uint32_t v;
        if (int err = core_->fat_get(c, &v)) return err;
        if (v == 0) ++free_count;
    }
    *free_clusters = free_count;
    *total_clusters = core_->bpb.clusters;
    *sectors_per_cluster = core_->bpb.sectors_per_cluster;
    *bytes_per_sector = core_->bpb.bytes_per_sector;
    return 0;
}

int FatVolume::flush() { return 0; }  // every write went to the image at once

int FatVolume::drive_params(DriveParams* out) {
    // Copied from the boot sector values read at mount, with no disk access, so later changes to
    // the boot sector do not show here.
    const Bpb& b = core_->bpb;
    out->bytes_per_sector = b.bytes_per_sector;
    out->sectors_per_cluster = b.sectors_per_cluster;
    out->reserved_sectors = b.reserved_sectors;
    out->fats = b.fats;
    out->root_entries = b.root_entries;
    out->first_data_sector = uint16_t(b.first_data_sector);
    out->max_cluster = uint16_t(b.max_cluster() + 1);
    out->sectors_per_fat = b.sectors_per_fat;
    out->first_dir_sector = uint16_t(b.first_root_sector);
    out->media = b.media;
    return 0;
}

}  // namespace pc::disk
