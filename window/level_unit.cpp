// The View menu's level unit, and the output device in use: its names and its level calibration.

#include "window/commands.h"
#include "window/generator_form.h"

namespace qvx::window {

void TfrmGenerator::chooseLevelUnit(engine::LevelUnit unit) {
    levelUnit_ = unit;
    const auto items = menu.levelUnitItems();
    for (std::size_t i = 0; i < items.size(); ++i) items[i]->setChecked(i == static_cast<std::size_t>(unit));
    levelCalibrationChanged();
}

void TfrmGenerator::connectLevelUnit() {
    const auto items = menu.levelUnitItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        BindCommand(*items[i], [this, i] { chooseLevelUnit(static_cast<engine::LevelUnit>(i)); });
    menu.LevelUnit1.setEnabled(true);  // a submenu, no command of its own
    menu.LevelPeak1.setChecked(true);
}

std::string TfrmGenerator::outputDeviceName() const {
    const int index = WaveDevice.itemIndex();
    if (index < 0 || index >= WaveDevice.itemCount()) return {};
    return WaveDevice.items()[static_cast<std::size_t>(index)].caption;
}

std::string TfrmGenerator::outputDeviceTarget() const { return devices.targetOf(WaveDevice.itemIndex()); }

void TfrmGenerator::levelCalibrationChanged() {
    left.showLevel();
    right.showLevel();
}

}  // namespace qvx::window
