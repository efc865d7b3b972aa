#include "engine/block_renderer.h"

#include <algorithm>
#include <cassert>

#include "engine/block_kernel.h"
#include "engine/number_text.h"

namespace qvx::engine {

namespace {

int32_t AdvanceCounter(int32_t counter, int32_t frames) {
    return static_cast<int32_t>(static_cast<uint32_t>(counter) + static_cast<uint32_t>(frames));
}

void RestartOrTurn(ChannelEngine& c, bool bidirectional, int32_t runLength) {
    if (c.exact.on) EndExactPass(c.exact, runLength, bidirectional);
    if (bidirectional) {
        c.sweepMultiplier = static_cast<float>(1.0 / c.sweepMultiplier);
        c.sweepAdder = static_cast<float>(c.sweepAdder * -1.0);
    } else {
        c.targetIncrement = kTwoPi * c.startFreq;
        c.increment = c.targetIncrement;
    }
}

// Whether a pass end jumps a sounding channel's sweep back to its start.
bool RestartsASweep(const FillSettings& settings) {
    const SampleSwitches& sw = settings.render.switches;
    return (!sw.left.constant && !settings.bidirectionalLeft) ||
           (settings.render.stereo && !sw.right.constant && !settings.bidirectionalRight);
}

std::string HertzText(const EngineState& s, const ChannelEngine& c) {
    return std::to_string(RoundToInt32(s.sampleRate * c.increment * (1 / kTwoPi))) + " Hz";
}

}  // namespace

int32_t FrameBytes(const RenderSettings& settings) {
    return BytesPerSample(settings.format) * (settings.stereo ? 2 : 1);
}

void RenderFrames(EngineState& state, const RenderSettings& settings, uint8_t* out, int32_t frames) {
    if (frames <= 0) return;
    detail::RenderBlock(state, settings, out, frames);
    state.sampleCounter = AdvanceCounter(state.sampleCounter, frames);
    state.ditherFrame += static_cast<uint64_t>(frames);
}

void RenderFrames(EngineState& state, const RenderSettings& settings, int16_t* out, int32_t frames) {
    assert(BytesPerSample(settings.format) == 2);
    RenderFrames(state, settings, reinterpret_cast<uint8_t*>(out), frames);
}

void EndPass(EngineState& state, const FillSettings& settings) {
    state.sampleCounter = 0;
    state.rampIn = RestartsASweep(settings);
    const SampleSwitches& sw = settings.render.switches;
    if (!sw.left.constant) RestartOrTurn(state.left, settings.bidirectionalLeft, state.runLength);
    if (settings.render.stereo && !sw.right.constant)
        RestartOrTurn(state.right, settings.bidirectionalRight, state.runLength);
}

void FillFrames(EngineState& state, const FillSettings& fill, uint8_t* out, int32_t frames) {
    FillSettings settings = fill;
    settings.render.rampAtRunEnd = !fill.loop || RestartsASweep(fill);
    const int32_t frameBytes = FrameBytes(settings.render);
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
            std::fill_n(out, static_cast<size_t>(segment) * frameBytes, uint8_t{0});
            state.sampleCounter = AdvanceCounter(state.sampleCounter, segment);
        }
        out += static_cast<ptrdiff_t>(segment) * frameBytes;
        frames -= segment;
    }
}

void FillFrames(EngineState& state, const FillSettings& settings, int16_t* out, int32_t frames) {
    assert(BytesPerSample(settings.render.format) == 2);
    FillFrames(state, settings, reinterpret_cast<uint8_t*>(out), frames);
}

std::string FrequencyDisplayText(const EngineState& state, bool stereo) {
    std::string text = HertzText(state, state.left);
    if (stereo) text += '\r' + HertzText(state, state.right);
    return text;
}

}  // namespace qvx::engine