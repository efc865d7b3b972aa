// The ALSA back end meets the stream's failures it must recover from, made on
// purpose: this program stands in front of libasound for the calls below and
// passes each on to it unless a test asked for a failure, a full buffer or a
// short write. Runs through scripts/with-pulse.sh.

#include <gtest/gtest.h>

#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

#include "audio/alsa_backend.h"
#include "audio/audio_out.h"
#include "tests/audio/audio_test_support.h"
#include "tests/audio/output_matrix.h"

namespace {

// The error the next call returns instead of being made; 0: none. Set by the
// test (main thread), taken by the device thread or the main thread.
std::atomic<int> nextWriteError = 0;
// While set, every write finds ALSA's buffer full, so that what is queued stays
// unwritten until the test lets go.
std::atomic<bool> holdWrites = false;
// When set, the next write hands ALSA all but this many frames, and the writes
// after it are held.
std::atomic<int> shortWriteBy = 0;
// When set, the frames handed to ALSA must carry the numbers 0, 1, 2 … in turn
// (output_matrix.h); `framesSeen` counts those that did, `frameFaults` the writes
// that broke the run or had no data.
std::atomic<bool> checkFrames = false;
std::atomic<int64_t> framesSeen = 0;
std::atomic<int> frameFaults = 0;
std::atomic<int> nextUnpauseError = 0;
// Opens refused as by a sound server busy with other connections, from now on.
std::atomic<int> refusedOpens = 0;
std::atomic<int> unpauses = 0;
// Drops and prepares of a stream made on the test's own thread (where the window
// stops a run), not on the device's thread or the thread that closes a failed stream.
const std::thread::id testThread = std::this_thread::get_id();
std::atomic<int> testThreadResets = 0;

// The frames at `data` go on from the last frame handed to ALSA.
bool CountsOn(const uint8_t* data, snd_pcm_uframes_t frames) {
    if (!data) return frames == 0;
    const QByteArray bytes = QByteArray::fromRawData(
        reinterpret_cast<const char*>(data), static_cast<qsizetype>(frames) * matrix_test::kFrameBytes);
    for (snd_pcm_uframes_t i = 0; i < frames; ++i)
        if (matrix_test::FrameNumber(bytes, static_cast<int64_t>(i)) != framesSeen + static_cast<int64_t>(i))
            return false;
    return true;
}

template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" snd_pcm_sframes_t snd_pcm_writei(snd_pcm_t* pcm, const void* buffer, snd_pcm_uframes_t size) {
    static const auto real =
        Real<snd_pcm_sframes_t (*)(snd_pcm_t*, const void*, snd_pcm_uframes_t)>("snd_pcm_writei");
    if (const int error = nextWriteError.exchange(0)) return error;
    if (holdWrites) return -EAGAIN;
    if (const int by = shortWriteBy.exchange(0); by > 0 && size > static_cast<snd_pcm_uframes_t>(by)) {
        size -= static_cast<snd_pcm_uframes_t>(by);
        holdWrites = true;
    }
    if (checkFrames && !CountsOn(static_cast<const uint8_t*>(buffer), size)) {
        ++frameFaults;
        return -EINVAL;
    }
    const snd_pcm_sframes_t written = real(pcm, buffer, size);
    if (checkFrames && written > 0) framesSeen += written;
    return written;
}

extern "C" int snd_pcm_open(snd_pcm_t** pcm, const char* name, snd_pcm_stream_t stream, int mode) {
    static const auto real = Real<int (*)(snd_pcm_t**, const char*, snd_pcm_stream_t, int)>("snd_pcm_open");
    if (refusedOpens > 0) {
        --refusedOpens;
        return -ECONNREFUSED;
    }
    return real(pcm, name, stream, mode);
}

extern "C" int snd_pcm_pause(snd_pcm_t* pcm, int enable) {
    static const auto real = Real<int (*)(snd_pcm_t*, int)>("snd_pcm_pause");
    if (!enable) {
        ++unpauses;
        if (const int error = nextUnpauseError.exchange(0)) return error;
    }
    return real(pcm, enable);
}

extern "C" int snd_pcm_drop(snd_pcm_t* pcm) {
    static const auto real = Real<int (*)(snd_pcm_t*)>("snd_pcm_drop");
    if (std::this_thread::get_id() == testThread) ++testThreadResets;
    return real(pcm);
}

extern "C" int snd_pcm_prepare(snd_pcm_t* pcm) {
    static const auto real = Real<int (*)(snd_pcm_t*)>("snd_pcm_prepare");
    if (std::this_thread::get_id() == testThread) ++testThreadResets;
    return real(pcm);
}

namespace {

using audio_test::RunUntil;

constexpr int kRate = 44100;
constexpr int kBufferBytes = 8192;

// A run of `buffers` full buffers, then the end.
class CountedPlay {
public:
    explicit CountedPlay(int buffers) : out(backend), left_(buffers) {
        audio_test::App();
        out.SetStereo(true);
        out.SetFrameRate(kRate);
        out.SetNumBuffers(4);
        out.SetBufferSize(kBufferBytes);
        out.OnFillBuffer = [this](uint8_t* buffer, int32_t& size) {
            std::memset(buffer, 0x11, static_cast<size_t>(size));
            return --left_ > 0;
        };
        out.OnStop = [this](void*) { ++stops; };
    }

    qvx::audio::AlsaWaveBackend backend;
    qvx::audio::TAudioOut out;
    int stops = 0;

private:
    int left_;
};

bool WaitWithoutEvents(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class AlsaFaults : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("QVX_PULSE_SINK")) GTEST_SKIP() << "run through scripts/with-pulse.sh";
        nextWriteError = 0;
        holdWrites = false;
        shortWriteBy = 0;
        checkFrames = false;
        framesSeen = 0;
        frameFaults = 0;
        nextUnpauseError = 0;
        refusedOpens = 0;
        unpauses = 0;
        testThreadResets = 0;
    }
};

// An under-run, a suspend or an interrupted call at the write is recovered: the
// run plays to its end and reports nothing.
TEST_F(AlsaFaults, AFailedWriteThatCanBeRecoveredIsNoDeviceError) {
    for (const int error : {-EPIPE, -ESTRPIPE, -EINTR}) {
        SCOPED_TRACE(std::strerror(-error));
        CountedPlay play(30);
        ASSERT_TRUE(play.out.Start()) << play.out.ErrorMessage();
        ASSERT_TRUE(RunUntil([] { return false; }, 100) || true);
        nextWriteError = error;
        ASSERT_TRUE(RunUntil([&] { return play.stops > 0; }, 10000));
        EXPECT_EQ(nextWriteError, 0) << "the write was made";
        EXPECT_FALSE(play.out.DeviceFailed()) << play.out.ErrorMessage();
    }
}

TEST_F(AlsaFaults, AWriteErrorThatCannotBeRecoveredEndsTheRunWithTheDevicesText) {
    CountedPlay play(1000);
    ASSERT_TRUE(play.out.Start()) << play.out.ErrorMessage();
    RunUntil([] { return false; }, 100);
    nextWriteError = -EIO;
    ASSERT_TRUE(RunUntil([&] { return play.stops > 0; }, 10000));
    EXPECT_TRUE(play.out.DeviceFailed());
    EXPECT_NE(play.out.ErrorMessage().find(std::strerror(EIO)), std::string::npos) << play.out.ErrorMessage();
}

// A sound server that refuses the connection for a moment (the other generators of
// a synchronised start connect at the same instant) is asked again and the run
// plays; one that keeps refusing fails the start with its text.
TEST_F(AlsaFaults, AConnectionRefusedForAMomentIsTriedAgain) {
    {
        CountedPlay play(10);
        refusedOpens = 3;
        ASSERT_TRUE(play.out.Start()) << play.out.ErrorMessage();
        EXPECT_EQ(refusedOpens, 0);
        ASSERT_TRUE(RunUntil([&] { return play.stops > 0; }, 10000));
        EXPECT_FALSE(play.out.DeviceFailed()) << play.out.ErrorMessage();
    }
    CountedPlay play(10);
    refusedOpens = 1000;
    EXPECT_FALSE(play.out.Start());
    EXPECT_NE(play.out.ErrorMessage().find(std::strerror(ECONNREFUSED)), std::string::npos)
        << play.out.ErrorMessage();
}

// An under-run met while the rest of a buffer is written: that rest follows, and
// the next buffer after it. The first buffer goes to ALSA in part; the writes of
// the others wait until the test has armed the under-run for the next write, the
// rest of the first.
TEST_F(AlsaFaults, AnUnderRunInTheMiddleOfABufferLosesNoFrame) {
    constexpr int kBuffers = 8;
    constexpr int64_t kFrames = kBuffers * kBufferBytes / matrix_test::kFrameBytes;
    CountedPlay play(kBuffers + 1);
    int64_t filled = 0;
    play.out.OnFillBuffer = [&filled](uint8_t* buffer, int32_t& size) {
        if (filled == kFrames) return false;
        for (int32_t at = 0; at + matrix_test::kFrameBytes <= size; at += matrix_test::kFrameBytes)
            matrix_test::WriteFrame(buffer + at, filled++);
        return true;
    };
    checkFrames = true;
    shortWriteBy = 100;
    ASSERT_TRUE(play.out.Start()) << play.out.ErrorMessage();
    ASSERT_TRUE(holdWrites) << "the first write went to ALSA in part";
    nextWriteError = -EPIPE;
    holdWrites = false;
    ASSERT_TRUE(RunUntil([&] { return play.stops > 0; }, 10000));
    EXPECT_EQ(nextWriteError, 0) << "the rest was written";
    EXPECT_EQ(frameFaults, 0) << "frames were left out or written twice";
    EXPECT_EQ(framesSeen, kFrames);
    EXPECT_FALSE(play.out.DeviceFailed()) << play.out.ErrorMessage();
}

// A stream that cannot be taken out of its pause is started again from its
// queue, and the run goes on to its end.
TEST_F(AlsaFaults, AFailedUnpauseIsRecovered) {
    CountedPlay play(40);
    ASSERT_TRUE(play.out.Start()) << play.out.ErrorMessage();
    RunUntil([] { return false; }, 200);
    play.out.SetPaused(true);
    RunUntil([] { return false; }, 200);
    nextUnpauseError = -EBADFD;
    play.out.SetPaused(false);
    EXPECT_EQ(unpauses, 1) << "the stream was held by the sound server";
    ASSERT_TRUE(RunUntil([&] { return play.stops > 0; }, 10000));
    EXPECT_FALSE(play.out.DeviceFailed()) << play.out.ErrorMessage();
}

// A stop that comes after the stream failed, before its notices were handled,
// leaves the stream alone (a stalled server would hold the window there);
// a stop of a healthy stream does drop it. The run starts at an instant well
// ahead: until then the device thread writes the silence before it, so that the
// failed write is the device thread's, whatever the main thread's refills took.
TEST_F(AlsaFaults, AStopAfterTheStreamFailedDoesNotTouchIt) {
    for (const bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "failed" : "healthy");
        CountedPlay play(1000);
        play.out.SetStartTime(std::chrono::steady_clock::now() + std::chrono::seconds(5));
        ASSERT_TRUE(play.out.Start()) << play.out.ErrorMessage();
        RunUntil([] { return false; }, 100);
        if (failed) {
            nextWriteError = -EIO;
            // The device thread takes the error and fails under its lock, which the stop
            // waits for; no event is handled meanwhile, so the failure's notices wait.
            ASSERT_TRUE(WaitWithoutEvents([] { return nextWriteError == 0; }));
        }
        testThreadResets = 0;
        play.out.StopAtOnce();
        if (failed)
            EXPECT_EQ(testThreadResets, 0);
        else
            EXPECT_GT(testThreadResets, 0);
        ASSERT_TRUE(RunUntil([&] { return play.stops > 0; }, 10000));
    }
}

}  // namespace
