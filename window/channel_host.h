#pragma once
// What a channel's controls need of the window that holds both channels: the
// engine they play from, the run's entries and output, and the window's boxes.

#include <cstdint>
#include <string>

#include "engine/channel.h"
#include "engine/engine_state.h"
#include "engine/level_units.h"
#include "forms/dialogs.h"

namespace qvx::window {

class ChannelHost {
public:
    virtual ~ChannelHost() = default;

    virtual engine::EngineState& engine() = 0;
    // The run length as its entry holds it.
    virtual const std::string& runLengthText() const = 0;
    virtual bool outputActive() const = 0;
    virtual void stopOutput() = 0;
    // The Loop switch's handler: the run's derivation again after a change that alters it.
    virtual void LoopClick() = 0;
    // Both channels' levels corrected as leaving their entries corrects them.
    virtual void validateLevels() = 0;
    // The phase offset row: whether it applies, showing it, and back to 0.
    virtual bool phaseOffsetApplies() const = 0;
    virtual void setPhaseOffsetShown(bool shown) = 0;
    virtual void resetPhaseOffset() = 0;
    virtual void setSliderPosition(engine::Channel channel, int32_t position) = 0;
    virtual forms::Dialogs& dialogs() = 0;
    virtual void openOutputSettings() = 0;
    // The unit the level entries show, and the output device's level calibration
    // [V RMS of a 0 dBFS sine; 0 for none].
    virtual engine::LevelUnit levelUnit() const = 0;
    virtual double levelCalibration() const = 0;
};

}  // namespace qvx::window
