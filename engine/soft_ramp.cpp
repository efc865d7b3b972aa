#include "engine/soft_ramp.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_state.h"

namespace qvx::engine {

namespace {

// 0.5 - 0.5 cos(pi x): 0 at x = 0, 1 at x = 1. A ramp of M frames samples it at
// the middles (i + 0.5) / M, so that a fade in and a fade out are mirror images.
double RaisedCosine(double x) { return 0.5 - 0.5 * std::cos(kPi * x); }

bool Touches(int64_t from, int64_t to, int64_t first, int64_t last) { return from < last && first < to; }

}  // namespace

int32_t SoftRampFrames(int32_t milliseconds, int32_t sampleRate) {
    if (milliseconds <= 0) return 0;
    return std::max<int32_t>(1, static_cast<int32_t>(std::lround(milliseconds * 0.001 * sampleRate)));
}

bool SoftRampGains(const SoftRamp& ramp, int32_t counter0, int n, float* gain) {
    const int64_t m = ramp.frames;
    const int64_t end = ramp.runLength;
    const int64_t from = counter0;
    const int64_t to = from + n;
    const bool in = ramp.in && m > 0 && Touches(from, to, 0, m);
    const bool out = ramp.out && m > 0 && Touches(from, to, end - m, end);
    if (!in && !out) return false;
    for (int i = 0; i < n; ++i) {
        const int64_t c = from + i;
        double g = 1;
        if (in && c >= 0 && c < m) g *= RaisedCosine((double(c) + 0.5) / double(m));
        if (out && c >= end - m && c < end) g *= RaisedCosine((double(end - c) - 0.5) / double(m));
        gain[i] = static_cast<float>(g);
    }
    return true;
}

}  // namespace qvx::engine
