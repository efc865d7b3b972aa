#include "engine/exact_sweep.h"

#include <algorithm>

#include "engine/engine_state.h"

namespace qvx::engine {

namespace {

// The per-direction terms from the endpoints and the direction.
void SetDirection(ExactSweep& x) {
    x.from = x.reversed ? x.last : x.first;
    const double to = x.reversed ? x.first : x.last;
    x.rate = x.steps > 0 ? (to - x.from) / x.steps : 0;
    x.growth = 0;
    if (x.logarithmic && x.steps > 0 && x.from > 0 && to > 0) {
        const double growth = (std::log(to) - std::log(x.from)) / x.steps;
        if (std::isfinite(growth)) x.growth = growth;
    }
    for (int j = 0; j < ExactSweep::kSpan; ++j) x.powers[static_cast<size_t>(j)] = std::exp(x.growth * j);
}

}  // namespace

void SetExactSweep(ExactSweep& x, double first, double last, int32_t runLength, bool logarithmic) {
    x.logarithmic = logarithmic;
    x.reversed = false;
    x.first = first;
    x.last = last;
    x.steps = std::max(0.0, double(runLength) - 1);
    SetDirection(x);
}

void ResetExactSweep(ExactSweep& x) {
    x.phaseBase = 0;
    if (x.reversed) {
        x.reversed = false;
        SetDirection(x);
    }
}

void EndExactPass(ExactSweep& x, int32_t runLength, bool bidirectional) {
    x.phaseBase = detail::CycleFraction(ExactPhase(x, runLength));
    if (bidirectional)
        x.reversed = !x.reversed;
    else
        x.reversed = false;
    SetDirection(x);
}

double ExactFrequency(const ExactSweep& x, int32_t counter) {
    if (x.growth != 0) return x.from * detail::ExactGrowth(x, counter);
    return x.from + x.rate * counter;
}

double ExactPhase(const ExactSweep& x, int32_t counter) {
    return detail::ExactCycles(x, counter, x.growth != 0 ? detail::ExactGrowth(x, counter) : 1);
}

void ExactPhases(const ExactSweep& x, int32_t counter0, double* phase, float* saw, int n) {
    for (int i = 0; i < n;) {
        const int32_t counter =
            static_cast<int32_t>(static_cast<uint32_t>(counter0) + static_cast<uint32_t>(i));
        const int j0 = counter & (ExactSweep::kSpan - 1);
        const int len = std::min(ExactSweep::kSpan - j0, n - i);
        if (x.growth != 0) {
            const double start = std::exp(x.growth * double(counter - j0));
            for (int k = 0; k < len; ++k)
                phase[i + k] = detail::ExactCycles(x, 0, start * x.powers[static_cast<size_t>(j0 + k)]);
        } else {
            for (int k = 0; k < len; ++k)
                phase[i + k] =
                    detail::ExactCycles(x, static_cast<int32_t>(static_cast<uint32_t>(counter) + k), 1);
        }
        i += len;
    }
    for (int i = 0; i < n; ++i) {
        const double u = detail::CycleFraction(phase[i]);
        phase[i] = kTwoPi * u;
        saw[i] = static_cast<float>(2 * u);
    }
}

}  // namespace qvx::engine
