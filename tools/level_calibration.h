#pragma once
// The level calibration of each output device, in the settings store under
// "LevelCalibration " and the device's name (with "%" and "=" written as "%25" and
// "%3D"): the volts RMS that a 0 dBFS sine gives there, as text. Written only once
// entered, so that a store that never used it stays as it was.

#include <optional>
#include <string>

#include "platform/settings_store.h"

namespace qvx::tools {

inline constexpr double kMaxLevelCalibration = 1000;  // [V]

// [V] The device's calibration; 0 when none is stored or it cannot be read.
double StoredLevelCalibration(const platform::SettingsStore& store, const std::string& device);
// Writes it; 0 or less leaves an empty text, which reads as none.
void StoreLevelCalibration(platform::SettingsStore& store, const std::string& device, double volts);

// The entry's text of a calibration: empty for none.
std::string LevelCalibrationText(double volts);
// A calibration as typed: empty for none, else a number above 0 up to kMaxLevelCalibration;
// nothing for anything else.
std::optional<double> ReadLevelCalibration(const std::string& text);

}  // namespace qvx::tools
