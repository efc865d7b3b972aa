// Starting, stopping and pausing the output, and the window's display of
// whether it plays. The display follows the device's open and close notices,
// not the commands.

#include "window/run_control.h"

#include <utility>

#include "audio/audio_errors.h"
#include "engine/derivation.h"
#include "platform/hot_key.h"
#include "window/commands.h"
#include "window/control_groups.h"
#include "window/generator_form.h"
#include "window/messages.h"

namespace qvx::window {

namespace {

constexpr forms::Color kLampPlaying = forms::Color::rgb(0, 128, 0);
constexpr forms::Color kLampStopped = forms::Color::rgb(128, 0, 0);

}  // namespace

std::string StartErrorMessage(const std::string& outputError) {
    if (outputError == audio::kNoFilledBufferError) return kShortSignalMessage;
    return kSoundDeviceErrorPrefix + outputError;
}

void SelfOnlyBroadcast::broadcast(int32_t message) { form_.runMessage(message, 0, 0); }

void TfrmGenerator::StartGeneration() {
    if (AudioOut1.Active()) return;
    runEnding_ = false;
    ensureOutputDevices();
    fConstLeftChange();
    fConstRightChange();
    engine::ResetEngine(engineState);
    AmplitudeLeftExit();
    AmplitudeRightExit();
    AudioOut1.SetStereo(stereo());
    AudioOut1.SetFrameRate(engineState.sampleRate);
    const engine::SampleFormat format = outputSettings->sampleFormat();
    AudioOut1.SetQuantization(static_cast<uint16_t>(8 * engine::BytesPerSample(format)));
    AudioOut1.SetFloatingPoint(format == engine::SampleFormat::F32);
    outputSettings->applyBuffers(AudioOut1);
    AudioOut1.SetDescription(signalDescription());
    if (!AudioOut1.Start()) {
        ++failedStarts;
        application.dialogs().showError(StartErrorMessage(AudioOut1.ErrorMessage()));
    }
    setActiveControl(&btnOFF);
    // Last, so that the sweep plays while the message is read.
    noticeSweepEndLimit();
}

// Said once while the same limit holds, not at every start of a repeated sweep.
void TfrmGenerator::noticeSweepEndLimit() {
    const bool limited = left.sweepEndLimited() || (stereo() && right.sweepEndLimited());
    if (limited && !sweepEndLimitNoticed_) application.dialogs().showMessage(kHalfSampleRateMessage);
    sweepEndLimitNoticed_ = limited;
}

void TfrmGenerator::btnONClick() {
    pendingCommand = kStartMessage;
    if (chkSync.checked()) {
        runBroadcast_->broadcast(pendingCommand);
        application.bringToFront();
    } else {
        StartGeneration();
    }
}

void TfrmGenerator::btnOFFClick() {
    pendingCommand = kStopMessage;
    if (chkSync.checked())
        runBroadcast_->broadcast(pendingCommand);
    else
        AudioOut1.StopAtOnce();
    setActiveControl(&btnON);
}

void TfrmGenerator::btnPauseClick() {
    pendingCommand = kPauseMessage;
    if (chkSync.checked())
        runBroadcast_->broadcast(pendingCommand);
    else
        togglePause();
}

void TfrmGenerator::togglePause() {
    AudioOut1.SetPaused(!AudioOut1.Paused());
    btnPause.setBold(AudioOut1.Paused());
}

void TfrmGenerator::ONOFF2Click() {
    if (AudioOut1.Active())
        btnOFFClick();
    else
        btnONClick();
}

// The key reaches the window even while it is disabled, and acts during a
// script run; while a WAVE file is being written from the engine it is ignored,
// and so is a press while the last one is still handled (its box is open) or
// while the start is still loading the settings.
void TfrmGenerator::HotKeyPressed(int id) {
    if (id != kToggleHotKeyId || loadingSettings || writingWaveFile || hotKeyPressed_) return;
    hotKeyPressed_ = true;
    struct Done {
        bool& pressed;
        ~Done() { pressed = false; }
    } done{hotKeyPressed_};
    ONOFF2Click();
}

void TfrmGenerator::startGenerationAt(audio::StartTime at) {
    if (writingWaveFile) return;  // as the start message
    AudioOut1.SetStartTime(at);
    StartGeneration();
    AudioOut1.SetStartTime(std::nullopt);
}

bool TfrmGenerator::runMessage(int32_t message, int32_t wParam, int32_t lParam) {
    // While a WAVE file is written from the engine, a start or a changed control
    // would change the file: such messages are taken and do nothing.
    if (writingWaveFile && ChangesTheSignal(message)) return true;
    switch (message) {
    case kStartMessage: StartGeneration(); return true;
    case kStopMessage: AudioOut1.StopAtOnce(); return true;
    case kPauseMessage: togglePause(); return true;
    case kResponsiveMessage: engineState.responsive = true; return true;
    default: return ParameterMessage(*this, message, wParam, lParam);
    }
}

void TfrmGenerator::AudioOut1Start() {
    application.setTitle("ON - " + GeneratorCaption());
    btnOFF.setDefault(true);
    btnON.setDefault(false);
    LED.setBrushColor(kLampPlaying);
    ScriptWait = true;
    lockRunControls(true);
}

// A device that failed while playing says why before the window shows it
// stopped; a run started while that box was open keeps its display.
void TfrmGenerator::AudioOut1Stop() {
    if (AudioOut1.DeviceFailed()) {
        application.dialogs().showError(StartErrorMessage(AudioOut1.ErrorMessage()));
        if (AudioOut1.Active()) return;
    }
    application.setTitle(GeneratorCaption());
    btnPause.setBold(false);
    btnOFF.setDefault(false);
    btnON.setDefault(true);
    LED.setBrushColor(kLampStopped);
    ScriptWait = false;
    lockRunControls(false);
    if (std::exchange(runEnding_, false) && !AudioOut1.DeviceFailed() && runEnded_) runEnded_();
}

// Unlocking keeps the rules that hold while stopped: the bidirectional switches
// need the loop, and the right channel's entries need stereo.
void TfrmGenerator::lockRunControls(bool locked) {
    const bool free = !locked;
    SetEnabled({&cboChannels, &WaveDevice, &Duration, &Loop, &leftPanel.logarithmic, &leftPanel.exact,
                &leftPanel.fInit, &leftPanel.fFinal, &leftPanel.level, &memories.Mem1, &memories.Mem2,
                &memories.Memory3, &memories.Memory4},
               free);
    leftPanel.bidirectional.setEnabled(free && Loop.checked());
    rightPanel.bidirectional.setEnabled(free && Loop.checked() && stereo());
    SetEnabled({&rightPanel.logarithmic, &rightPanel.exact, &rightPanel.fInit, &rightPanel.fFinal,
                &rightPanel.level},
               free && stereo());
    menu.Presets1.setEnabled(free);
}

void TfrmGenerator::registerToggleHotKey() {
    hotKeys_ =
        std::make_unique<platform::GlobalHotKeys>(application.entry([this](int id) { HotKeyPressed(id); }));
    hotKeys_->registerHotKey(kToggleHotKeyId, platform::HotKeyControl, platform::keySymbolInsert);
}

void TfrmGenerator::releaseToggleHotKey() {
    if (hotKeys_) hotKeys_->unregisterHotKey(kToggleHotKeyId);
}

void TfrmGenerator::connectRunControl() {
    // The device's notices come from outside: an error there reaches the error
    // box, and a fill that fails ends the run.
    AudioOut1.OnStart = application.entry([this](void*) { AudioOut1Start(); });
    AudioOut1.OnStop = application.entry([this](void*) { AudioOut1Stop(); });
    AudioOut1.OnDeviceRate = application.entry([this](void*) { showSampleRate(); });
    AudioOut1.OnFillBuffer = application.entry(
        [this](uint8_t* buffer, int32_t& size) { return AudioOut1FillBuffer(buffer, size); });
    BindCommand(btnON, [this] { btnONClick(); });
    BindCommand(btnOFF, [this] { btnOFFClick(); });
    BindCommand(btnPause, [this] { btnPauseClick(); });
    BindCommand(menu.Off1, [this] { btnONClick(); });
    BindCommand(menu.OnOff1, [this] { btnOFFClick(); });
    BindCommand(menu.Pause1, [this] { btnPauseClick(); });
    BindCommand(menu.ONOFF2, [this] { ONOFF2Click(); });
}

}  // namespace qvx::window