#pragma once
// How the desktop recognises a program's windows: by the name of its installed
// desktop entry (the application id on Wayland), and with the icon of that name
// from the icon theme, where it is installed.

#include <string>

namespace qvx::ui {

// Call once the QApplication exists; `desktopId` is the entry's name without
// ".desktop", such as "org.vantrel.Quenvox". The icon comes with the first turn
// of the event loop (the first window shown, or the first message box).
void IdentifyToDesktop(const std::string& desktopId);

}  // namespace qvx::ui
