#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/file_error.h"

namespace qvx::platform {

// Reads a whole file that every reader of the program takes from outside: preset
// files, the settings, scripts. `maxBytes` is more than any valid file of the
// caller's kind holds; a larger file is refused at once, before it is read.
//
// Returns nothing when the file does not exist (a dangling link included). Throws
// FileError (path and reason) for anything else that is not a readable regular file
// of at most `maxBytes`: a folder, FIFO, device or socket (opened without blocking,
// so a FIFO with no writer cannot hang the program), no permission, a loop of links,
// or a link another user planted in a shared folder (see walkPath).
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace qvx::platform
