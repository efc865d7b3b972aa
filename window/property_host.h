#pragma once
// What the typed properties read and write of the generator window: its
// controls through the control table, the state of its output, its level
// display and the output settings window.

#include <string>

#include "engine/channel.h"
#include "engine/level_units.h"
#include "storage/preset_record.h"
#include "window/channel_controls.h"
#include "window/channel_panel.h"
#include "window/control_table.h"
#include "window/window_hooks.h"

namespace qvx::window {

class PropertyHost {
public:
    virtual ~PropertyHost() = default;

    virtual const ControlTable& controls() const = 0;
    virtual ChannelControls& channel(engine::Channel c) = 0;
    virtual const ChannelPanel& panel(engine::Channel c) const = 0;
    // The four memories, whose names their buttons show.
    virtual const storage::PresetMemories& presetMemories() const = 0;
    // A WAVE file is being written: nothing may change the signal meanwhile.
    virtual bool waveFileBeingWritten() const = 0;
    virtual bool outputActive() const = 0;
    virtual bool outputPaused() const = 0;
    // The output device's name as its list shows it; empty when none is chosen.
    virtual std::string outputDeviceName() const = 0;
    // Its sound server's own name: a PipeWire sink's node name; empty for the
    // system default and an ALSA device.
    virtual std::string outputDeviceTarget() const = 0;
    virtual engine::LevelUnit levelUnit() const = 0;
    virtual void chooseLevelUnit(engine::LevelUnit unit) = 0;
    // [V RMS of a 0 dBFS sine; 0 for none]
    virtual double levelCalibration() const = 0;
    virtual OutputSettingsWindow& outputSettingsWindow() const = 0;
};

}  // namespace qvx::window
