#pragma once

#include <cstdint>

#include "engine/engine_state.h"

namespace qvx::engine {

// The per-sample settings of a channel, as its controls hold them.
struct ChannelSwitches {
    int waveform = 0;  // a Waveform item index
    bool modulationOn = false;
    int modFunction = 0;   // a ModFunction item index
    bool constant = true;  // constant frequency, otherwise sweep
};

struct SampleSwitches {
    ChannelSwitches left;
    ChannelSwitches right;
};

// One sample of the left channel for mono output; `code` is the waveform.
int32_t MonoSample(EngineState& state, const SampleSwitches& switches, int code);

// One sample for stereo output: codes 0-8 the left channel, 10-18 the right
// channel with waveform code - 10.
int32_t StereoSample(EngineState& state, const SampleSwitches& switches, int code);

// The StereoSample code of a channel's waveform item. A waveform outside the
// list gives a silent code of the same channel, so it never advances the other one.
int StereoCode(Channel channel, int waveform);

// +1 for x >= 0, else -1.
int32_t SignOf(float x);

// Triangle wave aligned with sin x, x in radians.
float TriangleOf(float x);

// One pink-noise value in [-1, 1) for the frame counter.
float PinkNoise(EngineState& state, int32_t counter);

// The next number of the noise generator, in [0, 1).
double NextRandom(EngineState& state);

}  // namespace qvx::engine