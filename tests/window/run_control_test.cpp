#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/number_text.h"
#include "tests/window/run_fixture.h"
#include "window/messages.h"

namespace qvx::window::testing {
namespace {

// Records what a synchronised command sends.
struct BroadcastSpy : RunCommandBroadcast {
    std::vector<int32_t> sent;
    void broadcast(int32_t message) override { sent.push_back(message); }
};

std::vector<forms::Control*> LockedControls(TfrmGenerator& f) {
    return {&f.cboChannels,
            &f.WaveDevice,
            &f.Duration,
            &f.Loop,
            &f.leftPanel.logarithmic,
            &f.leftPanel.fInit,
            &f.leftPanel.fFinal,
            &f.leftPanel.level,
            &f.rightPanel.bidirectional,
            &f.rightPanel.logarithmic,
            &f.rightPanel.fInit,
            &f.rightPanel.fFinal,
            &f.rightPanel.level,
            &f.memories.Mem1,
            &f.memories.Mem2,
            &f.memories.Memory3,
            &f.memories.Memory4,
            &f.leftPanel.bidirectional};
}

void SetStereoLooping(TfrmGenerator& f) {
    f.cboChannels.userSelect(engine::STEREO);
    f.Loop.setChecked(true);
}

TEST_F(RunTest, DisplayFollowsTheDeviceNoticesNotTheCommands) {
    SetStereoLooping(*form);
    form->btnON.click();
    EXPECT_TRUE(backend.IsOpen());
    EXPECT_FALSE(showsPlaying()) << "before the open notice";
    EXPECT_EQ(form->activeControl(), &form->btnOFF);

    deliver();
    EXPECT_TRUE(showsPlaying());
    EXPECT_TRUE(form->ScriptWait);
    for (forms::Control* c : LockedControls(*form)) EXPECT_FALSE(c->enabled()) << c->name();
    EXPECT_FALSE(form->menu.Presets1.enabled());
    EXPECT_TRUE(form->leftPanel.waveForm.enabled());

    form->btnOFF.click();
    EXPECT_FALSE(form->AudioOut1.Active());
    EXPECT_TRUE(showsPlaying()) << "before the close notice";
    EXPECT_EQ(form->activeControl(), &form->btnON);

    deliver();
    EXPECT_TRUE(showsStopped());
    EXPECT_FALSE(form->ScriptWait);
    for (forms::Control* c : LockedControls(*form)) EXPECT_TRUE(c->enabled()) << c->name();
    EXPECT_TRUE(form->menu.Presets1.enabled());
}

TEST_F(RunTest, StartUsesChannelModeRateAndOutputSettings) {
    form->cboChannels.userSelect(engine::STEREO);
    settings.buffers = 3;
    settings.bytes = 2050;
    form->btnON.click();
    EXPECT_EQ(backend.LastFormat().channels, 2);
    EXPECT_EQ(backend.LastFormat().samplesPerSec, 8000u);
    EXPECT_EQ(form->AudioOut1.NumBuffers(), 3);
    EXPECT_EQ(form->AudioOut1.UsableBufferSize(), 2048);
    EXPECT_EQ(backend.QueuedBuffers(), 3);
}

TEST_F(RunTest, UnlockingKeepsWhatMonoAndTheLoopDisable) {
    form->btnON.click();
    deliver();
    form->btnOFF.click();
    deliver();
    EXPECT_TRUE(form->leftPanel.fInit.enabled());
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &form->rightPanel.fInit, &form->rightPanel.level, &form->rightPanel.logarithmic,
             &form->rightPanel.bidirectional, &form->leftPanel.bidirectional})
        EXPECT_FALSE(c->enabled()) << c->name();
}

// A sound server that plays at another rate than the one set (another program
// holds it there) is shown on the rate label, marked, until it plays as set or
// the output closes.
TEST_F(RunTest, TheRateLabelShowsARateTheServerPlaysAtInstead) {
    const auto showsSetRate = [&] {
        return form->lblFS.caption() == "fs = 8 kHz" &&
               form->lblFS.textColor() == forms::Color::windowText() && form->lblFS.hint().empty();
    };
    form->Loop.setChecked(true);
    form->btnON.click();
    deliver();
    backend.PlayAt(8000);
    deliver();
    EXPECT_TRUE(showsSetRate()) << form->lblFS.caption();

    backend.PlayAt(48000);
    deliver();
    EXPECT_EQ(form->lblFS.caption(), "fs = 48 kHz");
    EXPECT_NE(form->lblFS.textColor(), forms::Color::windowText());
    EXPECT_EQ(form->lblFS.hint(),
              "The sound server plays at 48 kHz, not at the 8 kHz set: another program holds "
              "it at its rate.");

    form->btnOFF.click();
    deliver();
    EXPECT_TRUE(showsSetRate()) << form->lblFS.caption();
}

// The device is told what plays as it opens, and again, once, with the first
// buffer filled after a control changed it; a restart's new device is told too.
TEST_F(RunTest, TheDeviceIsToldWhatPlaysAsItChanges) {
    form->Loop.setChecked(true);
    const std::string tone = "5s sine 100Hz 0dBFS on left channel and sine 100Hz 0dBFS on right channel";
    form->btnON.click();
    deliver();
    EXPECT_EQ(backend.Descriptions(), std::vector<std::string>{tone});

    form->leftPanel.waveForm.userSelect(engine::WHITE);
    backend.PlayAll();
    deliver();
    backend.PlayAll();
    deliver();
    const std::vector<std::string> changed{
        tone, "5s white noise 0dBFS on left channel and sine 100Hz 0dBFS on right channel"};
    EXPECT_EQ(backend.Descriptions(), changed);

    form->btnOFF.click();
    deliver();
    form->btnON.click();
    deliver();
    EXPECT_EQ(backend.Descriptions().size(), 3u);
    EXPECT_EQ(backend.Descriptions().back(), changed.back());
}

TEST_F(RunTest, StartWhileActiveChangesNothing) {
    form->Loop.setChecked(true);
    form->btnON.click();
    deliver();
    backend.Advance(100);
    deliver();
    const int32_t counter = form->engineState.sampleCounter;
    form->setActiveControl(&form->chkSync);

    form->StartGeneration();
    form->btnONClick();
    EXPECT_EQ(form->activeControl(), &form->chkSync);
    EXPECT_EQ(form->engineState.sampleCounter, counter);
    EXPECT_EQ(backend.Opens(), 1);
}

TEST_F(RunTest, FailedStartShowsItsMessageAndStillFocusesOff) {
    struct Case {
        const char* duration;
        bool deviceFails;
        std::string message;
    };
    const Case cases[] = {
        {"10", true, "Sound Device Error: \rdevice is busy"},
        {"0", false,
         "For very short signals please decrease the buffer number and size in the 'Compatibility settings' "
         "in the 'Options' menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        create({{"Card A"}, true});
        form->outputSettings = &settings;
        backend.ClearFailures();
        if (c.deviceFails) backend.Fail(audio::VirtualFailure::Open, 16, "device is busy");
        form->Duration.setText(c.duration);
        form->engineState.sampleCounter = 77;
        dialogs.clear();

        form->btnON.click();
        deliver();
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(dialogs.records().back().error);
        EXPECT_EQ(form->activeControl(), &form->btnOFF);
        // Reset, then the first fill (only where the device opened) counted one buffer.
        EXPECT_EQ(form->engineState.sampleCounter, c.deviceFails ? 0 : 512);
        EXPECT_FALSE(backend.IsOpen());
        EXPECT_TRUE(backend.Played().empty());
        EXPECT_TRUE(showsStopped());
    }
}

// The shipped memories keep end frequencies of 10 or 20 kHz, above half of 11025 Hz.
TEST_F(RunTest, EndFrequenciesAboveHalfTheRateStillPlay) {
    setSampleRate(11025);
    form->Loop.setChecked(true);
    ChannelPanel& left = form->leftPanel;
    left.fFinal.setText("10000");
    left.fInit.setText("1000");
    // After start-up the device list has the focus; the start moves it to OFF.
    form->setActiveControl(&form->WaveDevice);
    form->btnON.click();
    deliver();
    EXPECT_TRUE(form->AudioOut1.Active()) << "a constant tone does not use its end frequency";
    EXPECT_EQ(form->engineState.left.startFreq, 1000.0f / 11025);
    left.fInit.setText("500");
    EXPECT_TRUE(form->AudioOut1.Active());
    EXPECT_EQ(form->engineState.left.targetIncrement, engine::kTwoPi * (500.0f / 11025));
    EXPECT_TRUE(dialogs.messages().empty());
    form->btnOFF.click();
    deliver();

    left.sweep.userClick();
    left.logarithmic.setChecked(true);
    left.fInit.setText("20");
    left.fFinal.setText("20000");
    for (int start = 0; start < 2; ++start) {
        form->btnON.click();
        deliver();
        EXPECT_TRUE(form->AudioOut1.Active()) << "the sweep plays up to half the rate";
        EXPECT_EQ(form->engineState.left.endFreq, 0.5f);
        form->btnOFF.click();
        deliver();
    }
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{kHalfSampleRateMessage}) << "said once";
    left.fFinal.setText("5000");
    form->btnON.click();
    deliver();
    form->btnOFF.click();
    left.fFinal.setText("9000");
    form->btnON.click();
    deliver();
    EXPECT_EQ(dialogs.messages().size(), 2u) << "said again once the limit holds afresh";
}

TEST_F(RunTest, ADeviceFailingWhilePlayingSaysWhyThenShowsStopped) {
    SetStereoLooping(*form);
    form->btnON.click();
    deliver();
    ASSERT_TRUE(showsPlaying());
    dialogs.clear();
    backend.Fail(audio::VirtualFailure::Write, 5, "Input/output error");

    playToEnd();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Sound Device Error: \rInput/output error"});
    EXPECT_TRUE(showsStopped());
    EXPECT_FALSE(form->ScriptWait);

    // A later run that ends by the user's command says nothing.
    backend.ClearFailures();
    form->btnON.click();
    deliver();
    dialogs.clear();
    form->btnOFF.click();
    deliver();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(showsStopped());
}

TEST_F(RunTest, PauseBeforeOnHoldsTheSignalUntilPressedAgain) {
    form->btnPause.click();
    EXPECT_TRUE(form->btnPause.bold());
    EXPECT_TRUE(form->AudioOut1.Paused());

    form->btnON.click();
    deliver();
    EXPECT_EQ(backend.QueuedBuffers(), 2);
    backend.Advance(1000);
    EXPECT_TRUE(backend.Played().empty());

    form->menu.Pause1.click();
    EXPECT_FALSE(form->btnPause.bold());
    backend.Advance(1000);
    EXPECT_EQ(backend.Played().size(), 2000u);
}

TEST_F(RunTest, OffWhilePausedEndsThePauseForTheNextStart) {
    form->btnON.click();
    deliver();
    form->btnPause.click();
    EXPECT_TRUE(backend.IsPaused());

    form->btnOFF.click();
    deliver();
    EXPECT_FALSE(form->btnPause.bold());
    form->btnON.click();
    deliver();
    EXPECT_FALSE(backend.IsPaused());
    backend.Advance(10);
    EXPECT_EQ(backend.Played().size(), 20u);
}

// Every frame of the run plays, the rest of the buffer that holds its end silent;
// then the output stops by itself, also for a run shorter than one buffer.
TEST_F(RunTest, NonLoopingRunPlaysToItsEndAndStopsByItself) {
    struct Case {
        const char* duration;
        size_t frames, buffers;  // 512-frame buffers of 16-bit mono
    };
    for (const Case& c : {Case{"0.5", 4000, 8}, Case{"0.01", 80, 1}}) {
        SCOPED_TRACE(c.duration);
        backend.ClearPlayed();
        form->Duration.setText(c.duration);
        form->btnON.click();
        deliver();
        ASSERT_TRUE(showsPlaying());

        playToEnd();
        EXPECT_FALSE(backend.IsOpen());
        EXPECT_TRUE(showsStopped());
        ASSERT_EQ(backend.Played().size(), c.buffers * 1024u);
        std::vector<int16_t> played(c.buffers * 512);
        std::memcpy(played.data(), backend.Played().data(), backend.Played().size());
        const auto silent = [](int16_t v) { return v == 0; };
        EXPECT_LT(std::count_if(played.begin(), played.begin() + c.frames, silent), c.frames / 10);
        EXPECT_TRUE(std::all_of(played.begin() + c.frames, played.end(), silent));
    }
}

TEST_F(RunTest, SynchronisedCommandsGoOnlyThroughTheBroadcast) {
    BroadcastSpy spy;
    form->attachRunBroadcast(spy);
    form->chkSync.setChecked(true);
    form->btnON.click();
    form->btnPause.click();
    form->btnOFF.click();
    EXPECT_EQ(spy.sent, (std::vector<int32_t>{kStartMessage, kPauseMessage, kStopMessage}));
    EXPECT_EQ(form->pendingCommand, kStopMessage);
    EXPECT_FALSE(backend.IsOpen());
    EXPECT_FALSE(form->btnPause.bold());
}

TEST_F(RunTest, TheBroadcastReachesThisWindow) {
    form->chkSync.setChecked(true);
    form->btnON.click();
    deliver();
    EXPECT_TRUE(showsPlaying());
    form->btnPause.click();
    EXPECT_TRUE(backend.IsPaused());
    EXPECT_TRUE(form->btnPause.bold());
    form->btnOFF.click();
    deliver();
    EXPECT_TRUE(showsStopped());
}

// The remote-control surface: the run messages act as their commands do
// without the broadcast; any other number is left to others.
TEST_F(RunTest, RunMessagesActAsTheirCommandsAndTellWhetherTheyWereHandled) {
    form->chkSync.setChecked(true);
    EXPECT_TRUE(form->runMessage(kPauseMessage, 0, 0));
    EXPECT_TRUE(form->btnPause.bold()) << "a stopped window only toggles its pause";
    EXPECT_FALSE(backend.IsOpen());

    EXPECT_TRUE(form->runMessage(kStartMessage, 0, 0));
    deliver();
    EXPECT_TRUE(showsPlaying());
    EXPECT_TRUE(backend.IsPaused()) << "the start begins paused";
    EXPECT_TRUE(form->runMessage(kPauseMessage, 5, -5));
    EXPECT_FALSE(backend.IsPaused());

    form->engineState.responsive = false;
    EXPECT_TRUE(form->runMessage(kResponsiveMessage, 0, 0));
    EXPECT_TRUE(form->engineState.responsive);

    for (int32_t other : {0, 1023, 1028, 1029, 1049, 1099, 1103, -1024}) {
        EXPECT_FALSE(form->runMessage(other, 1, 1)) << other;
        deliver();
        EXPECT_TRUE(showsPlaying()) << other;
    }
    EXPECT_TRUE(form->runMessage(kStopMessage, 0, 0));
    deliver();
    EXPECT_TRUE(showsStopped());
}

// A device notice is an entry from outside: an error raised in its handler
// reaches the error box, the run ends and the program goes on.
TEST_F(RunTest, AnErrorInADeviceNoticeReachesTheErrorBoxAndEndsTheRun) {
    struct FailingDisplay : FrequencyDisplayHooks {
        forms::Form frame{"frmFrequencyDisplay"};
        bool visible() const override { return true; }
        forms::Form& window() override { return frame; }
        void setDisplayText(const std::string& text) override { throw engine::ConversionError(text); }
    } display;
    form->frequencyDisplay = &display;
    form->Loop.setChecked(true);
    form->btnON.click();
    deliver();
    playToEnd();
    EXPECT_FALSE(dialogs.messages().empty());
    EXPECT_NE(dialogs.messages().front().find("is not a valid floating point value"), std::string::npos);
    EXPECT_FALSE(form->AudioOut1.Active());
    EXPECT_TRUE(showsStopped());

    form->frequencyDisplay = &NoFrequencyDisplay();
    form->btnON.click();
    deliver();
    EXPECT_TRUE(showsPlaying()) << "the next start plays again";
}

TEST_F(RunTest, ToggleAndShortcutsRunTheCommands) {
    form->HotKeyPressed(2);
    EXPECT_FALSE(backend.IsOpen()) << "another hot key id is ignored";
    form->HotKeyPressed(kToggleHotKeyId);
    EXPECT_TRUE(form->AudioOut1.Active());
    EXPECT_TRUE(form->dispatchShortcut("Ctrl+Ins"));
    EXPECT_FALSE(form->AudioOut1.Active());
    deliver();

    EXPECT_TRUE(form->dispatchShortcut("F11"));
    EXPECT_TRUE(form->AudioOut1.Active());
    EXPECT_TRUE(form->dispatchShortcut("F10"));
    EXPECT_TRUE(backend.IsPaused());
    EXPECT_TRUE(form->dispatchShortcut("F9"));
    EXPECT_FALSE(form->AudioOut1.Active());
}

// With both channels off the on key starts nothing; the off key stays live.
TEST_F(RunTest, BothChannelsOffDisableTheOnKeyOnly) {
    form->leftPanel.tick.userClick();
    form->rightPanel.tick.userClick();
    EXPECT_FALSE(form->dispatchShortcut("F11"));
    EXPECT_FALSE(backend.IsOpen());
    EXPECT_TRUE(form->menu.OnOff1.enabled());

    form->leftPanel.tick.userClick();
    EXPECT_TRUE(form->dispatchShortcut("F11"));
    EXPECT_TRUE(form->AudioOut1.Active());
    EXPECT_TRUE(form->dispatchShortcut("F9"));
    EXPECT_FALSE(form->AudioOut1.Active());
}

}  // namespace
}  // namespace qvx::window::testing