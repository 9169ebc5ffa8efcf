// sdl_sound.h - the PC speaker as SDL audio: a square wave while it is on.
//
// The program turns the speaker on and off on its own thread; the audio
// device asks for samples on another. SquareWave is the state between the
// two (the host guards it with the device lock); it touches nothing of the
// machine. A tone shorter than one audio buffer would fall between two
// requests and never sound, so a tone that ends before it has been played
// for as long as it sounded is played out to its length.
#pragma once
#include <cstdint>

namespace pc::host::sdl {

class SquareWave {
public:
    explicit SquareWave(int rate) : rate_(rate) {}
    void start(double hz);
    // The speaker went off after sounding for sounded_us.
    void stop(uint64_t sounded_us);
    // The next n samples (signed 16-bit, one channel).
    void fill(int16_t* out, int n);
    bool sounding() const { return on_ || owed_ > 0; }

    static constexpr int16_t kLevel = 6000;

private:
    int rate_;
    bool on_ = false;
    double hz_ = 0;
    double phase_ = 0;    // 0..1 within one period
    int64_t played_ = 0;  // samples of the current tone
    int64_t owed_ = 0;    // samples still due after the speaker went off
};

}  // namespace pc::host::sdl
