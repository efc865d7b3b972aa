#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/settings_table.h"

namespace qvx::platform {

// The text form of the settings store, UTF-8, one line per entry:
//
//   Quenvox settings 1          first line, marks the file as a store
//   s NAME=TEXT                 a text value
//   i NAME=-123                 a 32-bit integer value, decimal
//
// NAME runs up to the first '='. In TEXT a backslash starts an escape: "\\" is a
// backslash, "\n" a line feed, "\r" a carriage return; nothing else may follow it.
// Lines may end in CR LF, and the file may start with a UTF-8 byte-order mark. A
// line that does not parse (unknown kind, bad escape, integer out of range, invalid
// UTF-8, no '=') gives no value but is kept verbatim and written back after the
// values, unless the name it holds has a value (read or written later): a name is
// written once. When a name appears twice, the later line wins.
inline constexpr std::string_view settingsHeader = "Quenvox settings 1";

// Returns nothing when `bytes` is not a store (no header line).
std::optional<SettingsTable> ParseSettingsText(std::string_view bytes);

std::string FormatSettingsText(const SettingsTable& table);

}  // namespace qvx::platform
