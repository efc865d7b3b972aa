#pragma once

#include <string>
#include <string_view>

namespace qvx::forms {

// Brings a shortcut text such as "ctrl+ins", "Shift+F5" or "Ctrl+Insert" into one
// canonical form: modifiers in the order Ctrl, Alt, Shift, then the key
// ("Ctrl+Ins", "Shift+F5"). Returns "" for an empty text; throws
// std::invalid_argument for a text that is no shortcut.
std::string NormalizeShortcut(std::string_view text);

}  // namespace qvx::forms