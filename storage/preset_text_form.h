#pragma once
// The older, line-oriented preset file form (read only).

#include <cstdint>
#include <span>

#include "storage/preset_file.h"

namespace qvx::storage {

// True when the first line, cut to 20 characters, is exactly "QVX Preset File V3.2".
bool HasPresetTextHeader(std::span<const std::uint8_t> bytes);

// Reads the four blocks after the header line straight into the memories.
PresetReadResult ReadPresetTextForm(std::span<const std::uint8_t> bytes, PresetMemories& memories);

}  // namespace qvx::storage
