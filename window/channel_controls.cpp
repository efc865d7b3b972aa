#include "window/channel_controls.h"

namespace qvx::window {

ChannelControls::ChannelControls(ChannelHost& form, ChannelPanel& panel, Twin twin)
    : ui(panel), channel(twin.channel), form_(form), twin_(twin) {}

engine::ChannelEngine& ChannelControls::channelEngine() { return form_.engine().channel(channel); }

double ChannelControls::halfSampleRate() const { return form_.engine().sampleRate * 0.5; }

}  // namespace qvx::window