// Writes a preset file whose memory 1 holds the signal of the heard-equals-exported
// test, set through the generator's own controls:
// 2 s stereo, a modulated sine on the left, a triangle on the right, shifted by 30°;
// the memory is named "Heard".
// Usage: heard_preset PATH

#include <cstdio>

#include "audio/virtual_device.h"
#include "forms/clock.h"
#include "forms/scripted_dialogs.h"
#include "program/program.h"

int main(int argc, char** argv) {
    using namespace qvx;
    if (argc != 2) {
        std::fprintf(stderr, "usage: heard_preset PATH\n");
        return 2;
    }
    forms::ScriptedDialogs dialogs(
        [](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); });
    forms::ManualClock clock;
    forms::Application application(dialogs, clock);
    audio::VirtualWaveBackend backend;
    // Built as a start builds it, over settings that do not exist (the defaults).
    program::Program program({application, backend, {{}, true}, "/nonexistent", "/nonexistent/Quenvox.reg"});
    program.start();
    window::TfrmGenerator& form = program.generator();
    form.engineState.sampleRate = 44100;

    form.cboChannels.userSelect(engine::STEREO);
    form.Duration.setText("2");
    form.leftPanel.fInit.setText("440");
    form.leftPanel.level.setText("-3");
    form.leftPanel.modOn.setChecked(true);
    form.leftPanel.modPeriod.setText("0.25");
    form.leftPanel.modDepth.setText("80");
    form.rightPanel.waveForm.userSelect(engine::TRIANGULAR);
    form.rightPanel.fInit.setText("1000");
    form.PhaseEdit.setText("30");
    form.StoreMemory(1);
    // A name, so that the test sees the file loaded: a fresh store's memories have none.
    form.presets.memories.memory(1).setText(storage::PresetField::name, "Heard");
    form.SavePresetFile(argv[1]);
    return 0;
}
