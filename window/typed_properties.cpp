#include "window/typed_properties.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>
#include <limits>

#include "engine/number_text.h"
#include "window/display_properties.h"
#include "window/property_host.h"

namespace qvx::window {

namespace {

using engine::Channel;
using engine::ControlKind;

constexpr std::array<std::string_view, engine::kWaveformCount> kWaveformNames{
    "sine", "square", "triangle", "sawtooth", "white", "pink", "silence", "pulsepos", "pulseneg"};
constexpr std::array<std::string_view, engine::kModFunctionCount> kModFunctionNames{"sine", "cosine",
                                                                                    "square", "triangle"};
constexpr std::array<std::string_view, 2> kChannelModeNames{"mono", "stereo"};

std::span<const std::string_view> Choices(const engine::Member& member) {
    const engine::GeneratorSettings& s = engine::Settings();
    if (&member == &s.channel.waveform) return kWaveformNames;
    if (&member == &s.channel.modFunction) return kModFunctionNames;
    return kChannelModeNames;
}

PropertyType TypeOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::TrackBar: return PropertyType::Number;
    case ControlKind::ComboBox: return PropertyType::Choice;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::MenuCheck: return PropertyType::Switch;
    }
    return PropertyType::Switch;
}

PropertyInfo Describe(const engine::Member& member, Channel channel) {
    const PropertyType type = TypeOf(member.kind);
    return {std::string(engine::ControlName(member, channel)), type,
            type == PropertyType::Choice ? Choices(member) : std::span<const std::string_view>{}, &member,
            channel};
}

std::vector<PropertyInfo> MakeProperties() {
    std::vector<PropertyInfo> all;
    for (Channel channel : {Channel::Left, Channel::Right})
        for (const engine::Member* member : engine::ChannelMembers())
            all.push_back(Describe(*member, channel));
    const engine::GeneratorSettings& s = engine::Settings();
    for (const engine::Member* member : engine::WindowMembers()) {
        // The device and the memory names are read as OutputDevice and Memories only.
        const bool memoryName = member >= std::begin(s.memoryNames) && member < std::end(s.memoryNames);
        if (member != &s.outputDevice && !memoryName) all.push_back(Describe(*member, Channel::Left));
    }
    for (PropertyInfo& display : DisplayProperties()) all.push_back(std::move(display));
    return all;
}

std::string Joined(std::span<const std::string_view> names) {
    std::string list;
    for (std::string_view name : names) list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

PropertyError Invalid(const PropertyInfo& property, std::string_view given) {
    return PropertyError(PropertyError::Kind::InvalidValue, property.name + " takes " +
                                                                AcceptedValues(property) + ", not " +
                                                                std::string(given));
}

double ReadNumber(const std::string& text) {
    try {
        return engine::StrToFloat(text);
    } catch (const engine::ConversionError&) {
        return std::numeric_limits<double>::quiet_NaN();  // an entry the user is still typing
    }
}

std::string ChoiceIndex(const PropertyInfo& property, const std::string& name) {
    for (std::size_t i = 0; i < property.choices.size(); ++i)
        if (property.choices[i] == name) return std::to_string(i);
    throw Invalid(property, name);
}

// The value as the control table writes it: an edit's text, a list index, a position, a check state.
std::string ControlText(const PropertyInfo& property, const PropertyValue& value) {
    switch (property.type) {
    case PropertyType::Number: {
        const double number = std::get<double>(value);
        if (!std::isfinite(number)) throw Invalid(property, FormatPropertyValue(value));
        if (property.member && property.member->kind == ControlKind::TrackBar)
            return std::to_string(engine::RoundToInt32(std::clamp(number, -1e9, 1e9)));
        return engine::FormatGeneral(number);
    }
    case PropertyType::Switch: return std::get<bool>(value) ? "1" : "0";
    case PropertyType::Choice: return ChoiceIndex(property, std::get<std::string>(value));
    }
    return {};
}

bool HoldsType(PropertyType type, const PropertyValue& value) {
    switch (type) {
    case PropertyType::Number: return std::holds_alternative<double>(value);
    case PropertyType::Switch: return std::holds_alternative<bool>(value);
    case PropertyType::Choice: return std::holds_alternative<std::string>(value);
    }
    return false;
}

}  // namespace

const std::vector<PropertyInfo>& SettingProperties() {
    static const std::vector<PropertyInfo> all = MakeProperties();
    return all;
}

const PropertyInfo* FindSettingProperty(std::string_view name) {
    for (const PropertyInfo& property : SettingProperties())
        if (property.name == name) return &property;
    return nullptr;
}

std::string SettingPropertyNames() {
    std::string list;
    for (const PropertyInfo& property : SettingProperties())
        list += (list.empty() ? "" : ", ") + property.name;
    return list;
}

std::string AcceptedValues(const PropertyInfo& property) {
    switch (property.type) {
    case PropertyType::Number: return "a number";
    case PropertyType::Switch: return "true or false";
    case PropertyType::Choice: return "one of " + Joined(property.choices);
    }
    return {};
}

PropertyValue ParsePropertyValue(const PropertyInfo& property, std::string_view text) {
    switch (property.type) {
    case PropertyType::Number: {
        const double number = ReadNumber(std::string(text));
        if (!std::isfinite(number)) throw Invalid(property, text);
        return number;
    }
    case PropertyType::Switch:
        if (text == "1" || text == "true" || text == "on") return true;
        if (text == "0" || text == "false" || text == "off") return false;
        throw Invalid(property, text);
    case PropertyType::Choice:
        if (std::find(property.choices.begin(), property.choices.end(), text) == property.choices.end())
            throw Invalid(property, text);
        return std::string(text);
    }
    return {};
}

std::string FormatPropertyValue(const PropertyValue& value) {
    if (const double* number = std::get_if<double>(&value)) return engine::FormatGeneral(*number);
    if (const bool* on = std::get_if<bool>(&value)) return *on ? "true" : "false";
    return std::get<std::string>(value);
}

PropertyValue ReadProperty(const PropertyHost& generator, const PropertyInfo& property) {
    if (property.access) return property.access->read(generator, property.channel);
    const std::string text = generator.controls().read(*property.member, property.channel);
    switch (property.type) {
    case PropertyType::Number: return ReadNumber(text);
    case PropertyType::Switch: return text == "1";
    case PropertyType::Choice: {
        const int index = text.empty() ? -1 : engine::StrToInt(text);
        const bool listed = index >= 0 && static_cast<std::size_t>(index) < property.choices.size();
        return listed ? std::string(property.choices[static_cast<std::size_t>(index)]) : std::string();
    }
    }
    return {};
}

void WriteProperty(PropertyHost& generator, const PropertyInfo& property, const PropertyValue& value) {
    if (generator.waveFileBeingWritten())
        throw PropertyError(PropertyError::Kind::Busy,
                            "A WAVE file is being written; " + property.name + " stays as it is");
    if (!HoldsType(property.type, value)) throw Invalid(property, "a value of another type");
    if (property.access) {
        (void)ControlText(property, value);  // refuses a number that is not finite, a name not listed
        return property.access->write(generator, property.channel, value);
    }
    const ControlTable& table = generator.controls();
    table.write(*property.member, property.channel, ControlText(property, value));
    if (forms::Control* entry = table.row(*property.member, property.channel).control;
        property.member->kind == ControlKind::Edit)
        entry->onExit(*entry);
    else
        table.react(*property.member, property.channel);
}

std::string RunStateName(const PropertyHost& generator) {
    if (!generator.outputActive()) return "stopped";
    return generator.outputPaused() ? "paused" : "playing";
}

std::vector<std::string> MemoryNames(const PropertyHost& generator) {
    std::vector<std::string> names;
    for (int n = 1; n <= storage::PresetMemories::kCount; ++n)
        names.push_back(generator.presetMemories().memory(n).text(storage::PresetField::name));
    return names;
}

}  // namespace qvx::window
