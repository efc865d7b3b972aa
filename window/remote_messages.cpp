// The parameter messages by which other programs set a generator window's
// controls. Each control is changed as a user's change would: an edit's text
// runs its change handler, a check box or radio button its click handler;
// list selections run no handler (the channel mode and the device excepted).
// No exit correction runs: values stand as sent until the user leaves the
// field or a start validates the levels.

#include "window/remote_messages.h"

#include <string>

#include "engine/number_text.h"
#include "engine/settings_model.h"
#include "window/message_table.h"
#include "window/run_control.h"

namespace qvx::window {

namespace {

using engine::Channel;

// A value sent with a factor (hertz × 100, seconds × 10) as the entry's text.
std::string Scaled(int32_t value, int32_t message) {
    return engine::FormatGeneral(value * ReceivedScale(message));
}
std::string Whole(int32_t value) { return std::to_string(value); }
std::string Flag(bool on) { return on ? "1" : "0"; }

// A list index from outside: one that is not in the list leaves the selection as it is.
bool SelectIfInList(const ControlTable& t, const engine::Member& list, Channel channel, int64_t index) {
    const auto& box = static_cast<const forms::ComboBox&>(*t.row(list, channel).control);
    if (index < 0 || index >= box.itemCount()) return false;
    t.write(list, channel, Whole(static_cast<int32_t>(index)));
    return true;
}

void SetChannelsByMessage(ParameterMessageHost& generator, int32_t bits) {
    const ControlTable& t = generator.controls();
    const engine::GeneratorSettings& s = engine::Settings();
    t.write(s.channelMode, Whole(bits == 0 ? engine::MONO : engine::STEREO));
    generator.cboChannelsChange();
    t.write(s.channel.channelOn, Channel::Left, Flag(bits == 0 || (bits & 1) != 0));
    t.write(s.channel.channelOn, Channel::Right, Flag(bits == 0 || (bits & 2) != 0));
}

}  // namespace

bool ParameterMessage(ParameterMessageHost& generator, int32_t message, int32_t wParam, int32_t lParam) {
    const ControlTable& t = generator.controls();
    const engine::GeneratorSettings& s = engine::Settings();
    const engine::ChannelSettings& c = s.channel;
    constexpr Channel L = Channel::Left;
    constexpr Channel R = Channel::Right;
    // A member of both channels: wParam for the left, lParam for the right.
    const auto both = [&](const engine::Member& member) {
        t.write(member, L, Whole(wParam));
        t.write(member, R, Whole(lParam));
    };
    switch (message) {
    case kSyncMessage: t.write(s.synchronise, Flag(wParam != 0)); return true;
    case kSweepMessage: t.write(c.constant, L, Flag(wParam == 0)); return true;
    case kFrequencyMessage:
    case kStartFrequencyMessage: t.write(c.startFrequency, L, Scaled(wParam, message)); return true;
    case kEndFrequencyMessage: t.write(c.endFrequency, L, Scaled(wParam, message)); return true;
    case kDurationMessage: t.write(s.runLength, Scaled(wParam, message)); return true;
    case kLoopMessage: t.write(s.loop, Flag(wParam > 0)); return true;
    case kLogarithmicMessage: t.write(c.logarithmic, L, Flag(wParam > 0)); return true;
    case kBidirectionalMessage: t.write(c.bidirectional, L, Flag(wParam > 0)); return true;
    case kChannelsMessage: SetChannelsByMessage(generator, wParam); return true;
    case kPhaseMessage:
        if (generator.stereo() && generator.panel(L).tick.checked() && generator.panel(R).tick.checked())
            t.write(s.phaseOffset, Whole(wParam));
        return true;
    case kLevelMessage: t.write(c.level, L, Whole(wParam)); return true;
    case kModulationMessage: t.write(c.modulationOn, L, Flag(wParam > 0)); return true;
    case kModPeriodMessage: both(c.modPeriod); return true;
    case kModDepthMessage: both(c.modDepth); return true;
    case kModFunctionMessage:
        SelectIfInList(t, c.modFunction, L, wParam);
        SelectIfInList(t, c.modFunction, R, lParam);
        return true;
    case kModPhaseMessage: both(c.modPhase); return true;
    case kWaveformMessage: SelectIfInList(t, c.waveform, L, wParam); return true;
    case kDeviceMessage:
        generator.ensureOutputDevices();
        if (SelectIfInList(t, s.outputDevice, L, int64_t{wParam} + 1)) generator.WaveDeviceChange();
        return true;
    case kMemoryMessage:
        if (wParam == kRecallMemory) generator.RecallMemory(lParam);
        if (wParam == kStoreMemory) generator.StoreMemory(lParam);
        return true;
    case kSoftRampMessage: generator.outputSettingsWindow().chooseSoftRamp(wParam); return true;
    case kExactMessage:
        t.write(c.exact, L, Flag(wParam > 0));
        t.write(c.exact, R, Flag(lParam > 0));
        return true;
    default: return false;
    }
}

}  // namespace qvx::window
