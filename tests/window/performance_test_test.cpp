// The performance test of the Tools menu, with the shipped "Compatibility
// Test.qvx", scripted answers, the virtual device and the test clock.

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string_view>
#include <utility>

#include "tests/audio/audio_test_support.h"
#include "tests/window/generator_fixture.h"
#include "window/messages.h"

namespace qvx::window::testing {
namespace {

namespace texts = performance_test;
using forms::DialogKind;

// The timing render's progress window: the write takes `milliseconds` on the test clock.
struct TimedRender : WaveProgressHooks {
    explicit TimedRender(forms::ManualClock& c) : clock(c) {}
    bool showProgress() override {
        ++writes;
        clock.advance(milliseconds);
        return false;
    }
    void hideProgress() override {}
    bool progressShown() const override { return false; }
    void setProgress(int) override {}
    bool cancelled() const override { return false; }
    void clearCancelled() override {}

    forms::ManualClock& clock;
    int milliseconds = 0;
    int writes = 0;
};

class PerformanceTestTest : public GeneratorTest {
protected:
    void SetUp() override {
        audio_test::App();
        programFolder = QVX_PROGRAM_FOLDER;
        GeneratorTest::SetUp();
        useTimedRender();
        // The device plays while the test waits for a signal's end.
        clock.onSleep = [this] {
            backend.PlayAll();
            audio_test::Pump();
        };
        // What played before each question.
        dialogs.whileOpen = [this](DialogKind kind) {
            if (kind == DialogKind::YesNo)
                heard.push_back({backend.LastFormat().samplesPerSec, backend.LastFormat().channels});
        };
        settings().chooseSampleRate(48000);
        dialogs.clear();
    }

    void useTimedRender() { form->attachWaveProgress(render); }
    // Queues the answers in order: O(k), C(ancel), Y(es), N(o).
    void answer(std::string_view answers) {
        for (char a : answers) {
            if (a == 'O') dialogs.answerOk();
            if (a == 'C') dialogs.answerCancel();
            if (a == 'Y') dialogs.answerYes();
            if (a == 'N') dialogs.answerNo();
        }
    }
    tools::TfrmSettings& settings() { return program->outputSettings(); }
    void runTest() {
        application.guard([this] { form->menu.CompatibilityTest1.click(); });
    }
    std::string memoryName(int n) const {
        return form->presets.memories.memory(n).text(storage::PresetField::name);
    }

    // Each dialog as "kind context text"; a question whose default is No as "askNo".
    std::vector<std::string> shown() const {
        static const char* kinds[] = {"tell", "ask", "confirm", "open", "save"};
        std::vector<std::string> lines;
        for (const auto& r : dialogs.records()) {
            const bool noIsDefault = r.kind == DialogKind::YesNo && r.preferred == forms::DefaultAnswer::No;
            lines.push_back(std::string(kinds[static_cast<int>(r.kind)]) + (noIsDefault ? "No " : " ") +
                            std::to_string(r.helpContext) + " " + r.text);
        }
        return lines;
    }
    static std::string confirm(const char* text, int context = 2) {
        return "confirm " + std::to_string(context) + " " + text;
    }
    static std::string ask(const char* text) { return std::string("ask 0 ") + text; }
    static std::string askNo(const char* text) { return std::string("askNo 0 ") + text; }
    static std::string tell(const std::string& text) { return "tell 0 " + text; }
    static std::string took(const char* seconds, const char* ending) {
        return tell(std::string("It took ") + seconds + ending);
    }

    TimedRender render{clock};
    std::vector<std::pair<uint32_t, uint16_t>> heard;  // rate [Hz], channels
};

TEST_F(PerformanceTestTest, CancelAtTheOpeningQuestionChangesNothing) {
    const std::string name = memoryName(4);
    dialogs.answerCancel();
    runTest();
    EXPECT_EQ(shown(), std::vector<std::string>{confirm(texts::kIntroduction)});
    EXPECT_EQ(memoryName(4), name);
    EXPECT_EQ(settings().FsList.text(), "48000");
    EXPECT_EQ(render.writes, 0);
}

TEST_F(PerformanceTestTest, MissingPresetFileIsToldAndChangesNothing) {
    const storage::test::TempDir empty;
    programFolder = (empty / "").parent_path().string();
    create({{"Card A"}, true});
    useTimedRender();
    settings().chooseSampleRate(48000);
    const std::string name = memoryName(1);
    dialogs.clear();
    dialogs.answerOk();
    runTest();
    EXPECT_EQ(shown(), (std::vector<std::string>{confirm(texts::kIntroduction),
                                                 tell("Preset file not found. Please re-install application "
                                                      "before trying again.")}));
    EXPECT_EQ(form->engineState.sampleRate, 48000);
    EXPECT_EQ(memoryName(1), name);
}

TEST_F(PerformanceTestTest, CancelAtTheFirstTestRestoresTheRate) {
    answer("OC");
    runTest();
    EXPECT_EQ(shown(), (std::vector<std::string>{confirm(texts::kIntroduction), confirm(texts::kFirstTest)}));
    EXPECT_EQ(settings().FsList.text(), "48000");
    EXPECT_EQ(form->engineState.sampleRate, 48000);
    EXPECT_EQ(render.writes, 0);
    // The test's memories stay: the timing signal is the current setting.
    EXPECT_EQ(memoryName(4), "Timing 10 s");
    EXPECT_EQ(form->Duration.text(), "10");
    EXPECT_TRUE(form->stereo());
}

// The rendering time picks the text and the branch; the next announcement is cancelled.
TEST_F(PerformanceTestTest, RenderingTimeChoosesTextAndBranch) {
    const struct {
        int milliseconds;
        const char* seconds;
        const char* verdict;
        const char* next;  // the branch's first announcement; nullptr: the test ends
        const char* rateAfterCancel;
    } cases[] = {
        {8500, "8.5", texts::kFastEnough, texts::kStereoTest, "44100"},
        {9000, "9", texts::kFastEnough, texts::kStereoTest, "44100"},
        {9001, "9.001", texts::kMarginal, texts::kStereoTest, "44100"},
        {10000, "10", texts::kMarginal, nullptr, "44100"},
        {10001, "10.001", texts::kTooSlow, texts::kSlowMonoTest, "48000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.milliseconds);
        settings().chooseSampleRate(48000);
        dialogs.clear();
        render.milliseconds = c.milliseconds;
        answer(c.next ? "OOC" : "OO");
        runTest();
        std::vector<std::string> expected{confirm(texts::kIntroduction), confirm(texts::kFirstTest),
                                          took(c.seconds, c.verdict)};
        if (c.next) expected.push_back(confirm(c.next));
        EXPECT_EQ(shown(), expected);
        EXPECT_TRUE(dialogs.unexpected().empty());
        EXPECT_EQ(settings().FsList.text(), c.rateAfterCancel);
    }
    EXPECT_EQ(shown()[2], "tell 0 It took 10.001 seconds to generate a 10 second stereo CD quality signal. "
                          "Your computer is not "
                          "fast enough to run tests at full stereo CD quality. Check the help files for "
                          "possible improvements.");
}

TEST_F(PerformanceTestTest, FastMachineRunsToTheEnd) {
    render.milliseconds = 4000;
    answer("OOOYNON");
    const std::set<std::filesystem::path> before{std::filesystem::directory_iterator(programFolder), {}};
    runTest();
    EXPECT_EQ(shown(),
              (std::vector<std::string>{confirm(texts::kIntroduction), confirm(texts::kFirstTest),
                                        took("4", texts::kFastEnough), confirm(texts::kStereoTest),
                                        ask(texts::kHeardQuestion), askNo(texts::kFreezeQuestion),
                                        confirm(texts::kModulatedTest, 0), askNo(texts::kFreezeQuestion),
                                        tell(texts::kCongratulations)}));
    EXPECT_EQ(render.writes, 1);
    // Both signals played in stereo at 44100 Hz; the modulated one from memory 3.
    EXPECT_EQ(heard, (std::vector<std::pair<uint32_t, uint16_t>>{{44100, 2}, {44100, 2}, {44100, 2}}));
    EXPECT_EQ(backend.Opens(), 2);
    EXPECT_TRUE(form->leftPanel.modOn.checked());
    EXPECT_EQ(settings().FsList.text(), "44100");
    // The timing render went to the null device: nothing new in the program folder, /dev/null as it was.
    EXPECT_EQ((std::set<std::filesystem::path>{std::filesystem::directory_iterator(programFolder), {}}),
              before);
    struct stat null {};
    ASSERT_EQ(stat("/dev/null", &null), 0);
    EXPECT_TRUE(S_ISCHR(null.st_mode));
}

TEST_F(PerformanceTestTest, StereoFreezeSelects11025AndTheNextStartUsesIt) {
    render.milliseconds = 4000;
    answer("OOOYY");
    runTest();
    EXPECT_EQ(shown().back(),
              tell("Your computer might be too slow for 44.1 kHz sampling frequency stereo "
                   "signals. Please choose a lower samplingrate in \"Compatibility settings\" when "
                   "playing stereo signals"));
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
    EXPECT_EQ(settings().FsList.text(), "11025");
    form->StartGeneration();
    EXPECT_EQ(backend.LastFormat().samplesPerSec, 11025u);
}

TEST_F(PerformanceTestTest, NothingHeardOnTheFastMachineGoesOnWithTheModulatedTest) {
    render.milliseconds = 4000;
    answer("OOONOY");
    runTest();
    const auto lines = shown();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[5],
              tell("If you did not hear anything, your sound card (System default) cannot play 16 bit "
                   "files at 44.1kHz, which is very unusual. You could try other sampling rates."));
    EXPECT_EQ(lines[6], confirm(texts::kModulatedTest, 0));
    EXPECT_EQ(lines[8], tell(texts::kModulatedFroze));
    EXPECT_EQ(settings().FsList.text(), "11025");
}

TEST_F(PerformanceTestTest, SlowMachineTriesMonoAt22050Then44100) {
    render.milliseconds = 12000;
    form->WaveDevice.userSelect(2);
    answer("OOONOYY");
    runTest();
    EXPECT_EQ(shown(),
              (std::vector<std::string>{
                  confirm(texts::kIntroduction), confirm(texts::kFirstTest), took("12", texts::kTooSlow),
                  confirm(texts::kSlowMonoTest), ask(texts::kHeardQuestion),
                  tell("If you did not hear anything, your sound card (Card B) cannot play 16 bit files at "
                       "22.05kHz. You could try other sampling rates."),
                  confirm(texts::kSlowLastTest), ask(texts::kHeardQuestion), askNo(texts::kFreezeQuestion),
                  tell(texts::kSlowFroze)}));
    EXPECT_EQ(heard, (std::vector<std::pair<uint32_t, uint16_t>>{{22050, 1}, {44100, 1}, {44100, 1}}));
    EXPECT_EQ(settings().FsList.text(), "22050");
}

TEST_F(PerformanceTestTest, SlowMachineNothingHeardAt44100Ends) {
    render.milliseconds = 12000;
    answer("OOOYON");
    runTest();
    EXPECT_EQ(shown().back(), tell(std::string(texts::kNothingHeardPrefix) + "System default" +
                                   texts::kNothingHeardMono44100));
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
    EXPECT_TRUE(dialogs.unexpected().empty());
    EXPECT_EQ(settings().FsList.text(), "44100");
}

// A start that fails shows its message; the question follows at once.
TEST_F(PerformanceTestTest, FailedStartGoesOnWithTheQuestion) {
    backend.Fail(audio::VirtualFailure::Open, 16, "device is busy");
    render.milliseconds = 4000;
    answer("OOOYNC");
    runTest();
    const auto lines = shown();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[3], confirm(texts::kStereoTest));
    EXPECT_EQ(lines[4].rfind("tell 0 Sound Device Error", 0), 0u) << lines[4];
    EXPECT_EQ(lines[5], ask(texts::kHeardQuestion));
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
}

}  // namespace
}  // namespace qvx::window::testing
