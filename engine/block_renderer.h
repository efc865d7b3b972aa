#pragma once

#include <cstdint>
#include <string>

#include "engine/engine_state.h"
#include "engine/oscillator.h"
#include "engine/sample_format.h"

namespace qvx::engine {

struct RenderSettings {
    bool stereo = false;
    SampleSwitches switches;
    int32_t rampFrames = 0;    // soft start and stop: frames of each ramp, 0 for none
    bool rampAtRunEnd = true;  // fade out before the run length (the run ends there)
    SampleFormat format = SampleFormat::S16;
};

// [bytes] of one interleaved frame.
int32_t FrameBytes(const RenderSettings& settings);

struct FillSettings {
    RenderSettings render;
    bool loop = false;
    bool bidirectionalLeft = false;
    bool bidirectionalRight = false;
};

// Renders `frames` signal frames as interleaved samples of the settings' format
// (stereo: left, right, each times its gate), adding 1 to `sampleCounter` after
// each frame. In 16 bits the same samples as MonoSample / StereoSample called frame
// by frame; the other formats take the same value before its rounding, at their
// own full scale.
void RenderFrames(EngineState& state, const RenderSettings& settings, uint8_t* out, int32_t frames);
// The same for a 16-bit format, into samples.
void RenderFrames(EngineState& state, const RenderSettings& settings, int16_t* out, int32_t frames);

// The frame loop of one output buffer: signal while looping or before the run
// length, silence after it (oscillators halted), the counter +1 after every
// frame, and the end of a pass when a looping counter reaches the run length.
// Under a soft start and stop a looping pass fades out before its end only when a
// sweep restarts there.
void FillFrames(EngineState& state, const FillSettings& settings, uint8_t* out, int32_t frames);
void FillFrames(EngineState& state, const FillSettings& settings, int16_t* out, int32_t frames);

// The end of a looping pass: counter to 0, sweeping channels restart or turn
// round (the right one only in stereo). The next pass fades in under a soft start
// when a sweep restarts.
void EndPass(EngineState& state, const FillSettings& settings);

// The instantaneous frequency in whole hertz: "440 Hz", in stereo two lines
// joined by character 13.
std::string FrequencyDisplayText(const EngineState& state, bool stereo);

}  // namespace qvx::engine