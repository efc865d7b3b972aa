#include "app/display_check.h"

#include <cstdlib>
#include <string_view>

#include "platform/terminal_text.h"
#include "platform/x_connection.h"

namespace qvx::app {

namespace {

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Qt takes X11 unless told otherwise or a Wayland compositor is there to take instead.
bool UsesX11() {
    const std::string_view platform = Variable("QT_QPA_PLATFORM");
    return platform == "xcb" || (platform.empty() && Variable("WAYLAND_DISPLAY").empty());
}

}  // namespace

std::optional<std::string> MissingDisplayMessage() {
    if (!UsesX11() || platform::xDisplayAnswers()) return std::nullopt;
    const std::string_view display = Variable("DISPLAY");
    const std::string which =
        display.empty() ? "(DISPLAY is not set)" : "\"" + platform::escapeControlCharacters(display) + "\"";
    return "qvx: cannot open the display " + which + "; `qvx --render` works without one";
}

}  // namespace qvx::app
