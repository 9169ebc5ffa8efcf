// settings_fuzz.cpp - libFuzzer entry for chartbook's settings file
// qv_set.qv.
//
// Random bytes are put into the current folder as qv_set.qv and read at
// start-up's place; both sensitivities must come out in 1..100.
#include <cstdint>
#include <cstdlib>

#include "chartbook/document/model.h"
#include "chartbook/document/settings_file.h"
#include "platform/fuzz/fuzz_machine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pc::fuzz::boot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pc::fuzz::put_file(chartbook::kSettingsFile, data, size);
    chartbook::Nchx = chartbook::Nchy = 0;
    chartbook::htset();
    if (chartbook::Nchx < 1 || chartbook::Nchx > 100 || chartbook::Nchy < 1 || chartbook::Nchy > 100) std::abort();
    return 0;
}
