// How soon what the wave output plays is heard: a looping 1000 Hz sine starts,
// changes to 1500 Hz and stops, each at a moment marked on the recording of the
// sink it plays into; the recording shows when each was heard. Usage:
//   audio_latency_probe RATE BUFFER_BYTES BUFFERS
//     through ALSA into a null sink of its own at the stream's rate, under
//     scripts/with-pulse.sh;
//   audio_latency_probe RATE BUFFER_BYTES BUFFERS MODULES CAPTURE
//     through the PipeWire module in the folder MODULES into the sink of
//     scripts/with-pipewire.sh, recorded by the capture client CAPTURE.
// Prints one line: RATE BYTES BUFFERS RING_MS CHANGE_MS START_MS STOP_MS CYCLE_MS,
// the milliseconds from each command to the first recorded frame that shows it,
// and the graph's cycle (0 through ALSA). A PipeWire start includes the linking
// of the stream to the sink, which no session manager does here. Exit status 1
// with the reason on standard error when something could not be measured.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>

#include "audio/alsa_backend.h"
#include "audio/audio_out.h"
#include "audio/system_backend.h"
#include "tests/audio/audio_test_support.h"

namespace {

using audio_test::Pactl;
using audio_test::RunUntil;

constexpr int kFrameBytes = 4;                   // 16-bit stereo
constexpr double kBefore = 1000, kAfter = 1500;  // [Hz]
constexpr double kAmplitude = 16000;

// A recording of the sink the probe plays into, from a recorder process that
// writes raw 16-bit stereo frames to its standard output; frames counts what has
// arrived so far, the recording's clock.
class SinkRecording {
public:
    virtual ~SinkRecording() { stop(); }
    bool started() {
        return recorder_.waitForStarted(5000) && RunUntil([&] { return frames() > 0; }, 10000);
    }
    // Frames recorded up to now.
    int64_t frames() {
        while (recorder_.waitForReadyRead(0)) {
        }
        bytes_ += recorder_.readAllStandardOutput();
        return bytes_.size() / kFrameBytes;
    }
    int16_t left(int64_t frame) const {
        int16_t sample = 0;
        std::memcpy(&sample, bytes_.constData() + frame * kFrameBytes, sizeof sample);
        return sample;
    }
    // The output plays into the sink once this holds (after its start).
    virtual bool reaches() { return true; }
    // [frames] of the last graph cycle; 0 where there is none.
    virtual int64_t cycleFrames() { return 0; }

protected:
    void stop() {
        recorder_.kill();
        recorder_.waitForFinished(5000);
    }

    QProcess recorder_;

private:
    QByteArray bytes_;
};

// A null sink of its own at `rate` on the PulseAudio server, recorded from its
// monitor; ALSA's stream goes there.
class PulseRecording : public SinkRecording {
public:
    explicit PulseRecording(int rate) : sink_(QString("qvxlat%1").arg(QCoreApplication::applicationPid())) {
        module_ = Pactl({"load-module", "module-null-sink", "sink_name=" + sink_,
                         QString("rate=%1").arg(rate), "channels=2", "format=s16le", "norewinds=1"});
        recorder_.start("parec", {"--raw", "--format=s16le", QString("--rate=%1").arg(rate), "--channels=2",
                                  "--latency-msec=5", "--device=" + sink_ + ".monitor"});
        qputenv("PULSE_SINK", sink_.toUtf8());
    }
    ~PulseRecording() override {
        stop();
        Pactl({"unload-module", module_});
    }

private:
    QString sink_;
    QString module_;
};

// One pw-link of port `from` to port `to`; true when it linked them.
bool Linked(const QString& from, const QString& to) {
    QProcess link;
    link.setStandardErrorFile(QProcess::nullDevice());
    link.start("pw-link", {from, to});
    return link.waitForFinished(10000) && link.exitStatus() == QProcess::NormalExit && link.exitCode() == 0;
}

// Links the FL and FR ports named `from`… to those named `to`…, once they are
// there (their streams connect after a while); false after 10 s a side.
bool PwLinkStereo(const QString& from, const QString& to) {
    for (const char* side : {"FL", "FR"}) {
        QElapsedTimer waited;
        waited.start();
        while (!Linked(from + side, to + side))
            if (waited.elapsed() > 10000) return false;
    }
    return true;
}

// The sink of the private PipeWire daemon, recorded from its monitor by the
// capture client; the stream "quenvox" is linked to it once it is there.
class PipeWireRecording : public SinkRecording {
public:
    PipeWireRecording(const QString& capture, int rate) {
        recorder_.start(capture, {"s16", "2", QString::number(rate), "/dev/stdout", times()});
        linked_ = PwLinkStereo(sink_ + ":monitor_", "qvx-capture:input_");
    }
    bool reaches() override { return linked_ && PwLinkStereo("quenvox:output_", sink_ + ":playback_"); }
    // From the capture's last line: "nanoseconds frames graph-rate".
    int64_t cycleFrames() override {
        std::ifstream lines(times().toStdString());
        std::string line;
        int64_t ns = 0, frames = 0;
        while (std::getline(lines, line)) std::istringstream(line) >> ns >> frames;
        return frames;
    }

private:
    QString times() const { return folder_.filePath("times.txt"); }

    const QString sink_ = qEnvironmentVariable("QVX_PW_SINK");
    QTemporaryDir folder_;
    bool linked_ = false;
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
    if (argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: audio_latency_probe RATE BUFFER_BYTES BUFFERS [MODULES CAPTURE]\n");
        return 2;
    }
    audio_test::App();
    const int rate = std::atoi(argv[1]), bytes = std::atoi(argv[2]), buffers = std::atoi(argv[3]);
    const bool pipeWire = argc == 6;
    std::unique_ptr<SinkRecording> recording;
    if (pipeWire)
        recording = std::make_unique<PipeWireRecording>(argv[5], rate);
    else
        recording = std::make_unique<PulseRecording>(rate);
    if (!recording->started()) return Fail("the recorder records nothing");

    std::unique_ptr<qvx::audio::WaveOutBackend> backend;
    if (pipeWire) {
        auto system = std::make_unique<qvx::audio::SystemWaveBackend>(argv[4], std::cerr);
        if (!system->PlaysThroughPipeWire()) return Fail("no PipeWire daemon answers");
        system->ListDevices();
        backend = std::move(system);
    } else {
        backend = std::make_unique<qvx::audio::AlsaWaveBackend>();
    }
    qvx::audio::TAudioOut out(*backend);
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
    const int64_t startMark = recording->frames();
    if (!out.Start()) return Fail(out.ErrorMessage());
    if (!recording->reaches()) return Fail("the stream could not be linked to the sink");
    wait(std::max(ringMs, 80) + 700);
    const int64_t changeMark = recording->frames();
    frequency = kAfter;
    wait(std::max(ringMs, 80) + 700);
    const int64_t stopMark = recording->frames();
    out.StopAtOnce();
    if (!RunUntil([&] { return stopped; }, 5000)) return Fail("no close notice");
    wait(300);

    const int64_t started = FirstSound(*recording, startMark);
    const int64_t changed = FirstShortPeriod(*recording, changeMark, rate);
    const int64_t ended = LastSound(*recording);
    if (started < 0) return Fail("nothing was heard");
    if (changed < 0) return Fail("the change was not heard");
    const auto ms = [rate](int64_t frames) { return static_cast<double>(frames) * 1000 / rate; };
    std::printf("%d %d %d %d %.1f %.1f %.1f %.1f\n", rate, bytes, buffers, ringMs, ms(changed - changeMark),
                ms(started - startMark), ms(ended + 1 - stopMark), ms(recording->cycleFrames()));
    return 0;
}
