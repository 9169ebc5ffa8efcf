// ports_internal.h - what the machine itself asks of the ports (not for programs).
#pragma once
#include <string>

namespace pc {
// A short beep through the speaker (console '\a', a full keyboard buffer).
void beep();
// Opens the tone log ("" closes it): one line per tone, "<hz> <ms> <divisor>".
bool set_tone_log(const std::string& path);
// Ends a tone still sounding and flushes the log (at the end of the run).
void finish_tones();
}  // namespace pc
