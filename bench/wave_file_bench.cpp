// Writing a 10-second stereo 44.1 kHz WAVE file to the null device, in blocks of frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <span>
#include <vector>

#include "storage/wave_file.h"

namespace {

void BM_WaveFileToNullDevice(benchmark::State& state) {
    constexpr std::uint64_t kFrames = 441000;
    const auto blockFrames = static_cast<std::size_t>(state.range(0));
    std::vector<std::int16_t> block(2 * blockFrames);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::int16_t>(i * 37);
    for (auto _ : state) {
        qvx::storage::WaveFileWriter writer("/dev/null", {2, 44100}, kFrames);
        for (std::uint64_t done = 0; done < kFrames; done += blockFrames) {
            const std::size_t frames = std::min<std::uint64_t>(blockFrames, kFrames - done);
            writer.write(std::span(block).first(2 * frames));
        }
        writer.close();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrames * 4));
}
BENCHMARK(BM_WaveFileToNullDevice)->Arg(1)->Arg(256)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
