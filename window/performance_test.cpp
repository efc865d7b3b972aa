// The performance test of the Tools menu: times the off-line rendering of a
// 10 s stereo signal at 44.1 kHz, then plays short test signals from the
// shipped "Compatibility Test.qvx" and asks the user what was heard. By the
// answers it recommends or sets a lower sampling rate.

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/number_text.h"
#include "platform/help_pages.h"
#include "window/generator_form.h"
#include "window/messages.h"

namespace qvx::window {

namespace {

using namespace performance_test;

constexpr const char* kTestPresetFile = "Compatibility Test.qvx";
// The timing render is written here, so that only its time counts and nothing is stored.
constexpr const char* kNullDevice = "/dev/null";
constexpr int32_t kCdRate = 44100;      // [Hz]
constexpr int32_t kHalfCdRate = 22050;  // [Hz]
constexpr int32_t kLowRate = 11025;     // [Hz]
// The timed signal lasts this long: a machine slower than that cannot play it without gaps.
constexpr std::int64_t kRealTime = 10000;  // [ms]
// Up to this a machine is fast enough without reservation.
constexpr std::int64_t kFastEnoughTime = 9000;  // [ms]

enum Memory { kMonoMemory = 1, kStereoMemory = 2, kModulatedMemory = 3, kTimingMemory = 4 };

class PerformanceTest {
public:
    explicit PerformanceTest(TfrmGenerator& form) : form_(form) {}
    void run();

private:
    forms::Dialogs& dialogs() const { return form_.application.dialogs(); }
    // An announcement or the opening question, with OK and Cancel.
    bool announce(const char* text, int helpContext = platform::kOutputSettingsHelp) const {
        return dialogs().confirmOkCancel(text, helpContext);
    }
    bool ask(const char* text) const { return dialogs().confirmYesNo(text, 0); }
    // Yes lowers the sampling rate: Enter keeps it.
    bool askFroze() const { return dialogs().confirmYesNo(kFreezeQuestion, 0, forms::DefaultAnswer::No); }
    void tell(const std::string& text) const { dialogs().showMessage(text); }
    std::string nothingHeard(const char* ending) const {
        return kNothingHeardPrefix + form_.WaveDevice.text() + ending;
    }
    // Recalls a memory without its start on recall: each signal starts when the test plays it.
    void recall(int memory) {
        form_.RecallMemory(memory);
        form_.stopOutput();
    }
    void selectRate(int32_t rate) { form_.outputSettings->chooseSampleRate(rate); }
    void restoreRate() { form_.outputSettings->chooseSampleRateEntry(savedRateEntry_); }
    // Plays the current setting until the output has stopped; false when the program is ending.
    bool play();
    std::int64_t timeRendering();
    void slowBranch();
    void fastBranch();

    TfrmGenerator& form_;
    int savedRateEntry_ = -1;
};

void PerformanceTest::run() {
    if (!announce(kIntroduction)) return;
    const std::string presetFile = form_.programFolder + "/" + kTestPresetFile;
    if (!std::filesystem::exists(presetFile)) {
        tell(kPresetFileMissing);
        return;
    }
    // A damaged file has been told about by the loader; testing other memories would mislead.
    if (!form_.LoadPresetFile(presetFile)) return;
    savedRateEntry_ = form_.outputSettings->sampleRateEntry();
    selectRate(kCdRate);
    recall(kTimingMemory);
    if (!announce(kFirstTest)) {
        restoreRate();
        return;
    }
    const std::int64_t t = timeRendering();
    const char* verdict = t > kRealTime ? kTooSlow : t > kFastEnoughTime ? kMarginal : kFastEnough;
    tell(kTimePrefix + engine::FormatGeneral(static_cast<double>(t) * 0.001) + verdict);
    if (t > kRealTime)
        slowBranch();
    else if (t < kRealTime)
        fastBranch();
}

std::int64_t PerformanceTest::timeRendering() {
    const std::int64_t start = form_.application.tickCount();
    form_.WriteWaveFile(kNullDevice);
    return form_.application.tickCount() - start;
}

bool PerformanceTest::play() {
    // A start that fails has told why; the output is then not active and the test goes on.
    form_.StartGeneration();
    form_.application.waitUntil([this] { return !form_.AudioOut1.Active(); });
    return !form_.application.terminated();
}

void PerformanceTest::slowBranch() {
    recall(kMonoMemory);
    selectRate(kHalfCdRate);
    if (!announce(kSlowMonoTest)) return restoreRate();
    if (!play()) return;
    if (!ask(kHeardQuestion)) tell(nothingHeard(kNothingHeardMono22050));
    selectRate(kCdRate);
    if (!announce(kSlowLastTest)) return restoreRate();
    if (!play()) return;
    if (!ask(kHeardQuestion)) return tell(nothingHeard(kNothingHeardMono44100));
    if (askFroze()) {
        tell(kSlowFroze);
        selectRate(kHalfCdRate);
    }
}

void PerformanceTest::fastBranch() {
    recall(kStereoMemory);
    if (!announce(kStereoTest)) return;
    if (!play()) return;
    if (!ask(kHeardQuestion)) {
        tell(nothingHeard(kNothingHeardStereo44100));
    } else if (askFroze()) {
        tell(kStereoFroze);
        return selectRate(kLowRate);
    }
    recall(kModulatedMemory);
    if (!announce(kModulatedTest, 0)) return;
    if (!play()) return;
    if (askFroze()) {
        tell(kModulatedFroze);
        selectRate(kLowRate);
    } else {
        tell(kCongratulations);
    }
}

}  // namespace

void TfrmGenerator::CompatibilityTest1Click() {
    // Ctrl+T while a test signal plays would start a second test inside the first.
    if (performanceTestRunning_) return;
    performanceTestRunning_ = true;
    struct Done {
        bool& running;
        ~Done() { running = false; }
    } done{performanceTestRunning_};
    PerformanceTest(*this).run();
}

}  // namespace qvx::window
