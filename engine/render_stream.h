#pragma once
// A run of frames rendered as consecutive blocks, for writing to a file.

#include <cstdint>
#include <memory>
#include <span>

#include "engine/block_renderer.h"

namespace qvx::engine {

// Renders `frames` frames from the state's current counter on, in blocks handed out in
// order; the bytes are those RenderFrames gives for the whole run. A long run is cut into
// slices that worker threads render side by side: one thread steps the serial chains
// (phases, increments, sawtooth positions) ahead to each slice's start, the noise
// generator jumps there exactly and the pink rows are rebuilt from the counter. The
// threads run engine code only, on their own copies of the state. After each next() the
// state is exactly as if the frames handed out so far had been rendered one by one.
class RenderStream {
public:
    struct Plan {
        int32_t blockFrames;  // frames per block and slice
        int threads;          // render threads; 0 renders on the caller's thread
    };

    // The plan that pays for this run: threads from 1 MiB on, as many as the process may
    // use cores for (its CPU affinity) less the caller's, at most eight.
    static Plan planFor(int32_t frameBytes, std::uint64_t frames);

    RenderStream(EngineState& state, const RenderSettings& settings, std::uint64_t frames);
    RenderStream(EngineState& state, const RenderSettings& settings, std::uint64_t frames, Plan plan);
    ~RenderStream();
    RenderStream(const RenderStream&) = delete;
    RenderStream& operator=(const RenderStream&) = delete;

    // The next block of interleaved frames in the settings' format; empty after the last.
    // Valid until the next call.
    std::span<const std::uint8_t> next();

    // Frames handed out so far.
    std::uint64_t framesDone() const { return done_; }

private:
    class Workers;

    EngineState& state_;
    RenderSettings settings_;
    std::uint64_t frames_;
    std::uint64_t done_ = 0;
    Plan plan_;
    std::unique_ptr<std::uint8_t[]> block_;  // the block of a run without threads
    std::unique_ptr<Workers> workers_;
};

}  // namespace qvx::engine
