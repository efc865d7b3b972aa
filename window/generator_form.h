#pragma once
// The generator window: its controls, the engine state and the wave output it
// owns, and the named handlers of its controls. The behaviour of a channel's
// controls lives in ChannelControls (one per channel); the named left/right
// handlers forward to it.

#include <string>

#include <cstdint>
#include <functional>
#include <memory>

#include "audio/audio_out.h"
#include "engine/block_renderer.h"
#include "engine/engine_state.h"
#include "engine/level_units.h"
#include "forms/all.h"
#include "window/channel_controls.h"
#include "window/channel_panel.h"
#include "window/control_table.h"
#include "window/generator_menu.h"
#include "window/memory_group.h"
#include "window/output_devices.h"
#include "window/performance_test.h"
#include "window/preset_host.h"
#include "window/preset_memories.h"
#include "window/program_name.h"
#include "window/property_host.h"
#include "window/remote_messages.h"
#include "window/run_control.h"
#include "window/script_host.h"
#include "window/script_run.h"
#include "window/wave_export.h"
#include "window/wave_export_host.h"
#include "window/window_hooks.h"

namespace qvx::platform {
class GlobalHotKeys;
class SettingsStore;
}  // namespace qvx::platform

namespace qvx::window {

// The running executable, and the script editor's executable in its folder.
std::string ThisProgram();
std::string ScriptEditorBesideThisProgram();

class TfrmGenerator : public forms::Form,
                      public GeneratorLink,
                      public PropertyHost,
                      private ChannelHost,
                      private PresetHost,
                      private PerformanceTestHost,
                      private WaveExportHost,
                      private ScriptHost,
                      private ParameterMessageHost {
public:
    struct Environment {
        forms::Application& application;
        audio::WaveOutBackend& backend;  // for AudioOut1
        OutputDeviceInventory devices;   // the device list's entries after the default
        std::string programFolder;       // where the help pages lie
    };

    explicit TfrmGenerator(Environment environment);
    ~TfrmGenerator() override;

    forms::Application& application;
    engine::EngineState engineState;
    audio::TAudioOut AudioOut1;
    OutputDeviceInventory devices;  // replaced once by SetOutputDevices
    const std::string programFolder;

    // Other windows, attached once they exist; until then hooks that do nothing.
    OutputSettingsWindow* outputSettings = &NoOutputSettings();
    FrequencySliderHooks* frequencySlider = &NoFrequencySlider();
    FrequencyDisplayHooks* frequencyDisplay = &NoFrequencyDisplay();
    // How many other generator windows run as this one starts: its windows open that
    // many steps offset from their stored places, so as not to hide the others'.
    int generatorsRunning = 0;

    // Run control: the last run command (a window message), whether the output
    // runs (scripts wait on it), and where synchronised commands go.
    int32_t pendingCommand = 0;
    bool ScriptWait = false;
    // A WAVE file is being written from the engine: neither the hot key nor a
    // remote message may start the output or change the signal meanwhile.
    bool writingWaveFile = false;
    // The start is loading the settings (its boxes may be open): the window is
    // half made, and neither the hot key nor a remote message reaches it.
    bool loadingSettings = false;
    // Starts of generation that failed since the window was made; a script
    // run from the command line reports them in its exit status.
    int failedStarts = 0;

    // Window-level controls, in the window's layout order.
    forms::GroupBox GroupBox8;
    forms::ComboBox WaveDevice;
    forms::GroupBox GroupBox2;
    forms::Edit Duration;
    forms::Label Label17;
    forms::CheckBox Loop;
    forms::GroupBox GroupBox1;
    forms::ComboBox cboChannels;
    ChannelPanel leftPanel;
    ChannelPanel rightPanel;
    forms::Label Label4;
    forms::Edit PhaseEdit;
    MemoryGroup memories;
    forms::CheckBox chkSync;
    forms::Button btnOFF;
    forms::Button btnPause;
    forms::Button btnON;
    forms::Shape LED;
    forms::Label lblFS;
    GeneratorMenu menu;

    ChannelControls left;
    ChannelControls right;
    ChannelControls& channel(engine::Channel c) override { return c == engine::Channel::Left ? left : right; }
    PresetMemoryControls presets;
    WaveExport waveExport;
    // Every member of the settings model with its control, for the store, recall and remote messages.
    const ControlTable controlTable{*this};

    // Whether a wave output device exists, so that ON can be offered.
    bool hasWaveDevice() const { return devices.hasWaveDevice(); }
    bool stereo() const override { return cboChannels.itemIndex() == engine::STEREO; }
    int32_t sampleRate() const override { return engineState.sampleRate; }
    forms::Edit& startFrequency(engine::Channel c) override { return channel(c).ui.fInit; }
    void selectConstant(engine::Channel c) override { channel(c).ui.constant.setChecked(true); }
    void endScriptWait() override { ScriptWait = false; }
    void switchOff() override { btnOFFClick(); }
    void applySampleRate(int32_t sampleRate) override;
    void changeSampleRate(int32_t sampleRate) override;
    void outputSettingsClosed() override;
    // The phase offset row applies in stereo while neither waveform has the phase mark.
    bool phaseOffsetApplies() const override;
    void setPhaseOffsetShown(bool shown) override;

    // Window creation and activation.
    void FormCreate();
    void FormActivate();
    void showSampleRate();
    // Closing the generator window ends the program.
    void FormClose();
    // The settings kept between runs live in this store.
    void attachSettingsStore(platform::SettingsStore& store);
    // Restores the settings of the last run (the defaults when there are none
    // or they cannot be restored), then fills the memories from them.
    void LoadSettings();
    // Writes the settings for the next run; throws when the store cannot be written.
    void SaveSettings();
    // Where the device list comes from when it is built after the window was
    // made (once the window is on screen, so that asking the system for its
    // devices does not hold the window back). Until then the list holds the
    // system default alone.
    std::function<OutputDeviceInventory()> pendingDevices;
    // Builds the pending device list, once: the list takes it, and the device of
    // the last run is chosen again. Everything that needs the list calls this first.
    void ensureOutputDevices() override;
    // A new list of the devices there are now (a sink came or went): the entry
    // chosen stays chosen where it is now, or the system default when it is gone.
    void replaceOutputDevices(OutputDeviceInventory inventory);

    // Frequency and sweep (the left handlers and their right twins).
    void chkConstantLeftClick() { left.constantClick(); }
    void chkConstantRightClick() { right.constantClick(); }
    void fConstLeftChange() { left.derive(); }
    void fConstRightChange() { right.derive(); }
    void fInitLeftExit() { left.fInitExit(); }
    void fInitRightExit() { right.fInitExit(); }
    void fFinalLeftExit() { left.fFinalExit(); }
    void fFinalRightExit() { right.fFinalExit(); }
    void SemiUpLeftClick(forms::Control& sender) { left.semitoneClick(sender); }
    void SemiUpRightClick(forms::Control& sender) { right.semitoneClick(sender); }
    void fInitLeftPlusMouseDown() { left.plusMouseDown(); }
    void fInitRightPlusMouseDown() { right.plusMouseDown(); }
    void fInitLeftMinusMouseDown() { left.minusMouseDown(); }
    void fInitRightMinusMouseDown() { right.minusMouseDown(); }
    void LogarithmicLeftClick() { left.logarithmicClick(); }
    void LogarithmicRightClick() { right.logarithmicClick(); }
    void DurationExit();
    void LoopClick() override;

    // Waveform, level, phase and modulation.
    void WaveFormLeftChange() { left.waveFormChange(); }
    void WaveFormRightChange() { right.waveFormChange(); }
    void AmplitudeLeftChange() { left.levelChange(); }
    void AmplitudeRightChange() { right.levelChange(); }
    void AmplitudeLeftExit() { left.levelExit(); }
    void AmplitudeRightExit() { right.levelExit(); }
    void barAmplitudeLeftChange() { left.levelBarChange(); }
    void barAmplitudeRightChange() { right.levelBarChange(); }
    void ModulationOnLeftClick() { left.modulationOnClick(); }
    void ModulationOnRightClick() { right.modulationOnClick(); }
    void ModPeriodLeftEditChange() { left.modPeriodChange(); }
    void ModPeriodRightEditChange() { right.modPeriodChange(); }
    void ModDepthLeftEditChange() { left.modDepthChange(); }
    void ModDepthRightEditChange() { right.modDepthChange(); }
    void ModPhaseLeftEditChange() { left.modPhaseChange(); }
    void ModPhaseRightEditChange() { right.modPhaseChange(); }
    void ModPeriodLeftEditExit() { left.modPeriodExit(); }
    void ModPeriodRightEditExit() { right.modPeriodExit(); }
    void ModDepthLeftEditExit() { left.modDepthExit(); }
    void ModDepthRightEditExit() { right.modDepthExit(); }
    void ModPhaseLeftEditExit() { left.modPhaseExit(); }
    void ModPhaseRightEditExit() { right.modPhaseExit(); }
    void PhaseEditChange();
    void PhaseEditExit();

    // Channel mode, channel switches and copy.
    void cboChannelsChange() override;
    void monoClick();
    void LefttickClick();
    void CopySettingsfromleftChannel1Click() { right.copyFrom(left); }
    void CopySettingsfromrightChannel1Click() { left.copyFrom(right); }

    // Commands of the window.
    void WaveDeviceChange() override;
    void lblFSClick();
    void Exit1Click();
    void rESETTOdEFAULT1Click();

    // Run control.
    void StartGeneration() override;
    // A synchronised start: as the start message (1024), with the first frame heard
    // at `at` (the instant every synchronised generator was given).
    void startGenerationAt(audio::StartTime at);
    void btnONClick() override;
    void btnOFFClick();
    void btnPauseClick();
    void ONOFF2Click();
    void HotKeyPressed(int id);
    void AudioOut1Start();
    void AudioOut1Stop();
    // The remote-control surface: handles a window message with its two
    // parameters and returns whether it is one of this window's messages
    // (1024 start, 1025 stop, 1026 pause, 1027 to 1048 and 1101 the controls,
    // 1100 responsive). A transport only marshals the three numbers and calls this
    // through application.outsideCall(), so that it never waits for a person.
    bool runMessage(int32_t message, int32_t wParam, int32_t lParam);
    // Fills `size` bytes of the wave output; false once the run has ended.
    bool AudioOut1FillBuffer(uint8_t* buffer, int32_t& size);
    // The per-sample settings as the controls hold them now.
    engine::RenderSettings renderSettings() const override;
    engine::FillSettings fillSettings() const;

    // Preset memories and preset files. LoadPresetFile returns false after "Wrong file format".
    void StoreMemory(int n) override { presets.StoreMemory(n); }
    void RecallMemory(int n) override { presets.RecallMemory(n); }
    bool LoadPresetFile(const std::string& path) override;
    void SavePresetFile(const std::string& path);
    void LoadSweepSettings1Click();
    void SaveSweepSettingsAs1Click();

    // WAVE export. WriteWaveFile and exportWaveFile (the export without the dialog)
    // return whether the file was written completely.
    void SaveWaveFile1Click() { waveExport.SaveWaveFile1Click(); }
    bool WriteWaveFile(const std::string& path) override { return waveExport.WriteWaveFile(path); }
    bool exportWaveFile(const std::string& path) { return waveExport.exportWaveFile(path); }
    // The inverse filter of the left channel's exact sweep as a 32-bit float WAVE file;
    // exportInverseFilter is the same without the dialog.
    void SaveInverseFilter1Click() { waveExport.SaveInverseFilter1Click(); }
    bool exportInverseFilter(const std::string& path) { return waveExport.exportInverseFilter(path); }

    // Scripts: runs one file and returns once the run has ended; the File menu's
    // command asks for the file and is offered once the progress window is attached.
    ScriptOutcome RunScriptFile(const std::string& fileName) { return scripts_.RunScriptFile(fileName); }
    void RunScript1Click() { scripts_.RunScript1Click(); }
    void attachScriptProgress(ScriptProgressHooks& window);
    // Shows the text of a script's pause line and returns when the user goes on;
    // without it a message box does.
    void attachScriptPause(ScriptRunner::ShowPause show) { scripts_.attachPause(std::move(show)); }
    // Where synchronised run commands go: to every generator through `broadcast`,
    // or (detached, as at the start) to this window only.
    void attachRunBroadcast(RunCommandBroadcast& broadcast) { runBroadcast_ = &broadcast; }
    void detachRunBroadcast() { runBroadcast_ = &selfBroadcast_; }
    // Called once a run has stopped by itself (its run length played out), not
    // after a stop command or a failing device; an empty function detaches it.
    void attachRunEnded(std::function<void()> ended) { runEnded_ = std::move(ended); }
    // The WAVE progress window, for exports that show their progress.
    void attachWaveProgress(WaveProgressHooks& window) { waveExport.attachProgress(window); }
    // Start the script editor or this program again (a further generator
    // window), detached and without parameters; the generator does not wait.
    // A program that cannot be started leaves one line on standard error.
    void OpenCuepad1Click();
    void OpenNewGeneratorWindow1Click();
    std::string scriptEditorProgram = ScriptEditorBesideThisProgram();
    std::string generatorProgram = ThisProgram();

    // Points the application's help at the program's help pages again.
    void restoreHelpFile() override;
    // The Help menu: the generator window's page, and the contents.
    void Help1Click();
    void HelpContents1Click();
    // The performance test of the Tools menu, offered once the output settings
    // window is attached (it chooses the sampling rate there).
    void CompatibilityTest1Click();

    // Attaches the output settings window and offers its menu command.
    void attachOutputSettings(OutputSettingsWindow& window);
    void Compatibilitysettings1Click();
    // Attach the auxiliary windows and offer their View menu items, whose check
    // marks follow the windows' visibility.
    void attachFrequencySlider(FrequencySliderHooks& window);
    void attachFrequencyDisplay(FrequencyDisplayHooks& window);
    void FreqSlider1Click();
    void FrequencyDisplay1Click();
    // The unit the level entries show and take (View › Level unit; stored as peak dBFS
    // whatever it is), and the calibration of the output device in use [V RMS of a
    // 0 dBFS sine; 0 for none] that dBu, dBV and volts need.
    engine::LevelUnit levelUnit() const override { return levelUnit_; }
    void chooseLevelUnit(engine::LevelUnit unit) override;
    double levelCalibration() const override { return outputSettings->levelCalibration(); }
    std::string outputDeviceName() const override;
    std::string outputDeviceTarget() const override;
    void levelCalibrationChanged() override;
    // Opens the output settings window, once it exists.
    void openOutputSettings() override;
    // Stops the wave output at once.
    void stopOutput() override { AudioOut1.StopAtOnce(); }

private:
    // The rest of what the channels' controls, the memories, the typed properties, the
    // performance test, the WAVE export, the script runs and the parameter messages need of
    // the window.
    const ControlTable& controls() const override { return controlTable; }
    const ChannelPanel& panel(engine::Channel c) const override {
        return c == engine::Channel::Left ? leftPanel : rightPanel;
    }
    bool waveFileBeingWritten() const override { return writingWaveFile; }
    const storage::PresetMemories& presetMemories() const override { return presets.memories; }
    engine::EngineState& engine() override { return engineState; }
    const std::string& runLengthText() const override { return Duration.text(); }
    bool outputActive() const override { return AudioOut1.Active(); }
    bool outputPaused() const override { return AudioOut1.Paused(); }
    OutputSettingsWindow& outputSettingsWindow() const override { return *outputSettings; }
    std::string signalDescription() const override;
    const std::string& phaseOffsetText() const override { return PhaseEdit.text(); }
    forms::CheckBox& loopSwitch() override { return Loop; }
    bool scriptWaiting() const override { return ScriptWait; }
    void setScriptWait(bool waiting) override { ScriptWait = waiting; }
    forms::Form& generatorWindow() override { return *this; }
    void setWritingWaveFile(bool writing) override { writingWaveFile = writing; }
    void validateLevels() override {
        AmplitudeLeftExit();
        AmplitudeRightExit();
    }
    void resetPhaseOffset() override { PhaseEdit.setText("0"); }
    void setSliderPosition(engine::Channel c, int32_t position) override {
        frequencySlider->setSliderPosition(c, position);
    }
    forms::Dialogs& dialogs() override { return application.dialogs(); }

    void layOut();
    void connectEvents();
    void connectChannel(ChannelControls& controls);
    void fillPictureLists();
    void fillDeviceList();
    void offerOutputDevices();
    void restoreWaveDevice();
    void applyChannelMode(bool recolour);
    void connectRunControl();
    void connectHelp();
    void connectLevelUnit();
    void togglePause();
    void lockRunControls(bool locked);
    bool stopForPerformance();
    void registerToggleHotKey();
    void releaseToggleHotKey();
    // After both derivations of a start or an export: a sweep that ends at half
    // the sampling rate instead of its end frequency gets the half-rate message.
    void noticeSweepEndLimit() override;

    ScriptRunner scripts_{application, *this};
    SelfOnlyBroadcast selfBroadcast_{*this};
    RunCommandBroadcast* runBroadcast_ = &selfBroadcast_;
    std::unique_ptr<platform::GlobalHotKeys> hotKeys_;
    bool hotKeyPressed_ = false;  // the last press is still being handled (its box is open)
    bool performanceTestRunning_ = false;
    bool sweepEndLimitNoticed_ = false;
    // The stored device is chosen once the device list is built, unless a reset came first.
    bool storedDeviceWanted_ = true;
    bool runEnding_ = false;  // the last fill ended the run
    std::function<void()> runEnded_;
    platform::SettingsStore* settingsStore_ = nullptr;
    forms::Subscription sliderShown_;
    forms::Subscription displayShown_;
    engine::LevelUnit levelUnit_ = engine::LevelUnit::PeakDbfs;
};

}  // namespace qvx::window