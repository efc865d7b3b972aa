#pragma once

#include <cstddef>
#include <filesystem>
#include <ranges>
#include <span>

#include "platform/file_error.h"

namespace qvx::platform {

// Replaces the file at `path` with exactly `bytes`, or leaves it untouched.
//
// The bytes go to a new temporary file in the same folder, are flushed to the disk
// and the temporary file is then renamed over the target, so a crash or a failed
// write never leaves half a file and never destroys the previous one. An existing
// target keeps its permission bits; a new one gets 0666 less the umask. When `path`
// is a symbolic link, the file it points to is replaced and the link stays.
// The folder must exist. Throws FileError (path and system text) on failure.
void writeFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes);

// The same for any contiguous container of single bytes (std::string, QByteArray,
// std::vector<std::uint8_t>, ...).
template <std::ranges::contiguous_range Bytes>
requires(sizeof(std::ranges::range_value_t<Bytes>) ==
         1) void writeFileAtomically(const std::filesystem::path& path, const Bytes& bytes) {
    writeFileAtomically(path, std::as_bytes(std::span(std::ranges::data(bytes), std::ranges::size(bytes))));
}

}  // namespace qvx::platform
