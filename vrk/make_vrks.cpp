// make_vrks.cpp - builds the data files of vrk from their readable sources.
//
//     make_vrks vrks.txt VRKS            the resource file
//     make_vrks --keys demo.keys DEMO.KEY   a key script
//
// The resource source (see the head of vrks.txt) gives every picture as rows
// of text between two bars, a default attribute and painted rectangles. A key
// script source (see demo.keys) names keys and quotes typed text. Texts are
// UTF-8 and become code page 866; a character with no CP866 code, a row of
// the wrong width, a missing picture, a rectangle outside its picture or an
// unknown key is an error, so a broken source never yields a half-made file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text.h"
#include "vrk/vrks_layout.h"

namespace {

using vrk::vrks::Picture;

int errors = 0;
const char* source_name = "";

void fail(int line, const std::string& message) {
    std::fprintf(stderr, "%s:%d: %s\n", source_name, line, message.c_str());
    ++errors;
}

// UTF-8 text to CP866 bytes; false on a bad sequence or a character that
// code page 866 does not have.
bool to_cp866(const std::string& utf8, std::string& out) {
    out.clear();
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t u;
        int len;
        if (c < 0x80) { u = c; len = 1; }
        else if ((c & 0xE0) == 0xC0) { u = c & 0x1F; len = 2; }
        else if ((c & 0xF0) == 0xE0) { u = c & 0x0F; len = 3; }
        else if ((c & 0xF8) == 0xF0) { u = c & 0x07; len = 4; }
        else return false;
        if (i + size_t(len) > utf8.size()) return false;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(utf8[i + size_t(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            u = (u << 6) | (cc & 0x3F);
        }
        const int code = pc::detail::cp866_from_unicode(u);
        if (code < 0) return false;
        out += static_cast<char>(code);
        i += size_t(len);
    }
    return true;
}

bool parse_attr(const std::string& text, uint8_t& attr) {
    if (text.empty() || text.size() > 2) return false;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 16);
    if (*end != '\0') return false;
    attr = static_cast<uint8_t>(v);
    return true;
}

const Picture* find_picture(const std::string& name) {
    for (const Picture& p : vrk::vrks::kPictures)
        if (name == p.name) return &p;
    return nullptr;
}

bool write_file(const char* path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (out) return true;
    std::fprintf(stderr, "make_vrks: cannot write %s\n", path);
    return false;
}

// --- key scripts ---------------------------------------------------------------

constexpr int kExtended = 256;

struct KeyName {
    const char* name;
    int key;  // a character, or kExtended + scan code
};
constexpr KeyName kKeys[] = {
    {"Enter", 13}, {"Esc", 27}, {"Backspace", 8}, {"Space", ' '},
    {"Home", kExtended + 71}, {"Up", kExtended + 72}, {"PgUp", kExtended + 73}, {"Left", kExtended + 75},
    {"Right", kExtended + 77}, {"End", kExtended + 79}, {"Down", kExtended + 80}, {"PgDn", kExtended + 81},
    {"Ins", kExtended + 82}, {"Del", kExtended + 83}, {"Ctrl-Left", kExtended + 115},
    {"Ctrl-Right", kExtended + 116}, {"Ctrl-End", kExtended + 117}, {"Alt-W", kExtended + 17},
    {"Alt-R", kExtended + 19}, {"Alt-I", kExtended + 23}, {"Alt-P", kExtended + 25}, {"Alt-S", kExtended + 31},
    {"Alt-D", kExtended + 32}, {"Alt-C", kExtended + 46}, {"Alt-B", kExtended + 48}, {"Alt-F6", kExtended + 109},
    {"F2", kExtended + 60}, {"F3", kExtended + 61}, {"F4", kExtended + 62}, {"F5", kExtended + 63},
    {"F6", kExtended + 64}, {"F7", kExtended + 65}, {"F9", kExtended + 67}, {"F10", kExtended + 68},
};

// Words: a key name with an optional *N repeat, or "text" typed as it stands;
// # starts a comment outside a text.
int build_key_script(std::istream& in, const char* output) {
    constexpr size_t kRecord = vrk::vrks::kRecordBytes, kMaxBytes = 25 * kRecord;
    std::vector<uint8_t> bytes;
    std::string line;
    for (int line_no = 1; std::getline(in, line); ++line_no) {
        for (size_t i = 0; i < line.size();) {
            const char c = line[i];
            if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
            } else if (c == '#') {
                break;
            } else if (c == '"') {
                const size_t end = line.find('"', i + 1);
                std::string cp;
                if (end == std::string::npos) {
                    fail(line_no, "a text without its closing quote");
                    break;
                }
                if (!to_cp866(line.substr(i + 1, end - i - 1), cp)) fail(line_no, "a character without a code page 866 code");
                bytes.insert(bytes.end(), cp.begin(), cp.end());
                i = end + 1;
            } else {
                size_t end = line.find_first_of(" \t\r#", i);
                if (end == std::string::npos) end = line.size();
                std::string word = line.substr(i, end - i);
                i = end;
                int times = 1;
                if (size_t star = word.find('*'); star != std::string::npos) {
                    times = std::atoi(word.c_str() + star + 1);
                    word.resize(star);
                    if (times < 1 || times > 2000) fail(line_no, "a repeat count of 1 to 2000 expected");
                }
                int key = -1;
                for (const KeyName& k : kKeys)
                    if (word == k.name) key = k.key;
                if (key < 0) {
                    fail(line_no, "unknown key '" + word + "'");
                    continue;
                }
                for (int t = 0; t < times; ++t) {
                    if (key >= kExtended) {
                        bytes.push_back(0);
                        bytes.push_back(static_cast<uint8_t>(key - kExtended));
                    } else {
                        bytes.push_back(static_cast<uint8_t>(key));
                    }
                }
            }
        }
    }
    if (bytes.size() > kMaxBytes) fail(0, "the script is longer than 25 records of 80 bytes");
    if (errors) return 1;
    bytes.resize((bytes.size() + kRecord - 1) / kRecord * kRecord, 0);
    return write_file(output, bytes) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool keys = argc == 4 && std::string(argv[1]) == "--keys";
    if (argc != 3 && !keys) {
        std::fprintf(stderr, "usage: make_vrks SOURCE OUTPUT | make_vrks --keys SOURCE OUTPUT\n");
        return 2;
    }
    source_name = argv[keys ? 2 : 1];
    std::ifstream in(source_name);
    if (!in) {
        std::fprintf(stderr, "make_vrks: cannot read %s\n", source_name);
        return 1;
    }
    if (keys) return build_key_script(in, argv[3]);
    std::vector<uint8_t> file(vrk::vrks::kFileBytes, 0);
    std::map<std::string, bool> done;

    const Picture* current = nullptr;
    uint8_t default_attr = 0x07;
    std::vector<std::string> rows;  // CP866, one per row
    std::vector<std::string> paints;
    std::vector<int> paint_lines;
    int rows_wanted = 0;
    int line_no = 0;
    std::string line;

    auto finish = [&](int at) {
        if (int(rows.size()) != current->height) {
            fail(at, std::string("picture ") + current->name + " needs " + std::to_string(current->height) + " rows");
            return;
        }
        uint8_t* cells = file.data() + current->offset;
        for (int y = 0; y < current->height; ++y)
            for (int x = 0; x < current->width; ++x) {
                cells[(y * current->width + x) * 2] = static_cast<uint8_t>(rows[size_t(y)][size_t(x)]);
                cells[(y * current->width + x) * 2 + 1] = default_attr;
            }
        for (size_t i = 0; i < paints.size(); ++i) {
            std::istringstream words(paints[i]);
            int x1, y1, x2, y2;
            std::string attr_text;
            uint8_t attr;
            if (!(words >> x1 >> y1 >> x2 >> y2 >> attr_text) || !parse_attr(attr_text, attr)) {
                fail(paint_lines[i], "paint X1 Y1 X2 Y2 HH expected");
                continue;
            }
            if (x1 < 1 || y1 < 1 || x2 > current->width || y2 > current->height || x2 < x1 || y2 < y1) {
                fail(paint_lines[i], "rectangle outside the picture");
                continue;
            }
            for (int y = y1; y <= y2; ++y)
                for (int x = x1; x <= x2; ++x) cells[((y - 1) * current->width + (x - 1)) * 2 + 1] = attr;
        }
        done[current->name] = true;
    };

    while (std::getline(in, line)) {
        ++line_no;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (rows_wanted > 0) {
            --rows_wanted;
            std::string cp;
            if (line.size() < 2 || line.front() != '|' || line.back() != '|') {
                fail(line_no, "a row must stand between two bars");
                rows.emplace_back(size_t(current->width), ' ');
            } else if (!to_cp866(line.substr(1, line.size() - 2), cp)) {
                fail(line_no, "a character without a code page 866 code");
                rows.emplace_back(size_t(current->width), ' ');
            } else if (int(cp.size()) != current->width) {
                fail(line_no, "row is " + std::to_string(cp.size()) + " cells wide, not " +
                                  std::to_string(current->width));
                rows.emplace_back(size_t(current->width), ' ');
            } else {
                rows.push_back(cp);
            }
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "picture") {
            std::string name;
            words >> name;
            if (current) fail(line_no, "picture inside a picture");
            current = find_picture(name);
            if (!current) fail(line_no, "unknown picture " + name);
            else if (done.count(name)) fail(line_no, "picture " + name + " given twice");
            default_attr = 0x07;
            rows.clear();
            paints.clear();
            paint_lines.clear();
        } else if (!current) {
            fail(line_no, "'" + word + "' outside a picture");
        } else if (word == "default") {
            std::string attr_text;
            words >> attr_text;
            if (!parse_attr(attr_text, default_attr)) fail(line_no, "default HH expected");
        } else if (word == "text") {
            rows_wanted = current->height;
        } else if (word == "paint") {
            std::string rest;
            std::getline(words, rest);
            paints.push_back(rest);
            paint_lines.push_back(line_no);
        } else if (word == "end") {
            finish(line_no);
            current = nullptr;
        } else {
            fail(line_no, "unknown word '" + word + "'");
        }
    }
    if (current || rows_wanted > 0) fail(line_no, "source ends inside a picture");
    for (const Picture& p : vrk::vrks::kPictures)
        if (!done.count(p.name)) fail(line_no, std::string("picture ") + p.name + " is missing");
    if (errors) return 1;
    return write_file(argv[2], file) ? 0 : 1;
}
