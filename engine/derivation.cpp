#include "engine/derivation.h"

#include <cmath>
#include <stdexcept>

#include "engine/number_text.h"

namespace qvx::engine {

namespace {

// The per-sample sweep factors that take the increment from the start to the
// end frequency in runLength - 1 updates. A run too short to sweep (one frame)
// keeps the increment where it is.
void SetSweepFactors(ChannelEngine& c, int32_t runLength, bool logarithmic) {
    const double steps = double(runLength) - 1;
    double multiplier = 1;
    double adder = 0;
    if (logarithmic) {
        multiplier = std::exp((std::log(double(c.endFreq)) - std::log(double(c.startFreq))) / steps);
    } else {
        adder = (double(c.endFreq) - c.startFreq) * kTwoPi / steps;
    }
    if (!std::isfinite(multiplier) || !std::isfinite(adder)) {
        multiplier = 1;
        adder = 0;
    }
    c.sweepMultiplier = static_cast<float>(multiplier);
    c.sweepAdder = static_cast<float>(adder);
}

bool InRange(double frequency, double limit) { return frequency > 0 && frequency <= limit; }

// Reads a number for a change handler; false when the text is not one.
bool ReadNumber(std::string_view text, double& value) {
    try {
        value = StrToFloat(text);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

}  // namespace

DerivationOutcome DeriveChannel(EngineState& state, Channel channel, const DerivationInputs& inputs) {
    double fInit = 0;
    double fFinal = 0;
    if (!ReadNumber(inputs.fInit, fInit) || (!inputs.constant && !ReadNumber(inputs.fFinal, fFinal)))
        return {DerivationResult::Unreadable, std::nullopt};

    const double fs = state.sampleRate;
    const double limit = fs * 0.5;
    const bool endLimited = !inputs.constant && fFinal > limit;
    if (endLimited) fFinal = limit;
    if (!InRange(fInit, limit) || (!inputs.constant && !InRange(fFinal, limit))) {
        state.fillInProgress = false;
        return {DerivationResult::OutOfRange, std::nullopt};
    }
    const int32_t slider = RoundToInt32(std::log10(fInit * 0.5) * 1000);

    double duration = 0;
    if (!ReadNumber(inputs.duration, duration)) return {DerivationResult::Unreadable, slider, endLimited};
    state.runLength = RoundToInt32(duration * fs);

    ChannelEngine& c = state.channel(channel);
    c.startFreq = static_cast<float>(fInit / fs);
    c.targetIncrement = kTwoPi * c.startFreq;
    if (inputs.constant) {
        c.endFreq = c.startFreq;
        c.sweepAdder = 0;
        c.sweepMultiplier = 1;
    } else {
        c.endFreq = static_cast<float>(fFinal / fs);
        c.increment = kTwoPi * c.startFreq;
        SetSweepFactors(c, state.runLength, inputs.logarithmic);
    }
    c.exact.on = inputs.exact && !inputs.constant;
    if (c.exact.on) SetExactSweep(c.exact, fInit / fs, fFinal / fs, state.runLength, inputs.logarithmic);
    state.fillInProgress = false;
    return {DerivationResult::Derived, slider, endLimited};
}

void RestartSweep(EngineState& state, Channel channel, bool logarithmic) {
    state.sampleCounter = 0;
    ChannelEngine& c = state.channel(channel);
    c.targetIncrement = kTwoPi * c.startFreq;
    c.increment = c.targetIncrement;
    SetSweepFactors(c, state.runLength, logarithmic);
    if (c.exact.on) SetExactSweep(c.exact, c.exact.first, c.exact.last, state.runLength, logarithmic);
}

void ResetEngine(EngineState& state) {
    state.fillInProgress = false;
    state.pinkRows.fill(0);
    state.sampleCounter = 0;
    state.ditherFrame = 0;
    for (ChannelEngine* c : {&state.left, &state.right}) {
        c->increment = kTwoPi * c->startFreq;
        c->phase = 0;
        c->sawValue = 0;
        c->modFactor = 1;
        ResetExactSweep(c->exact);
    }
    state.responsive = true;
    state.rampIn = true;
}

void ResetForExport(EngineState& state, float phaseEditDegrees) {
    const bool responsive = state.responsive;
    ResetEngine(state);
    state.responsive = responsive;
    const double p = phaseEditDegrees / 180.0;
    state.right.sawValue = static_cast<float>(p > 1 ? p - 2 : p);
}

bool SetAmplitude(ChannelEngine& channel, std::string_view levelText) {
    try {
        const int32_t level = StrToInt(levelText);
        channel.amplitude = static_cast<float>(std::pow(10.0, level * 0.05));
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

bool SetPhaseOffset(EngineState& state, std::string_view degreesText) {
    double degrees = 0;
    if (!ReadNumber(degreesText, degrees)) return false;
    state.rightPhaseOffset = static_cast<float>(degrees * kPi * (1.0 / 180));
    return true;
}

bool SetModDepth(ChannelEngine& channel, std::string_view percentText) {
    double percent = 0;
    if (percentText.empty() || !ReadNumber(percentText, percent)) return false;
    channel.modDepth = static_cast<float>(percent * 0.01);
    return true;
}

bool SetModPhase(ChannelEngine& channel, std::string_view degreesText) {
    double degrees = 0;
    if (!ReadNumber(degreesText, degrees)) return false;
    channel.modPhase = static_cast<float>(degrees * kPi * (1.0 / 180));
    return true;
}

PeriodAction SetModPeriod(ChannelEngine& channel, std::string_view secondsText, bool outputActive) {
    double seconds = 0;
    if (!secondsText.empty() && ReadNumber(secondsText, seconds))
        channel.modPeriod = static_cast<float>(seconds);
    return channel.modPeriod == 0 && outputActive ? PeriodAction::StopAndWriteOne : PeriodAction::None;
}

}  // namespace qvx::engine