#pragma once

#include <array>
#include <cstdint>

#include "engine/channel.h"
#include "engine/exact_sweep.h"

namespace qvx::engine {

inline constexpr double kTwoPi = 6.283185307179586477;
inline constexpr double kPi = 3.1415926535897932385;

// The oscillator state of one channel. Widths are binding: the oscillators
// accumulate in them.
struct ChannelEngine {
    double phase = 0;            // radians, in [0, 2pi] after each sample
    double increment = 0;        // radians per sample
    double targetIncrement = 0;  // radians per sample, 2pi * startFreq
    float startFreq = 0;         // cycles per sample (fInit / Fs)
    float endFreq = 0;           // cycles per sample (fFinal / Fs)
    float sweepMultiplier = 1;   // factor on increment per sample
    float sweepAdder = 0;        // radians per sample added per sample
    float amplitude = 1;         // linear gain
    float modFactor = 1;         // current modulation gain
    float modDepth = 1;          // fraction, 0 to 1
    float modPeriod = 1;         // seconds
    float modPhase = 0;          // radians
    float sawValue = 0;          // sawtooth position, -1 to 1
    int32_t gate = 1;            // channel switch for stereo output, 0 or 1
    ExactSweep exact;            // the closed-form sweep, when on
};

// The one engine state of a generator; used on one thread only.
struct EngineState {
    int32_t sampleRate = 11025;        // Hz
    int32_t sampleCounter = 0;         // frames in the current pass
    int32_t runLength = 0;             // frames per pass
    std::array<float, 13> pinkRows{};  // pink-noise rows, each in [0, 1]
    float rightPhaseOffset = 0;        // radians
    bool fillInProgress = false;
    bool responsive = false;
    bool rampIn = false;       // a soft start fades in this pass's first frames
    uint32_t randomState = 0;  // the noise generator, never reseeded
    uint64_t ditherFrame = 0;  // frames rendered since the reset: the dither's own generator
                               // is a function of it, so a run's dither never repeats a pass
    ChannelEngine left;
    ChannelEngine right;

    ChannelEngine& channel(Channel c) { return c == Channel::Left ? left : right; }
    const ChannelEngine& channel(Channel c) const { return c == Channel::Left ? left : right; }
};

}  // namespace qvx::engine