#pragma once

#include <string>
#include <string_view>

namespace qvx::platform {

// Text for a terminal, with every control character made visible, so that texts
// from files (a preset's fields, a path) cannot move the cursor, retitle the window
// or clear the screen. C0 controls and DEL become "\x1b" and the like, C1 controls
// "\u009b" and the like, bytes that are not UTF-8 "\xff" and the like. Line feeds and
// tabs stay: they lay out the program's own messages.
std::string EscapeControlCharacters(std::string_view utf8);

// A program's message for a terminal: its own line break (the carriage return
// after "Sound Device Error: ") as a line feed, every other control escaped.
std::string MessageForTerminal(std::string_view utf8);

}  // namespace qvx::platform
