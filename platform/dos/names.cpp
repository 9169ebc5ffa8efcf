// DOS names: 8.3 components, wildcards in directory form, and paths resolved
// against the current drive and the current folder of each drive.
#include <cstring>

#include "platform/dos/dos_internal.h"
#include "platform/text.h"

namespace pc::dos {

namespace {

constexpr size_t kMaxFullName = 127;  // "X:\..." as DOS keeps it in a 128-byte buffer

bool is_separator(char c) { return c == '\\' || c == '/'; }

}  // namespace

// Bytes from 80h up are accepted because code page 866 keeps its letters there. The dot is
// refused, so callers must split name and extension first, as normalize_component does.
bool valid_name_char(unsigned char c) {
    if (c < 0x20 || c == 0x7F) return false;
    if (c >= 0x80) return true;
    return std::strchr(" \"*+,./:;<=>?[\\]|", c) == nullptr;
}

std::string upper_name(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(cp866_upper(static_cast<unsigned char>(c)));
    return out;
}

// Splits at the first dot and checks both parts before it writes to out, so out is unchanged on
// failure. "name." becomes "NAME" with the dot dropped, while ".txt" is refused for its empty
// name.
int normalize_component(std::string_view in, bool wild, std::string* out) {
    std::string s = upper_name(in);
    size_t dot = s.find('.');
    std::string_view name = std::string_view(s).substr(0, dot);
    std::string_view ext = dot == std::string::npos ? std::string_view() : std::string_view(s).substr(dot + 1);
    if (name.empty() || name.size() > 8 || ext.size() > 3) return doserr::kPathNotFound;
    if (ext.find('.') != std::string_view::npos) return doserr::kPathNotFound;
    for (std::string_view part : {name, ext})
        for (char c : part) {
            bool wildcard = c == '*' || c == '?';
            // A wildcard is judged by the wild flag alone, because valid_name_char would refuse
            // '*' and '?' even in a search.
            if (wildcard ? !wild : !valid_name_char(static_cast<unsigned char>(c))) return doserr::kPathNotFound;
        }
    *out = std::string(name);
    if (!ext.empty()) *out += "." + std::string(ext);
    return 0;
}

// True only if normalising changes nothing, so "a.txt" and "A." are both refused.
bool is_stored_name(std::string_view name) {
    std::string norm;
    return normalize_component(name, false, &norm) == 0 && norm == name;
}

std::array<char, 11> fcb_form(std::string_view name) {
    std::array<char, 11> f;
    f.fill(' ');
    // The folder entries "." and ".." need their own case, since splitting at the first dot would
    // leave the name part blank.
    if (name == "." || name == "..") {
        for (size_t i = 0; i < name.size(); ++i) f[i] = '.';
        return f;
    }
    size_t dot = name.find('.');
    auto fill = [&](std::string_view part, size_t at, size_t width) {
        for (size_t i = 0; i < part.size() && i < width; ++i) {
            if (part[i] == '*') {
                for (size_t k = i; k < width; ++k) f[at + k] = '?';
                return;
            }
            f[at + i] = part[i];
        }
    };
    fill(name.substr(0, dot), 0, 8);
    if (dot != std::string_view::npos) fill(name.substr(dot + 1), 8, 3);
    return f;
}

// Only the pattern's '?' is special. It also matches a padding space, so a name may be shorter
// than its pattern.
bool fcb_match(const std::array<char, 11>& pattern, const std::array<char, 11>& name) {
    for (size_t i = 0; i < 11; ++i)
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    return true;
}

// Only the part before the first dot counts and it must match whole: "lpt1.txt" is the printer,
// "PRNX" is not.
Device device_of(std::string_view component) {
    std::string base = upper_name(component.substr(0, component.find('.')));
    if (base == "CON") return Device::con;
    if (base == "PRN" || base == "LPT1") return Device::prn;
    if (base == "NUL") return Device::nul;
    if (base == "AUX" || base == "COM1") return Device::aux;
    return Device::none;
}

// The path carries no leading separator, and an empty one gives the root, such as "C:\" for drive
// 2.
std::string full_name(int drive, const std::string& path) {
    std::string s(1, char('A' + drive));
    s += ":\\";
    s += path;
    return s;
}

// Starts from the folder of the chosen drive, or from its root after a leading separator, and
// applies the components one by one. Use out only when the result is 0, because it can be partly
// filled on failure. The drive_error flag changes the error for a bad drive only.
int resolve_path(std::string_view name, unsigned flags, DosPath* out, bool drive_error) {
    *out = DosPath();
    int drive = current_drive();
    if (name.size() >= 2 && name[1] == ':') {
        unsigned char letter = cp866_upper(static_cast<unsigned char>(name[0]));
        if (letter < 'A' || letter > 'Z') return drive_error ? doserr::kInvalidDrive : doserr::kPathNotFound;
        drive = letter - 'A';
        name.remove_prefix(2);
    }
    if (!fs(drive)) return drive_error ? doserr::kInvalidDrive : doserr::kPathNotFound;
    // "C:" alone means the current folder of that drive, which only folder calls may name.
    if (name.empty() && !(flags & kPathFolder)) return doserr::kPathNotFound;

    std::vector<std::string> parts;
    if (!name.empty() && is_separator(name[0])) {
        name.remove_prefix(1);
    } else {
        const std::string& cwd = current_folder(drive);
        for (size_t at = 0; at < cwd.size();) {
            size_t end = cwd.find('\\', at);
            if (end == std::string::npos) end = cwd.size();
            parts.emplace_back(cwd.substr(at, end - at));
            at = end + 1;
        }
    }
    // Split what is left; one trailing separator is allowed for folder calls.
    if (!name.empty() && is_separator(name.back())) {
        if (!(flags & kPathFolder)) return doserr::kPathNotFound;
        name.remove_suffix(1);
    }
    bool wild_last = false;
    if (!name.empty()) {
        size_t at = 0;
        for (;;) {
            size_t end = at;
            while (end < name.size() && !is_separator(name[end])) ++end;
            std::string_view comp = name.substr(at, end - at);
            bool last = end == name.size();
            // An empty component comes from doubled separators, as in "A\\B".
            if (comp.empty()) return doserr::kPathNotFound;
            if (comp == ".") {
            } else if (comp == "..") {
                // Going above the root is an error; the path does not simply stay there.
                if (parts.empty()) return doserr::kPathNotFound;
                parts.pop_back();
            } else {
                std::string norm;
                bool wild = last && (flags & kPathWild);
                if (normalize_component(comp, wild, &norm)) return doserr::kPathNotFound;
                // Only the last component can name a device, and a pattern such as "PRN.*" is a
                // search and not the printer.
                if (last) {
                    wild_last = norm.find_first_of("*?") != std::string::npos;
                    out->device = wild_last ? Device::none : device_of(norm);
                }
                parts.push_back(std::move(norm));
            }
            if (last) break;
            at = end + 1;
        }
    }
    out->drive = drive;
    // The parent gets every part but the last: DOCS, OLD and X give the path "DOCS\OLD\X" and the
    // parent "DOCS\OLD".
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out->path += '\\';
        out->path += parts[i];
        if (i + 1 < parts.size()) {
            if (i) out->parent += '\\';
            out->parent += parts[i];
        }
    }
    if (!parts.empty()) out->last = parts.back();
    // The 3 stands for the drive, colon and backslash, which leaves 124 characters for the path.
    if (3 + out->path.size() > kMaxFullName) return doserr::kPathNotFound;
    return 0;
}

}  // namespace pc::dos
