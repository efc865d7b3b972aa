#include "tools/level_calibration.h"

#include <algorithm>
#include <stdexcept>

#include "engine/number_text.h"

namespace qvx::tools {
namespace {

QString ValueName(const std::string& device) {
    std::string name = "LevelCalibration ";
    for (char c : device) {
        if (c == '%')
            name += "%25";
        else if (c == '=')
            name += "%3D";
        else
            name += c;
    }
    return QString::fromStdString(name);
}

}  // namespace

double StoredLevelCalibration(const platform::SettingsStore& store, const std::string& device) {
    const QString name = ValueName(device);
    if (!store.valueExists(name)) return 0;
    try {
        return ReadLevelCalibration(store.readString(name).toStdString()).value_or(0);
    } catch (const platform::SettingsError&) {
        return 0;
    }
}

void StoreLevelCalibration(platform::SettingsStore& store, const std::string& device, double volts) {
    store.writeString(ValueName(device), QString::fromStdString(LevelCalibrationText(volts)));
}

std::string LevelCalibrationText(double volts) { return volts > 0 ? engine::FormatGeneral(volts, 6) : ""; }

std::optional<double> ReadLevelCalibration(const std::string& text) {
    if (text.find_first_not_of(' ') == std::string::npos) return 0.0;
    try {
        std::string number = text;
        std::replace(number.begin(), number.end(), ',', '.');  // a comma as decimal mark too
        const double volts = engine::StrToFloat(number);
        if (volts > 0 && volts <= kMaxLevelCalibration) return volts;
    } catch (const std::runtime_error&) {
    }
    return std::nullopt;
}

}  // namespace qvx::tools
