#pragma once
// The generator window's main menu and the context menus of its channel groups.

#include <array>

#include "engine/level_units.h"
#include "forms/menu.h"

namespace qvx::window {

struct GeneratorMenu {
    explicit GeneratorMenu(forms::Form& form);

    forms::MainMenu MainMenu1;

    forms::MenuItem File1;
    forms::MenuItem OpenNewGeneratorWindow1, N1, SaveWaveFile1, SaveInverseFilter1, N2, LoadSweepSettings1,
        SaveSweepSettingsAs1, N3, RunScript1, OpenCuepad1, N4, Exit1;

    forms::MenuItem View1;
    forms::MenuItem FreqSlider1, FrequencyDisplay1, N10, LevelUnit1;
    // The Level unit submenu, in the order of engine::LevelUnit.
    forms::MenuItem LevelPeak1, LevelRms1, LevelDbu1, LevelDbv1, LevelVolts1;
    std::array<forms::MenuItem*, engine::kLevelUnitCount> levelUnitItems() {
        return {&LevelPeak1, &LevelRms1, &LevelDbu1, &LevelDbv1, &LevelVolts1};
    }

    forms::MenuItem Presets1;
    forms::MenuItem Memory11, Memory21, Memory31, Memory41, N5, StoreMemory11, StoreMemory2, StoreMemory31,
        StoreMemory41, N6, PresetRecallAutostart1, rESETTOdEFAULT1;

    forms::MenuItem Recall1;
    // Mind the design's names: OnOff1 is the "Off" item (F9) and Off1 the "On" item (F11).
    forms::MenuItem Compatibilitysettings1, N7, CompatibilityTest1, N8, OnOff1, Pause1, Off1, N9, ONOFF2;

    forms::MenuItem About1;
    forms::MenuItem Help1, HelpContents1;

    // Context menu of the right channel's group, and of the left channel's.
    forms::PopupMenu mnuCopyLtoR;
    forms::MenuItem CopySettingsfromleftChannel1;
    forms::PopupMenu mnuCopyRtoL;
    forms::MenuItem CopySettingsfromrightChannel1;
};

}  // namespace qvx::window