#pragma once
// The exact sweep: a channel's frequency in closed form from the frame counter,
// f(n) = f1 * (f2/f1)^(n/(N-1)) or f1 + (f2 - f1) * n/(N-1), and its phase the
// exact integral of f, in double precision. Frame 0 of a pass plays f1 at phase
// 0, frame N - 1 plays f2.

#include <array>
#include <cmath>
#include <cstdint>

namespace qvx::engine {

struct ExactSweep {
    static constexpr int kSpan = 64;  // frames that share one exponential

    bool on = false;           // the channel sweeps exactly (set by its derivation)
    bool logarithmic = false;  // otherwise linear
    bool reversed = false;     // this pass runs from the final to the initial frequency
    double first = 0;          // cycles per sample at the initial frequency, fInit / Fs
    double last = 0;           // cycles per sample at the final frequency, fFinal / Fs
    double steps = 0;          // frames from the first to the last frame of a pass, N - 1
    double phaseBase = 0;      // cycles at frame 0 of the pass, in [-0.5, 0.5]
    // Of the pass's direction:
    double from = 0;                     // cycles per sample at frame 0
    double rate = 0;                     // linear: cycles per sample added per frame
    double growth = 0;                   // logarithmic: ln(to / from) per frame; 0 when linear
    std::array<double, kSpan> powers{};  // logarithmic: exp(growth * j)
};

namespace detail {

// exp(growth * n) as the product of the exponential at the start of n's span and
// the power within it, so that a block renderer needs one exp per span. Every
// caller takes this one expression and gets the same bits.
[[gnu::always_inline]] inline double ExactGrowth(const ExactSweep& x, int32_t counter) {
    const int32_t j = counter & (ExactSweep::kSpan - 1);
    return std::exp(x.growth * double(counter - j)) * x.powers[static_cast<size_t>(j)];
}

// The phase in cycles at frame `counter` from the growth at that frame.
[[gnu::always_inline]] inline double ExactCycles(const ExactSweep& x, int32_t counter, double growthAt) {
    if (x.growth != 0) return x.phaseBase + x.from / x.growth * (growthAt - 1);
    const double n = counter;
    return x.phaseBase + n * (x.from + 0.5 * x.rate * n);
}

// The phase's fraction of a cycle nearest to 0, in [-0.5, 0.5]; adding and
// removing 1.5 * 2^52 rounds to the nearest whole cycle.
[[gnu::always_inline]] inline double CycleFraction(double cycles) {
    constexpr double kRound = 0x1.8p52;
    return cycles - ((cycles + kRound) - kRound);
}

}  // namespace detail

// Sets the sweep from f1 to f2 (cycles per sample) over a pass of `runLength`
// frames, starting its first pass; the phase base is kept.
void SetExactSweep(ExactSweep& x, double first, double last, int32_t runLength, bool logarithmic);

// Back to the first pass at phase 0 (a start, an export).
void ResetExactSweep(ExactSweep& x);

// The end of a looping pass of `runLength` frames: the next pass goes on from the
// phase this one reached, back the other way when bidirectional, else from f1 again.
void EndExactPass(ExactSweep& x, int32_t runLength, bool bidirectional);

// The instantaneous frequency in cycles per sample and the phase in cycles at a frame.
double ExactFrequency(const ExactSweep& x, int32_t counter);
double ExactPhase(const ExactSweep& x, int32_t counter);

// The phases in radians (the cycle fraction times 2 pi) and sawtooth values (twice
// the cycle fraction) of `n` frames from `counter0`.
void ExactPhases(const ExactSweep& x, int32_t counter0, double* phase, float* saw, int n);

}  // namespace qvx::engine
