#include "engine/settings_model.h"

#include <array>
#include <limits>

#include "engine/number_text.h"

namespace qvx::engine {

namespace {

constexpr float kNoLimit = std::numeric_limits<float>::infinity();

constexpr NumericRange kFrequency{0.1f, 0, true, 5, 1000, Correction::Validate};

Member ChannelMember(std::string_view left, std::string_view right, ControlKind kind,
                     std::string_view initial, std::optional<std::string_view> reset,
                     std::optional<NumericRange> range = std::nullopt, Reaction reaction = Reaction::None) {
    return {left, right, kind, initial, reset, range, reaction};
}

Member WindowMember(std::string_view control, ControlKind kind, std::string_view initial,
                    std::optional<std::string_view> reset, std::optional<NumericRange> range = std::nullopt,
                    Reaction reaction = Reaction::None) {
    return {control, {}, kind, initial, reset, range, reaction};
}

GeneratorSettings MakeSettings() {
    using K = ControlKind;
    GeneratorSettings s{};
    ChannelSettings& c = s.channel;
    c.waveform =
        ChannelMember("WaveFormLeft", "WaveFormRight", K::ComboBox, "0", "0", std::nullopt, Reaction::Change);
    c.constant = ChannelMember("chkConstantLeft", "chkConstantRight", K::RadioButton, "1", "1");
    c.startFrequency =
        ChannelMember("fInitLeft", "fInitRight", K::Edit, "100", "1000", kFrequency, Reaction::Exit);
    c.endFrequency =
        ChannelMember("fFinalLeft", "fFinalRight", K::Edit, "1000", "10000", kFrequency, Reaction::Exit);
    c.logarithmic = ChannelMember("LogarithmicLeft", "LogarithmicRight", K::CheckBox, "0", "1");
    c.exact = ChannelMember("ExactLeft", "ExactRight", K::CheckBox, "0", "0");
    c.bidirectional = ChannelMember("BidirectionalLeft", "BidirectionalRight", K::CheckBox, "0", "0");
    c.level = ChannelMember("AmplitudeLeft", "AmplitudeRight", K::Edit, "0", "0",
                            NumericRange{-100, 0, false, 0, 0, Correction::Validate});
    c.levelSlider = ChannelMember("barAmplitudeLeft", "barAmplitudeRight", K::TrackBar, "0", "0");
    c.modulationOn = ChannelMember("ModulationOnLeft", "ModulationOnRight", K::CheckBox, "0", "0");
    c.modFunction = ChannelMember("ModFunctionLeft", "ModFunctionRight", K::ComboBox, "1", "0");
    c.modPeriod = ChannelMember("ModPeriodLeftEdit", "ModPeriodRightEdit", K::Edit, "1", "1",
                                NumericRange{-kNoLimit, kNoLimit, false, 3, 1, Correction::RoundOnly});
    c.modDepth = ChannelMember("ModDepthLeftEdit", "ModDepthRightEdit", K::Edit, "100", "100",
                               NumericRange{0, 100, false, 4, 100, Correction::Validate});
    c.modPhase = ChannelMember("ModPhaseLeftEdit", "ModPhaseRightEdit", K::Edit, "0", "0",
                               NumericRange{0, kNoLimit, false, 4, 0, Correction::Validate});
    c.channelOn = ChannelMember("Lefttick", "RightTick", K::CheckBox, "1", std::nullopt);

    s.channelMode = WindowMember("cboChannels", K::ComboBox, "", "0", std::nullopt, Reaction::Change);
    s.phaseOffset = WindowMember("PhaseEdit", K::Edit, "0", "0",
                                 NumericRange{-kNoLimit, kNoLimit, false, 2, 0, Correction::RoundOnly});
    s.runLength = WindowMember("Duration", K::Edit, "5", "10",
                               NumericRange{0.1f, kNoLimit, false, 4, 1, Correction::Validate});
    s.loop = WindowMember("Loop", K::CheckBox, "0", "0");
    s.outputDevice = WindowMember("WaveDevice", K::ComboBox, "0", "0", std::nullopt, Reaction::Change);
    s.synchronise = WindowMember("chkSync", K::CheckBox, "0", std::nullopt);
    s.memoryNames[0] = WindowMember("Mem1Edit", K::Edit, "", std::nullopt);
    s.memoryNames[1] = WindowMember("Mem2Edit", K::Edit, "", std::nullopt);
    s.memoryNames[2] = WindowMember("Mem3Edit", K::Edit, "", std::nullopt);
    s.memoryNames[3] = WindowMember("Mem4Edit", K::Edit, "", std::nullopt);
    s.startOnRecall = WindowMember("PresetRecallAutostart1", K::MenuCheck, "0", std::nullopt);
    return s;
}

}  // namespace

bool HasFrequency(int waveform) { return waveform >= SINE && waveform <= SAWTOOTH; }
bool HasPhaseMark(int waveform) { return waveform >= WHITE && waveform <= SILENCE; }
bool HasNameMark(int waveform) { return waveform >= WHITE && waveform <= PULSENEG; }

std::string_view ControlName(const Member& member, Channel channel) {
    return channel == Channel::Right && !member.rightControl.empty() ? member.rightControl
                                                                     : member.leftControl;
}

float RangeMaximum(const NumericRange& range, int32_t sampleRate) {
    return range.maximumIsHalfSampleRate ? static_cast<float>(sampleRate * 0.5) : range.maximum;
}

std::string ValidateMember(const Member& member, std::string_view text, int32_t sampleRate) {
    const NumericRange& r = member.range.value();
    return ValidateEdit(text, r.minimum, RangeMaximum(r, sampleRate), r.decimals, r.fallback);
}

const GeneratorSettings& Settings() {
    static const GeneratorSettings settings = MakeSettings();
    return settings;
}

std::span<const Member* const> ChannelMembers() {
    const ChannelSettings& c = Settings().channel;
    static const std::array<const Member*, 15> members = {
        &c.waveform,      &c.constant, &c.startFrequency, &c.endFrequency, &c.logarithmic,
        &c.bidirectional, &c.level,    &c.levelSlider,    &c.modulationOn, &c.modFunction,
        &c.modPeriod,     &c.modDepth, &c.modPhase,       &c.channelOn,    &c.exact};
    return members;
}

std::span<const Member* const> WindowMembers() {
    const GeneratorSettings& s = Settings();
    static const std::array<const Member*, 11> members = {
        &s.channelMode,    &s.phaseOffset,    &s.runLength,      &s.loop,
        &s.outputDevice,   &s.synchronise,    &s.memoryNames[0], &s.memoryNames[1],
        &s.memoryNames[2], &s.memoryNames[3], &s.startOnRecall};
    return members;
}

}  // namespace qvx::engine