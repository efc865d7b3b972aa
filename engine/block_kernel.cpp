#include "engine/block_kernel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <tuple>

#include "engine/channel_step.h"
#include "engine/soft_ramp.h"

namespace qvx::engine::detail {

namespace {

#define QVX_INLINE [[gnu::always_inline]] inline

constexpr int kChunk = 256;  // frames stepped into the arrays at a time

// One channel's arrays for a chunk.
struct ChannelArrays {
    alignas(64) double phase[kChunk];  // after the phase step, before the right offset
    alignas(64) double noise[kChunk];  // white: 2r - 1; pink: the pink value
    alignas(64) float saw[kChunk];     // after the sawtooth step
    alignas(64) float gain[kChunk];    // the modulation gain
    alignas(64) double scratch[kChunk];
    alignas(64) int16_t out[kChunk];
};

int32_t CounterAt(int32_t counter0, int i) {
    return static_cast<int32_t>(static_cast<uint32_t>(counter0) + static_cast<uint32_t>(i));
}

// A sample's low 16 bits times the channel switch, in 16-bit arithmetic.
QVX_INLINE int16_t Gated(int32_t sample, int32_t gate) {
    return static_cast<int16_t>(static_cast<uint32_t>(sample) * static_cast<uint32_t>(gate));
}

// ---- Serial chains: phases and increments of both channels in one loop, so
// their dependency chains overlap; sawtooth positions where a channel needs them.
// The increment's step is taken in the cheapest form that gives the same bits for
// the whole chunk, so that the chain's latency is one operation where it can be.

enum Motion {
    kSteady,    // constant frequency, glide finished: the increment stays
    kGlide,     // constant frequency, gliding to the target
    kSweep,     // increment * multiplier + adder
    kSweepAdd,  // multiplier 1: increment + adder
    kSweepMul,  // adder 0 that cannot change the product: increment * multiplier
    kMotionCount
};

Motion MotionOf(const ChannelEngine& c, bool constant) {
    if (constant) return c.increment == c.targetIncrement ? kSteady : kGlide;
    if (c.sweepMultiplier == 1.0f) return kSweepAdd;
    // x + (-0) is x for every x; x + (+0) is x unless x is -0, which a product of a
    // non-negative increment and a positive multiplier never is.
    const bool zeroAdder = c.sweepAdder == 0.0f;
    if (zeroAdder && (std::signbit(c.sweepAdder) ||
                      (c.increment >= 0 && !std::signbit(c.increment) && c.sweepMultiplier > 0)))
        return kSweepMul;
    return kSweep;
}

template <Motion M, bool Saw>
QVX_INLINE void StepChannel(ChannelEngine& c, ChannelArrays& a, int i) {
    c.phase += c.increment;
    if constexpr (M == kGlide) {
        if (c.increment != c.targetIncrement) c.increment = 0.995 * c.increment + 0.005 * c.targetIncrement;
    } else if constexpr (M == kSweep) {
        c.increment = c.increment * c.sweepMultiplier + c.sweepAdder;
    } else if constexpr (M == kSweepAdd) {
        c.increment = c.increment + c.sweepAdder;
    } else if constexpr (M == kSweepMul) {
        c.increment = c.increment * c.sweepMultiplier;
    }
    if (c.phase > kTwoPi) [[unlikely]]
        c.phase -= kTwoPi;
    a.phase[i] = c.phase;
    if constexpr (Saw) {
        StepSawtooth(c);
        a.saw[i] = c.sawValue;
    }
}

using StepFunction = void (*)(ChannelEngine& l, ChannelEngine& r, ChannelArrays& al, ChannelArrays& ar,
                              int n);

// Stepping only the left channel: its right motion is kMotionCount.
template <Motion ML, bool SawL, Motion MR, bool SawR>
void StepChains(ChannelEngine& l, ChannelEngine& r, ChannelArrays& al, ChannelArrays& ar, int n) {
    ChannelEngine cl = l;
    ChannelEngine cr = r;
    for (int i = 0; i < n; ++i) {
        StepChannel<ML, SawL>(cl, al, i);
        if constexpr (MR != kMotionCount) StepChannel<MR, SawR>(cr, ar, i);
    }
    l = cl;
    if constexpr (MR != kMotionCount) r = cr;
}

constexpr size_t kStepKinds = kMotionCount * 2;

template <size_t... I>
constexpr std::array<StepFunction, sizeof...(I)> MakeStepFunctions(std::index_sequence<I...>) {
    return {&StepChains<Motion(I / 2 % kMotionCount), (I & 1) != 0, Motion(I / kStepKinds / 2),
                        (I / kStepKinds & 1) != 0>...};
}
// Left kind + kStepKinds * right kind; right kinds kMotionCount * 2 + 1 are mono.
constexpr auto kStepFunctions = MakeStepFunctions(std::make_index_sequence<kStepKinds*(kStepKinds + 1)>{});

size_t StepKind(const ChannelEngine& c, const ChannelSwitches& sw) {
    return static_cast<size_t>(MotionOf(c, sw.constant)) * 2 + (sw.waveform == SAWTOOTH ? 1 : 0);
}

// Chosen per chunk: a glide can finish and a sign can change between chunks.
StepFunction StepFor(const EngineState& s, const RenderSettings& settings) {
    const SampleSwitches& sw = settings.switches;
    const size_t right = settings.stereo ? StepKind(s.right, sw.right) : kStepKinds;
    return kStepFunctions[StepKind(s.left, sw.left) + kStepKinds * right];
}

// Steps the chains of a chunk. A channel on an exact sweep takes its phases from
// the counter instead and keeps its last frame's phase, increment and sawtooth
// position, as the per-sample path leaves them; `arrays` null steps the state only.
void StepChunk(EngineState& s, const RenderSettings& settings, ChannelArrays* arrays, int32_t counter0,
               int n) {
    const SampleSwitches& sw = settings.switches;
    const bool exactLeft = s.left.exact.on && !sw.left.constant;
    const bool exactRight = settings.stereo && s.right.exact.on && !sw.right.constant;
    ChannelArrays scratch[2];
    ChannelArrays* a = arrays ? arrays : scratch;
    if (!exactLeft && !exactRight) {
        StepFor(s, settings)(s.left, s.right, a[0], a[1], n);
        return;
    }
    constexpr size_t kAlone = kStepKinds * kStepKinds;  // a right kind that steps the left channel only
    if (!exactLeft) kStepFunctions[StepKind(s.left, sw.left) + kAlone](s.left, s.right, a[0], a[1], n);
    if (settings.stereo && !exactRight)
        kStepFunctions[StepKind(s.right, sw.right) + kAlone](s.right, s.left, a[1], a[0], n);
    const int32_t lastCounter = CounterAt(counter0, n - 1);
    for (auto [exact, c, ca] :
         {std::tuple{exactLeft, &s.left, &a[0]}, std::tuple{exactRight, &s.right, &a[1]}}) {
        if (!exact) continue;
        if (arrays) ExactPhases(c->exact, counter0, ca->phase, ca->saw, n);
        ExactStep(*c, lastCounter);
    }
}

// ---- Noise: one generator for both channels, drawn in frame order, left first.

enum NoiseKind { kNoNoise, kWhiteNoise, kPinkNoise };

NoiseKind NoiseOf(int waveform) {
    return waveform == WHITE ? kWhiteNoise : waveform == PINK ? kPinkNoise : kNoNoise;
}

QVX_INLINE double NoiseValue(EngineState& s, NoiseKind kind, int32_t counter) {
    return kind == kWhiteNoise ? 2 * Random(s) - 1 : double(Pink(s, counter));
}

using NoiseFunction = void (*)(EngineState& s, ChannelArrays& al, ChannelArrays& ar, int32_t counter0, int n);

template <NoiseKind L, NoiseKind R>
void DrawNoise(EngineState& s, ChannelArrays& al, ChannelArrays& ar, int32_t counter0, int n) {
    for (int i = 0; i < n; ++i) {
        const int32_t counter = CounterAt(counter0, i);
        if constexpr (L != kNoNoise) al.noise[i] = NoiseValue(s, L, counter);
        if constexpr (R != kNoNoise) ar.noise[i] = NoiseValue(s, R, counter);
    }
}

constexpr NoiseFunction kNoiseFunctions[3][3] = {
    {&DrawNoise<kNoNoise, kNoNoise>, &DrawNoise<kNoNoise, kWhiteNoise>, &DrawNoise<kNoNoise, kPinkNoise>},
    {&DrawNoise<kWhiteNoise, kNoNoise>, &DrawNoise<kWhiteNoise, kWhiteNoise>,
     &DrawNoise<kWhiteNoise, kPinkNoise>},
    {&DrawNoise<kPinkNoise, kNoNoise>, &DrawNoise<kPinkNoise, kWhiteNoise>,
     &DrawNoise<kPinkNoise, kPinkNoise>}};

// ---- Vector passes, built once per vector level.

QVX_INLINE bool AllInSineRange(const double* x, int n) {
    bool inRange = true;
    for (int i = 0; i < n; ++i) inRange &= std::fabs(x[i]) <= kSineLimit;
    return inRange;
}

// raw[i] := the modulation function's value at arg[i], as RawModulation gives it.
template <int Mod>
QVX_INLINE void RawModulations(const double* arg, float* raw, int n) {
    if constexpr (Mod == MODSINE || Mod == MODCOS || Mod == MODSQUARE) {
        if (AllInSineRange(arg, n)) {  // in range is also finite
            for (int i = 0; i < n; ++i) {
                const double v = SineInRange(arg[i], Mod == MODCOS ? 1 : 0);
                raw[i] = Mod == MODSQUARE ? static_cast<float>(Sign(static_cast<float>(v)))
                                          : static_cast<float>(v);
            }
            return;
        }
    }
    for (int i = 0; i < n; ++i) raw[i] = RawModulation(Mod, arg[i]);
}

// The gains of a chunk; the channel keeps the last one, as the per-sample path does.
template <int Mod>
QVX_INLINE void Gains(ChannelEngine& c, ChannelArrays& a, int32_t sampleRate, int32_t counter0, int n) {
    if constexpr (Mod < 0) {
        std::fill_n(a.gain, n, c.modFactor);
    } else {
        double* arg = a.scratch;
        for (int i = 0; i < n; ++i) arg[i] = ModulationArgument(c, CounterAt(counter0, i), sampleRate);
        RawModulations<Mod>(arg, a.gain, n);
        for (int i = 0; i < n; ++i) a.gain[i] = ModulationGain(a.gain[i], c.modDepth);
        c.modFactor = a.gain[n - 1];
    }
}

// sine[i] := Sine(x[i]).
QVX_INLINE void Sines(const double* x, double* sine, int n) {
    if (AllInSineRange(x, n)) {
        for (int i = 0; i < n; ++i) sine[i] = SineInRange(x[i], 0);
    } else {
        for (int i = 0; i < n; ++i) sine[i] = Sine(x[i]);
    }
}

// The waveform's values of a chunk, rounded and gated into a.out.
template <int Wave>
QVX_INLINE void Values(const EngineState& s, const ChannelEngine& c, ChannelArrays& a, bool right,
                       int32_t gate, int32_t counter0, int n) {
    double* x = a.scratch;
    if constexpr (Wave == SINE || Wave == SQUARE || Wave == TRIANGULAR) {
        const double offset = right ? double(s.rightPhaseOffset) : 0.0;
        for (int i = 0; i < n; ++i) {
            const double p = right ? a.phase[i] + offset : a.phase[i];
            x[i] = Wave == TRIANGULAR ? double(static_cast<float>(p)) : p;
        }
        Sines(x, x, n);
    }
    if constexpr (Wave == TRIANGULAR) {
        for (int i = 0; i < n; ++i) x[i] = TriangleOfSine(static_cast<float>(x[i]));
    }
    for (int i = 0; i < n; ++i) {
        const double scale = SampleScale(c, a.gain[i]);
        int32_t v = 0;
        if constexpr (Wave == SINE || Wave == TRIANGULAR) v = RoundSample(x[i] * scale);
        if constexpr (Wave == SQUARE) v = RoundSample(Sign(static_cast<float>(x[i])) * scale);
        if constexpr (Wave == SAWTOOTH) v = RoundSample(scale * a.saw[i]);
        if constexpr (Wave == WHITE || Wave == PINK) v = RoundSample(a.noise[i] * scale);
        if constexpr (Wave == PULSEPOS) v = CounterAt(counter0, i) == 0 ? 32767 : 0;
        if constexpr (Wave == PULSENEG) v = CounterAt(counter0, i) == 0 ? -32767 : 0;
        a.out[i] = Gated(v, gate);
    }
}

// What the vector passes need of one channel.
struct ChannelPass {
    ChannelEngine* channel;
    ChannelArrays* arrays;
    int waveform;  // 0-8, or anything else for silence
    int mod;       // -1 off, 0-3 a function, anything else: raw -1
    bool right;
    int32_t gate;
    const float* ramp;  // soft start and stop gains of the chunk, or nullptr for none
};

QVX_INLINE void ChannelVectorPasses(const EngineState& s, const ChannelPass& p, int32_t counter0, int n) {
    ChannelEngine& c = *p.channel;
    ChannelArrays& a = *p.arrays;
    switch (p.mod) {
    case -1: Gains<-1>(c, a, s.sampleRate, counter0, n); break;
    case MODSINE: Gains<MODSINE>(c, a, s.sampleRate, counter0, n); break;
    case MODCOS: Gains<MODCOS>(c, a, s.sampleRate, counter0, n); break;
    case MODSQUARE: Gains<MODSQUARE>(c, a, s.sampleRate, counter0, n); break;
    case MODTRIANGLE: Gains<MODTRIANGLE>(c, a, s.sampleRate, counter0, n); break;
    default: Gains<kModFunctionCount>(c, a, s.sampleRate, counter0, n); break;
    }
    if (p.ramp)
        for (int i = 0; i < n; ++i) a.gain[i] *= p.ramp[i];
    switch (p.waveform) {
    case SINE: Values<SINE>(s, c, a, p.right, p.gate, counter0, n); break;
    case SQUARE: Values<SQUARE>(s, c, a, p.right, p.gate, counter0, n); break;
    case TRIANGULAR: Values<TRIANGULAR>(s, c, a, p.right, p.gate, counter0, n); break;
    case SAWTOOTH: Values<SAWTOOTH>(s, c, a, p.right, p.gate, counter0, n); break;
    case WHITE: Values<WHITE>(s, c, a, p.right, p.gate, counter0, n); break;
    case PINK: Values<PINK>(s, c, a, p.right, p.gate, counter0, n); break;
    case PULSEPOS: Values<PULSEPOS>(s, c, a, p.right, p.gate, counter0, n); break;
    case PULSENEG: Values<PULSENEG>(s, c, a, p.right, p.gate, counter0, n); break;
    default: std::fill_n(a.out, n, int16_t{0}); break;
    }
}

struct ChunkPasses {
    const EngineState* state;
    ChannelPass left;
    ChannelPass right;
    bool stereo;
    int32_t counter0;
    int n;
    int16_t* out;
};

QVX_INLINE void VectorPasses(const ChunkPasses& k) {
    ChannelVectorPasses(*k.state, k.left, k.counter0, k.n);
    if (!k.stereo) {
        std::memcpy(k.out, k.left.arrays->out, sizeof(int16_t) * static_cast<size_t>(k.n));
        return;
    }
    ChannelVectorPasses(*k.state, k.right, k.counter0, k.n);
    const int16_t* l = k.left.arrays->out;
    const int16_t* r = k.right.arrays->out;
    for (int i = 0; i < k.n; ++i) {
        k.out[2 * i] = l[i];
        k.out[2 * i + 1] = r[i];
    }
}

[[gnu::target("avx512f,avx512dq,avx512vl,avx512bw,avx2")]] void VectorPassesAvx512(const ChunkPasses& k) {
    VectorPasses(k);
}
[[gnu::target("avx2")]] void VectorPassesAvx2(const ChunkPasses& k) { VectorPasses(k); }
void VectorPassesBaseline(const ChunkPasses& k) { VectorPasses(k); }

using VectorFunction = void (*)(const ChunkPasses&);

VectorFunction VectorFor(VectorLevel level) {
    switch (level) {
    case VectorLevel::Avx512: return &VectorPassesAvx512;
    case VectorLevel::Avx2: return &VectorPassesAvx2;
    default: return &VectorPassesBaseline;
    }
}

std::atomic<VectorFunction>& ChosenVector() {
    static std::atomic<VectorFunction> chosen{VectorFor(BestVectorLevel())};
    return chosen;
}

#undef QVX_INLINE

}  // namespace

VectorLevel BestVectorLevel() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw"))
        return VectorLevel::Avx512;
    if (__builtin_cpu_supports("avx2")) return VectorLevel::Avx2;
    return VectorLevel::Baseline;
}

void UseVectorLevel(VectorLevel level) { ChosenVector().store(VectorFor(level)); }

void RenderBlock(EngineState& state, const RenderSettings& settings, int16_t* out, int32_t frames) {
    const SampleSwitches& sw = settings.switches;
    const bool stereo = settings.stereo;
    const NoiseFunction noise =
        kNoiseFunctions[NoiseOf(sw.left.waveform)][stereo ? NoiseOf(sw.right.waveform) : 0];
    const VectorFunction vector = ChosenVector().load(std::memory_order_relaxed);
    ChannelArrays arrays[2];
    alignas(64) float ramp[kChunk];
    const SoftRamp soft{settings.rampFrames, state.runLength, state.rampIn, settings.rampAtRunEnd};
    ChunkPasses k{&state,
                  {&state.left, &arrays[0], sw.left.waveform, sw.left.modulationOn ? sw.left.modFunction : -1,
                   false, stereo ? state.left.gate : 1, nullptr},
                  {&state.right, &arrays[1], sw.right.waveform,
                   sw.right.modulationOn ? sw.right.modFunction : -1, true, state.right.gate, nullptr},
                  stereo,
                  state.sampleCounter,
                  0,
                  out};
    for (int32_t done = 0; done < frames; done += kChunk) {
        k.n = static_cast<int>(std::min<int32_t>(kChunk, frames - done));
        k.counter0 = CounterAt(state.sampleCounter, done);
        k.out = out + static_cast<ptrdiff_t>(done) * (stereo ? 2 : 1);
        StepChunk(state, settings, arrays, k.counter0, k.n);
        k.left.ramp = k.right.ramp = SoftRampGains(soft, k.counter0, k.n, ramp) ? ramp : nullptr;
        noise(state, arrays[0], arrays[1], k.counter0, k.n);
        vector(k);
    }
}

void AdvanceChains(EngineState& state, const RenderSettings& settings, int32_t frames) {
    for (int32_t done = 0; done < frames; done += kChunk)
        StepChunk(state, settings, nullptr, CounterAt(state.sampleCounter, done),
                  static_cast<int>(std::min<int32_t>(kChunk, frames - done)));
}

}  // namespace qvx::engine::detail
