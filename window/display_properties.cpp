#include "window/display_properties.h"

#include <algorithm>
#include <cmath>

#include "engine/level_units.h"
#include "engine/number_text.h"
#include "window/property_host.h"

namespace qvx::window {
namespace {

using engine::Channel;

double Number(const PropertyValue& value) { return std::get<double>(value); }

const PropertyAccess kLevelUnit{
    [](const PropertyHost& g, Channel) -> PropertyValue {
        return std::string(engine::kLevelUnitNames[static_cast<std::size_t>(g.levelUnit())]);
    },
    [](PropertyHost& g, Channel, const PropertyValue& value) {
        const auto& names = engine::kLevelUnitNames;
        const auto at = std::find(names.begin(), names.end(), std::get<std::string>(value));
        g.chooseLevelUnit(static_cast<engine::LevelUnit>(at - names.begin()));
    }};

// What the level group shows: the level in the unit, or the peak dBFS entry where it does not apply.
const PropertyAccess kShownLevel{[](const PropertyHost& g, Channel c) -> PropertyValue {
                                     const ChannelPanel& panel = g.panel(c);
                                     const forms::Edit& shown =
                                         panel.levelShown.visible() ? panel.levelShown : panel.level;
                                     try {
                                         return engine::StrToFloat(shown.text());
                                     } catch (const engine::ConversionError&) {
                                         return std::nan("");  // an entry the user is still typing
                                     }
                                 },
                                 [](PropertyHost& g, Channel c, const PropertyValue& value) {
                                     g.channel(c).enterShownLevel(Number(value));
                                 }};

const PropertyAccess kLevelCalibration{
    [](const PropertyHost& g, Channel) -> PropertyValue { return g.levelCalibration(); },
    [](PropertyHost& g, Channel, const PropertyValue& value) {
        g.outputSettingsWindow().chooseLevelCalibration(Number(value));
    }};

const PropertyAccess kSoftRamp{[](const PropertyHost& g, Channel) -> PropertyValue {
                                   return double(g.outputSettingsWindow().softRampMilliseconds());
                               },
                               [](PropertyHost& g, Channel, const PropertyValue& value) {
                                   g.outputSettingsWindow().chooseSoftRamp(
                                       engine::RoundToInt32(std::clamp(Number(value), -1.0, 1e6)));
                               }};

}  // namespace

std::vector<PropertyInfo> DisplayProperties() {
    return {{"LevelUnit", PropertyType::Choice, engine::kLevelUnitNames, nullptr, Channel::Left, &kLevelUnit},
            {"AmplitudeShownLeft", PropertyType::Number, {}, nullptr, Channel::Left, &kShownLevel},
            {"AmplitudeShownRight", PropertyType::Number, {}, nullptr, Channel::Right, &kShownLevel},
            {"LevelCalibration", PropertyType::Number, {}, nullptr, Channel::Left, &kLevelCalibration},
            {"SoftRamp", PropertyType::Number, {}, nullptr, Channel::Left, &kSoftRamp}};
}

}  // namespace qvx::window
