#pragma once
// What the preset memories need of their window: its controls through the
// control table, and the handlers a recall runs in the order the controls
// depend on each other.

#include "engine/channel.h"
#include "window/channel_controls.h"
#include "window/control_table.h"

namespace qvx::window {

class PresetHost {
public:
    virtual ~PresetHost() = default;

    virtual const ControlTable& controls() const = 0;
    virtual ChannelControls& channel(engine::Channel c) = 0;
    virtual bool outputActive() const = 0;
    virtual void stopOutput() = 0;
    // The channel mode's handler, after the mode was written.
    virtual void cboChannelsChange() = 0;
    // Both channels' levels corrected as leaving their entries corrects them.
    virtual void validateLevels() = 0;
    // ON, for a recall with autostart.
    virtual void btnONClick() = 0;
};

}  // namespace qvx::window
