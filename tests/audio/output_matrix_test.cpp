// Every combination of the output settings (sampling rate × buffer size × buffer
// count) plays through the ALSA back end without a gap. The combinations of one
// rate play side by side, each from a player process of its own into a null sink
// of its own on the sound server that scripts/with-pulse.sh starts, recorded from
// the sink's monitor; every recorded frame must follow the one before. The loaded
// pass does the same for every rate while every core is kept busy.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/cpu_count.h"
#include "tests/audio/audio_test_support.h"
#include "tests/audio/output_matrix.h"
#include "tools/settings_form.h"

namespace {

using audio_test::Pactl;
using audio_test::RunUntil;

using matrix_test::FrameNumber;
using matrix_test::kFrameBytes;

constexpr int kPlayMs = 2500;       // [ms] each combination plays
constexpr int kMinPlayedMs = 2000;  // [ms] of the signal that must have arrived, from its first frame

struct Combination {
    int rate;         // [Hz]
    int bufferBytes;  // [bytes]
    int buffers;
};

std::string Describe(const Combination& c) {
    return std::to_string(c.rate) + " Hz, " + std::to_string(c.buffers) + " x " +
           std::to_string(c.bufferBytes) + " bytes";
}

std::vector<Combination> CombinationsAt(int rate) {
    std::vector<Combination> all;
    for (int bytes : qvx::tools::kBufferSizes)
        for (int buffers : qvx::tools::kBufferCounts) all.push_back({rate, bytes, buffers});
    return all;
}

// One combination: a null sink at its rate, a recorder on the sink's monitor and
// a player into the sink.
struct Play {
    Combination combination;
    QString sink;
    QString module;  // of the sink, for unloading
    QProcess recorder;
    QProcess player;
    QByteArray recorded;

    Play(const Combination& c, int index) : combination(c), sink(QString("qvxm%1").arg(index)) {
        module = Pactl({"load-module", "module-null-sink", "sink_name=" + sink,
                        QString("rate=%1").arg(c.rate), "channels=2", "format=s16le", "norewinds=1"});
    }
    ~Play() {
        for (QProcess* process : {&player, &recorder}) {
            process->kill();
            process->waitForFinished(5000);
        }
        Pactl({"unload-module", module});
    }
    // A recorder not started yet has nothing to read (and would say so on every look).
    void Record() {
        if (recorder.isOpen()) recorded += recorder.readAllStandardOutput();
    }
    void StartRecorder() {
        recorder.start("parec", {"--raw", "--format=s16le", QString("--rate=%1").arg(combination.rate),
                                 "--channels=2", "--latency-msec=50", "--device=" + sink + ".monitor"});
    }
    void StartPlayer() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PULSE_SINK", sink);
        player.setProcessEnvironment(environment);
        player.start(QVX_MATRIX_PLAYER,
                     {QString::number(combination.rate), QString::number(combination.bufferBytes),
                      QString::number(combination.buffers), QString::number(kPlayMs)});
    }
    bool PlayerDone() const { return player.state() == QProcess::NotRunning; }
};

// What went wrong with one recorded play, empty when every frame followed the one
// before from frame 0 for at least kMinPlayedMs.
std::string CheckRecording(const Play& play) {
    const QByteArray& bytes = play.recorded;
    const int64_t frames = bytes.size() / kFrameBytes;
    int64_t first = 0;
    while (first < frames && FrameNumber(bytes, first) < 0) ++first;
    if (first == frames) return "nothing arrived";
    if (FrameNumber(bytes, first) != 0) return "began at frame " + std::to_string(FrameNumber(bytes, first));
    int64_t last = frames - 1;
    while (FrameNumber(bytes, last) < 0) --last;
    for (int64_t index = first + 1; index <= last; ++index) {
        if (FrameNumber(bytes, index) == index - first) continue;
        int64_t resumed = index;
        while (resumed <= last && FrameNumber(bytes, resumed) < 0) ++resumed;
        return "gap after frame " + std::to_string(index - first - 1) + " (" +
               std::to_string((index - first) * 1000 / play.combination.rate) +
               " ms): " + std::to_string(resumed - index) + " frames without signal, then frame " +
               std::to_string(FrameNumber(bytes, resumed));
    }
    const int64_t played_ms = (last - first + 1) * 1000 / play.combination.rate;
    if (played_ms < kMinPlayedMs) return "only " + std::to_string(played_ms) + " ms arrived";
    return {};
}

// Plays `combinations` side by side and returns what went wrong, one line each.
std::vector<std::string> PlayTogether(const std::vector<Combination>& combinations) {
    audio_test::App();
    std::vector<std::unique_ptr<Play>> plays;
    for (const Combination& c : combinations)
        plays.push_back(std::make_unique<Play>(c, static_cast<int>(plays.size())));
    auto recordAll = [&] {
        for (auto& play : plays) play->Record();
    };
    // One at a time, and again when the sound server turned one away: it refuses
    // connections that come all at once.
    for (auto& play : plays) {
        for (int attempt = 0; attempt < 3 && play->recorded.isEmpty(); ++attempt) {
            play->StartRecorder();
            RunUntil(
                [&] {
                    recordAll();
                    return !play->recorded.isEmpty() || play->recorder.state() == QProcess::NotRunning;
                },
                10000);
        }
        if (play->recorded.isEmpty()) return {Describe(play->combination) + ": the recorder records nothing"};
    }
    // The players one at a time too.
    for (auto& play : plays) {
        play->recorded.clear();
        play->StartPlayer();
        RunUntil(
            [&] {
                recordAll();
                return play->PlayerDone() || play->player.canReadLine();
            },
            10000);
    }
    const bool ended = RunUntil(
        [&] {
            recordAll();
            return std::all_of(plays.begin(), plays.end(), [](auto& play) { return play->PlayerDone(); });
        },
        kPlayMs + 20000);
    RunUntil(
        [&] {
            recordAll();
            return false;
        },
        300);  // what the sink still holds
    std::vector<std::string> faults;
    if (!ended) faults.push_back("a player did not end");
    for (auto& play : plays) {
        const std::string name = Describe(play->combination) + ": ";
        if (play->player.exitStatus() != QProcess::NormalExit || play->player.exitCode() != 0)
            faults.push_back(name + play->player.readAllStandardError().trimmed().toStdString());
        else if (std::string fault = CheckRecording(*play); !fault.empty())
            faults.push_back(name + fault);
    }
    return faults;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

class OutputMatrix : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (!std::getenv("QVX_PULSE_SINK")) GTEST_SKIP() << "run through scripts/with-pulse.sh";
    }
};

TEST_P(OutputMatrix, EveryCombinationPlaysWithoutAGap) {
    const std::vector<std::string> faults = PlayTogether(CombinationsAt(GetParam()));
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

INSTANTIATE_TEST_SUITE_P(Rates, OutputMatrix, ::testing::ValuesIn(qvx::tools::kSampleRates),
                         [](const auto& info) { return std::to_string(info.param) + "Hz"; });

// [CPUs] the processor time a CPU quota of this process's control group allows,
// rounded up; 0 without a quota. (Version 2 of control groups, else version 1.)
int QuotaCpus() {
    int64_t quota = 0;
    int64_t period = 0;
    std::ifstream v2("/sys/fs/cgroup/cpu.max");
    if (std::string first; v2 >> first >> period) {
        quota = first == "max" ? 0 : std::stoll(first);
    } else {
        std::ifstream("/sys/fs/cgroup/cpu/cpu.cfs_quota_us") >> quota;
        std::ifstream("/sys/fs/cgroup/cpu/cpu.cfs_period_us") >> period;
    }
    return quota > 0 && period > 0 ? static_cast<int>((quota + period - 1) / period) : 0;
}

// [CPUs] this process may keep busy: those it may run on, within its quota.
int LoadableCpus() {
    const int quota = QuotaCpus();
    return quota > 0 ? std::min(quota, qvx::engine::UsableCpuCount()) : qvx::engine::UsableCpuCount();
}

// Every processor this process may use busy with work of the player's own priority:
// as many as it may run on, not the machine's (the rest of a machine shared through
// an affinity or a quota would be oversubscribed many times over).
TEST(OutputMatrixLoaded, EveryCombinationPlaysWithoutAGapOnABusyMachine) {
    if (!std::getenv("QVX_PULSE_SINK")) GTEST_SKIP() << "run through scripts/with-pulse.sh";
    std::atomic<bool> busy{true};
    std::vector<std::thread> load;
    const int cpus = LoadableCpus();
    std::printf("keeping %d processors busy\n", cpus);
    std::fflush(stdout);
    for (int i = 0; i < cpus; ++i)
        load.emplace_back([&busy] {
            volatile uint64_t spin = 0;
            while (busy.load(std::memory_order_relaxed)) spin = spin + 1;
        });
    std::vector<std::string> faults;
    // The rates up to 96000 Hz: with the three above it the pass would outgrow its time
    // limit; those have their own matrix above.
    for (int rate : qvx::tools::kSampleRates) {
        if (rate > 96000) continue;
        for (std::string& fault : PlayTogether(CombinationsAt(rate))) faults.push_back(std::move(fault));
    }
    busy = false;
    for (std::thread& thread : load) thread.join();
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

}  // namespace
