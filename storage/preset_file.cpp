#include "storage/preset_file.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "platform/atomic_file.h"
#include "platform/read_file.h"
#include "storage/preset_extras.h"
#include "storage/preset_text_form.h"

namespace qvx::storage {
namespace {

constexpr std::string_view kBinaryHeader = "QVX Preset File V3.6";
constexpr std::size_t kRecordsOffset = 1 + kBinaryHeader.size();  // [bytes]
static_assert(kRecordsOffset + PresetMemories::kCount * kPresetRecordSize == kPresetFileSize);

bool HasBinaryHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kRecordsOffset || bytes[0] != kBinaryHeader.size()) return false;
    return std::equal(kBinaryHeader.begin(), kBinaryHeader.end(), bytes.begin() + 1);
}

// Each memory takes the bytes of its record that the file holds and keeps the rest; the
// extras come from the block after the records, if any.
void ReadBinaryForm(std::span<const std::uint8_t> bytes, PresetMemories& memories) {
    std::span<const std::uint8_t> rest = bytes.subspan(kRecordsOffset);
    for (int n = 1; n <= PresetMemories::kCount && !rest.empty(); ++n) {
        const std::size_t count = std::min(rest.size(), kPresetRecordSize);
        std::copy_n(rest.begin(), count, memories.memory(n).image().begin());
        rest = rest.subspan(count);
    }
    ReadPresetExtras(rest, memories);
}

}  // namespace

WrongPresetFormat::WrongPresetFormat() : PresetFileError(kWrongPresetFormatMessage) {}

PresetReadResult ReadPresetFile(std::span<const std::uint8_t> bytes, PresetMemories& memories) {
    if (HasPresetTextHeader(bytes)) {
        ReadPresetExtras({}, memories);
        return ReadPresetTextForm(bytes, memories);
    }
    if (!HasBinaryHeader(bytes)) return {PresetReadStatus::wrongFormat, 0, kWrongPresetFormatMessage};
    ReadBinaryForm(bytes, memories);
    return {};
}

std::vector<std::uint8_t> PresetFileBytes(const PresetMemories& memories) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kPresetFileSize);
    bytes.push_back(static_cast<std::uint8_t>(kBinaryHeader.size()));
    bytes.insert(bytes.end(), kBinaryHeader.begin(), kBinaryHeader.end());
    for (int n = 1; n <= PresetMemories::kCount; ++n) {
        const PresetRecord record = memories.memory(n).withUnusedBytesCleared();
        bytes.insert(bytes.end(), record.image().begin(), record.image().end());
    }
    AppendPresetExtras(memories, bytes);
    return bytes;
}

void LoadPresetFile(const std::filesystem::path& path, PresetMemories& memories) {
    const auto contents = platform::ReadRegularFile(path, kMaxPresetFileSize);
    if (!contents) throw platform::FileError::fromErrno("read", path.string(), ENOENT);
    const auto* data = reinterpret_cast<const std::uint8_t*>(contents->data());
    const PresetReadResult result = ReadPresetFile({data, contents->size()}, memories);
    if (result.status == PresetReadStatus::wrongFormat) throw WrongPresetFormat();
    if (!result.ok()) throw PresetFileError(result.message);
}

void SavePresetFile(const std::filesystem::path& path, const PresetMemories& memories) {
    platform::WriteFileAtomically(path, PresetFileBytes(memories));
}

}  // namespace qvx::storage
