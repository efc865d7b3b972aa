// Fixed renders whose bytes were recorded before the vector kernels, the
// parallel renderer and the new write path: every one must keep its bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/block_renderer.h"
#include "engine/derivation.h"
#include "engine/render_stream.h"
#include "engine/settings_model.h"

namespace qvx::engine {
namespace {

struct ChannelCase {
    int waveform;
    int mod;  // -1 off
    const char* fInit;
    const char* fFinal;
    bool constant;
    bool logarithmic;
    float level = 1;
    float depth = 1;
    float period = 1;
    float modPhase = 0;
};

struct RenderCase {
    const char* name;
    bool stereo;
    int32_t rate;
    const char* seconds;
    float phaseDegrees;
    ChannelCase left;
    ChannelCase right;
    int32_t rightGate = 1;
    uint64_t hash;
};

// Prepared as the WAVE export prepares the engine.
EngineState Prepared(const RenderCase& c, RenderSettings& settings) {
    EngineState s;
    s.sampleRate = c.rate;
    settings.stereo = c.stereo;
    for (Channel channel : {Channel::Left, Channel::Right}) {
        const ChannelCase& k = channel == Channel::Left ? c.left : c.right;
        DeriveChannel(s, channel, {k.fInit, k.fFinal, c.seconds, k.constant, k.logarithmic});
        (channel == Channel::Left ? settings.switches.left
                                  : settings.switches.right) = {k.waveform, k.mod >= 0, k.mod, k.constant};
    }
    ResetForExport(s, c.phaseDegrees);
    SetPhaseOffset(s, std::to_string(c.phaseDegrees));
    for (Channel channel : {Channel::Left, Channel::Right}) {
        const ChannelCase& k = channel == Channel::Left ? c.left : c.right;
        ChannelEngine& e = s.channel(channel);
        e.amplitude = k.level;
        e.modDepth = k.depth;
        e.modPeriod = k.period;
        e.modPhase = k.modPhase;
    }
    s.right.gate = c.rightGate;
    return s;
}

uint64_t Fnv1a(const std::vector<int16_t>& samples) {
    uint64_t h = 0xcbf29ce484222325u;
    for (int16_t v : samples)
        for (int shift : {0, 8}) {
            h ^= (static_cast<uint16_t>(v) >> shift) & 0xFF;
            h *= 0x100000001b3u;
        }
    return h;
}

// The export's former loop: the counter from 0, blocks of 10000 frames.
std::vector<int16_t> Rendered(const RenderCase& c) {
    RenderSettings settings;
    EngineState s = Prepared(c, settings);
    const int32_t frames = s.runLength;
    const int32_t channels = c.stereo ? 2 : 1;
    std::vector<int16_t> out(static_cast<size_t>(frames) * channels);
    s.sampleCounter = 0;
    for (int32_t done = 0; done < frames; done += 10000)
        RenderFrames(s, settings, out.data() + static_cast<size_t>(done) * channels,
                     std::min(10000, frames - done));
    return out;
}

// The same run through the stream, in slices rendered side by side.
std::vector<int16_t> Streamed(const RenderCase& c) {
    RenderSettings settings;
    EngineState s = Prepared(c, settings);
    s.sampleCounter = 0;
    RenderStream stream(s, settings, static_cast<uint64_t>(s.runLength), {65536, 4});
    std::vector<int16_t> out;
    for (auto block = stream.next(); !block.empty(); block = stream.next()) {
        const size_t at = out.size();
        out.resize(at + block.size() / 2);
        std::memcpy(out.data() + at, block.data(), block.size());
    }
    return out;
}

const RenderCase kCases[] = {
    {"stereo sine",
     true,
     44100,
     "2",
     0,
     {SINE, -1, "1000", "1000", true, false},
     {SINE, -1, "1000", "1000", true, false},
     1,
     0x6fb5333c7f2b9581u},
    {"mono sine",
     false,
     48000,
     "1.5",
     0,
     {SINE, -1, "440", "440", true, false, 0.5f},
     {SINE, -1, "440", "440", true, false},
     1,
     0x1197612ba3e0628fu},
    {"square, right a quarter ahead",
     true,
     44100,
     "1",
     90,
     {SQUARE, -1, "100", "100", true, false, 0.7f},
     {SQUARE, -1, "250", "250", true, false},
     1,
     0x6cb8bb2366de2f11u},
    {"mono triangle linear sweep",
     false,
     44100,
     "1",
     0,
     {TRIANGULAR, -1, "20", "20000", false, false},
     {SINE, -1, "1", "1", true, false},
     1,
     0xd33e048e5c653097u},
    {"sawtooth log sweep, shifted right sawtooth",
     true,
     44100,
     "1",
     45,
     {SAWTOOTH, -1, "20", "20000", false, true},
     {SAWTOOTH, -1, "300", "300", true, false, 0.3f},
     1,
     0x9148eb50342225eeu},
    {"white, left modulated",
     true,
     22050,
     "1",
     0,
     {WHITE, MODSINE, "1000", "1000", true, false, 1, 0.6f, 0.2f},
     {WHITE, -1, "1000", "1000", true, false},
     1,
     0x219e046e835b798fu},
    {"pink both, right modulated",
     true,
     44100,
     "1",
     0,
     {PINK, -1, "1000", "1000", true, false},
     {PINK, MODCOS, "1000", "1000", true, false, 0.5f, 1, 0.3f, 0.5f},
     1,
     0x34a7820a0dc57c2fu},
    {"mono pink",
     false,
     44100,
     "1",
     0,
     {PINK, -1, "1000", "1000", true, false, 0.8f},
     {SINE, -1, "1", "1", true, false},
     1,
     0x45c24c8ea164e20cu},
    {"white and a linear sine sweep, right closed",
     true,
     44100,
     "1",
     30,
     {SINE, -1, "50", "5000", false, false},
     {WHITE, -1, "1000", "1000", true, false},
     0,
     0x447f002598017f59u},
    {"pulses and silence",
     true,
     8000,
     "1",
     0,
     {PULSEPOS, -1, "1000", "1000", true, false},
     {PULSENEG, MODSINE, "1000", "1000", true, false},
     1,
     0xc28370a2c1169692u},
    {"mono silence",
     false,
     8000,
     "0.5",
     0,
     {SILENCE, -1, "1000", "1000", true, false},
     {SINE, -1, "1", "1", true, false},
     1,
     0x51e78e744621f425u},
    {"modulated sines: sine and triangle",
     true,
     44100,
     "2",
     0,
     {SINE, MODSINE, "1000", "1000", true, false, 1, 1, 0.25f},
     {SINE, MODTRIANGLE, "700", "700", true, false, 1, 0.5f, 0.1f, 1},
     1,
     0x344a4e4e6bebb3c8u},
    {"modulated sines: cosine and square",
     true,
     44100,
     "2",
     60,
     {SINE, MODCOS, "1000", "3000", false, true, 0.9f, 0.3f, 0.7f},
     {SINE, MODSQUARE, "440", "440", true, false, 1, 0.8f, 0.05f},
     1,
     0xf0846edbf33e843fu},
    {"modulated square, sawtooth and triangle",
     true,
     44100,
     "1",
     0,
     {SQUARE, MODTRIANGLE, "300", "3000", false, false, 1, 1, 0.4f},
     {SAWTOOTH, MODSQUARE, "200", "200", true, false, 1, 0.5f, 0.3f},
     1,
     0x13682f5967f849aau},
    {"mono modulated triangle",
     false,
     11025,
     "1",
     0,
     {TRIANGULAR, MODCOS, "100", "100", true, false, 1, 0.5f, 0.01f},
     {SINE, -1, "1", "1", true, false},
     1,
     0xbb3c7393b60cfec5u},
    {"long: pink with square modulation, white",
     true,
     44100,
     "12",
     0,
     {PINK, MODSQUARE, "1000", "1000", true, false, 1, 0.5f, 3},
     {WHITE, -1, "1000", "1000", true, false, 0.5f},
     1,
     0xef8237f61af034ccu},
    {"long: log sine sweep, linear sawtooth sweep",
     true,
     44100,
     "12",
     10,
     {SINE, -1, "20", "20000", false, true},
     {SAWTOOTH, MODSINE, "20000", "20", false, false, 1, 0.5f, 7},
     1,
     0x4cdbd67d436ffacbu},
    {"long mono: modulated pink",
     false,
     48000,
     "12",
     0,
     {PINK, MODSINE, "1000", "1000", true, false, 1, 1, 0.5f},
     {SINE, -1, "1", "1", true, false},
     1,
     0x31d8d6a149ddf213u},
};

TEST(RenderHash, EveryFixedRenderKeepsItsBytes) {
    for (const RenderCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Fnv1a(Rendered(c)), c.hash);
        EXPECT_EQ(Fnv1a(Streamed(c)), c.hash) << "in parallel slices";
    }
}

}  // namespace
}  // namespace qvx::engine
