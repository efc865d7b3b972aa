// The window-level entries and commands: run length, phase offset, output
// device, the sampling-rate label, the Tools menu, the script progress window and exit.

#include "engine/derivation.h"
#include "engine/number_text.h"
#include "engine/settings_model.h"
#include "window/generator_form.h"
#include "window/commands.h"
#include "window/performance_test.h"
#include "window/rounded_entry.h"

namespace qvx::window {

void TfrmGenerator::DurationExit() {
    Duration.setText(
        engine::ValidateMember(engine::Settings().runLength, Duration.text(), engineState.sampleRate));
    fInitLeftExit();
    fInitRightExit();
}

void TfrmGenerator::PhaseEditChange() { engine::SetPhaseOffset(engineState, PhaseEdit.text()); }

void TfrmGenerator::PhaseEditExit() {
    RoundEntryExit(PhaseEdit, engine::Settings().phaseOffset, [this](double degrees) {
        engineState.rightPhaseOffset = ToSingle(degrees * engine::kPi / 180);
        return engineState.rightPhaseOffset * 180 / engine::kPi;
    });
}

// Each device has its own level calibration.
void TfrmGenerator::WaveDeviceChange() {
    AudioOut1.SetWaveDevice(WaveDevice.itemIndex() - 1);
    levelCalibrationChanged();
}

void TfrmGenerator::openOutputSettings() { outputSettings->open(); }

void TfrmGenerator::attachOutputSettings(OutputSettingsWindow& window) {
    outputSettings = &window;
    BindCommand(menu.Compatibilitysettings1, [this] { Compatibilitysettings1Click(); });
    BindCommand(menu.CompatibilityTest1, [this] { CompatibilityTest1Click(); });
}

void TfrmGenerator::attachScriptProgress(ScriptProgressHooks& window) {
    scripts_.attachProgress(window);
    BindCommand(menu.RunScript1, [this] { RunScript1Click(); });
}

void TfrmGenerator::Compatibilitysettings1Click() {
    restoreHelpFile();
    stopOutput();
    openOutputSettings();
}

void TfrmGenerator::CompatibilityTest1Click() {
    // Ctrl+T while a test signal plays would start a second test inside the first.
    if (performanceTestRunning_) return;
    performanceTestRunning_ = true;
    struct Done {
        bool& running;
        ~Done() { running = false; }
    } done{performanceTestRunning_};
    RunPerformanceTest(application, *this, programFolder);
}

void TfrmGenerator::lblFSClick() { Compatibilitysettings1Click(); }

void TfrmGenerator::FormClose() {
    releaseToggleHotKey();
    stopOutput();
    // A save that fails is told; the window still closes.
    application.guard([this] { SaveSettings(); });
    application.terminate();
}

void TfrmGenerator::Exit1Click() {
    if (AudioOut1.Active()) stopOutput();
    close();
}

}  // namespace qvx::window