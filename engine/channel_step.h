#pragma once
// One sample of one channel, shared by the per-sample functions and the block
// renderer. Always inlined, so that a caller passing constant switches gets a
// loop without them.

#include <cmath>
#include <cstdint>

#include "engine/arcsine.h"
#include "engine/engine_state.h"
#include "engine/oscillator.h"
#include "engine/settings_model.h"
#include "engine/sine.h"

namespace qvx::engine::detail {

#define QVX_ALWAYS_INLINE [[gnu::always_inline]] inline

inline constexpr double kInvTwoPi = 1.0 / kTwoPi;
inline constexpr double kInvPi = 1.0 / kPi;

// Round half to even for a sample value, saturating at the 32-bit limits (NaN
// gives the lowest). Adding and removing 1.5 * 2^52 rounds in the default
// mode; written without branches so that loops over it vectorise.
QVX_ALWAYS_INLINE int32_t RoundSample(double x) {
    constexpr double kRound = 0x1.8p52;
    x = !(x >= -2147483648.0) ? -2147483648.0 : x;
    x = x > 2147483647.0 ? 2147483647.0 : x;
    return static_cast<int32_t>((x + kRound) - kRound);
}

// The counter advances with wrap-around, as a 32-bit register does.
QVX_ALWAYS_INLINE int32_t NextCounter(int32_t counter) {
    return static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u);
}

QVX_ALWAYS_INLINE double Random(EngineState& s) {
    s.randomState = s.randomState * 134775813u + 1u;
    return s.randomState * 0x1p-32;
}

QVX_ALWAYS_INLINE int32_t Sign(float x) { return x >= 0 ? 1 : -1; }

// The triangle value from a sine already stored as float.
QVX_ALWAYS_INLINE float TriangleOfSine(float s) {
    if (std::fabs(s) == 1) return s;
    return static_cast<float>(std::atan(s / std::sqrt(1.0 - double(s) * s)) * 2 * kInvPi);
}

// TriangleOfSine's value where it is certain without the library's arctangent,
// otherwise NaN (TriangleOfSine then gives it); branch-free, so that loops over it
// vectorise. TriangleOfSine's double is (2/pi) asin(s) within a few units of its last
// place, this arcsine within 2^-41, so a float that both ends of a margin of 2^-40 around the
// estimate round to is the float of the library's value. About one value in 2^15
// is left to TriangleOfSine; at 1 both ends round to 1. Fused: as for the arcsine.
template <bool Fused>
QVX_ALWAYS_INLINE float TriangleOfSineOrNan(float s) {
    const double m = std::fabs(double(s));
    const double v = ArcSineInQuarterTurns<Fused>(m);
    const float below = static_cast<float>(v * (1 - 0x1p-40));
    const float above = static_cast<float>(v * (1 + 0x1p-40));
    return below == above ? std::copysign(below, s) : NAN;
}

QVX_ALWAYS_INLINE float Triangle(float x) {
    return TriangleOfSine(static_cast<float>(Sine(static_cast<double>(x))));
}

struct PinkRow {
    int32_t mask;
    int32_t value;
};
inline constexpr PinkRow kPinkRows[12] = {{1, 1},     {3, 2},     {7, 4},      {15, 14},
                                          {31, 15},   {63, 31},   {127, 64},   {255, 129},
                                          {255, 238}, {511, 474}, {1023, 875}, {2047, 1875}};

QVX_ALWAYS_INLINE float Pink(EngineState& s, int32_t counter) {
    s.pinkRows[0] = static_cast<float>(Random(s));
    for (int row = 1; row < 13; ++row) {
        if ((counter & kPinkRows[row - 1].mask) == kPinkRows[row - 1].value)
            s.pinkRows[row] = static_cast<float>(Random(s));
    }
    float sum = 0;
    for (float r : s.pinkRows) sum += r;
    return static_cast<float>(sum * (2.0 / 13) - 1);
}

// The modulation argument at a frame counter.
QVX_ALWAYS_INLINE double ModulationArgument(const ChannelEngine& c, int32_t counter, int32_t sampleRate) {
    return (double(counter) / sampleRate) * kTwoPi / c.modPeriod + c.modPhase;
}

// The raw modulation value of a function. A non-finite argument (a period of 0)
// and a function outside the list give -1, a gain of 1.
QVX_ALWAYS_INLINE float RawModulation(int modFunction, double a) {
    if (!std::isfinite(a)) return -1;
    switch (modFunction) {
    case MODSINE: return static_cast<float>(Sine(a));
    case MODCOS: return static_cast<float>(Cosine(a));
    case MODSQUARE: return static_cast<float>(Sign(static_cast<float>(Sine(a))));
    case MODTRIANGLE: return Triangle(static_cast<float>(a));
    default: return -1;
    }
}

// The gain from a raw value, each step stored as float.
QVX_ALWAYS_INLINE float ModulationGain(float raw, float depth) {
    float gain = raw;
    gain = gain + 1.0f;
    gain = static_cast<float>(0.5 * depth * gain);
    return 1.0f - gain;
}

QVX_ALWAYS_INLINE void UpdateModulation(ChannelEngine& c, int modFunction, int32_t counter,
                                        int32_t sampleRate) {
    c.modFactor =
        ModulationGain(RawModulation(modFunction, ModulationArgument(c, counter, sampleRate)), c.modDepth);
}

// The full-scale factor of a sample at a gain; 32767 is the 16-bit full scale.
QVX_ALWAYS_INLINE double SampleScale(const ChannelEngine& c, float gain, double fullScale = 32767.0) {
    return fullScale * c.amplitude * gain;
}

// The sawtooth step, after the phase step: the ramp follows the increment.
QVX_ALWAYS_INLINE void StepSawtooth(ChannelEngine& c) {
    c.sawValue = static_cast<float>(c.sawValue + c.increment * kInvTwoPi * 2);
    if (c.sawValue > 1) c.sawValue = static_cast<float>(c.sawValue - 2.0);
}

// The first part of a sample, before its value is formed: the phase moves by
// the increment, the increment sweeps or glides, and the phase wraps once.
QVX_ALWAYS_INLINE void AdvancePhase(ChannelEngine& c, bool constant) {
    c.phase += c.increment;
    if (!constant) {
        c.increment = c.increment * c.sweepMultiplier + c.sweepAdder;
    } else if (c.increment != c.targetIncrement) {
        c.increment = 0.995 * c.increment + 0.005 * c.targetIncrement;
    }
    if (c.phase > kTwoPi) [[unlikely]]
        c.phase -= kTwoPi;
}

// An exact sweep's step: phase, increment and sawtooth from the frame counter.
// Gives the phase to sound, the cycle fraction in radians.
QVX_ALWAYS_INLINE double ExactStep(ChannelEngine& c, int32_t counter) {
    const double u = CycleFraction(ExactPhase(c.exact, counter));
    c.phase = kTwoPi * (u < 0 ? u + 1 : u);
    c.increment = kTwoPi * ExactFrequency(c.exact, counter);
    c.sawValue = static_cast<float>(2 * u);
    return kTwoPi * u;
}

// Advances channel `c` by one sample and gives its value. `right` adds the
// right channel's phase offset; `counter` is the shared frame counter.
QVX_ALWAYS_INLINE int32_t ChannelSample(EngineState& s, ChannelEngine& c, int waveform, bool modulationOn,
                                        int modFunction, bool constant, bool right, int32_t counter) {
    const bool exact = c.exact.on && !constant;
    double phase = 0;
    if (exact) {
        phase = ExactStep(c, counter);
    } else {
        AdvancePhase(c, constant);
        phase = c.phase;
    }
    if (modulationOn) UpdateModulation(c, modFunction, counter, s.sampleRate);

    const double scale = SampleScale(c, c.modFactor);
    const double p = right ? phase + s.rightPhaseOffset : phase;
    switch (waveform) {
    case SINE: return RoundSample(Sine(p) * scale);
    case SQUARE: return RoundSample(Sign(static_cast<float>(Sine(p))) * scale);
    case TRIANGULAR: return RoundSample(Triangle(static_cast<float>(p)) * scale);
    case SAWTOOTH:
        if (!exact) StepSawtooth(c);
        return RoundSample(scale * c.sawValue);
    case WHITE: return RoundSample((2 * Random(s) - 1) * scale);
    case PINK: return RoundSample(Pink(s, counter) * scale);
    case PULSEPOS: return counter == 0 ? 32767 : 0;
    case PULSENEG: return counter == 0 ? -32767 : 0;
    default:  // SILENCE and anything outside the list
        return 0;
    }
}

#undef QVX_ALWAYS_INLINE

}  // namespace qvx::engine::detail