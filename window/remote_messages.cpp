// The parameter messages by which other programs set a generator window's
// controls. Each control is changed as a user's change would: an edit's text
// runs its change handler, a check box or radio button its click handler;
// list selections run no handler (the channel mode and the device excepted).
// No exit correction runs: values stand as sent until the user leaves the
// field or a start validates the levels.

#include <string>

#include "engine/number_text.h"
#include "engine/settings_model.h"
#include "window/generator_form.h"
#include "window/run_control.h"

namespace qvx::window {

namespace {

using engine::Channel;

std::string Scaled(int32_t value, double factor) { return engine::FormatGeneral(value * factor); }
std::string Whole(int32_t value) { return std::to_string(value); }
std::string Flag(bool on) { return on ? "1" : "0"; }

// A list index from outside: one that is not in the list leaves the selection as it is.
bool SelectIfInList(const ControlTable& t, const engine::Member& list, Channel channel, int64_t index) {
    const auto& box = static_cast<const forms::ComboBox&>(*t.row(list, channel).control);
    if (index < 0 || index >= box.itemCount()) return false;
    t.write(list, channel, Whole(static_cast<int32_t>(index)));
    return true;
}

}  // namespace

void TfrmGenerator::setChannelsByMessage(int32_t bits) {
    const engine::GeneratorSettings& s = engine::Settings();
    controlTable.write(s.channelMode, Whole(bits == 0 ? engine::MONO : engine::STEREO));
    cboChannelsChange();
    controlTable.write(s.channel.channelOn, Channel::Left, Flag(bits == 0 || (bits & 1) != 0));
    controlTable.write(s.channel.channelOn, Channel::Right, Flag(bits == 0 || (bits & 2) != 0));
}

bool TfrmGenerator::parameterMessage(int32_t message, int32_t wParam, int32_t lParam) {
    const ControlTable& t = controlTable;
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
    case 1027: t.write(s.synchronise, Flag(wParam != 0)); return true;
    case 1030: t.write(c.constant, L, Flag(wParam == 0)); return true;
    case 1031:
    case 1032: t.write(c.startFrequency, L, Scaled(wParam, 0.01)); return true;
    case 1033: t.write(c.endFrequency, L, Scaled(wParam, 0.01)); return true;
    case 1034: t.write(s.runLength, Scaled(wParam, 0.1)); return true;
    case 1035: t.write(s.loop, Flag(wParam > 0)); return true;
    case 1036: t.write(c.logarithmic, L, Flag(wParam > 0)); return true;
    case 1037: t.write(c.bidirectional, L, Flag(wParam > 0)); return true;
    case 1038: setChannelsByMessage(wParam); return true;
    case 1039:
        if (stereo() && leftPanel.tick.checked() && rightPanel.tick.checked())
            t.write(s.phaseOffset, Whole(wParam));
        return true;
    case 1040: t.write(c.level, L, Whole(wParam)); return true;
    case 1041: t.write(c.modulationOn, L, Flag(wParam > 0)); return true;
    case 1042: both(c.modPeriod); return true;
    case 1043: both(c.modDepth); return true;
    case 1044:
        SelectIfInList(t, c.modFunction, L, wParam);
        SelectIfInList(t, c.modFunction, R, lParam);
        return true;
    case 1045: both(c.modPhase); return true;
    case 1046: SelectIfInList(t, c.waveform, L, wParam); return true;
    case 1047:
        ensureOutputDevices();
        if (SelectIfInList(t, s.outputDevice, L, int64_t{wParam} + 1)) WaveDeviceChange();
        return true;
    case 1048:
        if (wParam == 0) RecallMemory(lParam);
        if (wParam == 1) StoreMemory(lParam);
        return true;
    default: return false;
    }
}

}  // namespace qvx::window
