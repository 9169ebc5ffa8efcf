// make_vrks.cpp - builds the resource file "VRKS" from its readable source.
//
//     make_vrks vrks.txt VRKS
//
// The source (see the head of vrks.txt) gives every picture as rows of text
// between two bars, a default attribute and painted rectangles. Texts are
// UTF-8 and become code page 866; a character with no CP866 code, a row of
// the wrong width, a missing picture or a rectangle outside its picture is an
// error, so a broken source never yields a half-filled file.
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

void fail(int line, const std::string& message) {
    std::fprintf(stderr, "vrks.txt:%d: %s\n", line, message.c_str());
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_vrks SOURCE OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "make_vrks: cannot read %s\n", argv[1]);
        return 1;
    }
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

    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_vrks: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
