// Remote calls and the hot key arriving inside the program's nested loops:
// every box, question and file dialog, the script's waits, the export's
// progress and the performance test. A call from outside never waits for a
// person, a box never opens inside a box with the same text, and nothing that
// arrives there lets an error out of an entry point or leaves the window's
// display out of step with the output.

#include <random>
#include <string>
#include <vector>

#include "tests/storage/temp_dir.h"
#include "tests/window/run_fixture.h"
#include "window/messages.h"

namespace qvx::window::testing {
namespace {

using forms::DialogKind;

// A device that cannot open, as the sound server gone.
constexpr const char* kDeviceError = "Connection refused";

class NestedCallTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        application.setDialogs(person);
        person.whileOpen = [this](DialogKind) { whileBoxOpen(); };
    }

    // A remote message as the bus delivers it.
    forms::CallOutcome call(int32_t message, int32_t wParam = 0, int32_t lParam = 0) {
        return application.outsideCall([&] { form->runMessage(message, wParam, lParam); });
    }
    // The hot key as the key grab delivers it.
    void hotKey() {
        application.entry([this](int id) { form->HotKeyPressed(id); })(kToggleHotKeyId);
    }

    void whileBoxOpen() {
        maxBoxes = std::max(maxBoxes, application.openBoxes());
        if (onBox) onBox();
    }

    // Answers every question No/Cancel and every file dialog with nothing, as a person might.
    forms::ScriptedDialogs person{[](const std::string&) {}};
    std::function<void()> onBox;
    int maxBoxes = 0;
};

TEST_F(NestedCallTest, AFailingRemoteStartAnswersAtOnceWithTheMessageAndTheWindowShowsItOnce) {
    backend.Fail(audio::VirtualFailure::Open, 111, kDeviceError);
    const std::string shown = StartErrorMessage(kDeviceError);
    int calls = 0;
    std::vector<forms::CallOutcome> answers;
    // Each box the window shows lets the next flood of calls in, as its loop does.
    onBox = [&] {
        for (int i = 0; i < 50 && calls < 1000; ++i, ++calls) answers.push_back(call(1024));
    };
    for (; calls < 1000; ++calls) answers.push_back(call(1024));
    EXPECT_TRUE(person.records().empty()) << "no box opens inside a call";
    application.processMessages();  // the window shows the failure once the calls have answered

    ASSERT_EQ(answers.size(), 1000u);
    for (const forms::CallOutcome& answer : answers) {
        ASSERT_FALSE(answer.ok);
        ASSERT_EQ(answer.failure, shown);
    }
    EXPECT_EQ(person.messages(), std::vector<std::string>{shown}) << "one box for a thousand failures";
    EXPECT_EQ(maxBoxes, 1);
    EXPECT_FALSE(form->AudioOut1.Active());
}

TEST_F(NestedCallTest, TheHotKeyWhileItsBoxIsOpenDoesNothing) {
    backend.Fail(audio::VirtualFailure::Open, 111, kDeviceError);
    int presses = 0;
    onBox = [&] {
        while (presses < 5) {
            ++presses;
            hotKey();
        }
    };
    hotKey();
    EXPECT_EQ(presses, 5);
    EXPECT_EQ(person.messages(), std::vector<std::string>{StartErrorMessage(kDeviceError)});
    EXPECT_EQ(maxBoxes, 1);

    backend.ClearFailures();
    hotKey();  // once the box is closed the key acts again
    EXPECT_TRUE(form->AudioOut1.Active());
}

TEST_F(NestedCallTest, ARunStartedWhileTheBoxOfAFailedDeviceIsOpenKeepsItsDisplay) {
    form->Loop.setChecked(true);
    ASSERT_TRUE(call(1024).ok);
    deliver();
    backend.Fail(audio::VirtualFailure::Write, 5, "Input/output error");
    onBox = [&] {
        onBox = nullptr;
        backend.ClearFailures();
        EXPECT_TRUE(call(1024).ok) << "a remote start while the box is open";
        deliver();
    };
    playToEnd();
    EXPECT_EQ(person.messages(), std::vector<std::string>{StartErrorMessage("Input/output error")});
    EXPECT_TRUE(form->AudioOut1.Active());
    EXPECT_TRUE(showsPlaying()) << "the closed box does not paint the new run stopped";
}

TEST_F(NestedCallTest, TheHotKeyDuringTheStartsBoxesDoesNothing) {
    // A first start at 11025 Hz: the reset's end frequencies are above half the rate.
    create({{"Card A"}, true});
    form->outputSettings = &settings;
    int presses = 0;
    onBox = [&] {
        ++presses;
        hotKey();
    };
    program->start();
    ASSERT_GT(presses, 0) << "the start showed a box";
    EXPECT_EQ(backend.Opens(), 0) << "nothing started from the half-made window";
    for (const std::string& text : person.messages()) EXPECT_EQ(text, kHalfSampleRateMessage);
    onBox = nullptr;
    hotKey();  // after the start the key acts
    EXPECT_EQ(backend.Opens(), 1);
}

// Throws remote messages with odd parameters and hot-key presses at the
// window, reproducibly, from wherever the program waits.
class Barrage {
public:
    Barrage(std::function<forms::CallOutcome(int32_t, int32_t, int32_t)> call, std::function<void()> hotKey)
        : call_(std::move(call)), hotKey_(std::move(hotKey)) {}
    void operator()() {
        // One level of nesting: what a burst starts may open boxes, whose loops strike again once.
        if (depth_ >= 2) return;
        ++depth_;
        static constexpr int32_t kMessages[] = {1024, 1025, 1026, 1027, 1030, 1031, 1032, 1033, 1034,
                                                1035, 1036, 1037, 1038, 1039, 1040, 1041, 1042, 1043,
                                                1044, 1045, 1046, 1047, 1048, 1100, 1028, 999};
        static constexpr int32_t kValues[] = {0,    1,  2,     3,      4,          5,          -1,
                                              -100, 90, 44100, 100000, 2000000000, -2000000000};
        const auto pick = [this](const auto& list) {
            return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random_)];
        };
        for (int i = 0; i < 4; ++i) {
            if (std::uniform_int_distribution<int>(0, 5)(random_) == 0)
                hotKey_();
            else
                call_(pick(kMessages), pick(kValues), pick(kValues));
            ++strikes;
        }
        --depth_;
    }
    int strikes = 0;

private:
    std::function<forms::CallOutcome(int32_t, int32_t, int32_t)> call_;
    std::function<void()> hotKey_;
    std::mt19937 random_{20251226};
    int depth_ = 0;
};

class BarrageTest : public NestedCallTest {
protected:
    void SetUp() override {
        NestedCallTest::SetUp();
        programFolder = QVX_PROGRAM_FOLDER;
        create({{"Card A", "Card B"}, true});
        form->outputSettings = &settings;
        form->engineState.sampleRate = 8000;
        application.setDialogs(person);
        onBox = [this] { barrage(); };
        // The device plays and its notices arrive while the program waits.
        clock.onSleep = [this] {
            playForClock();
            deliver();
            barrage();
        };
    }
    void TearDown() override {
        // However the barrage left it, the display follows the output.
        form->AudioOut1.StopAtOnce();
        deliver();
        application.processMessages();
        EXPECT_EQ(form->LED.brushColor() == forms::Color::rgb(0, 128, 0), form->AudioOut1.Active());
        EXPECT_GT(barrage.strikes, 0) << "the barrage reached the state";
        EXPECT_LE(maxBoxes, 3) << "boxes stay bounded";
    }
    void fromMenu(forms::MenuItem& item) {
        application.guard([&] { item.click(); });
    }

    Barrage barrage{[this](int32_t m, int32_t w, int32_t l) { return call(m, w, l); }, [this] { hotKey(); }};
    storage::test::TempDir files;
};

TEST_F(BarrageTest, DuringTheBoxesOfAFailingStart) {
    backend.Fail(audio::VirtualFailure::Open, 111, kDeviceError);
    for (int i = 0; i < 20; ++i) application.guard([this] { form->btnON.click(); });
}

TEST_F(BarrageTest, DuringTheBoxesOfATypedFrequencyAboveHalfTheRate) {
    for (int i = 0; i < 20; ++i) typeAndLeave(form->leftPanel.fInit, "7000");
}

TEST_F(BarrageTest, DuringAScriptsWaitsPausesAndMessages) {
    const auto preset = files / "p.qvx";
    form->SavePresetFile(preset.string());
    const auto script = files / "s.qvs";
    storage::test::WriteBytes(script, "play 1 " + preset.string() + " \r\ndelay 0.5\r\npause look\r\n" +
                                          "play 2 missing.qvx \r\ndelay x\r\n");
    form->RunScriptFile(script.string());
    storage::test::WriteBytes(script, "play 1 " + preset.string() + " \r\nstop\r\n");
    form->RunScriptFile(script.string());
}

TEST_F(BarrageTest, DuringTheFileDialogsAndTheExportsProgress) {
    person.answerFile((files / "a.qvx").string());
    fromMenu(form->menu.SaveSweepSettingsAs1);
    person.answerFile((files / "a.qvx").string());
    fromMenu(form->menu.LoadSweepSettings1);
    form->Duration.setText("2");
    person.answerFile((files / "a.wav").string());
    fromMenu(form->menu.SaveWaveFile1);
}

TEST_F(BarrageTest, DuringThePerformanceTestsQuestionsAndPlays) {
    for (int i = 0; i < 3; ++i) fromMenu(form->menu.CompatibilityTest1);
}

}  // namespace
}  // namespace qvx::window::testing
