// machine_internal.h - ending the run from inside the platform (not for programs).
#pragma once

namespace pc {

// Exit code of a run whose key script ran out while the program waited for a key.
inline constexpr int kExitScriptEnded = 97;

// Ends the process at once, without the program's exit handlers: prints
// message (if any) on stderr, flushes files, drives and images, lets the host
// write its final snapshot, and exits with code.
[[noreturn]] void halt(int code, const char* message);

// Settings that are wrong end the run with a message and exit code 2.
[[noreturn]] void setting_error(const char* name, const char* value, const char* expected);

}  // namespace pc
