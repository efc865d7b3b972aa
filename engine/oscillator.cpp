#include "engine/oscillator.h"

#include "engine/channel_step.h"

namespace qvx::engine {

int32_t MonoSample(EngineState& state, const SampleSwitches& switches, int code) {
    const ChannelSwitches& sw = switches.left;
    return detail::ChannelSample(state, state.left, code, sw.modulationOn, sw.modFunction, sw.constant, false,
                                 state.sampleCounter);
}

int32_t StereoSample(EngineState& state, const SampleSwitches& switches, int code) {
    const bool right = code >= 10;
    const ChannelSwitches& sw = right ? switches.right : switches.left;
    return detail::ChannelSample(state, right ? state.right : state.left, right ? code - 10 : code,
                                 sw.modulationOn, sw.modFunction, sw.constant, right, state.sampleCounter);
}

int StereoCode(Channel channel, int waveform) {
    const int code = waveform >= 0 && waveform < kWaveformCount ? waveform : kWaveformCount;
    return channel == Channel::Right ? code + 10 : code;
}

int32_t SignOf(float x) { return detail::Sign(x); }

float TriangleOf(float x) { return detail::Triangle(x); }

float PinkNoise(EngineState& state, int32_t counter) { return detail::Pink(state, counter); }

double NextRandom(EngineState& state) { return detail::Random(state); }

}  // namespace qvx::engine