// The speaker's square wave.
#include "platform/host/sdl/sdl_sound.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pc::host::sdl::SquareWave;

std::vector<int16_t> samples(SquareWave& w, int n) {
    std::vector<int16_t> s(size_t(n), 1);
    w.fill(s.data(), n);
    return s;
}

int nonzero(const std::vector<int16_t>& s) {
    int n = 0;
    for (int16_t v : s) n += v != 0;
    return n;
}

TEST(SquareWave, PlaysTheFrequencyWhileOn) {
    SquareWave w(44100);
    EXPECT_EQ(nonzero(samples(w, 100)), 0);
    w.start(441);
    const std::vector<int16_t> s = samples(w, 4410);  // 100 ms: 44.1 periods
    int flips = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        ASSERT_TRUE(s[i] == SquareWave::kLevel || s[i] == -SquareWave::kLevel);
        if (i && s[i] != s[i - 1]) ++flips;
    }
    EXPECT_NEAR(flips, 88, 1);
    w.stop(100000);  // it has played all its time
    EXPECT_EQ(nonzero(samples(w, 1000)), 0);
}

TEST(SquareWave, AToneShorterThanABufferIsPlayedToItsLength) {
    SquareWave w(44100);
    w.start(1000);
    w.stop(5000);  // off again before the device asked for samples
    const std::vector<int16_t> s = samples(w, 1000);
    EXPECT_EQ(nonzero(s), 221);
    EXPECT_NE(s[0], 0);
    EXPECT_EQ(s[221], 0);
    w.start(1000);
    w.stop(10'000'000);  // a late report owes at most half a second
    EXPECT_EQ(nonzero(samples(w, 44100)), 22050);
}

TEST(SquareWave, TonesAboveHalfTheRateAreSilent) {
    SquareWave w(44100);
    w.start(30000);
    EXPECT_EQ(nonzero(samples(w, 1000)), 0);
    EXPECT_TRUE(w.sounding());
}

}  // namespace
