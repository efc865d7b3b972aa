#include "window/generator_menu.h"

#include "window/commands.h"

namespace qvx::window {

GeneratorMenu::GeneratorMenu(forms::Form& form)
    : MainMenu1(form, "MainMenu1"), File1(MainMenu1, "File1", "&File"),
      OpenNewGeneratorWindow1(File1, "OpenNewGeneratorWindow1", "&New generator window", "Ctrl+N"),
      N1(File1, "N1", "-"), SaveWaveFile1(File1, "SaveWaveFile1", "Save &WAVE file...", "Ctrl+T"),
      SaveInverseFilter1(File1, "SaveInverseFilter1", "Save &inverse filter..."), N2(File1, "N2", "-"),
      LoadSweepSettings1(File1, "LoadSweepSettings1", "&Load preset file...", "Ctrl+L"),
      SaveSweepSettingsAs1(File1, "SaveSweepSettingsAs1", "&Save preset file as...", "Ctrl+S"),
      N3(File1, "N3", "-"), RunScript1(File1, "RunScript1", "&Run script...", "Ctrl+R"),
      OpenCuepad1(File1, "OpenCuepad1", "Open script &editor"), N4(File1, "N4", "-"),
      Exit1(File1, "Exit1", "E&xit", "Ctrl+X"), View1(MainMenu1, "View1", "&View"),
      FreqSlider1(View1, "FreqSlider1", "Frequency &slider", "Ctrl+F"),
      FrequencyDisplay1(View1, "FrequencyDisplay1", "Frequency &display", "Ctrl+D"), N10(View1, "N10", "-"),
      LevelUnit1(View1, "LevelUnit1", "&Level unit"), LevelPeak1(LevelUnit1, "LevelPeak1", "&Peak dBFS"),
      LevelRms1(LevelUnit1, "LevelRms1", "&RMS dBFS"), LevelDbu1(LevelUnit1, "LevelDbu1", "dB&u"),
      LevelDbv1(LevelUnit1, "LevelDbv1", "dB&V"), LevelVolts1(LevelUnit1, "LevelVolts1", "&Volts RMS"),
      Presets1(MainMenu1, "Presets1", "&Presets"), Memory11(Presets1, "Memory11", "Recall memory &1", "F5"),
      Memory21(Presets1, "Memory21", "Recall memory &2", "F6"),
      Memory31(Presets1, "Memory31", "Recall memory &3", "F7"),
      Memory41(Presets1, "Memory41", "Recall memory &4", "F8"), N5(Presets1, "N5", "-"),
      StoreMemory11(Presets1, "StoreMemory11", "Store memory 1", "Shift+F5"),
      StoreMemory2(Presets1, "StoreMemory2", "Store memory 2", "Shift+F6"),
      StoreMemory31(Presets1, "StoreMemory31", "Store memory 3", "Shift+F7"),
      StoreMemory41(Presets1, "StoreMemory41", "Store memory 4", "Shift+F8"), N6(Presets1, "N6", "-"),
      PresetRecallAutostart1(Presets1, "PresetRecallAutostart1", "&Start on recall"),
      rESETTOdEFAULT1(Presets1, "rESETTOdEFAULT1", "&Reset to defaults", "Ctrl+Z"),
      Recall1(MainMenu1, "Recall1", "&Tools"),
      Compatibilitysettings1(Recall1, "Compatibilitysettings1", "&Output settings...", "Ctrl+C"),
      N7(Recall1, "N7", "-"),
      CompatibilityTest1(Recall1, "CompatibilityTest1", "Pe&rformance test...", "Ctrl+T"),
      N8(Recall1, "N8", "-"), OnOff1(Recall1, "OnOff1", "O&ff", "F9"),
      Pause1(Recall1, "Pause1", "&Pause", "F10"), Off1(Recall1, "Off1", "O&n", "F11"), N9(Recall1, "N9", "-"),
      ONOFF2(Recall1, "ONOFF2", "On/off &toggle", "Ctrl+Ins"), About1(MainMenu1, "About1", "&Help"),
      Help1(About1, "Help1", "&Help"), HelpContents1(About1, "HelpContents1", "&Contents"),
      mnuCopyLtoR(form, "mnuCopyLtoR"),
      CopySettingsfromleftChannel1(mnuCopyLtoR, "CopySettingsfromleftChannel1",
                                   "Copy settings from the left channel"),
      mnuCopyRtoL(form, "mnuCopyRtoL"),
      CopySettingsfromrightChannel1(mnuCopyRtoL, "CopySettingsfromrightChannel1",
                                    "Copy settings from the right channel") {
    // Commands stay disabled until their handler is bound.
    for (forms::MenuItem* menu : {&File1, &View1, &Presets1, &Recall1, &About1})
        for (forms::MenuItem* item : menu->items()) DisableUntilBound(*item);
    DisableUntilBound(CopySettingsfromleftChannel1);
    DisableUntilBound(CopySettingsfromrightChannel1);
}

}  // namespace qvx::window