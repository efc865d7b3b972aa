// The parameter messages by which other programs set a generator window's
// controls. Each control is changed as a user's change would: an edit's text
// runs its change handler, a check box or radio button its click handler;
// list selections run no handler (the channel mode and the device excepted).
// No exit correction runs: values stand as sent until the user leaves the
// field or a start validates the levels.

#include <string>

#include "engine/number_text.h"
#include "window/generator_form.h"
#include "window/run_control.h"

namespace qvx::window {

namespace {

std::string Scaled(int32_t value, double factor) { return engine::FormatGeneral(value * factor); }
std::string Whole(int32_t value) { return std::to_string(value); }

// A list index from outside: one that is not in the list leaves the selection as it is.
bool SelectIfInList(forms::ComboBox& list, int64_t index) {
    if (index < 0 || index >= list.itemCount()) return false;
    list.setItemIndex(static_cast<int>(index));
    return true;
}

}  // namespace

void TfrmGenerator::setChannelsByMessage(int32_t bits) {
    cboChannels.setItemIndex(bits == 0 ? engine::MONO : engine::STEREO);
    cboChannelsChange();
    leftPanel.tick.setChecked(bits == 0 || (bits & 1) != 0);
    rightPanel.tick.setChecked(bits == 0 || (bits & 2) != 0);
}

bool TfrmGenerator::parameterMessage(int32_t message, int32_t wParam, int32_t lParam) {
    ChannelPanel& l = leftPanel;
    ChannelPanel& r = rightPanel;
    switch (message) {
    case 1027: chkSync.setChecked(wParam != 0); return true;
    case 1030: (wParam == 0 ? l.constant : l.sweep).setChecked(true); return true;
    case 1031:
    case 1032: l.fInit.setText(Scaled(wParam, 0.01)); return true;
    case 1033: l.fFinal.setText(Scaled(wParam, 0.01)); return true;
    case 1034: Duration.setText(Scaled(wParam, 0.1)); return true;
    case 1035: Loop.setChecked(wParam > 0); return true;
    case 1036: l.logarithmic.setChecked(wParam > 0); return true;
    case 1037: l.bidirectional.setChecked(wParam > 0); return true;
    case 1038: setChannelsByMessage(wParam); return true;
    case 1039:
        if (stereo() && l.tick.checked() && r.tick.checked()) PhaseEdit.setText(Whole(wParam));
        return true;
    case 1040: l.level.setText(Whole(wParam)); return true;
    case 1041: l.modOn.setChecked(wParam > 0); return true;
    case 1042:
        l.modPeriod.setText(Whole(wParam));
        r.modPeriod.setText(Whole(lParam));
        return true;
    case 1043:
        l.modDepth.setText(Whole(wParam));
        r.modDepth.setText(Whole(lParam));
        return true;
    case 1044:
        SelectIfInList(l.modFunction, wParam);
        SelectIfInList(r.modFunction, lParam);
        return true;
    case 1045:
        l.modPhase.setText(Whole(wParam));
        r.modPhase.setText(Whole(lParam));
        return true;
    case 1046: SelectIfInList(l.waveForm, wParam); return true;
    case 1047:
        if (SelectIfInList(WaveDevice, int64_t{wParam} + 1)) WaveDeviceChange();
        return true;
    case 1048:
        if (wParam == 0) RecallMemory(lParam);
        if (wParam == 1) StoreMemory(lParam);
        return true;
    default: return false;
    }
}

}  // namespace qvx::window
