#include "engine/block_kernel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <tuple>

#include "engine/channel_step.h"
#include "engine/soft_ramp.h"

namespace qvx::engine::detail {

namespace {

#define QVX_INLINE [[gnu::always_inline]] inline

constexpr int kChunk = 256;  // frames stepped into the arrays at a time

// The formats are little-endian; the samples are stored as the processor holds them.
static_assert(std::endian::native == std::endian::little);

// One channel's arrays for a chunk.
struct ChannelArrays {
    alignas(64) double phase[kChunk];  // after the phase step, before the right offset
    alignas(64) double noise[kChunk];  // white: 2r - 1; pink: the pink value
    alignas(64) float saw[kChunk];     // after the sawtooth step
    alignas(64) float gain[kChunk];    // the modulation gain
    alignas(64) double scratch[kChunk];
    union {  // the samples of the chunk in the output's format
        alignas(64) int16_t s16[kChunk];
        alignas(64) int32_t s24[kChunk];
        alignas(64) float f32[kChunk];
    } out;
};

int32_t CounterAt(int32_t counter0, int i) {
    return static_cast<int32_t>(static_cast<uint32_t>(counter0) + static_cast<uint32_t>(i));
}

// A sample's low 16 bits times the channel switch, in 16-bit arithmetic.
QVX_INLINE int16_t Gated(int32_t sample, int32_t gate) {
    return static_cast<int16_t>(static_cast<uint32_t>(sample) * static_cast<uint32_t>(gate));
}

// ---- The output stage: the value before rounding, at the format's full scale,
// becomes the format's sample.

template <SampleFormat F>
inline constexpr double kFullScale = F == SampleFormat::S24   ? 8388607.0
                                     : F == SampleFormat::F32 ? 1.0
                                                              : 32767.0;

// The dither's generator is a function of the frame number and a seed per channel,
// so a slice of a run rendered on its own gets the same dither: a hash of the
// number (a bijection of 32 bits, "lowbias32"), whose two 16-bit halves are two
// uniform numbers; their difference is triangular in (-1, 1) LSB.
inline constexpr uint32_t kDitherSeeds[2] = {0x5EED0001u, 0x5EED0002u};  // left, right

QVX_INLINE double Dither(uint64_t frame, uint32_t seed) {
    uint32_t x = (static_cast<uint32_t>(frame) ^ seed) + static_cast<uint32_t>(frame >> 32) * 0x9E3779B9u;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return (static_cast<double>(static_cast<int32_t>(x & 0xFFFFu)) -
            static_cast<double>(static_cast<int32_t>(x >> 16))) *
           0x1p-16;
}

// Stores sample i of a channel. The integer formats other than plain 16 bits
// saturate at their limits (plain 16 bits keeps its low bits, as it always did).
// A value of exactly 0 gets no dither: digital silence stays silence.
template <SampleFormat F, bool Dithered>
QVX_INLINE void Store(ChannelArrays& a, int i, double v, int32_t gate, uint64_t frame, uint32_t seed) {
    if constexpr (F == SampleFormat::S16Dither && Dithered) {
        const int32_t r = RoundSample(v != 0 ? v + Dither(frame, seed) : v);
        a.out.s16[i] = static_cast<int16_t>(std::clamp(r, -32768, 32767) * gate);
    } else if constexpr (F == SampleFormat::S16 || F == SampleFormat::S16Dither) {
        a.out.s16[i] = Gated(RoundSample(v), gate);
    } else if constexpr (F == SampleFormat::S24) {
        a.out.s24[i] = std::clamp(RoundSample(v), -8388608, 8388607) * gate;
    } else {
        a.out.f32[i] = gate != 0 ? static_cast<float>(v) + 0.0f : 0.0f;  // + 0: no negative zero
    }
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

// What the output stage needs of a chunk besides the values.
struct OutputPass {
    int32_t gate;
    uint64_t frame0;  // the dither's frame number of the chunk's first frame
    uint32_t seed;    // the channel's dither seed
};

// The waveform's values of a chunk, rounded and gated into a.out.
template <int Wave, SampleFormat F>
QVX_INLINE void Values(const EngineState& s, const ChannelEngine& c, ChannelArrays& a, bool right,
                       const OutputPass& o, int32_t counter0, int n) {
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
    constexpr double full = kFullScale<F>;
    // A pulse is an exact sample value: dither would only add noise to it.
    constexpr bool dithered = Wave != PULSEPOS && Wave != PULSENEG;
    for (int i = 0; i < n; ++i) {
        const double scale = SampleScale(c, a.gain[i], full);
        double v = 0;
        if constexpr (Wave == SINE || Wave == TRIANGULAR) v = x[i] * scale;
        if constexpr (Wave == SQUARE) v = Sign(static_cast<float>(x[i])) * scale;
        if constexpr (Wave == SAWTOOTH) v = scale * a.saw[i];
        if constexpr (Wave == WHITE || Wave == PINK) v = a.noise[i] * scale;
        if constexpr (Wave == PULSEPOS) v = CounterAt(counter0, i) == 0 ? full : 0;
        if constexpr (Wave == PULSENEG) v = CounterAt(counter0, i) == 0 ? -full : 0;
        Store<F, dithered>(a, i, v, o.gate, o.frame0 + static_cast<uint64_t>(i), o.seed);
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

template <SampleFormat F>
QVX_INLINE void ChannelValues(const EngineState& s, const ChannelPass& p, const OutputPass& o,
                              int32_t counter0, int n) {
    const ChannelEngine& c = *p.channel;
    ChannelArrays& a = *p.arrays;
    switch (p.waveform) {
    case SINE: Values<SINE, F>(s, c, a, p.right, o, counter0, n); break;
    case SQUARE: Values<SQUARE, F>(s, c, a, p.right, o, counter0, n); break;
    case TRIANGULAR: Values<TRIANGULAR, F>(s, c, a, p.right, o, counter0, n); break;
    case SAWTOOTH: Values<SAWTOOTH, F>(s, c, a, p.right, o, counter0, n); break;
    case WHITE: Values<WHITE, F>(s, c, a, p.right, o, counter0, n); break;
    case PINK: Values<PINK, F>(s, c, a, p.right, o, counter0, n); break;
    case PULSEPOS: Values<PULSEPOS, F>(s, c, a, p.right, o, counter0, n); break;
    case PULSENEG: Values<PULSENEG, F>(s, c, a, p.right, o, counter0, n); break;
    default: std::memset(&a.out, 0, sizeof(float) * static_cast<size_t>(n)); break;
    }
}

template <SampleFormat F>
QVX_INLINE void ChannelVectorPasses(const EngineState& s, const ChannelPass& p, uint64_t frame0,
                                    int32_t counter0, int n) {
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
    ChannelValues<F>(s, p, {p.gate, frame0, kDitherSeeds[p.right ? 1 : 0]}, counter0, n);
}

struct ChunkPasses {
    const EngineState* state;
    ChannelPass left;
    ChannelPass right;
    bool stereo;
    int32_t counter0;
    uint64_t frame0;  // the dither's frame number of the chunk's first frame
    int n;
    uint8_t* out;  // aligned to the sample size for 16 bits and float
};

// Writes a chunk's samples as 24 bits, little-endian in 3 bytes each, interleaved
// (mono when r is null). Each sample but the last is stored as 4 bytes whose top
// byte the next one overwrites, so nothing is written past the chunk.
QVX_INLINE void Pack24(const int32_t* l, const int32_t* r, int n, uint8_t* out) {
    const auto put4 = [](uint8_t* at, int32_t v) { std::memcpy(at, &v, 4); };
    int32_t last = l[n - 1];
    uint8_t* lastAt = out + 3 * (n - 1);
    if (!r) {
        for (int i = 0; i + 1 < n; ++i) put4(out + 3 * i, l[i]);
    } else {
        for (int i = 0; i + 1 < n; ++i) {
            put4(out + 6 * i, l[i]);
            put4(out + 6 * i + 3, r[i]);
        }
        put4(out + 6 * (n - 1), l[n - 1]);
        last = r[n - 1];
        lastAt = out + 6 * (n - 1) + 3;
    }
    lastAt[0] = static_cast<uint8_t>(last);
    lastAt[1] = static_cast<uint8_t>(last >> 8);
    lastAt[2] = static_cast<uint8_t>(last >> 16);
}

template <typename T>
QVX_INLINE void Interleave(const T* l, const T* r, int n, uint8_t* out) {
    T* o = reinterpret_cast<T*>(out);
    if (!r) {
        std::memcpy(o, l, sizeof(T) * static_cast<size_t>(n));
        return;
    }
    for (int i = 0; i < n; ++i) {
        o[2 * i] = l[i];
        o[2 * i + 1] = r[i];
    }
}

template <SampleFormat F>
QVX_INLINE void FormatPasses(const ChunkPasses& k) {
    ChannelVectorPasses<F>(*k.state, k.left, k.frame0, k.counter0, k.n);
    if (k.stereo) ChannelVectorPasses<F>(*k.state, k.right, k.frame0, k.counter0, k.n);
    const auto& l = k.left.arrays->out;
    const auto* r = k.stereo ? &k.right.arrays->out : nullptr;
    if constexpr (F == SampleFormat::S24)
        Pack24(l.s24, r ? r->s24 : nullptr, k.n, k.out);
    else if constexpr (F == SampleFormat::F32)
        Interleave(l.f32, r ? r->f32 : nullptr, k.n, k.out);
    else
        Interleave(l.s16, r ? r->s16 : nullptr, k.n, k.out);
}

QVX_INLINE void VectorPasses(const ChunkPasses& k, SampleFormat format) {
    switch (format) {
    case SampleFormat::S16Dither: FormatPasses<SampleFormat::S16Dither>(k); break;
    case SampleFormat::S24: FormatPasses<SampleFormat::S24>(k); break;
    case SampleFormat::F32: FormatPasses<SampleFormat::F32>(k); break;
    default: FormatPasses<SampleFormat::S16>(k); break;
    }
}

[[gnu::target("avx512f,avx512dq,avx512vl,avx512bw,avx2")]] void VectorPassesAvx512(const ChunkPasses& k,
                                                                                   SampleFormat format) {
    VectorPasses(k, format);
}
[[gnu::target("avx2")]] void VectorPassesAvx2(const ChunkPasses& k, SampleFormat format) {
    VectorPasses(k, format);
}
void VectorPassesBaseline(const ChunkPasses& k, SampleFormat format) { VectorPasses(k, format); }

using VectorFunction = void (*)(const ChunkPasses&, SampleFormat);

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

void RenderBlock(EngineState& state, const RenderSettings& settings, uint8_t* out, int32_t frames) {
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
                  state.ditherFrame,
                  0,
                  out};
    const int32_t frameBytes = FrameBytes(settings);
    for (int32_t done = 0; done < frames; done += kChunk) {
        k.n = static_cast<int>(std::min<int32_t>(kChunk, frames - done));
        k.counter0 = CounterAt(state.sampleCounter, done);
        k.frame0 = state.ditherFrame + static_cast<uint64_t>(done);
        k.out = out + static_cast<ptrdiff_t>(done) * frameBytes;
        StepChunk(state, settings, arrays, k.counter0, k.n);
        k.left.ramp = k.right.ramp = SoftRampGains(soft, k.counter0, k.n, ramp) ? ramp : nullptr;
        noise(state, arrays[0], arrays[1], k.counter0, k.n);
        vector(k, settings.format);
    }
}

void AdvanceChains(EngineState& state, const RenderSettings& settings, int32_t frames) {
    for (int32_t done = 0; done < frames; done += kChunk)
        StepChunk(state, settings, nullptr, CounterAt(state.sampleCounter, done),
                  static_cast<int>(std::min<int32_t>(kChunk, frames - done)));
}

}  // namespace qvx::engine::detail
