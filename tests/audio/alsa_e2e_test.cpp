// Plays through the ALSA back end into the sound server that scripts/with-pulse.sh
// starts, records the null sink's monitor with parec and compares.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "audio/alsa_backend.h"
#include "audio/alsa_device.h"
#include "audio/audio_out.h"
#include "audio/device_list.h"
#include "tests/audio/audio_test_support.h"

namespace {

using audio_test::RunUntil;

constexpr int kRate = 44100;    // [Hz], the sink's rate
constexpr int kFrameBytes = 4;  // 16-bit stereo
constexpr int kBufferBytes = 8192;
constexpr int kSignalBuffers = 6;
constexpr int kSignalFrames = kSignalBuffers * kBufferBytes / kFrameBytes;
constexpr int kTailFrames = kRate / 10;  // [frames] of silence checked after the signal

// Never zero, so the first recorded non-zero frame marks the start.
int16_t SignalSample(int64_t frame, int channel) {
    return channel == 0 ? static_cast<int16_t>(1000 + frame % 3001)
                        : static_cast<int16_t>(-(1000 + (frame * 7) % 5003));
}

int16_t RecordedSample(const QByteArray& bytes, int64_t frame, int channel) {
    int16_t sample = 0;
    std::memcpy(&sample, bytes.constData() + frame * kFrameBytes + channel * 2, sizeof sample);
    return sample;
}

int64_t FirstNonSilentFrame(const QByteArray& bytes) {
    for (int64_t frame = 0; frame < bytes.size() / kFrameBytes; ++frame)
        if (RecordedSample(bytes, frame, 0) != 0 || RecordedSample(bytes, frame, 1) != 0) return frame;
    return -1;
}

// Records the null sink's monitor with parec while it lives.
class Recorder {
public:
    Recorder() {
        parec_.start("parec", {"--raw", "--format=s16le", "--rate=44100", "--channels=2", "--latency-msec=20",
                               QString("--device=%1.monitor").arg(std::getenv("QVX_PULSE_SINK"))});
    }
    ~Recorder() {
        parec_.terminate();
        parec_.waitForFinished(5000);
    }
    // Whether recording runs: parec has started and delivered its first bytes.
    bool started() {
        return parec_.waitForStarted(5000) && RunUntil(
                                                  [&] {
                                                      take();
                                                      return !bytes.isEmpty();
                                                  },
                                                  10000);
    }
    void take() { bytes += parec_.readAllStandardOutput(); }

    QByteArray bytes;

private:
    QProcess parec_;
};

TEST(AlsaPlayback, SignalArrivesIntactAndTheCloseWaitsForTheLastBuffer) {
    if (!std::getenv("QVX_PULSE_SINK")) GTEST_SKIP() << "run through scripts/with-pulse.sh";
    audio_test::App();

    Recorder recorder;
    ASSERT_TRUE(recorder.started()) << "parec records nothing";
    QByteArray& recorded = recorder.bytes;
    auto record = [&] { recorder.take(); };

    qvx::audio::AlsaWaveBackend backend;
    qvx::audio::TAudioOut out(backend);
    out.SetStereo(true);
    out.SetFrameRate(kRate);
    out.SetNumBuffers(4);
    out.SetBufferSize(kBufferBytes);
    int starts = 0, stops = 0, fills = 0, doneAtStop = -1;
    int64_t frame = 0;
    qint64 playedMs = 0;  // [ms] from Start to OnStop
    QElapsedTimer clock;
    out.OnStart = [&](void*) { ++starts; };
    out.OnStop = [&](void*) {
        ++stops;
        doneAtStop = out.BuffersDone();
        playedMs = clock.elapsed();
    };
    out.OnFillBuffer = [&](uint8_t* buffer, int32_t& size) {
        for (int32_t at = 0; at + kFrameBytes <= size; at += kFrameBytes, ++frame) {
            const int16_t samples[2] = {SignalSample(frame, 0), SignalSample(frame, 1)};
            std::memcpy(buffer + at, samples, sizeof samples);
        }
        return ++fills <= kSignalBuffers;
    };

    clock.start();
    ASSERT_TRUE(out.Start()) << out.ErrorMessage();
    ASSERT_TRUE(RunUntil(
        [&] {
            record();
            return stops > 0;
        },
        10000))
        << "no close notice; done " << out.BuffersDone() << " filled " << out.BuffersFilled() << " fills "
        << fills << " recorded " << recorded.size();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(doneAtStop, kSignalBuffers) << "closed before the last buffer came back";
    EXPECT_GE(playedMs, kSignalFrames * 1000 / kRate * 9 / 10) << "closed before the signal could play";

    int64_t start = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            record();
            start = FirstNonSilentFrame(recorded);
            return start >= 0 && recorded.size() / kFrameBytes >= start + kSignalFrames + kTailFrames;
        },
        10000))
        << "recorded " << recorded.size() << " bytes";
    RunUntil([&] { return stops > 1; }, 50);  // room for a stray second close notice
    EXPECT_EQ(stops, 1);

    int64_t mismatches = 0, firstMismatch = -1;
    for (int64_t f = 0; f < kSignalFrames; ++f)
        for (int channel = 0; channel < 2; ++channel)
            if (RecordedSample(recorded, start + f, channel) != SignalSample(f, channel) && mismatches++ == 0)
                firstMismatch = f;
    EXPECT_EQ(mismatches, 0) << "first at frame " << firstMismatch << ": "
                             << RecordedSample(recorded, start + firstMismatch, 0) << ","
                             << RecordedSample(recorded, start + firstMismatch, 1) << " for "
                             << SignalSample(firstMismatch, 0) << "," << SignalSample(firstMismatch, 1)
                             << " next " << RecordedSample(recorded, start + firstMismatch + 1, 0);
    for (int64_t f = kSignalFrames; f < kSignalFrames + kTailFrames; ++f)
        ASSERT_EQ(RecordedSample(recorded, start + f, 0), 0) << "sound after the signal at frame " << f;
}

// Counts the notices of one device.
class CountingCallback : public qvx::audio::WaveOutCallback {
public:
    int opens = 0, dones = 0, closes = 0;

protected:
    void WomOpen() override { ++opens; }
    void WomDone(qvx::audio::WaveHeader*) override { ++dones; }
    void WomClose() override { ++closes; }
};

// The sink's format: 16-bit stereo at its rate.
qvx::audio::WaveFormat SinkFormat() {
    qvx::audio::WaveFormat format;
    format.channels = 2;
    format.samplesPerSec = kRate;
    format.blockAlign = kFrameBytes;
    format.avgBytesPerSec = kRate * kFrameBytes;
    return format;
}

// Two periods per buffer of the ring and an ALSA buffer that holds the ring and at
// least 80 ms.
TEST(AlsaPlayback, TheStreamIsShapedAfterTheRing) {
    if (!std::getenv("QVX_PULSE_SINK")) GTEST_SKIP() << "run through scripts/with-pulse.sh";
    audio_test::App();
    const qvx::audio::WaveFormat format = SinkFormat();
    struct Case {
        uint32_t bytes, buffers;
    };
    for (const Case& c : {Case{8192, 3}, Case{16384, 4}, Case{4096, 2}}) {
        CountingCallback callback;
        std::unique_ptr<qvx::audio::WaveOutDevice> device;
        ASSERT_EQ(qvx::audio::AlsaWaveDevice::Open("default", format, {c.bytes, c.buffers}, callback, device),
                  0);
        const auto& stream = static_cast<qvx::audio::AlsaWaveDevice&>(*device).StreamSettings();
        EXPECT_EQ(stream.periodFrames, c.bytes / kFrameBytes / 2) << c.bytes;
        const snd_pcm_uframes_t least = (kRate * 80 / 1000 + stream.periodFrames - 1) / stream.periodFrames;
        const snd_pcm_uframes_t periods = std::max<snd_pcm_uframes_t>(2 * c.buffers, least);
        EXPECT_EQ(stream.bufferFrames, periods * stream.periodFrames) << c.bytes << " x " << c.buffers;
        EXPECT_EQ(device->Close(), 0);
        EXPECT_TRUE(RunUntil([&] { return callback.closes == 1; }, 5000));
        EXPECT_EQ(callback.opens, 1);
    }
}

// A stream that ran dry (an under-run) waits, prepared, for ALSA's buffer to
// fill before it starts by itself; a rest shorter than that buffer must be
// started by hand, or it never plays.
TEST(AlsaPlayback, AShortRestAfterTheStreamRanDryStillPlays) {
    if (!std::getenv("QVX_PULSE_SINK")) GTEST_SKIP() << "run through scripts/with-pulse.sh";
    audio_test::App();
    const qvx::audio::WaveFormat format = SinkFormat();
    CountingCallback callback;
    std::unique_ptr<qvx::audio::WaveOutDevice> device;
    constexpr uint32_t kBuffers = 4;
    ASSERT_EQ(qvx::audio::AlsaWaveDevice::Open("default", format, {kBufferBytes, kBuffers}, callback, device),
              0);
    Recorder recorder;
    ASSERT_TRUE(recorder.started()) << "parec records nothing";
    // The rest is the one buffer of 0x2222 samples.
    std::vector<uint8_t> signal(kBufferBytes, 0x11), rest(kBufferBytes, 0x22);
    std::vector<qvx::audio::WaveHeader> headers(kBuffers + 1);
    for (uint32_t i = 0; i <= kBuffers; ++i) {
        headers[i].data = i < kBuffers ? signal.data() : rest.data();
        headers[i].bufferLength = kBufferBytes;
        ASSERT_EQ(device->PrepareHeader(headers[i]), 0);
    }
    // A full ALSA buffer starts by itself and plays out; nothing follows it for a while.
    for (uint32_t i = 0; i < kBuffers; ++i) ASSERT_EQ(device->Write(headers[i]), 0);
    ASSERT_TRUE(RunUntil([&] { return callback.dones == static_cast<int>(kBuffers); }, 5000));
    RunUntil([] { return false; }, 300);

    // One buffer: a quarter of what ALSA holds.
    ASSERT_EQ(device->Write(headers[kBuffers]), 0);
    EXPECT_TRUE(RunUntil([&] { return callback.dones == static_cast<int>(kBuffers) + 1; }, 3000));
    // Its frames reach the sink (a stream that never starts may still report them as played).
    const auto restFrames = [&] {
        recorder.take();
        int64_t frames = 0;
        for (int64_t f = 0; f < recorder.bytes.size() / kFrameBytes; ++f)
            frames += RecordedSample(recorder.bytes, f, 0) == 0x2222;
        return frames;
    };
    EXPECT_TRUE(RunUntil([&] { return restFrames() >= kBufferBytes / kFrameBytes; }, 3000))
        << "the rest never played: " << restFrames() << " frames of it recorded";
    for (qvx::audio::WaveHeader& header : headers) device->UnprepareHeader(header);
    EXPECT_EQ(device->Close(), 0);
    EXPECT_TRUE(RunUntil([&] { return callback.closes == 1; }, 5000));
}

// The device number of a PCM in the list, or -1.
int DeviceNumber(const std::vector<qvx::audio::OutputDevice>& devices, const std::string& pcm) {
    for (size_t i = 0; i < devices.size(); ++i)
        if (devices[i].pcm == pcm) return static_cast<int>(i);
    return -1;
}

TEST(AlsaDevices, TheSoundServerIsListedAndOpens) {
    if (!std::getenv("QVX_PULSE_SINK")) GTEST_SKIP() << "run through scripts/with-pulse.sh";
    const std::vector<qvx::audio::OutputDevice> devices = qvx::audio::OutputDevices();
    const int pulse = DeviceNumber(devices, "pulse");
    ASSERT_GE(pulse, 0);
    EXPECT_EQ(qvx::audio::OutputDeviceNames()[static_cast<size_t>(pulse)], "PulseAudio Sound Server");
    EXPECT_TRUE(qvx::audio::DefaultDeviceUsable());

    audio_test::App();
    qvx::audio::AlsaWaveBackend backend;
    qvx::audio::TAudioOut out(backend);
    out.SetWaveDevice(pulse);
    out.OnFillBuffer = [](uint8_t*, int32_t&) { return true; };
    int stops = 0;
    out.OnStop = [&](void*) { ++stops; };
    ASSERT_TRUE(out.Start()) << out.ErrorMessage();
    out.StopAtOnce();
    EXPECT_FALSE(out.DeviceOpen());
    EXPECT_TRUE(RunUntil([&] { return stops == 1; }, 5000));

    out.SetWaveDevice(static_cast<int32_t>(devices.size()));  // past the list
    EXPECT_FALSE(out.Start());
    EXPECT_EQ(out.ErrorMessage(), "No such device");
}

// The test's sound server runs, no JACK server does: JACK's entry is marked and says why it fails.
TEST(AlsaDevices, ASoundServerThatDoesNotRunIsMarkedAndNamedInTheError) {
    if (!std::getenv("QVX_PULSE_SINK")) GTEST_SKIP() << "run through scripts/with-pulse.sh";
    const std::vector<qvx::audio::OutputDevice> devices = qvx::audio::OutputDevices();
    const int jack = DeviceNumber(devices, "jack");
    if (jack < 0) GTEST_SKIP() << "ALSA's JACK plug-in is not installed";
    EXPECT_EQ(qvx::audio::OutputDeviceNames()[static_cast<size_t>(jack)],
              devices[static_cast<size_t>(jack)].name + qvx::audio::kServerOffMark);

    audio_test::App();
    qvx::audio::AlsaWaveBackend backend;
    qvx::audio::TAudioOut out(backend);
    out.SetWaveDevice(jack);
    out.OnFillBuffer = [](uint8_t*, int32_t&) { return true; };
    EXPECT_FALSE(out.Start());
    EXPECT_EQ(out.ErrorMessage(), "no JACK server is running");
}

// A looping signal through the system default device, until something ends it.
class LoopingPlay {
public:
    LoopingPlay() : out(backend) {
        audio_test::App();
        out.SetStereo(true);
        out.SetFrameRate(kRate);
        out.SetNumBuffers(4);
        out.SetBufferSize(kBufferBytes);
        out.OnFillBuffer = [](uint8_t* buffer, int32_t& size) {
            std::memset(buffer, 0x11, static_cast<size_t>(size));
            return true;
        };
        out.OnStop = [this](void*) { ++stops; };
    }

    qvx::audio::AlsaWaveBackend backend;
    qvx::audio::TAudioOut out;
    int stops = 0;
};

void SignalServer(int signal) {
    const char* pid = std::getenv("QVX_PULSE_PID");
    ASSERT_NE(pid, nullptr);
    ASSERT_EQ(kill(std::atoi(pid), signal), 0);
}

// The sound server stops answering: the output must not sit there looking busy,
// nor wait for the server when it closes.
TEST(AlsaPlayback, AServerThatStopsAnsweringEndsTheRunWithAReason) {
    if (!std::getenv("QVX_PULSE_SINK")) GTEST_SKIP() << "run through scripts/with-pulse.sh";
    LoopingPlay play;
    ASSERT_TRUE(play.out.Start()) << play.out.ErrorMessage();
    RunUntil([] { return false; }, 300);
    QElapsedTimer sinceStop;
    sinceStop.start();
    SignalServer(SIGSTOP);
    const bool stopped = RunUntil([&] { return play.stops > 0; }, 10000);
    // The stall ends the run within seconds, and its close does not wait for the
    // server (which would hold the window for a minute).
    const qint64 waited = sinceStop.elapsed();
    SignalServer(SIGCONT);
    ASSERT_TRUE(stopped);
    EXPECT_LT(waited, 20000);
    EXPECT_TRUE(play.out.DeviceFailed());
    EXPECT_EQ(play.out.ErrorMessage(), "The wave output device stopped playing");
    EXPECT_FALSE(play.out.DeviceOpen());
}

// Last of its program: it kills the sound server.
TEST(AlsaPlaybackLost, AServerThatDiesEndsTheRunWithTheDevicesText) {
    if (!std::getenv("QVX_PULSE_SINK")) GTEST_SKIP() << "run through scripts/with-pulse.sh";
    LoopingPlay play;
    ASSERT_TRUE(play.out.Start()) << play.out.ErrorMessage();
    RunUntil([] { return false; }, 300);
    SignalServer(SIGKILL);
    ASSERT_TRUE(RunUntil([&] { return play.stops > 0; }, 10000));
    EXPECT_TRUE(play.out.DeviceFailed());
    EXPECT_FALSE(play.out.ErrorMessage().empty());
    EXPECT_NE(play.out.ErrorMessage(), "The wave output device stopped playing") << "the device's own text";
    EXPECT_FALSE(play.out.DeviceOpen());
}

}  // namespace
