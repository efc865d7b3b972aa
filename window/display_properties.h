#pragma once
// The typed properties of what the window shows rather than stores with a signal:
// LevelUnit (peak, rms, dBu, dBV, V), AmplitudeShownLeft/Right (the level in that
// unit, written as a user types it there), and of the output settings:
// LevelCalibration (V RMS of a 0 dBFS sine at the device in use, 0 for none) and
// SoftRamp (ms of each soft start and stop ramp, 0 for off).

#include <vector>

#include "window/typed_properties.h"

namespace qvx::window {

std::vector<PropertyInfo> DisplayProperties();

}  // namespace qvx::window
