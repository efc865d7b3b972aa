// Loading and saving the four memories as a preset file, and the File menu
// entries that ask for the file.

#include "storage/preset_file.h"
#include "window/generator_form.h"

namespace qvx::window {

bool TfrmGenerator::LoadPresetFile(const std::string& path) {
    try {
        storage::LoadPresetFile(path, presets.memories);
    } catch (const storage::WrongPresetFormat& error) {
        application.dialogs().showError(error.what());
        return false;
    }
    presets.showNames();
    return true;
}

void TfrmGenerator::SavePresetFile(const std::string& path) {
    storage::SavePresetFile(path, presets.memories);
}

void TfrmGenerator::LoadSweepSettings1Click() {
    stopOutput();
    forms::FileDialogOptions options;
    options.title = "Open preset file";
    options.filter = "Preset files (*.qvx)|*.qvx";
    options.defaultExtension = "qvx";
    if (const auto path = application.dialogs().openFile(options)) LoadPresetFile(*path);
    restoreHelpFile();
}

void TfrmGenerator::SaveSweepSettingsAs1Click() {
    stopOutput();
    forms::FileDialogOptions options;
    options.filter = "QVX presets|*.qvx";
    options.defaultExtension = "qvx";
    if (const auto path = application.dialogs().saveFile(options)) SavePresetFile(*path);
    restoreHelpFile();
}

}  // namespace qvx::window