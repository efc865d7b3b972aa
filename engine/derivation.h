#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/engine_state.h"

namespace qvx::engine {

// The settings a channel derivation reads, as the entries hold them.
struct DerivationInputs {
    std::string_view fInit;     // Hz
    std::string_view fFinal;    // Hz
    std::string_view duration;  // seconds
    bool constant;
    bool logarithmic;
    bool exact = false;  // a sweep in closed form (ExactSweep) instead of the per-sample recursion
};

enum class DerivationResult {
    Derived,     // the channel's frequency parameters are new
    OutOfRange,  // a frequency in use is outside (0, Fs/2]: stop the output if it is active
    Unreadable   // an entry holds no number: stop the output at once, active or not
};

struct DerivationOutcome {
    DerivationResult result;
    // The frequency slider position Round(log10(fInit * 0.5) * 1000), when reached.
    std::optional<int32_t> sliderPosition;
    // A sweep's end above Fs/2 was taken as Fs/2: the sweep stops at half the rate.
    bool endLimited = false;
};

// Derives the frequency parameters of one channel and the shared run length.
// A constant tone reads no end frequency; a sweep's end above Fs/2 is limited to it.
DerivationOutcome DeriveChannel(EngineState& state, Channel channel, const DerivationInputs& inputs);

// Restarts a channel's sweep from its last derived start frequency.
void RestartSweep(EngineState& state, Channel channel, bool logarithmic);

// Prepares the state for a run.
void ResetEngine(EngineState& state);

// As ResetEngine, but `responsive` is untouched and the right sawtooth starts at
// the phase offset (degrees / 180 half-cycles, less 2 above 1).
void ResetForExport(EngineState& state, float phaseEditDegrees);

// Change handlers of the entries. Each returns false and leaves its field
// unchanged when the text is not a number.
bool SetAmplitude(ChannelEngine& channel, std::string_view levelText);   // dBFS
bool SetPhaseOffset(EngineState& state, std::string_view degreesText);   // degrees
bool SetModDepth(ChannelEngine& channel, std::string_view percentText);  // percent
bool SetModPhase(ChannelEngine& channel, std::string_view degreesText);  // degrees

enum class PeriodAction {
    None,
    StopAndWriteOne  // period 0 while the output is active: stop it and write "1"
};

// Stores the modulation period in seconds (unless the text is empty or unreadable).
PeriodAction SetModPeriod(ChannelEngine& channel, std::string_view secondsText, bool outputActive);

}  // namespace qvx::engine