#include "platform/help_pages.h"

#include <filesystem>

namespace qvx::platform {

namespace {

struct ContextPage {
    int context;
    const char* page;
};

constexpr ContextPage kPages[] = {
    {kGeneratorHelp, "1-generator-window.html"},
    {kOutputSettingsHelp, "2-output-settings.html"},
    {kScriptHelp, "4-scripts.html"},
    {kFileMenuHelp, "5-file-menu.html"},
    {kPresetsMenuHelp, "6-presets-menu.html"},
};

}  // namespace

std::string HelpPagePath(const std::string& helpFile, int context) {
    for (const ContextPage& entry : kPages) {
        if (entry.context == context)
            return (std::filesystem::path(helpFile).parent_path() / entry.page).string();
    }
    return helpFile;
}

}  // namespace qvx::platform
