#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_out.h"
#include "audio/virtual_device.h"
#include "tests/audio/audio_test_support.h"

using audio_test::Pump;
using qvx::audio::StartTime;
using qvx::audio::TAudioOut;
using qvx::audio::VirtualFailure;
using qvx::audio::VirtualWaveBackend;

namespace {

// A component on the virtual device whose owner fills `signalBuffers` buffers, the
// k-th one with the byte value k, and records the start and stop notices.
class AudioOutTest : public ::testing::Test {
protected:
    AudioOutTest() {
        audio_test::App();
        out.OnStart = [this](void*) { events.push_back("start"); };
        out.OnStop = [this](void*) { events.push_back("stop"); };
        out.OnFillBuffer = [this](uint8_t* buffer, int32_t& size) {
            std::fill(buffer, buffer + size, static_cast<uint8_t>(fills));
            return fills++ < signalBuffers;
        };
        out.SetBufferSize(512);
    }

    // Plays everything queued and delivers the notices, until the device stays idle.
    void PlayToEnd() {
        for (int round = 0; round < 100 && device.QueuedBuffers() > 0; ++round) {
            device.PlayAll();
            Pump();
        }
    }

    // The played bytes, one value per whole buffer of `bytes` bytes.
    std::vector<int> PlayedBuffers(size_t bytes) const {
        std::vector<int> values;
        const auto& played = device.Played();
        for (size_t at = 0; at + bytes <= played.size(); at += bytes) {
            bool uniform = std::all_of(played.begin() + at, played.begin() + at + bytes,
                                       [&](uint8_t b) { return b == played[at]; });
            values.push_back(uniform ? played[at] : -1);
        }
        return values;
    }

    VirtualWaveBackend device;
    TAudioOut out{device};
    std::vector<std::string> events;
    int signalBuffers = 1000;
    int fills = 0;
};

using Events = std::vector<std::string>;

TEST(AudioOutSettings, DefaultsAndSetterRules) {
    VirtualWaveBackend device;
    TAudioOut out(device);
    EXPECT_EQ(out.BufferSize(), 8192);
    EXPECT_EQ(out.NumBuffers(), 4);
    EXPECT_EQ(out.FrameRate(), 22050);
    EXPECT_FALSE(out.Stereo());
    EXPECT_EQ(out.Quantization(), 16);
    EXPECT_EQ(out.WaveDevice(), -1);
    EXPECT_FALSE(out.Paused());
    EXPECT_FALSE(out.Active());
    EXPECT_EQ(out.ErrorMessage(), "");
    EXPECT_EQ(out.UsableBufferSize(), 8192);

    struct Case {
        int32_t bufferSize, numBuffers;
        uint16_t bits;
        int32_t wantSize, wantNum;
        uint16_t wantBits;
    };
    for (const Case& c :
         {Case{100, 1, 12, 512, 2, 16}, Case{512, 9, 4, 512, 4, 8}, Case{513, 3, 8, 513, 3, 8},
          Case{-5, -1, 0, 512, 2, 8}, Case{65536, 4, 16, 65536, 4, 16}}) {
        out.SetBufferSize(c.bufferSize);
        out.SetNumBuffers(c.numBuffers);
        out.SetQuantization(c.bits);
        EXPECT_EQ(out.BufferSize(), c.wantSize) << c.bufferSize;
        EXPECT_EQ(out.NumBuffers(), c.wantNum) << c.numBuffers;
        EXPECT_EQ(out.Quantization(), c.wantBits) << c.bits;
    }
}

TEST(AudioOutSettings, FormatAndUsableSize) {
    VirtualWaveBackend device;
    TAudioOut out(device);
    struct Case {
        bool stereo;
        uint16_t bits;
        int32_t size, usable;
        uint16_t block;
    };
    for (const Case& c : {Case{true, 16, 8190, 8188, 4}, Case{false, 16, 8191, 8190, 2},
                          Case{true, 8, 8191, 8190, 2}, Case{false, 8, 8191, 8191, 1}}) {
        out.SetStereo(c.stereo);
        out.SetQuantization(c.bits);
        out.SetFrameRate(44100);
        out.SetBufferSize(c.size);
        EXPECT_EQ(out.UsableBufferSize(), c.usable) << c.size;
        EXPECT_EQ(out.Stereo(), c.stereo);
        EXPECT_EQ(out.Format().channels, c.stereo ? 2 : 1);
        EXPECT_EQ(out.Format().blockAlign, c.block);
        EXPECT_EQ(out.Format().avgBytesPerSec, c.block * 44100u);
        EXPECT_EQ(out.Format().formatTag, 1);
    }
}

// The back end sizes its own buffering after the ring: whole frames of the usable
// size, the current count, and a size changed while playing only from the next open.
TEST_F(AudioOutTest, TheBackEndLearnsTheRingAtOpen) {
    struct Case {
        bool stereo;
        int32_t size, count;
        uint32_t bytes, buffers;
    };
    for (const Case& c :
         {Case{true, 8190, 3, 8188, 3}, Case{false, 1001, 9, 1000, 4}, Case{true, 100, 2, 512, 2}}) {
        out.SetStereo(c.stereo);
        out.SetBufferSize(c.size);
        out.SetNumBuffers(c.count);
        ASSERT_TRUE(out.Start()) << out.ErrorMessage();
        EXPECT_EQ(device.LastRing().bufferBytes, c.bytes) << c.size;
        EXPECT_EQ(device.LastRing().buffers, c.buffers) << c.count;
        out.SetBufferSize(4096);
        out.StopAtOnce();
        Pump();
        ASSERT_TRUE(out.Start()) << out.ErrorMessage();
        EXPECT_EQ(device.LastRing().bufferBytes, 4096u) << "after " << c.size;
        out.StopAtOnce();
        Pump();
    }
}

// A start at an instant reaches the device; the next start without one starts
// at once.
TEST_F(AudioOutTest, AStartTimeServesOneStart) {
    const StartTime at = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    out.SetStartTime(at);
    ASSERT_TRUE(out.Start()) << out.ErrorMessage();
    EXPECT_EQ(device.LastStartTime(), at);
    out.StopAtOnce();
    Pump();
    ASSERT_TRUE(out.Start()) << out.ErrorMessage();
    EXPECT_FALSE(device.LastStartTime().has_value());
    out.StopAtOnce();
    Pump();
}

TEST_F(AudioOutTest, PlaysEveryFilledBufferInOrderThenCloses) {
    signalBuffers = 6;
    out.SetWaveDevice(2);
    out.SetStereo(true);
    ASSERT_TRUE(out.Start()) << out.ErrorMessage();
    EXPECT_EQ(device.LastDeviceNumber(), 2);
    EXPECT_EQ(device.LastFormat().channels, 2);
    EXPECT_TRUE(out.Active());
    EXPECT_EQ(out.BuffersFilled(), 4);
    EXPECT_EQ(out.BuffersInPlay(), 4);
    EXPECT_EQ(device.QueuedBuffers(), 4);
    EXPECT_TRUE(events.empty()) << "OnStart waits for the open notice";
    Pump();
    EXPECT_EQ(events, Events{"start"});

    device.Advance(128);  // one buffer of 512 stereo bytes
    Pump();
    EXPECT_EQ(out.BuffersDone(), 1);
    EXPECT_EQ(out.BuffersFilled(), 5);
    EXPECT_EQ(out.NextBuffer(), 1);

    PlayToEnd();
    EXPECT_EQ(PlayedBuffers(512), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(device.Played().size(), 6u * 512);
    EXPECT_EQ(events, (Events{"start", "stop"}));
    EXPECT_FALSE(out.Active());
    EXPECT_FALSE(out.DeviceOpen());
    EXPECT_EQ(out.BuffersDone(), 6);
    EXPECT_EQ(device.Closes(), 1);
}

TEST_F(AudioOutTest, SignalShorterThanOneBufferFailsButStillNotifiesOpenAndClose) {
    signalBuffers = 0;
    EXPECT_FALSE(out.Start());
    EXPECT_EQ(out.ErrorMessage(), "There must be at least one filled buffer");
    EXPECT_FALSE(out.Active());
    EXPECT_FALSE(out.DeviceOpen());
    EXPECT_EQ(device.Opens(), 1);
    EXPECT_EQ(device.Closes(), 1);
    Pump();
    EXPECT_EQ(events, (Events{"start", "stop"}));
    EXPECT_TRUE(device.Played().empty());
}

// The fill that answers false ends the signal: its buffer is not written, no fill is
// asked after it, and the close follows the last buffer that holds signal, at start
// as well as while playing.
TEST_F(AudioOutTest, TheCloseFollowsTheLastFilledBuffer) {
    for (int signal : {3, 6}) {
        SCOPED_TRACE(signal);
        events.clear();
        device.ClearPlayed();
        fills = 0;
        signalBuffers = signal;
        ASSERT_TRUE(out.Start());
        EXPECT_EQ(device.QueuedBuffers(), std::min(signal, 4));
        Pump();
        for (int played = 1; played < signal; ++played) {
            device.Advance(256);
            Pump();
        }
        EXPECT_TRUE(out.DeviceOpen()) << "the last buffer is still queued";
        EXPECT_EQ(events, Events{"start"});
        device.Advance(256);
        Pump();
        EXPECT_FALSE(out.DeviceOpen());
        EXPECT_EQ(events, (Events{"start", "stop"}));
        EXPECT_EQ(static_cast<int>(device.Played().size()), signal * 512);
        EXPECT_EQ(fills, signal + 1) << "no fill after the one that ended the signal";
    }
}

TEST_F(AudioOutTest, StopAtOnceDuringPlayStopsOnceAndNothingRestarts) {
    ASSERT_TRUE(out.Start());
    Pump();
    device.Advance(100);
    const int fillsBefore = fills;
    out.StopAtOnce();
    EXPECT_FALSE(out.Active());
    EXPECT_FALSE(out.DeviceOpen());
    EXPECT_EQ(device.Resets(), 1);
    Pump();
    device.PlayAll();
    Pump();
    EXPECT_EQ(events, (Events{"start", "stop"}));
    EXPECT_EQ(fills, fillsBefore);
    EXPECT_EQ(device.Opens(), 1);
    EXPECT_EQ(device.Played().size(), 200u) << "nothing after the stop";
    out.StopAtOnce();  // without an open device: nothing
    EXPECT_EQ(device.Resets(), 1);
}

TEST_F(AudioOutTest, StartWhileDrainingIsRefused) {
    signalBuffers = 3;
    ASSERT_TRUE(out.Start());
    Pump();
    device.Advance(256);
    Pump();
    ASSERT_TRUE(out.Active()) << "draining: the signal has ended, buffers are in play";
    EXPECT_FALSE(out.Start());
    EXPECT_EQ(out.ErrorMessage(), "Wave output device is already open");
    EXPECT_EQ(device.Opens(), 1);
}

TEST_F(AudioOutTest, PausedBeforeStartQueuesButPlaysNothingUntilResumed) {
    out.SetPaused(true);
    EXPECT_EQ(device.Opens(), 0);
    ASSERT_TRUE(out.Start());
    EXPECT_TRUE(device.IsPaused());
    EXPECT_EQ(device.QueuedBuffers(), 4);
    device.Advance(1000);
    EXPECT_TRUE(device.Played().empty());
    out.SetPaused(false);
    EXPECT_FALSE(device.IsPaused());
    device.Advance(256);
    EXPECT_EQ(device.Played().size(), 512u);
}

TEST_F(AudioOutTest, PauseDuringPlayHoldsAndStopClearsIt) {
    ASSERT_TRUE(out.Start());
    out.SetPaused(true);
    EXPECT_TRUE(device.IsPaused());
    device.Advance(1000);
    EXPECT_TRUE(device.Played().empty());
    out.StopAtOnce();
    EXPECT_FALSE(out.Paused()) << "the next start is not paused";
}

TEST(AudioOutFailures, AtStartReportTheDeviceTextAndCloseAgain) {
    struct Case {
        VirtualFailure where;
        bool opened;
    };
    for (const Case& c : {Case{VirtualFailure::Open, false}, Case{VirtualFailure::Prepare, true},
                          Case{VirtualFailure::Write, true}}) {
        VirtualWaveBackend failing;
        TAudioOut out(failing);
        Events seen;
        out.OnStart = [&](void*) { seen.push_back("start"); };
        out.OnStop = [&](void*) { seen.push_back("stop"); };
        out.OnFillBuffer = [](uint8_t*, int32_t&) { return true; };
        failing.Fail(c.where, -16, "Device or resource busy");
        EXPECT_FALSE(out.Start());
        EXPECT_EQ(out.ErrorMessage(), "Device or resource busy");
        EXPECT_FALSE(out.Active());
        EXPECT_FALSE(out.DeviceOpen());
        EXPECT_FALSE(failing.IsOpen());
        EXPECT_FALSE(out.DeviceFailed()) << "Start itself reports it";
        Pump();
        EXPECT_EQ(seen, c.opened ? (Events{"start", "stop"}) : Events{});
    }
}

TEST_F(AudioOutTest, ErrorTextIsCutTo255Characters) {
    device.Fail(VirtualFailure::Open, 5, std::string(300, 'x'));
    EXPECT_FALSE(out.Start());
    EXPECT_EQ(out.ErrorMessage(), std::string(255, 'x'));
}

TEST_F(AudioOutTest, WriteFailureDuringPlayDrainsTheQueueAndCloses) {
    ASSERT_TRUE(out.Start());
    Pump();
    device.Fail(VirtualFailure::Write, 7, "Input/output error");
    device.Advance(256);
    Pump();
    EXPECT_EQ(out.ErrorMessage(), "Input/output error");
    EXPECT_TRUE(out.DeviceFailed());
    EXPECT_FALSE(out.ContinueFilling());
    EXPECT_TRUE(out.Active());
    PlayToEnd();
    EXPECT_FALSE(out.DeviceOpen());
    EXPECT_EQ(PlayedBuffers(512), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(events, (Events{"start", "stop"}));
}

TEST_F(AudioOutTest, BufferSizeChangedWhilePlayingWaitsForTheClose) {
    signalBuffers = 3;
    ASSERT_TRUE(out.Start());
    out.SetBufferSize(1024);
    EXPECT_EQ(out.BufferSize(), 1024);
    PlayToEnd();
    EXPECT_EQ(PlayedBuffers(512), (std::vector<int>{0, 1, 2}));
    device.ClearPlayed();
    fills = 0;
    ASSERT_TRUE(out.Start());
    PlayToEnd();
    EXPECT_EQ(PlayedBuffers(1024), (std::vector<int>{0, 1, 2}));
}

TEST_F(AudioOutTest, LateNoticesOfAClosedDeviceLeaveTheNextRunAlone) {
    ASSERT_TRUE(out.Start());
    out.StopAtOnce();
    fills = 0;
    ASSERT_TRUE(out.Start());
    Pump();  // the old device's done and close notices, then the new open notice
    EXPECT_EQ(events, (Events{"start", "stop", "start"}));
    EXPECT_EQ(out.BuffersDone(), 0);
    EXPECT_EQ(out.BuffersFilled(), 4);
    EXPECT_TRUE(out.Active());
    EXPECT_EQ(device.QueuedBuffers(), 4);
}

TEST_F(AudioOutTest, FillMayShortenABufferButNeverLengthenIt) {
    signalBuffers = 4;
    out.OnFillBuffer = [this](uint8_t* buffer, int32_t& size) {
        std::fill(buffer, buffer + size, uint8_t{9});
        size = fills == 0 ? 100 : 1 << 20;
        return fills++ < signalBuffers;
    };
    ASSERT_TRUE(out.Start());
    PlayToEnd();
    EXPECT_EQ(device.Played().size(), 100u + 512 + 512 + 512);
}

}  // namespace
