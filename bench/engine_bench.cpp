// The block renderer against the per-sample path, per waveform, mono/stereo,
// constant/logarithmic sweep (2: the exact logarithmic sweep) and modulation off/on. "sample" counts channel
// samples, so a stereo frame is two.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/block_renderer.h"
#include "engine/derivation.h"
#include "engine/settings_model.h"

namespace {

constexpr int32_t kFrames = 2048;  // one default output buffer of stereo frames

struct Setup {
    qvx::engine::EngineState state;
    qvx::engine::FillSettings fill;
    int32_t channels;
};

Setup MakeSetup(const benchmark::State& b, const char* seconds = "1") {
    const int waveform = static_cast<int>(b.range(0));
    const bool stereo = b.range(1) != 0;
    const bool sweep = b.range(2) != 0;
    const bool exact = b.range(2) == 2;
    const bool modulation = b.range(3) != 0;
    Setup s;
    s.state.sampleRate = 48000;
    for (qvx::engine::Channel c : {qvx::engine::Channel::Left, qvx::engine::Channel::Right})
        qvx::engine::DeriveChannel(s.state, c, {"997", "15000", seconds, !sweep, true, exact});
    qvx::engine::ResetEngine(s.state);
    s.state.rightPhaseOffset = 0.5f;
    for (qvx::engine::ChannelSwitches* sw : {&s.fill.render.switches.left, &s.fill.render.switches.right})
        *sw = {waveform, modulation, qvx::engine::MODSINE, !sweep};
    s.fill.render.stereo = stereo;
    s.fill.loop = true;
    s.channels = stereo ? 2 : 1;
    return s;
}

void Report(benchmark::State& b, int32_t channels) {
    b.counters["per_sample"] =
        benchmark::Counter(double(kFrames) * channels,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Fills of kFrames through the block renderer.
void Fills(benchmark::State& b, Setup& s) {
    std::vector<int16_t> out(static_cast<size_t>(kFrames * s.channels));
    for (auto _ : b) {
        qvx::engine::FillFrames(s.state, s.fill, out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    Report(b, s.channels);
}

void BM_Block(benchmark::State& b) {
    Setup s = MakeSetup(b);
    Fills(b, s);
}

// The same fill frame by frame through MonoSample / StereoSample.
void BM_PerSample(benchmark::State& b) {
    Setup s = MakeSetup(b);
    const qvx::engine::SampleSwitches& sw = s.fill.render.switches;
    std::vector<int16_t> out(static_cast<size_t>(kFrames * s.channels));
    for (auto _ : b) {
        int16_t* o = out.data();
        for (int32_t i = 0; i < kFrames; ++i) {
            if (s.fill.render.stereo) {
                *o++ = static_cast<int16_t>(qvx::engine::StereoSample(s.state, sw, sw.left.waveform) *
                                            s.state.left.gate);
                *o++ = static_cast<int16_t>(qvx::engine::StereoSample(s.state, sw, sw.right.waveform + 10) *
                                            s.state.right.gate);
            } else {
                *o++ = static_cast<int16_t>(qvx::engine::MonoSample(s.state, sw, sw.left.waveform));
            }
            if (++s.state.sampleCounter == s.state.runLength) qvx::engine::EndPass(s.state, s.fill);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    Report(b, s.channels);
}

void Cases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"wave", "stereo", "sweep", "mod"});
    b->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1}, {0, 1, 2}, {0, 1}});
}

// The block renderer in each sample format (0 16 bit, 1 16 bit with dither, 2 24 bit,
// 3 float) for a constant sine and pink noise in stereo, 2048 frames a fill.
void BM_BlockFormat(benchmark::State& b) {
    Setup s = MakeSetup(b);
    s.fill.render.format = static_cast<qvx::engine::SampleFormat>(b.range(4));
    std::vector<uint8_t> out(static_cast<size_t>(kFrames * qvx::engine::FrameBytes(s.fill.render)));
    for (auto _ : b) {
        qvx::engine::FillFrames(s.state, s.fill, out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    Report(b, s.channels);
}

// A stereo sine with sine modulation of 0.1 s from a point far into a long run (the
// argument "seconds"): past about 1590 s the modulation's angle leaves the fast
// sine's range, so the cost per second there against 10 s shows whether long
// renders keep their speed.
void BM_ModulatedSineAt(benchmark::State& b) {
    Setup s = MakeSetup(b, "40000");
    for (qvx::engine::ChannelEngine* c : {&s.state.left, &s.state.right}) c->modPeriod = 0.1f;
    s.state.sampleCounter = static_cast<int32_t>(b.range(4) * s.state.sampleRate);
    Fills(b, s);
}

BENCHMARK(BM_Block)->Apply(Cases);
BENCHMARK(BM_PerSample)->Apply(Cases);
BENCHMARK(BM_BlockFormat)
    ->ArgNames({"wave", "stereo", "sweep", "mod", "format"})
    ->ArgsProduct({{0, 5}, {1}, {0}, {0}, {0, 1, 2, 3}});
BENCHMARK(BM_ModulatedSineAt)
    ->ArgNames({"wave", "stereo", "sweep", "mod", "seconds"})
    ->ArgsProduct({{0}, {1}, {0}, {1}, {10, 1600, 20000}});

}  // namespace

BENCHMARK_MAIN();
