#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/file_error.h"

namespace qvx::platform {

// Reads the whole file. Returns nothing when the file does not exist; throws
// FileError (path and system text) for every other failure, a folder included.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace qvx::platform
