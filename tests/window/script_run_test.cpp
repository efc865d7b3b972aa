// Running scripts against the virtual device with the test clock: the order
// and timing of what plays, the waits, the progress window's buttons, the
// messages, and the state a run leaves behind however it ends.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/storage/temp_dir.h"
#include "tests/window/run_fixture.h"
#include "tools/script_popup.h"
#include "window/messages.h"

namespace qvx::window::testing {
namespace {

using storage::test::TempDir;
using storage::test::WriteBytes;

class ScriptTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        popup = &program->scriptProgress();
        storePresets();
        clock.onSleep = [this] { step(); };
        // Every play line unchecks it; every run gives it back.
        form->Loop.setChecked(true);
    }

    // Memory 1: 440 Hz for 1 s, memory 2: 880 Hz for 1 s, memory 3: 220 Hz for 10 s.
    void storePresets() {
        const std::pair<const char*, const char*> tones[] = {{"440", "1"}, {"880", "1"}, {"220", "10"}};
        for (int n = 1; n <= 3; ++n) {
            form->leftPanel.fInit.setText(tones[n - 1].first);
            form->Duration.setText(tones[n - 1].second);
            form->StoreMemory(n);
        }
        form->SavePresetFile(presets.string());
        form->leftPanel.fInit.setText("1000");
    }

    // The device plays as time passes; what the test planned for a moment happens then.
    void step() {
        const std::int64_t now = clock.milliseconds();
        if (playForClock()) starts.push_back({now, form->leftPanel.fInit.text()});
        if (wasOpen_ && !backend.IsOpen()) stops.push_back(now);
        wasOpen_ = backend.IsOpen();
        for (auto it = plan.begin(); it != plan.end() && it->first <= now;) {
            it->second();
            it = plan.erase(it);
        }
    }

    ScriptOutcome run(const std::string& text) {
        WriteBytes(script, text);
        const std::int64_t begin = clock.milliseconds();
        const ScriptOutcome outcome = form->RunScriptFile(script.string());
        elapsed = clock.milliseconds() - begin;
        step();
        return outcome;
    }

    // The run has ended and given the window back, with the loop switch as it was.
    void expectWindowBack() const {
        EXPECT_TRUE(form->Loop.checked());
        EXPECT_FALSE(popup->visible());
        EXPECT_TRUE(form->enabled());
        EXPECT_FALSE(form->ScriptWait);
    }

    struct Start {
        std::int64_t at;        // [ms]
        std::string frequency;  // the left frequency entry at the start
    };

    TempDir dir;
    const std::filesystem::path presets = dir / "my presets test set.qvx";
    const std::filesystem::path script = dir / "script.qvs";
    tools::TfrmScriptPopup* popup = nullptr;
    std::map<std::int64_t, std::function<void()>> plan;  // [ms] → action
    std::vector<Start> starts;
    std::vector<std::int64_t> stops;  // [ms]
    std::int64_t elapsed = 0;         // [ms] of the last run

private:
    bool wasOpen_ = false;
};

TEST_F(ScriptTest, PlaysMemoriesInOrderWithTheDelayBetween) {
    const std::string file = presets.string();
    EXPECT_EQ(run("rem QVX Script File for Version 3.6\r\nplay 1 " + file + " \r\ndelay 0.5\r\nPLAY 2 " +
                  file + " \r\nend\r\n"),
              ScriptOutcome::Ended);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].frequency, "440");
    EXPECT_EQ(starts[1].frequency, "880");
    ASSERT_EQ(stops.size(), 2u);
    // Each tone plays its second; the delay lies between the first stop and the second start.
    EXPECT_GE(stops[0] - starts[0].at, 1000);
    EXPECT_GE(starts[1].at - stops[0], 500);
    EXPECT_LE(starts[1].at - stops[0], 620);
    EXPECT_EQ(popup->Label1.caption(), "Line 5: end");
    EXPECT_EQ(popup->caption(), "QVX 3.92 Script");
    expectWindowBack();
    EXPECT_TRUE(form->Loop.checked());
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front();
}

// At 11025 Hz memories that keep an end frequency above half the rate, as the
// shipped examples do, each play their own constant tone.
TEST_F(ScriptTest, MemoriesWithAnUnusedEndAboveHalfTheRatePlayTheirOwnTones) {
    setSampleRate(11025);
    form->leftPanel.fFinal.setText("10000");
    for (const auto& [n, hertz] : {std::pair{1, "440"}, std::pair{2, "880"}}) {
        form->leftPanel.fInit.setText(hertz);
        form->StoreMemory(n);
    }
    form->SavePresetFile(presets.string());
    std::vector<float> played;  // [Hz] the engine's start frequency at each start
    clock.onSleep = [&] {
        if (playForClock()) played.push_back(form->engineState.left.startFreq * 11025);
    };
    const std::string file = presets.string();
    EXPECT_EQ(run("play 1 " + file + " \r\nplay 2 " + file + " \r\nplay 1 " + file + " \r\nend\r\n"),
              ScriptOutcome::Ended);
    ASSERT_EQ(played.size(), 3u);
    EXPECT_NEAR(played[0], 440, 0.01);
    EXPECT_NEAR(played[1], 880, 0.01);
    EXPECT_NEAR(played[2], 440, 0.01);
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front();
}

// Play takes the loop off whatever the memory holds, so the run goes on.
TEST_F(ScriptTest, AMemoryStoredWithLoopOnStillEndsAfterItsRun) {
    form->leftPanel.fInit.setText("500");
    form->Duration.setText("1");
    form->Loop.setChecked(true);
    form->StoreMemory(4);
    form->SavePresetFile(presets.string());
    plan[20000] = [this] { popup->Button2.click(); };  // a loop would be stopped here
    EXPECT_EQ(run("play 4 " + presets.string() + "\r\nend\r\n"), ScriptOutcome::Ended);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_LT(stops[0] - starts[0].at, 2000);
    expectWindowBack();
}

// A repeat starts the count again: the first line is line 1 on every pass.
TEST_F(ScriptTest, LineNumbersStartAgainAfterRepeat) {
    std::set<std::string> shown;
    clock.onSleep = [this, &shown] {
        shown.insert(popup->Label1.caption());
        step();
    };
    plan[700] = [this] { popup->Button1.click(); };
    EXPECT_EQ(run("delay 0.2\r\nrem pass\r\nrepeat\r\n"), ScriptOutcome::Stopped);
    EXPECT_GE(elapsed, 600) << "several passes";
    EXPECT_EQ(shown, std::set<std::string>{"Line 1: delay"});
}

TEST_F(ScriptTest, DelayLastsTenStepsASecondAndAtLeastOne) {
    for (const auto& [seconds, milliseconds] :
         std::vector<std::pair<std::string, int>>{{"2.5", 2500}, {"0", 100}, {"-3", 100}, {"0.01", 100}}) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(run("delay " + seconds + "\r\nend\r\n"), ScriptOutcome::Ended);
        EXPECT_EQ(elapsed, milliseconds);
    }
}

TEST_F(ScriptTest, CommaInADelayAbandonsTheRunUntilTheUserClosesTheWindow) {
    EXPECT_EQ(run("delay 1,5\r\nend\r\n"), ScriptOutcome::Abandoned);
    EXPECT_EQ(elapsed, 100);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"'1,5' is not a valid floating point value"});
    EXPECT_TRUE(popup->visible());
    EXPECT_FALSE(form->enabled());
    EXPECT_TRUE(form->Loop.checked());
    popup->Button1.click();
    EXPECT_TRUE(form->enabled());
}

TEST_F(ScriptTest, SecondButtonEndsThePlayAtTheNextStepWhileTheToneGoesOn) {
    plan[300] = [this] { popup->Button2.click(); };
    EXPECT_EQ(run("play 3 " + presets.string() + "\r\nplay 1 " + presets.string() + "\r\n"),
              ScriptOutcome::Stopped);
    EXPECT_LE(elapsed, 400);
    EXPECT_TRUE(form->AudioOut1.Active());
    EXPECT_EQ(starts.size(), 1u);
    expectWindowBack();
}

TEST_F(ScriptTest, FirstButtonLetsTheToneFinishAndEndsTheRun) {
    plan[300] = [this] { popup->Button1.click(); };
    EXPECT_EQ(run("play 1 " + presets.string() + "\r\nplay 2 " + presets.string() + "\r\n"),
              ScriptOutcome::Stopped);
    EXPECT_GE(elapsed, 1000);
    EXPECT_FALSE(form->AudioOut1.Active());
    EXPECT_EQ(starts.size(), 1u);
    expectWindowBack();
}

TEST_F(ScriptTest, HotKeyActsDuringARun) {
    // It stops the 10 s tone, and the run goes on with the next line.
    plan[300] = [this] { form->HotKeyPressed(kToggleHotKeyId); };
    EXPECT_EQ(run("play 3 " + presets.string() + "\r\nplay 1 " + presets.string() + "\r\nend\r\n"),
              ScriptOutcome::Ended);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].frequency, "440");
    EXPECT_LT(elapsed, 2000);
}

TEST_F(ScriptTest, ScriptWithoutWaitsRunsUntilAButtonOrTheCloseBox) {
    for (const std::function<void()>& press :
         std::vector<std::function<void()>>{[this] { popup->Button1.click(); },
                                            [this] { popup->Button2.click(); }, [this] { popup->close(); }}) {
        plan[clock.milliseconds() + 1000] = press;
        EXPECT_EQ(run("rem a\r\nREM b\r\nrepeat\r\n"), ScriptOutcome::Stopped);
        EXPECT_GE(elapsed, 1000);
        expectWindowBack();
    }
}

// Ending the program ends the script's waits at once: a playing tone, a delay
// or a script without waits never holds the ending program.
TEST_F(ScriptTest, EndingTheProgramEndsTheRunAtOnce) {
    const std::string file = presets.string();
    for (const std::string& script :
         {"play 3 " + file + " \r\nplay 1 " + file + " \r\nend\r\n",
          std::string("delay 100000\r\ndelay 1\r\nend\r\n"), std::string("rem a\r\nrepeat\r\n")}) {
        SCOPED_TRACE(script);
        // The first run is ended half a second into its 10 s tone; the others find the program ending.
        plan[clock.milliseconds() + 500] = [this] { application.terminate(); };
        const std::size_t started = starts.size();
        EXPECT_EQ(run(script), ScriptOutcome::Stopped);
        EXPECT_LT(elapsed, 700);
        EXPECT_LE(starts.size(), started + 1) << "no line after the one that was waiting";
        expectWindowBack();
    }
}

TEST_F(ScriptTest, MissingFilesAndBadLinesShowTheirMessages) {
    const std::string file = presets.string();
    EXPECT_EQ(run("play 1 " + file + "  \r\nplay 1 missing.qvx\r\npause Turn the microphone \r\npause\r\n" +
                  "pause \r\npause Ready\r\nplay x " + file + "\r\n"),
              ScriptOutcome::Abandoned);
    EXPECT_EQ(dialogs.messages(),
              (std::vector<std::string>{"FILE NOT FOUND: '" + file + " '.", "FILE NOT FOUND: 'missing.qvx'.",
                                        "Turn the microphone", kScriptPauseText, kScriptPauseText, "Ready",
                                        "'x' is not a valid integer value"}));
    EXPECT_TRUE(starts.empty());
}

TEST_F(ScriptTest, ScriptWithoutAnEndStopsAtTheLineAfterTheLast) {
    EXPECT_EQ(run("rem one\r\nrem two"), ScriptOutcome::InvalidCommand);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Invalid command in line 3"});
    EXPECT_EQ(popup->Label1.caption(), "Line 3: ");
    expectWindowBack();
    EXPECT_TRUE(form->Loop.checked());
}

TEST_F(ScriptTest, MissingScriptIsAFileError) {
    const ScriptOutcome outcome = form->RunScriptFile((dir / "none.qvs").string());
    EXPECT_EQ(outcome, ScriptOutcome::Abandoned);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find("none.qvs"), std::string::npos) << dialogs.messages()[0];
    EXPECT_TRUE(popup->visible());
    popup->close();
    EXPECT_TRUE(form->enabled());
}

TEST_F(ScriptTest, MenuCommandAsksForAScriptAndRunsIt) {
    WriteBytes(script, "end\r\n");
    StartSilentOutput(*form);
    dialogs.answerFile(script.string());
    form->menu.RunScript1.click();
    EXPECT_FALSE(form->AudioOut1.Active());
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].file.filter, "QVX Script|*.qvs|All Files|*.*");
    EXPECT_EQ(popup->Label1.caption(), "Line 1: end");
    EXPECT_EQ(application.helpFile(), "/opt/quenvox/help/index.html");
    dialogs.answerNoFile();
    form->menu.RunScript1.click();
    EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
}  // namespace qvx::window::testing
