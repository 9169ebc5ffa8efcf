// The speaker's square wave.
#include "platform/host/sdl/sdl_sound.h"

#include <algorithm>
#include <cmath>

namespace pc::host::sdl {

void SquareWave::start(double hz) {
    on_ = true;
    hz_ = hz;
    played_ = 0;
    owed_ = 0;
}

void SquareWave::stop(uint64_t sounded_us) {
    if (!on_) return;
    on_ = false;
    const int64_t due = int64_t(std::llround(double(sounded_us) * rate_ / 1e6));
    owed_ = std::clamp<int64_t>(due - played_, 0, rate_ / 2);  // at most half a second late
}

void SquareWave::fill(int16_t* out, int n) {
    // Above half the sample rate a square wave cannot be made: the speaker
    // sounds, but nothing audible comes out (as with the PC's ultrasonic tones).
    const bool audible = hz_ > 0 && hz_ * 2 < rate_;
    for (int i = 0; i < n; ++i) {
        if (!sounding()) {
            out[i] = 0;
            continue;
        }
        out[i] = audible ? (phase_ < 0.5 ? kLevel : int16_t(-kLevel)) : 0;
        if (audible) {
            phase_ += hz_ / rate_;
            phase_ -= std::floor(phase_);
        }
        ++played_;
        if (!on_) --owed_;
    }
}

}  // namespace pc::host::sdl
