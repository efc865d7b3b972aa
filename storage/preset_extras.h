#pragma once
// The settings of the preset memories beyond their records' fields, kept in a block
// after the four records of the binary form: a length byte 20, the header
// "QVX Preset Extras V1", the length of the text that follows (unsigned 32-bit
// little-endian) and the text, one line "N NAME=VALUE" per setting (N the memory,
// 1 to 4; UTF-8). Readers of the plain binary form stop after the records, so they
// load such a file with these settings left out; memories without any extras write
// no block, which leaves the file the plain form byte for byte.

#include <cstdint>
#include <span>
#include <vector>

#include "storage/preset_record.h"

namespace qvx::storage {

// Appends the block of the memories' extras to a file's bytes; nothing when none has any.
void AppendPresetExtras(const PresetMemories& memories, std::vector<std::uint8_t>& bytes);

// Replaces every memory's extras by those of the block that `rest` (the bytes after the
// records) starts with. Without a block, or with a damaged one, the memories have none.
// Lines with a name or value of other characters than a writer gives are left out.
void ReadPresetExtras(std::span<const std::uint8_t> rest, PresetMemories& memories);

}  // namespace qvx::storage
