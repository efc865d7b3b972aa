#pragma once
// What the WAVE export needs of its window: the engine and the controls it
// renders from, the handlers that prepare a run, and the window's lock while a
// file is written.

#include <cstdint>
#include <string>

#include "engine/block_renderer.h"
#include "engine/channel.h"
#include "engine/engine_state.h"
#include "forms/check_box.h"
#include "forms/form.h"
#include "window/channel_controls.h"
#include "window/channel_panel.h"
#include "window/window_hooks.h"

namespace qvx::window {

class WaveExportHost {
public:
    virtual ~WaveExportHost() = default;

    virtual engine::EngineState& engine() = 0;
    virtual int32_t sampleRate() const = 0;  // [Hz]
    virtual bool stereo() const = 0;
    virtual ChannelControls& channel(engine::Channel c) = 0;
    virtual const ChannelPanel& panel(engine::Channel c) const = 0;
    // The signal in words, as the controls show it (SignalDescription).
    virtual std::string signalDescription() const = 0;
    // The run length and the phase offset as their entries hold them.
    virtual const std::string& runLengthText() const = 0;
    virtual const std::string& phaseOffsetText() const = 0;
    virtual forms::CheckBox& loopSwitch() = 0;
    virtual void stopOutput() = 0;
    // Both channels' levels corrected as leaving their entries corrects them.
    virtual void validateLevels() = 0;
    virtual engine::RenderSettings renderSettings() const = 0;
    virtual OutputSettingsWindow& outputSettingsWindow() const = 0;
    // After both derivations: a sweep limited to half the sampling rate is told once.
    virtual void noticeSweepEndLimit() = 0;
    virtual void restoreHelpFile() = 0;
    // The window, which takes no input while a file is written.
    virtual forms::Form& generatorWindow() = 0;
    // Neither the hot key nor a remote message may start the output or change the signal meanwhile.
    virtual void setWritingWaveFile(bool writing) = 0;
};

}  // namespace qvx::window
