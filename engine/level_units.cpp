#include "engine/level_units.h"

#include <cmath>
#include <cstdio>

#include "engine/number_text.h"
#include "engine/settings_model.h"

namespace qvx::engine {
namespace {

double Db(double ratio) { return 20 * std::log10(ratio); }

// [dB] The level of 1 V RMS against the unit's reference.
double VoltsReferenceDb(LevelUnit unit) { return unit == LevelUnit::Dbu ? -Db(kDbuVolts) : 0.0; }

}  // namespace

std::optional<double> RmsOfFullScale(int waveform) {
    switch (waveform) {
    case SINE: return Db(std::sqrt(0.5));
    case SQUARE: return 0.0;
    case TRIANGULAR:
    case SAWTOOTH:
    case WHITE: return Db(std::sqrt(1.0 / 3));
    case PINK: return Db(std::sqrt(1.0 / 39));
    default: return std::nullopt;
    }
}

bool NeedsCalibration(LevelUnit unit) { return unit != LevelUnit::PeakDbfs && unit != LevelUnit::RmsDbfs; }

std::optional<double> ShownLevel(LevelUnit unit, double peakDb, int waveform, double volts) {
    if (unit == LevelUnit::PeakDbfs) return peakDb;
    const std::optional<double> rms = RmsOfFullScale(waveform);
    if (!rms) return std::nullopt;
    const double rmsDb = peakDb + *rms;
    if (unit == LevelUnit::RmsDbfs) return rmsDb;
    if (!(volts > 0)) return std::nullopt;
    // [dBV] A 0 dBFS sine gives `volts`.
    const double dbv = rmsDb - *RmsOfFullScale(SINE) + Db(volts);
    if (unit == LevelUnit::VoltsRms) return std::pow(10.0, dbv / 20);
    return dbv + VoltsReferenceDb(unit);
}

std::optional<double> PeakLevel(LevelUnit unit, double shown, int waveform, double volts) {
    if (unit == LevelUnit::PeakDbfs) return shown;
    const std::optional<double> rms = RmsOfFullScale(waveform);
    if (!rms) return std::nullopt;
    if (unit == LevelUnit::RmsDbfs) return shown - *rms;
    if (!(volts > 0)) return std::nullopt;
    if (unit == LevelUnit::VoltsRms && !(shown > 0)) return std::nullopt;
    const double dbv = unit == LevelUnit::VoltsRms ? Db(shown) : shown - VoltsReferenceDb(unit);
    return dbv - Db(volts) + *RmsOfFullScale(SINE) - *rms;
}

std::string ShownLevelText(LevelUnit unit, double shown) {
    if (unit == LevelUnit::VoltsRms) return FormatGeneral(shown, 4);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::abs(shown) < 0.005 ? 0.0 : shown);  // never "-0.00"
    return text;
}

}  // namespace qvx::engine
