// A 600 s stereo 44100 Hz run through the render stream, on the caller's thread
// against the threads the plan gives, per signal: where the threads pay.
#include <benchmark/benchmark.h>

#include "engine/derivation.h"
#include "engine/render_stream.h"
#include "engine/settings_model.h"

namespace {

using namespace qvx::engine;

constexpr uint64_t kFrames = 600 * 44100;

enum Signal { kSine, kSquare, kPink, kLogSweep, kModulatedSine, kTriangle };

void BM_Stream(benchmark::State& b) {
    const auto signal = static_cast<Signal>(b.range(0));
    EngineState start;
    start.sampleRate = 44100;
    const bool sweep = signal == kLogSweep;
    for (Channel c : {Channel::Left, Channel::Right})
        DeriveChannel(start, c, {sweep ? "20" : "1000", sweep ? "20000" : "1000", "600", !sweep, true});
    ResetForExport(start, 0);
    const int wave = signal == kSquare     ? SQUARE
                     : signal == kPink     ? PINK
                     : signal == kTriangle ? TRIANGULAR
                                           : SINE;
    const ChannelSwitches sw{wave, signal == kModulatedSine, MODSINE, !sweep};
    const RenderSettings settings{true, {sw, sw}};
    RenderStream::Plan plan = RenderStream::planFor(4, kFrames);
    plan.threads = static_cast<int>(b.range(1));
    for (auto _ : b) {
        EngineState s = start;
        RenderStream stream(s, settings, kFrames, plan);
        for (auto block = stream.next(); !block.empty(); block = stream.next())
            benchmark::DoNotOptimize(block.data());
    }
    b.counters["threads"] = plan.threads;
}

BENCHMARK(BM_Stream)
    ->ArgNames({"signal", "threads"})
    ->ArgsProduct({{kSine, kPink, kTriangle}, {0, 1, 2, 3, 4, 6, 8, 12}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
