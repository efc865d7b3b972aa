// Creating and activating the generator window.

#include <utility>

#include "engine/number_text.h"
#include "platform/help_pages.h"
#include "window/generator_form.h"
#include "window/messages.h"
#include "window/picture_lists.h"

namespace qvx::window {

void TfrmGenerator::FormCreate() {
    registerToggleHotKey();
    fillPictureLists();
    LED.setTop(btnON.top() - 3);
    LED.setHeight(btnON.height() + 6);
    restoreHelpFile();

    leftPanel.waveForm.setItemIndex(engine::SINE);
    WaveFormLeftChange();
    rightPanel.waveForm.setItemIndex(engine::SINE);
    WaveFormRightChange();
    leftPanel.modFunction.setItemIndex(engine::MODCOS);
    rightPanel.modFunction.setItemIndex(engine::MODCOS);

    offerOutputDevices();
    application.bringToFront();
}

// The list starts at the system default; without any device nothing can start.
void TfrmGenerator::offerOutputDevices() {
    fillDeviceList();
    WaveDevice.setItemIndex(0);
    WaveDeviceChange();
    if (!hasWaveDevice()) {
        application.dialogs().showMessage(kNoWaveDeviceMessage);
        btnON.setEnabled(false);
        menu.Off1.setEnabled(false);
    }
}

void TfrmGenerator::ensureOutputDevices() {
    if (!pendingDevices) return;
    devices = std::exchange(pendingDevices, {})();
    offerOutputDevices();
    restoreWaveDevice();
    WaveDeviceChange();
}

void TfrmGenerator::replaceOutputDevices(OutputDeviceInventory inventory) {
    if (pendingDevices) return;  // the first list, when it is made, is current
    const std::string target = devices.targetOf(WaveDevice.itemIndex());
    const std::string name = WaveDevice.text();
    devices = std::move(inventory);
    fillDeviceList();
    WaveDevice.setItemIndex(devices.entryOf(target, name));
    WaveDeviceChange();
}

void TfrmGenerator::fillPictureLists() {
    cboChannels.setItems(ChannelModeItems());
    for (ChannelPanel* panel : {&leftPanel, &rightPanel}) {
        panel->waveForm.setItems(WaveformItems());
        panel->modFunction.setItems(ModFunctionItems());
    }
}

void TfrmGenerator::fillDeviceList() {
    std::vector<forms::ComboItem> entries{{kSystemDefaultDevice, {}}};
    for (const std::string& name : devices.names) entries.push_back({name, {}});
    WaveDevice.setItems(std::move(entries));
}

void TfrmGenerator::FormActivate() {
    showSampleRate();
    setCaption(GeneratorCaption());
}

void TfrmGenerator::restoreHelpFile() { application.setHelpFile(programFolder + "/" + platform::kHelpFile); }

}  // namespace qvx::window