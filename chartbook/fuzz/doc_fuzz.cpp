// doc_fuzz.cpp - libFuzzer entry for the document readers of chartbook.
//
// Built once per document kind (DOC_KIND names it). Random bytes go to the
// kind's reader; it must not crash, and a document it accepts must come back
// from its writer in a form the reader accepts again and writes out with the
// same bytes.
//
// Seeds: the example frames and tables; for the task, scheme and captions,
// what the writer makes of each example frame read whole.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "chartbook/document/frame_file.h"
#include "chartbook/document/table_files.h"
#include "chartbook/document/task_files.h"
#include "platform/fuzz/fuzz_machine.h"

namespace {

using namespace chartbook;

// Reads the whole stream into the model; false when the reader refused it.
bool read_into_model(FILE* f) {
#if DOC_KIND == 1
    static FrameBody body;
    if (!parse_frame(f, &body)) return false;
    apply_frame(body);
#elif DOC_KIND == 2
    TaskBody body;
    if (!parse_task(f, &body)) return false;
    apply_task(body);
#elif DOC_KIND == 3
    SchemeBody body;
    if (!parse_scheme(f, &body, kTables)) return false;
    apply_scheme(body);
#elif DOC_KIND == 4
    CaptionsBody body;
    if (!parse_captions(f, &body)) return false;
    apply_captions(body);
#elif DOC_KIND == 5
    if (!read_table(f, 0)) return false;
#else
#error DOC_KIND must name a document kind
#endif
    return true;
}

void write_model(FILE* f) {
#if DOC_KIND == 1
    fzapavtr(f);
#elif DOC_KIND == 2
    fzapzad(f);
#elif DOC_KIND == 3
    fzapvp(f);
#elif DOC_KIND == 4
    fzappod(f);
#else
    write_table(f, 0);
#endif
}

bool read_bytes(const void* data, size_t size) {
    // An empty document is read from a stream with nothing in it.
    static char none;
    FILE* f = size ? fmemopen(const_cast<void*>(data), size, "rb") : fmemopen(&none, 1, "rb");
    if (!f) std::abort();
    if (!size) std::fgetc(f);
    const bool accepted = read_into_model(f);
    std::fclose(f);
    return accepted;
}

std::string written() {
    char* buf = nullptr;
    size_t len = 0;
    FILE* f = open_memstream(&buf, &len);
    if (!f) std::abort();
    write_model(f);
    std::fclose(f);
    std::string out(buf, len);
    std::free(buf);
    return out;
}

}  // namespace

#if DOC_KIND >= 2 && DOC_KIND <= 4
namespace {
void write_seeds() {
    for (const auto& entry : std::filesystem::directory_iterator(DOSPC_SOURCE_DIR "/examples")) {
        if (entry.path().extension() != ".CDR") continue;
        static FrameBody body;
        FILE* f = std::fopen(entry.path().c_str(), "rb");
        if (!f) std::abort();
        if (parse_frame(f, &body)) {
            apply_frame(body);
            pc::fuzz::write_seed(entry.path().stem().string(), written());
        }
        std::fclose(f);
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pc::fuzz::write_seeds_if_asked(write_seeds);
    return 0;
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!read_bytes(data, size)) return 0;
    const std::string once = written();
    if (!read_bytes(once.data(), once.size())) std::abort();  // the reader refuses what the writer wrote
    const std::string twice = written();
    if (twice != once) {  // the document changes on a second round
        std::fprintf(stderr, "first written:\n%s\nsecond written:\n%s\n", once.c_str(), twice.c_str());
        std::abort();
    }
    return 0;
}
