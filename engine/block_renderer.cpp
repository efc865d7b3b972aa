#include "engine/block_renderer.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <utility>

#include "engine/channel_step.h"
#include "engine/number_text.h"

namespace qvx::engine {

namespace {

// Kernel selectors: waveform 0-8 or 9 for any other code; modulation -1 off,
// 0-3 the functions, 4 any other function.
constexpr int kWaveKinds = kWaveformCount + 1;
constexpr int kModKinds = kModFunctionCount + 2;

int WaveKind(int waveform) { return waveform >= 0 && waveform < kWaveformCount ? waveform : kWaveformCount; }

int ModKind(const ChannelSwitches& sw) {
    if (!sw.modulationOn) return -1;
    return sw.modFunction >= 0 && sw.modFunction < kModFunctionCount ? sw.modFunction : kModFunctionCount;
}

bool UsesNoise(int waveform) { return waveform == WHITE || waveform == PINK; }

// A sample's low 16 bits times the channel switch, in 16-bit arithmetic.
int16_t Gated(int32_t sample, int32_t gate) {
    return static_cast<int16_t>(static_cast<uint32_t>(sample) * static_cast<uint32_t>(gate));
}

using ChannelKernel = void (*)(EngineState&, int16_t* out, int32_t stride, int32_t frames, int32_t gate);

// Renders one channel over a block with its switches fixed at compile time.
// The channel's state lives in a local copy for the block.
// The sines of a chunk of phases. Kept out of line and built for wider vector
// units where the processor has them; the result is the same on every path.
constexpr int kSineChunk = 64;

[[gnu::target_clones("avx512f", "avx2", "default")]] void SineChunk(const double* phase, double* sine,
                                                                    int n) {
    for (int i = 0; i < n; ++i) sine[i] = detail::SineInRange(phase[i], 0);
}

// The phases of the next n samples. A constant tone that has finished its glide
// keeps its increment, so that case runs without the glide on the loop's path.
template <bool Constant>
void StepPhases(ChannelEngine& c, double* phase, int n) {
    if (Constant && c.increment == c.targetIncrement) {
        double p = c.phase;
        const double increment = c.increment;
        for (int i = 0; i < n; ++i) {
            p += increment;
            if (p > kTwoPi) [[unlikely]]
                p -= kTwoPi;
            phase[i] = p;
        }
        c.phase = p;
        return;
    }
    for (int i = 0; i < n; ++i) {
        detail::AdvancePhase(c, Constant);
        phase[i] = c.phase;
    }
}

// An unmodulated sine: the phases of a chunk are stepped in order, then their
// sines are taken together, which lets them run side by side.
template <bool Constant, bool Right>
void RenderSine(EngineState& s, int16_t* out, int32_t stride, int32_t frames, int32_t gate) {
    ChannelEngine& home = Right ? s.right : s.left;
    ChannelEngine c = home;
    const double scale = 32767.0 * c.amplitude * c.modFactor;
    double phase[kSineChunk];
    double sine[kSineChunk];
    for (int32_t done = 0; done < frames; done += kSineChunk) {
        const int n = static_cast<int>(std::min<int32_t>(kSineChunk, frames - done));
        StepPhases<Constant>(c, phase, n);
        bool inRange = true;
        for (int i = 0; i < n; ++i) {
            if constexpr (Right) phase[i] += s.rightPhaseOffset;
            inRange &= std::fabs(phase[i]) <= detail::kSineLimit;
        }
        if (inRange) {
            SineChunk(phase, sine, n);
        } else {
            for (int i = 0; i < n; ++i) sine[i] = detail::Sine(phase[i]);
        }
        int16_t* o = out + static_cast<ptrdiff_t>(done) * stride;
        for (int i = 0; i < n; ++i)
            o[static_cast<ptrdiff_t>(i) * stride] = Gated(detail::RoundSample(sine[i] * scale), gate);
    }
    home = c;
}

template <int Wave, int Mod, bool Constant, bool Right>
void RenderChannel(EngineState& s, int16_t* out, int32_t stride, int32_t frames, int32_t gate) {
    if constexpr (Wave == SINE && Mod < 0) {
        RenderSine<Constant, Right>(s, out, stride, frames, gate);
        return;
    }
    ChannelEngine& home = Right ? s.right : s.left;
    ChannelEngine c = home;
    int32_t counter = s.sampleCounter;
    for (int32_t i = 0; i < frames; ++i) {
        const int32_t v = detail::ChannelSample(s, c, Wave, Mod >= 0, Mod, Constant, Right, counter);
        out[static_cast<ptrdiff_t>(i) * stride] = Gated(v, gate);
        counter = detail::NextCounter(counter);
    }
    home = c;
}

constexpr int KernelIndex(int wave, int mod, bool constant, bool right) {
    return ((wave * kModKinds + (mod + 1)) * 2 + (constant ? 1 : 0)) * 2 + (right ? 1 : 0);
}

template <size_t... I>
constexpr std::array<ChannelKernel, sizeof...(I)> MakeKernels(std::index_sequence<I...>) {
    return {&RenderChannel<int(I / (kModKinds * 4)), int(I / 4 % kModKinds) - 1, (I / 2 % 2) == 1,
                           (I % 2) == 1>...};
}

constexpr auto kKernels = MakeKernels(std::make_index_sequence<kWaveKinds * kModKinds * 4>{});

ChannelKernel KernelFor(const ChannelSwitches& sw, bool right) {
    return kKernels[static_cast<size_t>(KernelIndex(WaveKind(sw.waveform), ModKind(sw), sw.constant, right))];
}

// Both channels draw from the one noise generator, so their samples must be
// taken in frame order.
void RenderNoisePair(EngineState& s, const SampleSwitches& sw, int16_t* out, int32_t frames) {
    const int32_t counter0 = s.sampleCounter;
    for (int32_t i = 0; i < frames; ++i) {
        out[2 * i] = Gated(StereoSample(s, sw, StereoCode(Channel::Left, sw.left.waveform)), s.left.gate);
        out[2 * i + 1] =
            Gated(StereoSample(s, sw, StereoCode(Channel::Right, sw.right.waveform)), s.right.gate);
        s.sampleCounter = detail::NextCounter(s.sampleCounter);
    }
    s.sampleCounter = counter0;
}

int32_t AdvanceCounter(int32_t counter, int32_t frames) {
    return static_cast<int32_t>(static_cast<uint32_t>(counter) + static_cast<uint32_t>(frames));
}

void RestartOrTurn(ChannelEngine& c, bool bidirectional) {
    if (bidirectional) {
        c.sweepMultiplier = static_cast<float>(1.0 / c.sweepMultiplier);
        c.sweepAdder = static_cast<float>(c.sweepAdder * -1.0);
    } else {
        c.targetIncrement = kTwoPi * c.startFreq;
        c.increment = c.targetIncrement;
    }
}

std::string HertzText(const EngineState& s, const ChannelEngine& c) {
    return std::to_string(RoundToInt32(s.sampleRate * c.increment * (1 / kTwoPi))) + " Hz";
}

}  // namespace

void RenderFrames(EngineState& state, const RenderSettings& settings, int16_t* out, int32_t frames) {
    if (frames <= 0) return;
    const SampleSwitches& sw = settings.switches;
    if (!settings.stereo) {
        KernelFor(sw.left, false)(state, out, 1, frames, 1);
    } else if (UsesNoise(sw.left.waveform) && UsesNoise(sw.right.waveform)) {
        RenderNoisePair(state, sw, out, frames);
    } else {
        KernelFor(sw.left, false)(state, out, 2, frames, state.left.gate);
        KernelFor(sw.right, true)(state, out + 1, 2, frames, state.right.gate);
    }
    state.sampleCounter = AdvanceCounter(state.sampleCounter, frames);
}

void EndPass(EngineState& state, const FillSettings& settings) {
    state.sampleCounter = 0;
    const SampleSwitches& sw = settings.render.switches;
    if (!sw.left.constant) RestartOrTurn(state.left, settings.bidirectionalLeft);
    if (settings.render.stereo && !sw.right.constant) RestartOrTurn(state.right, settings.bidirectionalRight);
}

void FillFrames(EngineState& state, const FillSettings& settings, int16_t* out, int32_t frames) {
    const int32_t channels = settings.render.stereo ? 2 : 1;
    while (frames > 0) {
        const int64_t counter = state.sampleCounter;
        const int64_t runLength = state.runLength;
        int32_t segment = 0;
        if (settings.loop) {
            // Frames until the counter equals the run length again, across a wrap.
            const int64_t toPassEnd = static_cast<uint32_t>(runLength - counter);
            segment = static_cast<int32_t>(std::min<int64_t>(frames, toPassEnd == 0 ? 1LL << 32 : toPassEnd));
            RenderFrames(state, settings.render, out, segment);
            if (state.sampleCounter == state.runLength) EndPass(state, settings);
        } else if (counter < runLength) {
            segment = static_cast<int32_t>(std::min<int64_t>(frames, runLength - counter));
            RenderFrames(state, settings.render, out, segment);
        } else {
            // Silence up to the point where the counter would wrap below the run length.
            segment = static_cast<int32_t>(std::min<int64_t>(frames, INT32_MAX - counter + 1));
            std::fill_n(out, static_cast<size_t>(segment) * channels, int16_t{0});
            state.sampleCounter = AdvanceCounter(state.sampleCounter, segment);
        }
        out += static_cast<ptrdiff_t>(segment) * channels;
        frames -= segment;
    }
}

std::string FrequencyDisplayText(const EngineState& state, bool stereo) {
    std::string text = HertzText(state, state.left);
    if (stereo) text += '\r' + HertzText(state, state.right);
    return text;
}

}  // namespace qvx::engine