#pragma once
// A channel's level in other units than the stored peak dBFS: the RMS level of the
// chosen waveform in dBFS, and through a calibration (the volts RMS that a 0 dBFS
// sine gives at the device's output) dBu, dBV and volts RMS. Only the display and the
// entry change; what is stored stays the peak level in whole dBFS.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qvx::engine {

// In the order of the View menu's Level unit items.
enum class LevelUnit { PeakDbfs, RmsDbfs, Dbu, Dbv, VoltsRms };
inline constexpr int kLevelUnitCount = 5;
// The names the unit has in the settings store, the typed properties and on a command line.
inline constexpr std::array<std::string_view, kLevelUnitCount> kLevelUnitNames{"peak", "rms", "dBu", "dBV",
                                                                               "V"};
// The labels beside the level entry.
inline constexpr std::array<std::string_view, kLevelUnitCount> kLevelUnitLabels{"dBFS", "dBFS RMS", "dBu",
                                                                                "dBV", "V RMS"};

inline constexpr double kDbuVolts = 0.7745966692414834;  // [V] 0 dBu, the square root of 0.6

// [dB] The RMS level of a waveform at 0 dBFS peak, from what the generator makes:
// sine 1/sqrt(2); square +-1; triangle, sawtooth and white noise uniform in [-1, 1]
// (1/sqrt(3)); pink noise the sum of 13 uniform rows scaled to [-1, 1] (1/sqrt(39)).
// None for silence and single pulses, whose RMS depends on the run.
std::optional<double> RmsOfFullScale(int waveform);

bool NeedsCalibration(LevelUnit unit);

// The level in `unit` of `peakDb` dBFS of `waveform`; `volts` is the calibration
// (0 when there is none). None where the unit does not apply to the waveform or
// needs a calibration that is missing.
std::optional<double> ShownLevel(LevelUnit unit, double peakDb, int waveform, double volts);

// [dBFS] The peak level, not rounded, that shows as `shown` in `unit`; None where
// the unit does not apply or a number of volts is not above 0.
std::optional<double> PeakLevel(LevelUnit unit, double shown, int waveform, double volts);

// The shown level as text: two decimals in dB, four significant digits in volts.
std::string ShownLevelText(LevelUnit unit, double shown);

}  // namespace qvx::engine
