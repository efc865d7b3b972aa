#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/channel.h"

namespace qvx::engine {

// Item indexes of the waveform lists.
enum Waveform { SINE, SQUARE, TRIANGULAR, SAWTOOTH, WHITE, PINK, SILENCE, PULSEPOS, PULSENEG };
inline constexpr int kWaveformCount = 9;

// Item indexes of the modulation function lists.
enum ModFunction { MODSINE, MODCOS, MODSQUARE, MODTRIANGLE };
inline constexpr int kModFunctionCount = 4;

// Item indexes of the channel mode list.
enum ChannelMode { MONO, STEREO };

// Per-waveform properties; any index outside the list has none of them.
bool HasFrequency(int waveform);  // uses the frequency and sweep members
bool HasPhaseMark(int waveform);  // hides the right channel's phase offset
bool HasNameMark(int waveform);   // adds no frequency to a suggested file name

enum class ControlKind { Edit, ComboBox, CheckBox, RadioButton, TrackBar, MenuCheck };

// What runs after a member's value is restored into its control, beyond the
// events the write raises itself.
enum class Reaction {
    None,
    Change,  // the list's change handler, as a user's choice runs it
    Exit     // the entry's exit handler (its correction)
};

// How a numeric entry is corrected when it is left.
enum class Correction {
    Validate,  // ValidateEdit with the range below
    RoundOnly  // the entry's own exit: strict conversion and rounding, no range
};

struct NumericRange {
    float minimum;                 // in the member's unit
    float maximum;                 // +infinity for no upper limit
    bool maximumIsHalfSampleRate;  // maximum is sampleRate / 2 instead of `maximum`
    int decimals;
    float fallback;  // used for unreadable text
    Correction correction;
};

// One member of the settings: the control(s) that hold it and its values.
// Values as text: an edit's text, a list's item index ("" = none selected),
// a check state "1" or "0". A reset of nullopt leaves the member unchanged.
struct Member {
    std::string_view leftControl;   // the control of a window-level member
    std::string_view rightControl;  // empty for window-level members
    ControlKind kind;
    std::string_view initial;
    std::optional<std::string_view> reset;
    std::optional<NumericRange> range;
    Reaction reaction = Reaction::None;
};

// The control of a member for a channel (window-level members have one control).
std::string_view ControlName(const Member& member, Channel channel);

// The maximum of a numeric range at a sampling rate in Hz.
float RangeMaximum(const NumericRange& range, int32_t sampleRate);

// ValidateEdit with the arguments of the member's range.
std::string ValidateMember(const Member& member, std::string_view text, int32_t sampleRate);

// What each channel member is and where it lives. The constant/sweep pair is
// held by the constant radio button (`chkConstantLeft`, its twin `chkSweepLeft`).
struct ChannelSettings {
    Member waveform;
    Member constant;
    Member startFrequency;  // Hz
    Member endFrequency;    // Hz
    Member logarithmic;
    Member exact;  // the sweep in closed form
    Member bidirectional;
    Member level;        // dBFS, whole number
    Member levelSlider;  // position = -level
    Member modulationOn;
    Member modFunction;
    Member modPeriod;  // seconds
    Member modDepth;   // percent
    Member modPhase;   // degrees
    Member channelOn;
};

struct GeneratorSettings {
    ChannelSettings channel;  // for the left and the right channel alike
    Member channelMode;
    Member phaseOffset;  // degrees, right channel against left
    Member runLength;    // seconds
    Member loop;
    Member outputDevice;  // item 0 = system default, k = device k-1
    Member synchronise;
    Member memoryNames[4];
    Member startOnRecall;
};

// The one table of the generator's members.
const GeneratorSettings& Settings();

// Every channel member and every window-level member, in table order.
std::span<const Member* const> ChannelMembers();
std::span<const Member* const> WindowMembers();

}  // namespace qvx::engine