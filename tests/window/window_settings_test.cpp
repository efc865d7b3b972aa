// The window's settings kept between runs: what a close stores, what the next
// start restores, and where restoring gives up and resets.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

#include "engine/number_text.h"
#include "engine/settings_model.h"
#include "platform/settings_store.h"
#include "generator_fixture.h"
#include "window/messages.h"

namespace qvx::window::testing {
namespace {

class WindowSettingsTest : public GeneratorTest {
protected:
    // Closes the program as a user does and starts it again on the same store.
    void restart() {
        form->Exit1Click();
        ASSERT_FALSE(form->visible());
        startAgain();
    }

    void startAgain() {
        create({{"Card A", "Card B", "Card C"}, true});
        program->start();
    }

    // Replaces one line of the stored file, or drops it for an empty `line`.
    void replaceLine(const std::string& start, const std::string& line) {
        std::string text = storeText();
        const size_t at = text.find("\n" + start);
        ASSERT_NE(at, std::string::npos) << start;
        const size_t end = text.find('\n', at + 1);
        text.replace(at + 1, end - at, line.empty() ? "" : line + "\n");
        std::ofstream(settingsFile, std::ios::binary | std::ios::trunc) << text;
    }

    // A window that differs from the defaults in every part the store keeps.
    void changeEverything() {
        // Opening the slider window makes both channels constant: first.
        form->menu.FreqSlider1.click();
        form->cboChannels.userSelect(engine::STEREO);
        form->leftPanel.fInit.setText("440");
        form->rightPanel.sweep.setChecked(true);
        form->rightPanel.fInit.setText("300");
        form->rightPanel.fFinal.setText("3000");
        form->rightPanel.logarithmic.setChecked(false);
        form->rightPanel.waveForm.userSelect(engine::SQUARE);
        form->leftPanel.level.setText("-6");
        form->leftPanel.modOn.setChecked(true);
        form->leftPanel.modFunction.userSelect(3);
        form->leftPanel.modPeriod.setText("2.5");
        form->PhaseEdit.setText("90");
        form->Duration.setText("3");
        form->Loop.setChecked(true);
        form->rightPanel.bidirectional.setChecked(true);
        form->WaveDevice.userSelect(2);
        form->menu.PresetRecallAutostart1.setChecked(true);
        form->menu.FrequencyDisplay1.click();
        form->setPosition(40, 50);
        program->frequencySlider().setPosition(500, 60);
        program->frequencySlider().setClientSize(420, 0);
        program->frequencySlider().txtRound.setText("0.5");
        program->frequencyDisplay().setPosition(700, 80);
        program->frequencyDisplay().setClientSize(300, 0);
    }
};

TEST_F(WindowSettingsTest, FirstStartResetsAndShowsTheHalfRateMessagesOnlyThen) {
    program->start();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>(2, kHalfSampleRateMessage));
    EXPECT_EQ(form->presets.memories.memory(1).text(storage::PresetField::name), "Memory 1");
    restart();
    EXPECT_EQ(dialogs.messages().size(), 2u) << "no message at the second start";
    EXPECT_EQ(form->leftPanel.fFinal.text(), "5512.5");
}

TEST_F(WindowSettingsTest, CloseAndStartRestoreTheWholeWindow) {
    program->start();
    changeEverything();
    restart();
    EXPECT_EQ(form->cboChannels.itemIndex(), engine::STEREO);
    EXPECT_EQ(form->leftPanel.fInit.text(), "440");
    EXPECT_FLOAT_EQ(form->engineState.left.startFreq, 440.0f / 11025);
    EXPECT_TRUE(form->rightPanel.sweep.checked());
    EXPECT_EQ(form->rightPanel.fFinal.text(), "3000");
    EXPECT_TRUE(form->rightPanel.fFinal.isShowing()) << "the sweep's entries show";
    EXPECT_FALSE(form->rightPanel.logarithmic.checked());
    EXPECT_EQ(form->rightPanel.waveForm.itemIndex(), engine::SQUARE);
    EXPECT_EQ(form->leftPanel.level.text(), "-6");
    EXPECT_EQ(form->leftPanel.levelBar.position(), 6);
    EXPECT_TRUE(form->leftPanel.modOn.checked());
    EXPECT_TRUE(form->leftPanel.modPeriod.isEffectivelyEnabled()) << "modulation switch ran";
    EXPECT_EQ(form->leftPanel.modFunction.itemIndex(), 3);
    EXPECT_EQ(form->leftPanel.modPeriod.text(), "2.5");
    EXPECT_EQ(form->PhaseEdit.text(), "90");
    EXPECT_EQ(form->Duration.text(), "3");
    EXPECT_TRUE(form->Loop.checked());
    EXPECT_TRUE(form->rightPanel.bidirectional.checked());
    EXPECT_EQ(form->WaveDevice.itemIndex(), 2);
    EXPECT_EQ(form->AudioOut1.WaveDevice(), 1) << "the output uses the stored device";
    EXPECT_TRUE(form->menu.PresetRecallAutostart1.checked());
    EXPECT_EQ(form->forms::Form::left(), 40);
    EXPECT_EQ(form->top(), 50);
    EXPECT_EQ(form->placement(), forms::Placement::Designed);

    tools::TfrmFreqSlider& slider = program->frequencySlider();
    EXPECT_TRUE(slider.visible());
    EXPECT_TRUE(form->menu.FreqSlider1.checked());
    EXPECT_EQ(slider.left(), 500);
    EXPECT_EQ(slider.clientWidth(), 420);
    EXPECT_EQ(slider.txtRound.text(), "0.5");
    EXPECT_EQ(slider.MaxFreqEdit.text(), "5512");
    tools::TfrmFrequencyDisplay& display = program->frequencyDisplay();
    EXPECT_TRUE(display.visible());
    EXPECT_TRUE(form->menu.FrequencyDisplay1.checked());
    EXPECT_EQ(display.top(), 80);
    EXPECT_EQ(display.clientWidth(), 300);
    EXPECT_EQ(display.clientHeight(), 208) << "stereo height";

    EXPECT_EQ(form->presets.memories.memory(4).text(storage::PresetField::name), "Memory 4");
    EXPECT_EQ(form->presets.memories.memory(4).text(storage::PresetField::fInitLeft), "440");
    EXPECT_EQ(dialogs.messages().size(), 2u) << "only the first start's";
}

// Other programs and older builds read the file: its values keep their order.
TEST_F(WindowSettingsTest, ASaveWritesEveryValueOnceInItsFixedOrder) {
    program->start();
    std::filesystem::remove(settingsFile);
    form->SaveSettings();
    std::vector<std::string> names;
    std::istringstream lines(storeText());
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        if (line.size() > 2 && line[1] == ' ' && equals != std::string::npos)
            names.push_back(line.substr(2, equals - 2));
    }
    const std::vector<std::string> expected = {"fInitLeft",
                                               "fFinalLeft",
                                               "AmplitudeLeft",
                                               "chkConstantLeft",
                                               "LogarithmicLeft",
                                               "BidirectionalLeft",
                                               "ModulationOnLeft",
                                               "WaveFormLeft",
                                               "fInitRight",
                                               "fFinalRight",
                                               "AmplitudeRight",
                                               "chkConstantRight",
                                               "LogarithmicRight",
                                               "BidirectionalRight",
                                               "ModulationOnRight",
                                               "WaveFormRight",
                                               "Duration",
                                               "Loop",
                                               "mono",
                                               "LeftTick",
                                               "RightTick",
                                               "PhaseEdit",
                                               "ModPeriodLeftEdit",
                                               "ModDepthLeftEdit",
                                               "ModFunctionLeft",
                                               "ModPhaseLeftEdit",
                                               "ModPeriodRightEdit",
                                               "ModDepthRightEdit",
                                               "ModFunctionRight",
                                               "ModPhaseRightEdit",
                                               "WaveDevice",
                                               "PresetAutoStart",
                                               "frmFreqSlider",
                                               "frmFrequencyDisplay",
                                               "FormX",
                                               "FormY",
                                               "DisplayX",
                                               "DisplayY",
                                               "DisplayW",
                                               "SliderX",
                                               "SliderY",
                                               "SliderW",
                                               "MinFreqEdit",
                                               "MaxFreqEdit",
                                               "txtRound",
                                               "WaveDeviceName"};
    EXPECT_EQ(names, expected);
}

// The waveform's restore runs its change handler: a noise has no frequency to show.
TEST_F(WindowSettingsTest, ARestoredNoiseHidesItsFrequencyGroup) {
    program->start();
    form->leftPanel.waveForm.userSelect(engine::WHITE);
    ASSERT_FALSE(form->leftPanel.frequencyGroup.visible());
    restart();
    EXPECT_EQ(form->leftPanel.waveForm.itemIndex(), engine::WHITE);
    EXPECT_FALSE(form->leftPanel.frequencyGroup.visible());
    form->leftPanel.waveForm.userSelect(engine::SINE);
    restart();
    EXPECT_TRUE(form->leftPanel.frequencyGroup.visible());
}

TEST_F(WindowSettingsTest, StoredMonoRunsTheSwitchToMono) {
    program->start();
    form->cboChannels.userSelect(engine::STEREO);
    form->rightPanel.tick.setChecked(false);
    form->PhaseEdit.setText("45");
    restart();
    EXPECT_EQ(form->cboChannels.itemIndex(), engine::STEREO);
    form->cboChannels.userSelect(engine::MONO);
    restart();
    EXPECT_EQ(form->cboChannels.itemIndex(), engine::MONO);
    EXPECT_TRUE(form->rightPanel.tick.checked());
    EXPECT_EQ(form->PhaseEdit.text(), "0");
    EXPECT_FALSE(form->rightPanel.fInit.isEffectivelyEnabled());
}

TEST_F(WindowSettingsTest, TextsThatAreNoNumbersAreStoredAsTheyStand) {
    program->start();
    program->frequencySlider().MinFreqEdit.setText("low");
    form->Duration.setText("1.5 s");
    form->SaveSettings();
    EXPECT_NE(storeText().find("s MinFreqEdit=low\n"), std::string::npos);
    EXPECT_NE(storeText().find("s Duration=1.5 s\n"), std::string::npos);
    startAgain();
    EXPECT_EQ(program->frequencySlider().MinFreqEdit.text(), "low");
    EXPECT_EQ(form->Duration.text(), "1.5 s");
}

TEST_F(WindowSettingsTest, AMissingTextGetsItsEntrysFallback) {
    program->start();
    form->cboChannels.userSelect(engine::STEREO);
    form->rightPanel.fFinal.setText("2000");
    form->leftPanel.fInit.setText("440");
    form->SaveSettings();
    replaceLine("s fFinalRight=", "");
    startAgain();
    EXPECT_EQ(form->rightPanel.fFinal.text(),
              engine::ValidateMember(engine::Settings().channel.endFrequency, "", 11025));
    EXPECT_EQ(form->leftPanel.fInit.text(), "440");
    EXPECT_EQ(form->cboChannels.itemIndex(), engine::STEREO);
}

TEST_F(WindowSettingsTest, AValueThatCannotStandThereResetsAndStopsReading) {
    struct Case {
        const char* line;
        const char* replacement;
    };
    const Case cases[] = {
        {"i WaveFormLeft=", "s WaveFormLeft=0"},
        {"i WaveFormLeft=", "i WaveFormLeft=9"},
        {"i ModFunctionRight=", "i ModFunctionRight=-1"},
        {"i Loop=", ""},
        {"s Duration=", "i Duration=3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replacement);
        startAgain();
        changeEverything();
        form->SaveSettings();
        replaceLine(c.line, c.replacement);
        startAgain();
        EXPECT_EQ(form->leftPanel.fInit.text(), "1000") << "the reset ran";
        EXPECT_EQ(form->rightPanel.waveForm.itemIndex(), engine::SINE);
        EXPECT_EQ(form->forms::Form::left(), 0) << "positions are not restored";
        EXPECT_FALSE(program->frequencySlider().visible());
        EXPECT_FALSE(program->frequencyDisplay().visible());
        EXPECT_FALSE(form->menu.FreqSlider1.checked());
    }
}

TEST_F(WindowSettingsTest, TheDeviceIsFoundByItsNameOrElseTheSystemDefault) {
    program->start();
    form->leftPanel.fInit.setText("440");
    form->WaveDevice.userSelect(2);  // "Card B"
    restart();
    ASSERT_EQ(form->WaveDevice.itemIndex(), 2);

    create({{"Card B", "Card C"}, true});
    program->start();
    EXPECT_EQ(form->WaveDevice.itemIndex(), 1) << "Card B moved up";
    EXPECT_EQ(form->AudioOut1.WaveDevice(), 0);
    EXPECT_EQ(form->leftPanel.fInit.text(), "440");

    form->WaveDevice.userSelect(2);  // "Card C" at 2
    restart();
    create({{"Card A"}, true});
    program->start();
    EXPECT_EQ(form->WaveDevice.itemIndex(), 0) << "gone: the system default";
    EXPECT_EQ(form->AudioOut1.WaveDevice(), -1);
    EXPECT_EQ(form->leftPanel.fInit.text(), "440") << "reading went on";
}

// A sound server's sink is found again by its own name, whatever it is shown as
// and wherever it stands; a stored sink that is gone gives the system default.
TEST_F(WindowSettingsTest, ASinkIsFoundAgainByItsTarget) {
    create({{"Speakers", "Headset", "Card A"}, true, {"speakers.1", "headset.1"}});
    program->start();
    form->WaveDevice.userSelect(2);  // "Headset"
    form->Exit1Click();
    EXPECT_NE(storeText().find("\ns WaveDeviceTarget=headset.1\n"), std::string::npos) << storeText();

    create({{"Headset", "Headset", "Speakers", "Card A"}, true, {"headset.2", "headset.1", "speakers.1"}});
    program->start();
    EXPECT_EQ(form->WaveDevice.itemIndex(), 2) << "the same target, not the first of its name";
    EXPECT_EQ(form->AudioOut1.WaveDevice(), 1);

    form->WaveDevice.userSelect(4);  // "Card A": no target
    form->Exit1Click();
    create({{"Card A", "Speakers"}, true, {"", "speakers.1"}});
    program->start();
    EXPECT_EQ(form->WaveDevice.itemIndex(), 1) << "a device without a target by its name";

    form->WaveDevice.userSelect(2);  // "Speakers"
    form->Exit1Click();
    create({{"Headset", "Card A"}, true, {"headset.1"}});
    program->start();
    EXPECT_EQ(form->WaveDevice.itemIndex(), 0) << "gone: the system default";
    EXPECT_EQ(form->AudioOut1.WaveDevice(), -1);
}

TEST_F(WindowSettingsTest, AStoreThatNeverHadATargetGetsNone) {
    program->start();
    form->WaveDevice.userSelect(2);
    form->Exit1Click();
    EXPECT_EQ(storeText().find("WaveDeviceTarget"), std::string::npos) << storeText();
}

// Sinks that come and go while the window is open: the chosen entry stays chosen
// where it is now, and one that is gone gives the system default.
TEST_F(WindowSettingsTest, ALiveListKeepsTheChosenDevice) {
    create({{"Speakers", "Headset", "Card A"}, true, {"speakers.1", "headset.1"}});
    program->start();
    form->WaveDevice.userSelect(2);  // "Headset"
    form->replaceOutputDevices(
        {{"Added", "Headset", "Speakers", "Card A"}, true, {"added.1", "headset.1", "speakers.1"}});
    EXPECT_EQ(form->WaveDevice.items().size(), 5u);
    EXPECT_EQ(form->WaveDevice.itemIndex(), 2);
    EXPECT_EQ(form->AudioOut1.WaveDevice(), 1);

    form->WaveDevice.userSelect(4);  // "Card A"
    form->replaceOutputDevices({{"Speakers", "Card A"}, true, {"speakers.1"}});
    EXPECT_EQ(form->WaveDevice.itemIndex(), 2) << "found by its name";
    EXPECT_EQ(form->AudioOut1.WaveDevice(), 1);

    form->WaveDevice.userSelect(1);  // "Speakers"
    form->replaceOutputDevices({{"Card A"}, true, {""}});
    EXPECT_EQ(form->WaveDevice.itemIndex(), 0);
    EXPECT_EQ(form->AudioOut1.WaveDevice(), -1);
}

// As the window start does it: the list is built after the window is on screen,
// or before whatever needs it comes first; the stored device is chosen again and
// a close keeps it.
TEST_F(WindowSettingsTest, ADeviceListBuiltLaterStillGetsTheStoredDevice) {
    program->start();
    form->WaveDevice.userSelect(2);  // "Card B"
    form->Exit1Click();
    struct Need {
        const char* what;
        std::function<void(TfrmGenerator&)> comes;
    };
    const Need needs[] = {
        {"the first paint", [](TfrmGenerator& f) { f.ensureOutputDevices(); }},
        {"a start", [](TfrmGenerator& f) { f.btnON.click(); }},
        {"a close", [](TfrmGenerator& f) { f.Exit1Click(); }},
    };
    for (const Need& need : needs) {
        SCOPED_TRACE(need.what);
        create({});
        int built = 0;
        form->pendingDevices = [&built] {
            ++built;
            return OutputDeviceInventory{{"Card A", "Card B", "Card C"}, true};
        };
        program->start();
        EXPECT_EQ(form->WaveDevice.items().size(), 1u) << "the system default alone until then";
        need.comes(*form);
        form->ensureOutputDevices();
        EXPECT_EQ(built, 1);
        EXPECT_EQ(form->WaveDevice.items().size(), 4u);
        EXPECT_EQ(form->WaveDevice.itemIndex(), 2);
        EXPECT_EQ(form->AudioOut1.WaveDevice(), 1);
        form->stopOutput();
        form->Exit1Click();
    }
}

// The reset after a damaged value chooses the system default, also for the list
// built once the window is on screen, and a damaged line is not kept beside its
// valid successor.
TEST_F(WindowSettingsTest, TheResetAfterADamagedValueChoosesTheDefaultDevice) {
    const char* damages[][2] = {{"i Loop=", ""},
                                {"i WaveFormLeft=", "s WaveFormLeft=3"},
                                {"s fInitLeft=", "s fInitLeft=abc"},
                                {"i Loop=", "i Loop=yes"}};
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage[1]);
        startAgain();
        changeEverything();
        form->SaveSettings();
        replaceLine(damage[0], damage[1]);
        create({});
        form->pendingDevices = [] { return OutputDeviceInventory{{"Card A", "Card B", "Card C"}, true}; };
        program->start();
        form->ensureOutputDevices();
        EXPECT_EQ(form->WaveDevice.itemIndex(), 0);
        EXPECT_EQ(form->AudioOut1.WaveDevice(), -1);
        form->Exit1Click();
        const std::string text = storeText();
        EXPECT_NE(text.find("\ni WaveDevice=0\n"), std::string::npos) << text;
        EXPECT_EQ(text.find("\ni Loop=yes\n"), std::string::npos) << text;
    }
}

// A further generator opens its windows offset from the stored places, which stay
// the first one's: a start with no other generator running puts them there again.
TEST_F(WindowSettingsTest, AFurtherGeneratorOpensCascaded) {
    program->start();
    changeEverything();
    form->SaveSettings();
    for (const int running : {2, 0}) {
        SCOPED_TRACE(running);
        create({{"Card A", "Card B", "Card C"}, true});
        form->generatorsRunning = running;
        program->start();
        const int offset = 30 * running;
        EXPECT_EQ(form->forms::Form::left(), 40 + offset);
        EXPECT_EQ(form->forms::Form::top(), 50 + offset);
        EXPECT_EQ(program->frequencySlider().left(), 500 + offset);
        EXPECT_EQ(program->frequencySlider().top(), 60 + offset);
        EXPECT_EQ(program->frequencyDisplay().left(), 700 + offset);
        EXPECT_EQ(program->frequencyDisplay().top(), 80 + offset);
        EXPECT_EQ(program->frequencySlider().clientWidth(), 420) << "the width is kept";
    }
}

// A machine with no device at all says so once the list is built.
TEST_F(WindowSettingsTest, NoDeviceInTheListBuiltLaterIsToldThenAndDisablesOn) {
    create({});
    form->pendingDevices = [] { return OutputDeviceInventory{{}, false}; };
    program->start();
    EXPECT_TRUE(form->btnON.enabled());
    dialogs.clear();
    form->ensureOutputDevices();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{kNoWaveDeviceMessage});
    EXPECT_FALSE(form->btnON.enabled());
    EXPECT_FALSE(form->menu.Off1.enabled());
}

TEST_F(WindowSettingsTest, EachProcessReplacesOnlyItsOwnValues) {
    program->start();
    form->SaveSettings();
    std::ofstream(settingsFile, std::ios::app) << "s ForeignValue=kept\n";
    // A second process started on the same store before this one closes.
    program::Program other({application, backend, {{}, true}, "/opt/quenvox", settingsFile});
    other.start();
    other.outputSettings().FsList.userSelect(3);
    other.outputSettings().close();
    form->leftPanel.fInit.setText("440");
    form->SaveSettings();
    const std::string text = storeText();
    EXPECT_NE(text.find("i Fs=3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("s ForeignValue=kept\n"), std::string::npos) << text;
    EXPECT_NE(text.find("s fInitLeft=440\n"), std::string::npos) << text;
}

TEST_F(WindowSettingsTest, ASaveThatCannotWriteIsToldAndTheWindowStillCloses) {
    std::ofstream(settingsFolder / "blocker") << "a file, not a folder";
    settingsFile = settingsFolder / "blocker" / "Quenvox.reg";
    create({{"Card A"}, true});
    program->start();
    dialogs.clear();
    form->show();
    form->Exit1Click();
    EXPECT_FALSE(form->visible());
    ASSERT_EQ(dialogs.messages().size(), 1u);
}

// The file holds the old or the new settings whenever the saving process dies.
TEST_F(WindowSettingsTest, AKilledSaveLeavesAWholeFile) {
    program->start();
    form->SaveSettings();
    std::mt19937 random(7);
    for (int round = 0; round < 25; ++round) {
        const pid_t saver = ::fork();
        ASSERT_NE(saver, -1);
        if (saver == 0) {
            for (int n = 1;; ++n) {
                form->leftPanel.fInit.setText(std::to_string(n));
                form->SaveSettings();
            }
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);

        SCOPED_TRACE(round);
        const platform::SettingsStore stored(settingsFile);
        ASSERT_TRUE(stored.keyExists());
        EXPECT_NO_THROW(engine::StrToFloat(stored.readString("fInitLeft").toStdString()));
        // The first and the last values written are both there.
        EXPECT_NO_THROW(stored.readInteger("WaveFormLeft"));
        EXPECT_EQ(stored.readString("txtRound"), "1");
        EXPECT_EQ(stored.readString("WaveDeviceName"), "System default");
    }
}

}  // namespace
}  // namespace qvx::window::testing
