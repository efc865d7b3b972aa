#pragma once
// The program's help: HTML pages in help/ of the program folder, one page per
// help context, opened with the desktop's opener.

#include <string>

namespace qvx::platform {

// The help contexts of the program's windows, menus and messages.
inline constexpr int kGeneratorHelp = 1;       // the generator window; the Help menu's command
inline constexpr int kOutputSettingsHelp = 2;  // the output settings window; the performance test
inline constexpr int kScriptHelp = 4;          // running scripts, the script progress window
inline constexpr int kFileMenuHelp = 5;
inline constexpr int kPresetsMenuHelp = 6;

// The help file, the contents page, relative to the program folder.
inline constexpr const char* kHelpFile = "help/index.html";

// The page a help context opens: its page beside the help file, or the help
// file itself for a number without a page of its own.
std::string HelpPagePath(const std::string& helpFile, int context);

}  // namespace qvx::platform
