#include "engine/render_stream.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "engine/cpu_count.h"
#include "engine/derivation.h"
#include "engine/settings_model.h"

namespace qvx::engine {
namespace {

struct StreamCase {
    const char* name;
    bool stereo;
    ChannelSwitches left;
    ChannelSwitches right;
    bool exact = false;  // both channels sweep in closed form
    SampleFormat format = SampleFormat::S16;
};

// Noise in every arrangement (the jump and the rebuilt pink rows), serial chains of
// sweeps and sawtooth positions, and gains.
const StreamCase kCases[] = {
    {"pink and pink", true, {PINK, false, 0, true}, {PINK, true, MODCOS, true}},
    {"white then pink", true, {WHITE, false, 0, true}, {PINK, false, 0, false}},
    {"pink then white", true, {PINK, true, MODSQUARE, false}, {WHITE, false, 0, true}},
    {"sawtooth then pink", true, {SAWTOOTH, false, 0, false}, {PINK, false, 0, true}},
    {"mono pink", false, {PINK, false, 0, true}, {PINK, false, 0, true}},
    {"sine sweep and sawtooth sweep", true, {SINE, false, 0, false}, {SAWTOOTH, true, MODSINE, false}},
    {"mono modulated triangle", false, {TRIANGULAR, true, MODTRIANGLE, false}, {SINE, false, 0, true}},
    {"exact sawtooth and sine sweeps", true, {SAWTOOTH, false, 0, false}, {SINE, true, MODSINE, false}, true},
    // The dither of a slice is that of the whole run; the other formats' packing.
    {"dithered sine sweep and pink",
     true,
     {SINE, false, 0, false},
     {PINK, false, 0, true},
     false,
     SampleFormat::S16Dither},
    {"24-bit mono pink",
     false,
     {PINK, true, MODSINE, true},
     {SINE, false, 0, true},
     false,
     SampleFormat::S24},
    {"float sawtooth and white",
     true,
     {SAWTOOTH, false, 0, false},
     {WHITE, false, 0, true},
     false,
     SampleFormat::F32},
};

EngineState Started(const StreamCase& c) {
    EngineState s;
    s.sampleRate = 8000;
    DeriveChannel(s, Channel::Left, {"300", "3000", "10", c.left.constant, true, c.exact});
    DeriveChannel(s, Channel::Right, {"440", "90", "10", c.right.constant, false, c.exact});
    ResetForExport(s, 30);
    s.rightPhaseOffset = 0.5f;
    s.left.modPeriod = 0.05f;
    s.right.modPeriod = 0.3f;
    s.randomState = 12345;  // a generator that earlier runs moved on
    s.pinkRows.fill(0.25f);
    s.sampleCounter = 17;  // not a multiple of any row's period
    return s;
}

void ExpectSameState(const EngineState& a, const EngineState& b) {
    EXPECT_EQ(a.sampleCounter, b.sampleCounter);
    EXPECT_EQ(a.ditherFrame, b.ditherFrame);
    EXPECT_EQ(a.randomState, b.randomState);
    EXPECT_EQ(a.pinkRows, b.pinkRows);
    for (Channel c : {Channel::Left, Channel::Right}) {
        EXPECT_EQ(a.channel(c).phase, b.channel(c).phase);
        EXPECT_EQ(a.channel(c).increment, b.channel(c).increment);
        EXPECT_EQ(a.channel(c).sawValue, b.channel(c).sawValue);
        EXPECT_EQ(a.channel(c).modFactor, b.channel(c).modFactor);
    }
}

// Every block holds the frames RenderFrames gives, and the state after each block is the
// state after rendering those frames in one go, with and without threads.
TEST(RenderStream, BlocksAndStateMatchTheSerialRender) {
    for (const StreamCase& c : kCases)
        for (const RenderStream::Plan plan : {RenderStream::Plan{1009, 3}, RenderStream::Plan{4096, 0}}) {
            SCOPED_TRACE(testing::Message() << c.name << ", threads " << plan.threads);
            const RenderSettings settings{
                .stereo = c.stereo, .switches = {c.left, c.right}, .format = c.format};
            const uint64_t frames = 30000;
            EngineState streamed = Started(c);
            EngineState serial = streamed;
            RenderStream stream(streamed, settings, frames, plan);
            uint64_t done = 0;
            for (auto block = stream.next(); !block.empty(); block = stream.next()) {
                const auto count = static_cast<int32_t>(block.size() / FrameBytes(settings));
                std::vector<uint8_t> expected(block.size());
                RenderFrames(serial, settings, expected.data(), count);
                ASSERT_TRUE(std::equal(block.begin(), block.end(), expected.begin())) << "block at " << done;
                ExpectSameState(streamed, serial);
                done += static_cast<uint64_t>(count);
            }
            EXPECT_EQ(done, frames);
            EXPECT_EQ(stream.framesDone(), frames);
        }
}

// A write that is cancelled drops the stream after a few blocks: the threads end and
// the state stands after the blocks handed out.
TEST(RenderStream, DroppedEarlyEndsItsThreadsWithTheStateOfTheTakenBlocks) {
    const StreamCase& c = kCases[0];
    const RenderSettings settings{c.stereo, {c.left, c.right}};
    EngineState streamed = Started(c);
    EngineState serial = streamed;
    {
        RenderStream stream(streamed, settings, 1'000'000, {1000, 4});
        for (int i = 0; i < 3; ++i) ASSERT_EQ(stream.next().size(), 4000u);
    }
    std::vector<int16_t> expected(6000);
    RenderFrames(serial, settings, expected.data(), 3000);
    ExpectSameState(streamed, serial);
}

TEST(RenderStream, ThreadsFromOneMebibyteOnTheCoresOfTheAffinity) {
    EXPECT_EQ(RenderStream::planFor(4, 4410).threads, 0) << "0.1 s: start-up dominates";
    EXPECT_EQ(RenderStream::planFor(4, 4410).blockFrames, 16384) << "64 KiB blocks";
    EXPECT_EQ(RenderStream::planFor(2, 262143).threads, 0) << "just below 1 MiB";
    EXPECT_EQ(RenderStream::planFor(2, 262143).blockFrames, 32768);
    EXPECT_EQ(RenderStream::planFor(6, 174762).blockFrames, 10922) << "24-bit stereo";
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    const int cores = CPU_COUNT(&all);
    EXPECT_EQ(UsableCpuCount(), cores);
    if (cores > 1) {
        const RenderStream::Plan tenSeconds = RenderStream::planFor(4, 441000);
        EXPECT_EQ(tenSeconds.threads, std::min(cores - 1, 8));
        EXPECT_EQ(tenSeconds.blockFrames, 106496 / 4) << "a sixteenth of 1764000 bytes in whole pages";
        EXPECT_EQ(RenderStream::planFor(4, 26'460'000).blockFrames, 262144) << "1 MiB slices";
        EXPECT_EQ(RenderStream::planFor(6, 26'460'000).blockFrames, 174762) << "24-bit stereo, 1 MiB";
    }
    // One core allowed, as under taskset -c 0: no threads, whatever the machine has.
    std::thread([&all] {
        int first = 0;
        while (!CPU_ISSET(first, &all)) ++first;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
        EXPECT_EQ(UsableCpuCount(), 1);
        EXPECT_EQ(RenderStream::planFor(4, 26'460'000).threads, 0);
    }).join();
}

}  // namespace
}  // namespace qvx::engine
