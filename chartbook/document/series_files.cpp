// series_files.cpp - the bodies of series and film files.
#include "chartbook/document/series_files.h"

#include <cstring>

#include "chartbook/document/doc_fields.h"
#include "platform/text.h"

namespace chartbook {

namespace {

// A list of document names as a file holds it, staged before it goes into
// the model.
struct ListBody {
    int count;
    char names[kListMembers][kDocName];
};

bool parse_list(FILE* stream, ListBody* body) {
    if (!read_int(stream, &body->count) || body->count < 0 || body->count > kListMembers) return false;
    for (int m = 0; m < body->count; ++m) {
        if (!read_word(stream, body->names[m], kDocNameChars)) return false;
        for (char* p = body->names[m]; *p; ++p) *p = char(pc::cp866_upper(static_cast<unsigned char>(*p)));
    }
    return true;
}

}  // namespace

bool read_list_body(FILE* stream, int* count, char (*names)[kDocName]) {
    return read_whole<ListBody>(stream, parse_list, [count, names](const ListBody& body) {
        *count = body.count;
        for (int m = 0; m < body.count; ++m) std::memcpy(names[m], body.names[m], kDocName);
    });
}

void write_list_body(FILE* stream, int count, const char (*names)[kDocName]) {
    std::fprintf(stream, "%d\n", count);
    for (int m = 0; m < count; ++m) std::fprintf(stream, "%s\n", names[m]);
}

}  // namespace chartbook
