#include "window/performance_test.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/number_text.h"
#include "forms/application.h"
#include "platform/help_pages.h"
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
    PerformanceTest(forms::Application& application, PerformanceTestHost& form)
        : application_(application), form_(form) {}
    void run(const std::string& programFolder);

private:
    forms::Dialogs& dialogs() const { return application_.dialogs(); }
    // An announcement or the opening question, with OK and Cancel.
    bool announce(const char* text, int helpContext = platform::kOutputSettingsHelp) const {
        return dialogs().confirmOkCancel(text, helpContext);
    }
    bool ask(const char* text) const { return dialogs().confirmYesNo(text, 0); }
    // Yes lowers the sampling rate: Enter keeps it.
    bool askFroze() const { return dialogs().confirmYesNo(kFreezeQuestion, 0, forms::DefaultAnswer::No); }
    void tell(const std::string& text) const { dialogs().showMessage(text); }
    std::string nothingHeard(const char* ending) const {
        return kNothingHeardPrefix + form_.outputDeviceName() + ending;
    }
    // Recalls a memory without its start on recall: each signal starts when the test plays it.
    void recall(int memory) {
        form_.RecallMemory(memory);
        form_.stopOutput();
    }
    void selectRate(int32_t rate) { form_.outputSettingsWindow().chooseSampleRate(rate); }
    void restoreRate() { form_.outputSettingsWindow().chooseSampleRateEntry(savedRateEntry_); }
    // Plays the current setting until the output has stopped; false when the program is ending.
    bool play();
    std::int64_t timeRendering();
    void slowBranch();
    void fastBranch();

    forms::Application& application_;
    PerformanceTestHost& form_;
    int savedRateEntry_ = -1;
};

void PerformanceTest::run(const std::string& programFolder) {
    if (!announce(kIntroduction)) return;
    const std::string presetFile = programFolder + "/" + kTestPresetFile;
    if (!std::filesystem::exists(presetFile)) {
        tell(kPresetFileMissing);
        return;
    }
    // A damaged file has been told about by the loader; testing other memories would mislead.
    if (!form_.LoadPresetFile(presetFile)) return;
    savedRateEntry_ = form_.outputSettingsWindow().sampleRateEntry();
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
    const std::int64_t start = application_.tickCount();
    form_.WriteWaveFile(kNullDevice);
    return application_.tickCount() - start;
}

bool PerformanceTest::play() {
    // A start that fails has told why; the output is then not active and the test goes on.
    form_.StartGeneration();
    application_.waitUntil([this] { return !form_.outputActive(); });
    return !application_.terminated();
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

void RunPerformanceTest(forms::Application& application, PerformanceTestHost& generator,
                        const std::string& programFolder) {
    PerformanceTest(application, generator).run(programFolder);
}

}  // namespace qvx::window
