#pragma once
// Before a window start: a display to show the window on, or a sentence saying there
// is none (the window system library would otherwise end the process with a signal).

#include <optional>
#include <string>

namespace qvx::app {

// The message for standard error when the window cannot be shown; nothing when it can,
// or when Qt is told to use a window system other than X11 (offscreen, Wayland).
std::optional<std::string> MissingDisplayMessage();

}  // namespace qvx::app
