// key_script_fuzz.cpp - libFuzzer entry for the headless host's key scripts.
//
// Random bytes as the text of a script: the parser must not crash, hang or
// run out of memory, and it either gives words or names a bad word.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/host/headless/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<pc::host::ScriptWord> words;
    pc::host::ScriptError error;
    if (!pc::host::parse_key_script(text, &words, &error) && error.reason.empty()) std::abort();
    return 0;
}
