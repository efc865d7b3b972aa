#include "engine/inverse_filter.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_state.h"

namespace qvx::engine {

std::vector<double> ExactSweepSamples(const ExactSweep& sweep, int32_t runLength, double amplitude) {
    ExactSweep first = sweep;
    ResetExactSweep(first);
    std::vector<double> x(static_cast<size_t>(std::max<int32_t>(runLength, 0)));
    for (int32_t n = 0; n < runLength; ++n)
        x[static_cast<size_t>(n)] =
            amplitude * std::sin(kTwoPi * detail::CycleFraction(ExactPhase(first, n)));
    return x;
}

std::vector<float> InverseFilter(const ExactSweep& sweep, int32_t runLength, double amplitude) {
    ExactSweep first = sweep;
    ResetExactSweep(first);
    const std::vector<double> x = ExactSweepSamples(first, runLength, amplitude);
    std::vector<double> weighted(x.size());
    double peak = 0;  // the convolution at frame N - 1: the sum of x(n)^2 w(n)
    for (size_t n = 0; n < x.size(); ++n) {
        const double w = first.growth != 0 ? ExactFrequency(first, static_cast<int32_t>(n)) / first.from : 1;
        weighted[n] = x[n] * w;
        peak += x[n] * weighted[n];
    }
    std::vector<float> inverse(x.size());
    for (size_t n = 0; n < x.size(); ++n)
        inverse[n] = peak > 0 ? static_cast<float>(weighted[x.size() - 1 - n] / peak) : 0.0f;
    return inverse;
}

}  // namespace qvx::engine
