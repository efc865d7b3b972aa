// A channel's waveform box and its level edit with the level slider.

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/derivation.h"
#include "engine/level_units.h"
#include "engine/number_text.h"
#include "engine/settings_model.h"
#include "window/channel_controls.h"

namespace qvx::window {

void ChannelControls::waveFormChange() {
    const bool hasFrequency = engine::HasFrequency(ui.waveForm.itemIndex());
    form_.setPhaseOffsetShown(hasFrequency && form_.phaseOffsetApplies());
    ui.frequencyGroup.setVisible(hasFrequency);
    form_.LoopClick();
    showLevel();
}

void ChannelControls::levelChange() {
    engine::SetAmplitude(channelEngine(), ui.level.text());
    showLevel();
}

void ChannelControls::levelExit() {
    ui.level.setText(
        engine::ValidateMember(engine::Settings().channel.level, ui.level.text(), form_.engine().sampleRate));
    ui.levelBar.setPosition(-engine::StrToInt(ui.level.text()));
}

void ChannelControls::levelBarChange() { ui.level.setText(std::to_string(-ui.levelBar.position())); }

namespace {

std::optional<double> PeakText(const std::string& text) {
    try {
        return engine::StrToInt(text);
    } catch (const std::runtime_error&) {
        return std::nullopt;  // an entry the user is still typing
    }
}

}  // namespace

void ChannelControls::showLevel() {
    const engine::LevelUnit unit = form_.levelUnit();
    const std::optional<double> peak = PeakText(ui.level.text());
    const std::optional<double> shown =
        peak && unit != engine::LevelUnit::PeakDbfs
            ? engine::ShownLevel(unit, *peak, ui.waveForm.itemIndex(), form_.levelCalibration())
            : std::nullopt;
    if (shown) ui.levelShown.setText(engine::ShownLevelText(unit, *shown));
    ui.levelShown.setVisible(shown.has_value());
    ui.level.setVisible(!shown);
    ui.levelUnit.setCaption(std::string(
        engine::kLevelUnitLabels[static_cast<size_t>(shown ? unit : engine::LevelUnit::PeakDbfs)]));
}

void ChannelControls::levelShownExit() {
    try {
        enterShownLevel(engine::ParseNumber(ui.levelShown.text()));
    } catch (const std::runtime_error&) {
        showLevel();  // unreadable: the level stays as it was
    }
}

void ChannelControls::enterShownLevel(double shown) {
    const engine::LevelUnit unit = form_.levelUnit();
    const std::optional<double> peak =
        ui.levelShown.visible()
            ? engine::PeakLevel(unit, shown, ui.waveForm.itemIndex(), form_.levelCalibration())
            : std::optional<double>(shown);
    if (peak && std::isfinite(*peak))
        ui.level.setText(std::to_string(std::lround(std::clamp(*peak, -1e6, 1e6))));
    levelExit();
    showLevel();
}

}  // namespace qvx::window