// The generator window's help: the contexts of its menus and the Help menu.

#include "platform/help_pages.h"
#include "window/commands.h"
#include "window/generator_form.h"

namespace qvx::window {

void TfrmGenerator::connectHelp() {
    menu.File1.setHelpContext(platform::kFileMenuHelp);
    menu.Presets1.setHelpContext(platform::kPresetsMenuHelp);
    menu.RunScript1.setHelpContext(platform::kScriptHelp);
    BindCommand(menu.Help1, [this] { Help1Click(); });
    BindCommand(menu.HelpContents1, [this] { HelpContents1Click(); });
}

void TfrmGenerator::Help1Click() { application.helpContext(platform::kGeneratorHelp); }

void TfrmGenerator::HelpContents1Click() { application.helpCommand(forms::HELP_CONTENTS, 0); }

}  // namespace qvx::window
