#pragma once
// Soft start and stop: a raised-cosine gain over the first frames of a pass and
// the last frames before the run length, inside the run, so that a tone starts and
// ends without a click and the run keeps its length.

#include <cstdint>

namespace qvx::engine {

struct SoftRamp {
    int32_t frames = 0;     // frames of each ramp; 0 for none
    int32_t runLength = 0;  // frames of a pass
    bool in = false;        // fade in over frames 0 to `frames` - 1
    bool out = false;       // fade out over the `frames` frames before the run length
};

// [frames] of a ramp of `milliseconds` at a sampling rate, at least 1; 0 for 0.
int32_t SoftRampFrames(int32_t milliseconds, int32_t sampleRate);

// The gains of `n` frames from the counter `counter0` into `gain`; false (and
// `gain` untouched) when all of them are 1.
bool SoftRampGains(const SoftRamp& ramp, int32_t counter0, int n, float* gain);

}  // namespace qvx::engine
