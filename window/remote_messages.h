#pragma once
// The parameter messages by which other programs set a generator window's
// controls, and what they need of the window.

#include <cstdint>

#include "engine/channel.h"
#include "window/channel_panel.h"
#include "window/control_table.h"
#include "window/window_hooks.h"

namespace qvx::window {

class ParameterMessageHost {
public:
    virtual ~ParameterMessageHost() = default;

    virtual const ControlTable& controls() const = 0;
    virtual bool stereo() const = 0;
    virtual const ChannelPanel& panel(engine::Channel c) const = 0;
    // The channel mode's handler, after the mode was written.
    virtual void cboChannelsChange() = 0;
    // The device list is built (once) before a device is chosen from it; then its handler.
    virtual void ensureOutputDevices() = 0;
    virtual void WaveDeviceChange() = 0;
    virtual void RecallMemory(int n) = 0;
    virtual void StoreMemory(int n) = 0;
    virtual OutputSettingsWindow& outputSettingsWindow() const = 0;
};

// Handles one of the messages that set the window's controls (1027 to 1048,
// 1101); false for any other.
bool ParameterMessage(ParameterMessageHost& generator, int32_t message, int32_t wParam, int32_t lParam);

}  // namespace qvx::window
