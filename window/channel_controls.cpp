#include "window/channel_controls.h"

#include "window/generator_form.h"

namespace qvx::window {

ChannelControls::ChannelControls(TfrmGenerator& form, ChannelPanel& panel, Twin twin)
    : ui(panel), channel(twin.channel), form_(form), twin_(twin) {}

engine::ChannelEngine& ChannelControls::channelEngine() { return form_.engineState.channel(channel); }

double ChannelControls::halfSampleRate() const { return form_.engineState.sampleRate * 0.5; }

}  // namespace qvx::window