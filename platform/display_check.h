#pragma once
// Before a window start: whether an X server answers, checked without the
// window system library (which ends the process with a signal when none does).

#include <optional>
#include <string>

namespace qvx::platform {

// NoDisplayMessage when the window cannot be shown; nothing when it can, or
// when Qt is told to use a window system other than X11 (offscreen, Wayland).
std::optional<std::string> MissingDisplayMessage(const std::string& program, const std::string& hint);

}  // namespace qvx::platform
