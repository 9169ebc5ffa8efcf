// LPT1: a sink file or device that receives the printer's bytes raw.
#include "platform/bios/printer.h"

#include <cstdio>

#include "platform/activity.h"

namespace pc::printer {

namespace {
constexpr uint8_t kReady = 0x90;     // not busy, selected
constexpr uint8_t kNoPaper = 0x30;   // out of paper, selected: no sink
constexpr uint8_t kIoError = 0x08;

std::string g_path;
long g_fail_after = -1;
long g_sent = 0;
bool g_failed = false;
FILE* g_sink = nullptr;
}  // namespace

uint8_t status() {
    if (g_path.empty()) return kNoPaper;
    if (g_failed || (g_fail_after >= 0 && g_sent >= g_fail_after)) return kIoError;
    return kReady;
}

uint8_t send(uint8_t byte) {
    uint8_t st = status();
    if (st != kReady) return st;
    if (!g_sink) g_sink = std::fopen(g_path.c_str(), "abe");  // e: not for the programs it starts
    if (!g_sink || std::fputc(byte, g_sink) == EOF) {
        g_failed = true;  // a sink that cannot take the byte is an I/O error, never success
        return kIoError;
    }
    ++g_sent;
    activity::note();
    return kReady;
}

uint8_t init() { return status(); }

void flush() {
    if (g_sink && std::fflush(g_sink) != 0) g_failed = true;
}

void configure(const std::string& sink_path, long fail_after_bytes) {
    if (g_sink) std::fclose(g_sink);
    g_sink = nullptr;
    g_path = sink_path;
    g_fail_after = fail_after_bytes;
    g_sent = 0;
    g_failed = false;
}

}  // namespace pc::printer
