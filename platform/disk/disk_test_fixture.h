// A machine booted on disk images made with mkfs.fat and mtools in a fresh
// temporary folder, for the disk layer's tests.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cpu.h"
#include "platform/disk/disk.h"
#include "platform/dos/dos.h"
#include "platform/machine.h"

namespace pc::disk::testing {

// Geometry of the hard disk images the tests make: 16 heads, 63 sectors.
inline constexpr uint32_t kHeads = 16, kSpt = 63, kCylinder = kHeads * kSpt;

struct Volume {
    uint8_t type;        // 1 (FAT12) or 6 (FAT16)
    uint32_t cylinders;  // size in whole cylinders
    std::string label;
};

class DiskTest : public ::testing::Test {
protected:
    std::string dir;
    std::map<std::string, std::string> env;

    void SetUp() override {
        char tmpl[] = "/tmp/disk_test_XXXXXX";
        dir = ::mkdtemp(tmpl);
        ::setenv("MTOOLS_SKIP_CHECK", "1", 1);
    }

    void TearDown() override {
        for (auto& [k, v] : env) ::unsetenv(k.c_str());
        pc::boot_for_test(dir);  // leave a machine without the images behind
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string path(const std::string& name) const { return dir + "/" + name; }

    // Runs a shell command; returns its exit status, output in *out.
    static int sh(const std::string& cmd, std::string* out = nullptr) {
        FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
        if (!p) return -1;
        std::string text;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
        int st = ::pclose(p);
        if (out) *out = text;
        return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }

    // Boots with the given settings (DOSPC_FDD0=..., DOSPC_RESIDENT=...).
    void boot(const std::map<std::string, std::string>& settings) {
        for (auto& [k, v] : env) ::unsetenv(k.c_str());
        env = settings;
        for (auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
        pc::boot_for_test(dir);
    }

    // A 1.44 MB FAT12 floppy image.
    std::string make_floppy(const std::string& name, const std::string& label = "FLOPPY") {
        std::string p = path(name);
        std::remove(p.c_str());
        EXPECT_EQ(sh("mkfs.fat -C -F 12 -i 1234ABCD -n " + label + " " + p + " 1440"), 0);
        return p;
    }

    static void put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
        b[at] = uint8_t(v);
        b[at + 1] = uint8_t(v >> 8);
    }
    static void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
        put16(b, at, uint16_t(v));
        put16(b, at + 2, uint16_t(v >> 16));
    }
    static void chs(std::vector<uint8_t>& b, size_t at, uint32_t lba) {
        uint32_t c = lba / kCylinder, h = (lba % kCylinder) / kSpt, s = lba % kSpt + 1;
        if (c > 1023) c = 1023;
        b[at] = uint8_t(h);
        b[at + 1] = uint8_t(s | ((c >> 2) & 0xC0));
        b[at + 2] = uint8_t(c);
    }
    static void entry(std::vector<uint8_t>& sector, int i, uint8_t type, uint32_t lba, uint32_t length,
                      uint32_t relative) {
        size_t at = 0x1BE + size_t(i) * 16;
        chs(sector, at + 1, lba);
        sector[at + 4] = type;
        chs(sector, at + 5, lba + length - 1);
        put32(sector, at + 8, relative);
        put32(sector, at + 12, length);
    }

    // Partition offset (in sectors) of each volume of the last hard disk made.
    std::vector<uint32_t> offsets;

    // A hard disk image: an optional primary partition, then an extended
    // partition with the logical drives; each volume formatted by mkfs.fat.
    std::string make_hard_disk(const std::string& name, const std::vector<Volume>& primary,
                               const std::vector<Volume>& logical) {
        std::string p = path(name);
        uint32_t cyl = 0;
        for (auto& v : primary) cyl += v.cylinders;
        for (auto& v : logical) cyl += v.cylinders;
        std::vector<uint8_t> image(size_t(cyl) * kCylinder * 512, 0);
        std::vector<uint8_t> mbr(512, 0);
        mbr[510] = 0x55, mbr[511] = 0xAA;
        offsets.clear();
        uint32_t at = 0;
        int slot = 0;
        for (auto& v : primary) {
            uint32_t start = at == 0 ? kSpt : at * kCylinder;
            uint32_t len = (at + v.cylinders) * kCylinder - start;
            entry(mbr, slot++, v.type, start, len, start);
            offsets.push_back(start);
            at += v.cylinders;
        }
        // Without a primary partition the extended one starts on the second track.
        const uint32_t ext_start = at == 0 ? kSpt : at * kCylinder;
        if (!logical.empty()) {
            entry(mbr, slot, 0x05, ext_start, cyl * kCylinder - ext_start, ext_start);
            for (size_t i = 0; i < logical.size(); ++i) {
                std::vector<uint8_t> ebr(512, 0);
                ebr[510] = 0x55, ebr[511] = 0xAA;
                uint32_t rec = at == 0 ? kSpt : at * kCylinder;
                uint32_t len = (at + logical[i].cylinders) * kCylinder - rec - kSpt;
                entry(ebr, 0, logical[i].type, rec + kSpt, len, kSpt);
                offsets.push_back(rec + kSpt);
                at += logical[i].cylinders;
                if (i + 1 < logical.size()) {
                    uint32_t next = at * kCylinder;
                    entry(ebr, 1, 0x05, next, logical[i + 1].cylinders * kCylinder, next - ext_start);
                }
                std::copy(ebr.begin(), ebr.end(), image.begin() + long(rec) * 512);
            }
        }
        std::copy(mbr.begin(), mbr.end(), image.begin());
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), long(image.size()));
        std::vector<Volume> all = primary;
        all.insert(all.end(), logical.begin(), logical.end());
        for (size_t i = 0; i < all.size(); ++i) {
            uint32_t end = 0;
            uint32_t c = 0;
            for (size_t j = 0; j <= i; ++j) c += all[j].cylinders;
            end = c * kCylinder;
            uint32_t kb = (end - offsets[i]) / 2;
            std::string cmd = "mkfs.fat -F " + std::string(all[i].type == 1 ? "12" : kb > 32000 ? "16 -s 2" : "16 -s 1") +
                              " --offset=" + std::to_string(offsets[i]) + " -g 16/63 -h " +
                              std::to_string(offsets[i]) + " -n " + all[i].label + " " + p + " " + std::to_string(kb);
            EXPECT_EQ(sh(cmd), 0) << cmd;
        }
        return p;
    }

    // An mtools image argument for a volume at a sector offset.
    static std::string at(const std::string& image, uint32_t offset = 0) {
        return offset ? image + "@@" + std::to_string(uint64_t(offset) * 512) : image;
    }

    // The bytes a volume has free, as mdir counts them.
    uint64_t free_bytes(const std::string& image, uint32_t offset = 0) {
        std::string listing;
        EXPECT_EQ(sh("mdir -i " + at(image, offset) + " ::", &listing), 0) << listing;
        const size_t end = listing.rfind(" bytes free");
        if (end == std::string::npos) return 0;
        std::string digits;
        for (size_t i = listing.rfind('\n', end) + 1; i < end; ++i)
            if (listing[i] >= '0' && listing[i] <= '9') digits += listing[i];
        return digits.empty() ? 0 : std::stoull(digits);
    }
    // Puts FILLER.BIN on a volume so that `left` bytes (whole clusters) stay free.
    void fill(const std::string& image, uint32_t offset, uint64_t left) {
        const uint64_t free = free_bytes(image, offset);
        ASSERT_GE(free, left);
        write_host(path("filler.bin"), std::string(size_t(free - left), 'f'));
        ASSERT_EQ(sh("mcopy -i " + at(image, offset) + " " + path("filler.bin") + " ::FILLER.BIN"), 0);
        ASSERT_EQ(free_bytes(image, offset), left);
    }

    // fsck.fat -n of a volume (copied out of a hard disk image when needed).
    int fsck(const std::string& image, uint32_t offset = 0, std::string* out = nullptr) {
        std::string target = image;
        if (offset) {
            target = path("fsck.img");
            sh("dd if=" + image + " of=" + target + " bs=512 skip=" + std::to_string(offset) + " status=none");
        }
        return sh("fsck.fat -n " + target, out);
    }

    // The clusters of a file's or folder's chain on a volume, as mshowfat
    // lists them ("<3-4> <9>").
    std::vector<uint16_t> chain_of(const std::string& image, const std::string& dos) {
        std::string out;
        sh("mshowfat -i " + image + " ::" + dos, &out);
        std::vector<uint16_t> chain;
        for (size_t at = out.find('<'); at != std::string::npos; at = out.find('<', at + 1)) {
            const size_t dash = out.find_first_of("->", at);
            const int from = std::stoi(out.substr(at + 1));
            const int to = out[dash] == '-' ? std::stoi(out.substr(dash + 1)) : from;
            for (int c = from; c <= to; ++c) chain.push_back(uint16_t(c));
        }
        return chain;
    }
    uint16_t first_cluster(const std::string& image, const std::string& dos) {
        const std::vector<uint16_t> chain = chain_of(image, dos);
        return chain.empty() ? 0 : chain.front();
    }
    // On a floppy of make_floppy: points the entry name11 of a one-cluster
    // folder at the start of another folder ("" the root, cluster 0).
    void point_entry(const std::string& image, const std::string& dir, const char* name11, const std::string& target) {
        const uint32_t sector = 33 + first_cluster(image, dir) - 2u;  // a cluster is a sector after the system area
        std::vector<uint8_t> data = sectors(image, sector);
        const uint16_t cluster = target.empty() ? 0 : first_cluster(image, target);
        for (size_t at = 0; at < data.size(); at += 32)
            if (std::memcmp(&data[at], name11, 11) == 0) {
                put16(data, at + 26, cluster);
                patch(image, uint64_t(sector) * 512, data);
                return;
            }
        ADD_FAILURE() << name11 << " is not in " << dir;
    }

    static std::vector<uint8_t> file_bytes(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static std::vector<uint8_t> sectors(const std::string& image, uint32_t lba, uint32_t count = 1) {
        std::vector<uint8_t> all = file_bytes(image);
        return std::vector<uint8_t>(all.begin() + long(lba) * 512, all.begin() + long(lba + count) * 512);
    }
    static void patch(const std::string& image, uint64_t offset, const std::vector<uint8_t>& bytes) {
        std::fstream f(image, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(long(offset));
        f.write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }
    static void write_host(const std::string& p, const std::string& content) {
        std::ofstream(p, std::ios::binary) << content;
    }

    // A file written through the DOS layer (binary) and read back.
    static bool dos_put(const std::string& name, const std::string& content) {
        FILE* f = pc::fopen(name.c_str(), "wb");
        if (!f) return false;
        bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
        return std::fclose(f) == 0 && ok;
    }
    static bool dos_get(const std::string& name, std::string* content) {
        FILE* f = pc::fopen(name.c_str(), "rb");
        if (!f) return false;
        content->clear();
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) content->append(buf, n);
        std::fclose(f);
        return true;
    }

    // INT 25h/26h in the small form (count < FFFFh) or the large form.
    static Regs absolute(uint8_t n, int drive, uint32_t first, uint16_t count, bool large, uint16_t buf_seg = 0x3000) {
        Regs r;
        r.set_al(uint8_t(drive));
        if (large) {
            poked(0x2F00, 0, first);
            poke(0x2F00, 4, count);
            poke(0x2F00, 6, 0);
            poke(0x2F00, 8, buf_seg);
            r.cx = 0xFFFF;
            r.ds = 0x2F00;
            r.bx = 0;
        } else {
            r.cx = count;
            r.dx = uint16_t(first);
            r.ds = buf_seg;
            r.bx = 0;
        }
        interrupt(n, r);
        return r;
    }
    static std::vector<uint8_t> memory_bytes(uint16_t seg, size_t n) {
        std::vector<uint8_t> out(n);
        copy_out(out.data(), seg, 0, n);
        return out;
    }

    // INT 13h AH=fn at a CHS address through the vector, or directly at the
    // ROM entry (as a program calls the traced entry).
    static Regs bios(uint8_t fn, uint8_t unit, uint32_t cyl, uint8_t head, uint8_t sector, uint8_t count = 1,
                     bool at_rom = false) {
        Regs r;
        r.ax = uint16_t((fn << 8) | count);
        r.cx = uint16_t(((cyl & 0xFF) << 8) | ((cyl >> 2) & 0xC0) | sector);
        r.dx = uint16_t((head << 8) | unit);
        r.es = 0x3000;
        r.bx = 0;
        if (at_rom)
            far_call(kBiosDiskEntry, r, true);
        else
            interrupt(0x13, r);
        return r;
    }
};

}  // namespace pc::disk::testing
