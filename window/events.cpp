// Binds the controls' events to the generator window's handlers.

#include "window/commands.h"
#include "window/generator_form.h"

namespace qvx::window {

void TfrmGenerator::connectChannel(ChannelControls& c) {
    ChannelPanel& ui = c.ui;
    ui.constant.onClick = [&c] { c.constantClick(); };
    ui.sweep.onClick = [&c] { c.constantClick(); };
    ui.fInit.onChange = [&c] { c.derive(); };
    ui.fFinal.onChange = [&c] { c.derive(); };
    ui.fInit.onExit = [&c] { c.fInitExit(); };
    ui.fFinal.onExit = [&c] { c.fFinalExit(); };
    ui.logarithmic.onClick = [&c] { c.logarithmicClick(); };
    ui.exact.onClick = [&c] { c.derive(); };
    ui.semiUp.onClick = [&c](forms::Control& sender) { c.semitoneClick(sender); };
    ui.semiDown.onClick = [&c](forms::Control& sender) { c.semitoneClick(sender); };
    ui.plus.onMouseDown = [&c] { c.plusMouseDown(); };
    ui.minus.onMouseDown = [&c] { c.minusMouseDown(); };

    ui.waveForm.onChange = [&c] { c.waveFormChange(); };
    // Both modulation function lists run the left waveform handler.
    ui.modFunction.onChange = [this] { WaveFormLeftChange(); };
    ui.level.onChange = [&c] { c.levelChange(); };
    ui.level.onExit = [&c] { c.levelExit(); };
    ui.levelBar.onChange = [&c] { c.levelBarChange(); };
    ui.levelShown.onExit = [&c] { c.levelShownExit(); };
    ui.modPeriod.onChange = [&c] { c.modPeriodChange(); };
    ui.modPeriod.onExit = [&c] { c.modPeriodExit(); };
    ui.modDepth.onChange = [&c] { c.modDepthChange(); };
    ui.modDepth.onExit = [&c] { c.modDepthExit(); };
    ui.modPhase.onChange = [&c] { c.modPhaseChange(); };
    ui.modPhase.onExit = [&c] { c.modPhaseExit(); };
    ui.tick.onClick = [this] { LefttickClick(); };
}

void TfrmGenerator::connectEvents() {
    connectChannel(left);
    connectChannel(right);
    connectRunControl();
    connectHelp();
    leftPanel.modOn.onClick = [this] { ModulationOnLeftClick(); };
    rightPanel.modOn.onClick = [this] { ModulationOnRightClick(); };

    Duration.onChange = [this] { fConstLeftChange(); };
    Duration.onExit = [this] { DurationExit(); };
    Loop.onClick = [this] { LoopClick(); };
    WaveDevice.onChange = [this] { WaveDeviceChange(); };
    WaveDevice.onExit = [this] { fConstLeftChange(); };
    cboChannels.onChange = [this] { cboChannelsChange(); };
    PhaseEdit.onChange = [this] { PhaseEditChange(); };
    PhaseEdit.onExit = [this] { PhaseEditExit(); };
    lblFS.onClick = [this] { lblFSClick(); };
    onActivate = [this] { FormActivate(); };
    onClose = [this] { FormClose(); };

    BindCommand(menu.Exit1, [this] { Exit1Click(); });
    BindCommand(menu.OpenNewGeneratorWindow1, [this] { OpenNewGeneratorWindow1Click(); });
    BindCommand(menu.rESETTOdEFAULT1, [this] { rESETTOdEFAULT1Click(); });
    BindCommand(menu.CopySettingsfromleftChannel1, [this] { CopySettingsfromleftChannel1Click(); });
    BindCommand(menu.CopySettingsfromrightChannel1, [this] { CopySettingsfromrightChannel1Click(); });
    BindCommand(menu.SaveWaveFile1, [this] { SaveWaveFile1Click(); });
    BindCommand(menu.SaveInverseFilter1, [this] { SaveInverseFilter1Click(); });
    connectLevelUnit();
    BindCommand(menu.LoadSweepSettings1, [this] { LoadSweepSettings1Click(); });
    BindCommand(menu.SaveSweepSettingsAs1, [this] { SaveSweepSettingsAs1Click(); });
    BindCommand(menu.OpenCuepad1, [this] { OpenCuepad1Click(); });
}

}  // namespace qvx::window