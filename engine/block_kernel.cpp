#include "engine/block_kernel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <tuple>
#include <vector>

#include "engine/channel_step.h"
#include "engine/soft_ramp.h"

namespace qvx::engine::detail {

namespace {

#define QVX_INLINE [[gnu::always_inline]] inline

constexpr int kChunk = 256;  // frames stepped into the arrays at a time
// The vector passes run over the arrays in whole multiples of the widest vector of
// the narrowest type (32 16-bit samples in 512 bits), so that no loop needs a scalar
// remainder; the lanes past a chunk's end are computed and not used.
constexpr int kLanes = 32;
static_assert(kChunk % kLanes == 0);

// for (int i = 0; i < n; ++i), n a multiple of kLanes, written as blocks of kLanes,
// which both compilers vectorise without a scalar remainder. clang would unroll a
// block into more vector registers than there are: it is asked to keep the loop and
// interleave two vectors instead.
#if defined(__clang__)
#define QVX_LANE_BLOCK _Pragma("clang loop unroll(disable) interleave_count(2)")
#else
#define QVX_LANE_BLOCK
#endif
#define QVX_FOR_LANES(i, n)                                                                                  \
    for (int block_ = 0; block_ < (n); block_ += kLanes)                                                     \
    QVX_LANE_BLOCK for (int i = block_; i < block_ + kLanes; ++i)

// The formats are little-endian; the samples are stored as the processor holds them.
static_assert(std::endian::native == std::endian::little);

// One channel's arrays for a chunk.
struct ChannelArrays {
    alignas(64) double phase[kChunk];    // after the phase step, before the right offset
    alignas(64) double noise[kChunk];    // white: 2r - 1; pink: the pink value
    alignas(64) float saw[kChunk];       // after the sawtooth step
    alignas(64) float gain[kChunk];      // the modulation gain
    alignas(64) float wave[kChunk];      // triangle: the waveform's values
    alignas(64) double sine[kChunk];     // the sines of the waveform or of the modulation
    alignas(64) double scratch[kChunk];  // their arguments
    union {                              // the samples of the chunk in the output's format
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

// The per-sample functions for the rare lanes the vector passes hand on; out of
// line, so that the passes' loops stay vector code.
[[gnu::noinline]] double LibrarySine(double x) { return std::sin(x); }
[[gnu::noinline]] double SineOutOfLine(double x, int shift) { return shift ? Cosine(x) : Sine(x); }
[[gnu::noinline]] float TriangleOfSineOutOfLine(float s) { return TriangleOfSine(s); }
[[gnu::noinline]] float RawModulationOutOfLine(int mod, double a) { return RawModulation(mod, a); }

QVX_INLINE bool InSineRange(double x) { return std::fabs(x) <= kSineLimit; }  // false for NaN

// out[i] := SineInRange(x[i], Shift) where x[i] is in range, 0 elsewhere; true if
// every x[i] was. `x` and `out` may be the same array; n is a multiple of kLanes.
template <int Shift, typename T>
QVX_INLINE bool SinesInRange(const T* x, double* out, int n) {
    int64_t outside = 0;  // as wide as a lane, so that both compilers vectorise the loop
    QVX_FOR_LANES(i, n) {
        const bool in = InSineRange(double(x[i]));
        outside |= !in;
        out[i] = SineInRange(in ? double(x[i]) : 0.0, Shift);
    }
    return outside == 0;
}

// sine[i] := a double whose float is the float of Sine(x[i]) (Shift 1: Cosine); true
// if no lane needed the per-sample function. Where the level fuses a multiply and an
// add, FloatSineOrNan takes every lane (also far beyond the fast range); otherwise
// the exact sine, with the library beyond the fast range. n is a multiple of kLanes.
template <int Shift, bool Fused, typename T>
QVX_INLINE bool SinesForFloat(const T* x, double* sine, int n) {
    if constexpr (Fused) {
        int64_t unsure = 0;
        QVX_FOR_LANES(i, n) {
            sine[i] = FloatSineOrNan(double(x[i]), Shift);
            unsure |= sine[i] != sine[i];
        }
        if (unsure == 0) [[likely]]
            return true;
    } else if (SinesInRange<Shift>(x, sine, n)) [[likely]] {
        return true;
    }
    for (int i = 0; i < n; ++i)
        if (!Fused ? !InSineRange(double(x[i])) : sine[i] != sine[i])
            sine[i] = SineOutOfLine(double(x[i]), Shift);
    return false;
}

// sine[i] := Sine(x[i]); the library only where x[i] is out of the fast range.
QVX_INLINE void Sines(const double* x, double* sine, int n) {
    if (SinesInRange<0>(x, sine, n)) [[likely]]
        return;
    for (int i = 0; i < n; ++i)
        if (!InSineRange(x[i])) sine[i] = LibrarySine(x[i]);
}

// tri[i] := TriangleOfSine(float(sine[i])); `sine` and `tri` do not overlap; n is
// a multiple of kLanes. Fused: the level's processors fuse a multiply and an add.
template <bool Fused, typename T>
QVX_INLINE void Triangles(const T* sine, float* tri, int n) {
    int32_t unsure = 0;  // as wide as a float lane, so that both compilers vectorise the loop
    QVX_FOR_LANES(i, n) {
        tri[i] = TriangleOfSineOrNan<Fused>(static_cast<float>(sine[i]));
        unsure |= tri[i] != tri[i];
    }
    if (unsure != 0) [[unlikely]] {
        for (int i = 0; i < n; ++i)
            if (tri[i] != tri[i]) tri[i] = TriangleOfSineOutOfLine(static_cast<float>(sine[i]));
    }
}

// raw[i] := the modulation function's value at arg[i], as RawModulation gives it,
// with `sine` as room for the sines; n is a multiple of kLanes.
template <int Mod, bool Fused>
QVX_INLINE void RawModulations(const double* arg, double* sine, float* raw, int n) {
    bool all = false;
    if constexpr (Mod == MODTRIANGLE) {  // the triangle takes the argument as float
        QVX_FOR_LANES(i, n) raw[i] = static_cast<float>(arg[i]);
        all = SinesForFloat<0, Fused>(raw, sine, n);
        Triangles<Fused>(sine, raw, n);
    } else if constexpr (Mod == MODSINE || Mod == MODCOS || Mod == MODSQUARE) {
        all = SinesForFloat < Mod == MODCOS ? 1 : 0, Fused > (arg, sine, n);
        QVX_FOR_LANES(i, n)
        raw[i] = Mod == MODSQUARE ? static_cast<float>(Sign(static_cast<float>(sine[i])))
                                  : static_cast<float>(sine[i]);
    }
    if (all) [[likely]]
        return;
    // An argument that is not finite, or no function: what the per-sample path gives.
    for (int i = 0; i < n; ++i)
        if (Mod >= kModFunctionCount || !std::isfinite(arg[i])) raw[i] = RawModulationOutOfLine(Mod, arg[i]);
}

// One channel's chunk as the vector passes take it.
struct ChannelChunk {
    const EngineState* state;
    ChannelEngine* channel;
    ChannelArrays* arrays;
    bool right;
    int32_t gate;
    int32_t counter0;
    uint64_t frame0;    // the dither's frame number of the chunk's first frame
    int n;              // frames
    int lanes;          // n rounded up to kLanes
    const float* ramp;  // soft start and stop gains of the chunk, or nullptr for none
};

// The gains of a chunk; the channel keeps the last one, as the per-sample path does.
template <int Mod, bool Fused>
QVX_INLINE void Gains(const ChannelChunk& k) {
    ChannelEngine& c = *k.channel;
    ChannelArrays& a = *k.arrays;
    if constexpr (Mod < 0) {
        std::fill_n(a.gain, k.lanes, c.modFactor);
    } else {
        const int n = k.lanes;
        QVX_FOR_LANES(i, n)
        a.scratch[i] = ModulationArgument(c, CounterAt(k.counter0, i), k.state->sampleRate);
        RawModulations<Mod, Fused>(a.scratch, a.sine, a.gain, n);
        QVX_FOR_LANES(i, n) a.gain[i] = ModulationGain(a.gain[i], c.modDepth);
        c.modFactor = a.gain[k.n - 1];
    }
}

// The waveform's values of a chunk, rounded and gated into a.out in the format.
template <int Wave, SampleFormat F, bool Fused>
QVX_INLINE void Values(const ChannelChunk& k) {
    const EngineState& s = *k.state;
    const ChannelEngine& c = *k.channel;
    ChannelArrays& a = *k.arrays;
    const int n = k.lanes;
    if constexpr (Wave == SINE || Wave == SQUARE || Wave == TRIANGULAR) {
        const double offset = k.right ? double(s.rightPhaseOffset) : 0.0;
        QVX_FOR_LANES(i, n) {
            const double p = k.right ? a.phase[i] + offset : a.phase[i];
            a.scratch[i] = Wave == TRIANGULAR ? double(static_cast<float>(p)) : p;
        }
        if constexpr (Wave == SINE)
            Sines(a.scratch, a.sine, n);
        else  // the square and the triangle take the sine as float
            SinesForFloat<0, Fused>(a.scratch, a.sine, n);
    }
    if constexpr (Wave == TRIANGULAR) Triangles<Fused>(a.sine, a.wave, n);
    constexpr double full = kFullScale<F>;
    // A pulse is an exact sample value: dither would only add noise to it.
    constexpr bool dithered = Wave != PULSEPOS && Wave != PULSENEG;
    const uint32_t seed = kDitherSeeds[k.right ? 1 : 0];
    QVX_FOR_LANES(i, n) {
        const double scale = SampleScale(c, a.gain[i], full);
        double v = 0;
        if constexpr (Wave == SINE) v = a.sine[i] * scale;
        if constexpr (Wave == SQUARE) v = Sign(static_cast<float>(a.sine[i])) * scale;
        if constexpr (Wave == TRIANGULAR) v = a.wave[i] * scale;
        if constexpr (Wave == SAWTOOTH) v = scale * a.saw[i];
        if constexpr (Wave == WHITE || Wave == PINK) v = a.noise[i] * scale;
        if constexpr (Wave == PULSEPOS) v = CounterAt(k.counter0, i) == 0 ? full : 0;
        if constexpr (Wave == PULSENEG) v = CounterAt(k.counter0, i) == 0 ? -full : 0;
        Store<F, dithered>(a, i, v, k.gate, k.frame0 + static_cast<uint64_t>(i), seed);
    }
}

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

// The samples of a chunk's channels (r null for mono), interleaved in the format.
template <SampleFormat F>
QVX_INLINE void Output(const ChannelArrays& l, const ChannelArrays* r, int n, uint8_t* out) {
    if constexpr (F == SampleFormat::S24)
        Pack24(l.out.s24, r ? r->out.s24 : nullptr, n, out);
    else if constexpr (F == SampleFormat::F32)
        Interleave(l.out.f32, r ? r->out.f32 : nullptr, n, out);
    else
        Interleave(l.out.s16, r ? r->out.s16 : nullptr, n, out);
}

using PassFunction = void (*)(const ChannelChunk&);

// The passes of one vector level, each a function of its own (which also lets a
// check of the generated code find each one).
struct LevelPasses {
    using Values = std::array<PassFunction, PULSENEG + 2>;  // the waveforms, silence
    using OutputFunction = void (*)(const ChannelArrays& l, const ChannelArrays* r, int n, uint8_t* out);
    std::array<PassFunction, kModFunctionCount + 2> gains;  // modulation off, the functions, raw -1
    std::array<Values, kSampleFormatCount> values;          // per sample format
    std::array<OutputFunction, kSampleFormatCount> output;
    void (*triangles)(const float* sine, float* tri, int n);
    using RawFunction = void (*)(const double* arg, double* sine, float* raw, int n);
    std::array<RawFunction, kModFunctionCount> raw;  // the functions' raw values
};

#define QVX_PASSES_OF_LEVEL(Level, Fused, Attribute)                                                         \
    struct Level {                                                                                           \
        template <int Mod>                                                                                   \
        Attribute static void gains(const ChannelChunk& k) {                                                 \
            Gains<Mod, Fused>(k);                                                                            \
        }                                                                                                    \
        template <int Wave, SampleFormat F>                                                                  \
        Attribute static void values(const ChannelChunk& k) {                                                \
            if constexpr (Wave == SILENCE || Wave > PULSENEG)                                                \
                std::memset(&k.arrays->out, 0, sizeof(float) * static_cast<size_t>(k.lanes));                \
            else                                                                                             \
                Values<Wave, F, Fused>(k);                                                                   \
        }                                                                                                    \
        template <SampleFormat F>                                                                            \
        Attribute static void output(const ChannelArrays& l, const ChannelArrays* r, int n, uint8_t* out) {  \
            Output<F>(l, r, n, out);                                                                         \
        }                                                                                                    \
        Attribute static void triangles(const float* sine, float* tri, int n) {                              \
            Triangles<Fused>(sine, tri, n);                                                                  \
        }                                                                                                    \
        template <int Mod>                                                                                   \
        Attribute static void raw(const double* arg, double* sine, float* raw, int n) {                      \
            RawModulations<Mod, Fused>(arg, sine, raw, n);                                                   \
        }                                                                                                    \
    };
QVX_PASSES_OF_LEVEL(Avx512, true, [[gnu::target("avx512f,avx512dq,avx512vl,avx512bw,avx2,fma")]])
QVX_PASSES_OF_LEVEL(Avx2, true, [[gnu::target("avx2,fma")]])
QVX_PASSES_OF_LEVEL(Baseline, false, )
#undef QVX_PASSES_OF_LEVEL

template <typename L, SampleFormat F, int... Wave>
constexpr LevelPasses::Values MakeValues(std::integer_sequence<int, Wave...>) {
    return {&L::template values<Wave, F>...};
}

template <typename L, int... Mod>
constexpr std::array<LevelPasses::RawFunction, kModFunctionCount>
MakeRaw(std::integer_sequence<int, Mod...>) {
    return {&L::template raw<Mod>...};
}

template <typename L, int... Mod, int... Format>
constexpr LevelPasses MakePasses(std::integer_sequence<int, Mod...>, std::integer_sequence<int, Format...>) {
    return {{&L::template gains<Mod - 1>...},
            {MakeValues<L, static_cast<SampleFormat>(Format)>(
                std::make_integer_sequence<int, PULSENEG + 2>{})...},
            {&L::template output<static_cast<SampleFormat>(Format)>...},
            &L::triangles,
            MakeRaw<L>(std::make_integer_sequence<int, kModFunctionCount>{})};
}

template <typename L>
constexpr LevelPasses kPasses = MakePasses<L>(std::make_integer_sequence<int, kModFunctionCount + 2>{},
                                              std::make_integer_sequence<int, kSampleFormatCount>{});

const LevelPasses* PassesFor(VectorLevel level) {
    switch (level) {
    case VectorLevel::Avx512: return &kPasses<Avx512>;
    case VectorLevel::Avx2: return &kPasses<Avx2>;
    default: return &kPasses<Baseline>;
    }
}

std::atomic<const LevelPasses*>& ChosenPasses() {
    static std::atomic<const LevelPasses*> chosen{PassesFor(BestVectorLevel())};
    return chosen;
}

// What the vector passes need of one channel besides its chunk.
struct ChannelSwitchesOfChunk {
    int waveform;  // 0-8, or anything else for silence
    int mod;       // -1 off, 0-3 a function, anything else: raw -1
};

void ChannelPasses(const LevelPasses& passes, SampleFormat format, const ChannelChunk& k,
                   ChannelSwitchesOfChunk sw) {
    const bool usesGain = sw.waveform >= SINE && sw.waveform <= PINK;
    if (usesGain) {
        const bool listedMod = sw.mod >= -1 && sw.mod < kModFunctionCount;
        passes.gains[static_cast<size_t>((listedMod ? sw.mod : kModFunctionCount) + 1)](k);
        if (k.ramp)
            for (int i = 0; i < k.n; ++i) k.arrays->gain[i] *= k.ramp[i];
    } else if (sw.mod != -1) {
        // Silence and the pulses ignore the gain: only the last one is kept.
        UpdateModulation(*k.channel, sw.mod, CounterAt(k.counter0, k.n - 1), k.state->sampleRate);
    }
    const bool listed = sw.waveform >= 0 && sw.waveform <= PULSENEG;
    passes.values[static_cast<size_t>(format)][static_cast<size_t>(listed ? sw.waveform : PULSENEG + 1)](k);
}

#undef QVX_FOR_LANES
#undef QVX_LANE_BLOCK
#undef QVX_INLINE

}  // namespace

VectorLevel BestVectorLevel() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw"))
        return VectorLevel::Avx512;
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return VectorLevel::Avx2;
    return VectorLevel::Baseline;
}

void UseVectorLevel(VectorLevel level) { ChosenPasses().store(PassesFor(level)); }

void TrianglesOfSines(VectorLevel level, const float* sines, float* out, int n) {
    PassesFor(level)->triangles(sines, out, n);
}

void RawModulationsAt(VectorLevel level, int modFunction, const double* arguments, float* raw, int n) {
    std::vector<double> room(static_cast<size_t>(n));
    PassesFor(level)->raw[static_cast<size_t>(modFunction)](arguments, room.data(), raw, n);
}

void RenderBlock(EngineState& state, const RenderSettings& settings, uint8_t* out, int32_t frames) {
    const SampleSwitches& sw = settings.switches;
    const bool stereo = settings.stereo;
    const NoiseFunction noise =
        kNoiseFunctions[NoiseOf(sw.left.waveform)][stereo ? NoiseOf(sw.right.waveform) : 0];
    const LevelPasses& passes = *ChosenPasses().load(std::memory_order_relaxed);
    const SampleFormat format = SampleFormatOfEntry(static_cast<int>(settings.format));
    const ChannelSwitchesOfChunk left{sw.left.waveform, sw.left.modulationOn ? sw.left.modFunction : -1};
    const ChannelSwitchesOfChunk right{sw.right.waveform, sw.right.modulationOn ? sw.right.modFunction : -1};
    ChannelArrays arrays[2]{};  // the lanes past a short chunk's end hold numbers
    alignas(64) float ramp[kChunk];
    const SoftRamp soft{settings.rampFrames, state.runLength, state.rampIn, settings.rampAtRunEnd};
    const int32_t frameBytes = FrameBytes(settings);
    for (int32_t done = 0; done < frames; done += kChunk) {
        const int n = static_cast<int>(std::min<int32_t>(kChunk, frames - done));
        const int lanes = (n + kLanes - 1) & -kLanes;
        const int32_t counter0 = CounterAt(state.sampleCounter, done);
        const uint64_t frame0 = state.ditherFrame + static_cast<uint64_t>(done);
        StepChunk(state, settings, arrays, counter0, n);
        const float* chunkRamp = SoftRampGains(soft, counter0, n, ramp) ? ramp : nullptr;
        noise(state, arrays[0], arrays[1], counter0, n);
        ChannelPasses(passes, format,
                      {&state, &state.left, &arrays[0], false, stereo ? state.left.gate : 1, counter0, frame0,
                       n, lanes, chunkRamp},
                      left);
        if (stereo)
            ChannelPasses(passes, format,
                          {&state, &state.right, &arrays[1], true, state.right.gate, counter0, frame0, n,
                           lanes, chunkRamp},
                          right);
        passes.output[static_cast<size_t>(format)](arrays[0], stereo ? &arrays[1] : nullptr, n,
                                                   out + static_cast<ptrdiff_t>(done) * frameBytes);
    }
}

void AdvanceChains(EngineState& state, const RenderSettings& settings, int32_t frames) {
    for (int32_t done = 0; done < frames; done += kChunk)
        StepChunk(state, settings, nullptr, CounterAt(state.sampleCounter, done),
                  static_cast<int>(std::min<int32_t>(kChunk, frames - done)));
}

}  // namespace qvx::engine::detail
