// How soon what the wave output plays through ALSA is heard: a looping 1000 Hz sine
// starts, changes to 1500 Hz and stops, each at a moment marked on the recording of
// a null sink of its own at the stream's rate; the recording shows when each was
// heard. Runs under scripts/with-pulse.sh. Usage:
//   audio_latency_probe RATE BUFFER_BYTES BUFFERS
// Prints one line: RATE BYTES BUFFERS RING_MS CHANGE_MS START_MS STOP_MS, the
// milliseconds from each command to the first recorded frame that shows it. Exit
// status 1 with the reason on standard error when something could not be measured.

#include <QCoreApplication>
#include <QProcess>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <optional>
#include <string>

#include "audio/alsa_backend.h"
#include "audio/audio_out.h"
#include "tests/audio/audio_test_support.h"

namespace {

using audio_test::Pactl;
using audio_test::RunUntil;

constexpr int kFrameBytes = 4;                   // 16-bit stereo
constexpr double kBefore = 1000, kAfter = 1500;  // [Hz]
constexpr double kAmplitude = 16000;

// A null sink at `rate` and a recording of its monitor; frames counts what has
// arrived so far, the recording's clock.
class SinkRecording {
public:
    explicit SinkRecording(int rate) : sink_(QString("qvxlat%1").arg(QCoreApplication::applicationPid())) {
        module_ = Pactl({"load-module", "module-null-sink", "sink_name=" + sink_,
                         QString("rate=%1").arg(rate), "channels=2", "format=s16le", "norewinds=1"});
        parec_.start("parec", {"--raw", "--format=s16le", QString("--rate=%1").arg(rate), "--channels=2",
                               "--latency-msec=5", "--device=" + sink_ + ".monitor"});
    }
    ~SinkRecording() {
        parec_.kill();
        parec_.waitForFinished(5000);
        Pactl({"unload-module", module_});
    }
    const QString& sink() const { return sink_; }
    bool started() {
        return parec_.waitForStarted(5000) && RunUntil([&] { return frames() > 0; }, 10000);
    }
    // Frames recorded up to now.
    int64_t frames() {
        while (parec_.waitForReadyRead(0)) {
        }
        bytes_ += parec_.readAllStandardOutput();
        return bytes_.size() / kFrameBytes;
    }
    int16_t left(int64_t frame) const {
        int16_t sample = 0;
        std::memcpy(&sample, bytes_.constData() + frame * kFrameBytes, sizeof sample);
        return sample;
    }

private:
    QString sink_;
    QString module_;
    QProcess parec_;
    QByteArray bytes_;
};

// The first frame from `from` on that is not silent; -1 when there is none.
int64_t FirstSound(SinkRecording& recording, int64_t from) {
    for (int64_t f = from; f < recording.frames(); ++f)
        if (recording.left(f) != 0) return f;
    return -1;
}

// The last frame that is not silent.
int64_t LastSound(SinkRecording& recording) {
    for (int64_t f = recording.frames() - 1; f >= 0; --f)
        if (recording.left(f) != 0) return f;
    return -1;
}

// The upward zero crossing from `from` on that begins the first period shorter than
// halfway between the two tones' periods; -1 when there is none.
int64_t FirstShortPeriod(SinkRecording& recording, int64_t from, int rate) {
    const double limit = (rate / kBefore + rate / kAfter) / 2;
    int64_t previous = -1;
    for (int64_t f = std::max<int64_t>(from, 1); f < recording.frames(); ++f) {
        if (!(recording.left(f - 1) < 0 && recording.left(f) >= 0)) continue;
        if (previous >= 0 && f - previous < limit) return previous;
        previous = f;
    }
    return -1;
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "audio_latency_probe: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: audio_latency_probe RATE BUFFER_BYTES BUFFERS\n");
        return 2;
    }
    audio_test::App();
    const int rate = std::atoi(argv[1]), bytes = std::atoi(argv[2]), buffers = std::atoi(argv[3]);
    SinkRecording recording(rate);
    if (!recording.started()) return Fail("parec records nothing");
    qputenv("PULSE_SINK", recording.sink().toUtf8());

    qvx::audio::AlsaWaveBackend backend;
    qvx::audio::TAudioOut out(backend);
    out.SetStereo(true);
    out.SetFrameRate(rate);
    out.SetBufferSize(bytes);
    out.SetNumBuffers(buffers);
    double frequency = kBefore, phase = 0;
    out.OnFillBuffer = [&](uint8_t* buffer, int32_t& size) {
        for (int32_t at = 0; at + kFrameBytes <= size; at += kFrameBytes) {
            const auto sample = static_cast<int16_t>(std::lround(kAmplitude * std::sin(phase)));
            const int16_t frame[2] = {sample, sample};
            std::memcpy(buffer + at, frame, sizeof frame);
            phase = std::fmod(phase + 2 * std::numbers::pi * frequency / rate, 2 * std::numbers::pi);
        }
        return true;
    };
    bool stopped = false;
    out.OnStop = [&](void*) { stopped = true; };
    const int ringMs = out.UsableBufferSize() * out.NumBuffers() * 1000 / (rate * kFrameBytes);
    const auto wait = [&](int ms) { RunUntil([] { return false; }, ms); };

    wait(300);  // silence first
    const int64_t startMark = recording.frames();
    if (!out.Start()) return Fail(out.ErrorMessage());
    wait(std::max(ringMs, 80) + 700);
    const int64_t changeMark = recording.frames();
    frequency = kAfter;
    wait(std::max(ringMs, 80) + 700);
    const int64_t stopMark = recording.frames();
    out.StopAtOnce();
    if (!RunUntil([&] { return stopped; }, 5000)) return Fail("no close notice");
    wait(300);

    const int64_t started = FirstSound(recording, startMark);
    const int64_t changed = FirstShortPeriod(recording, changeMark, rate);
    const int64_t ended = LastSound(recording);
    if (started < 0) return Fail("nothing was heard");
    if (changed < 0) return Fail("the change was not heard");
    const auto ms = [rate](int64_t frames) { return static_cast<double>(frames) * 1000 / rate; };
    std::printf("%d %d %d %d %.1f %.1f %.1f\n", rate, bytes, buffers, ringMs, ms(changed - changeMark),
                ms(started - startMark), ms(ended + 1 - stopMark));
    return 0;
}
