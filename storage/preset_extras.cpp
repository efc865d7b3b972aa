#include "storage/preset_extras.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace qvx::storage {
namespace {

constexpr std::string_view kHeader = "QVX Preset Extras V1";
constexpr std::size_t kTextStart = 1 + kHeader.size() + 4;  // [bytes]
constexpr std::size_t kMaxText = 1 << 16;                   // [bytes]
constexpr std::size_t kMaxName = 64;                        // [characters]
constexpr std::size_t kMaxValue = 255;                      // [bytes]

bool IsName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxName && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

bool IsValue(std::string_view value) {
    return value.size() <= kMaxValue &&
           std::none_of(value.begin(), value.end(), [](char c) { return c == '\n' || c == '\r' || c == 0; });
}

// "N NAME=VALUE" into the memory's extras; anything else is left out.
void ReadLine(std::string_view line, PresetMemories& memories) {
    if (line.size() < 4 || line[1] != ' ' || line[0] < '1' || line[0] > '4') return;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    const std::string_view name = line.substr(2, equals - 2);
    const std::string_view value = line.substr(equals + 1);
    if (!IsName(name) || !IsValue(value)) return;
    memories.memory(line[0] - '0').extras()[std::string(name)] = std::string(value);
}

std::string BlockText(const PresetMemories& memories) {
    std::string text;
    for (int n = 1; n <= PresetMemories::kCount; ++n)
        for (const auto& [name, value] : memories.memory(n).extras())
            if (IsName(name) && IsValue(value)) text += std::to_string(n) + ' ' + name + '=' + value + '\n';
    return text;
}

}  // namespace

void AppendPresetExtras(const PresetMemories& memories, std::vector<std::uint8_t>& bytes) {
    const std::string text = BlockText(memories);
    if (text.empty()) return;
    bytes.push_back(static_cast<std::uint8_t>(kHeader.size()));
    bytes.insert(bytes.end(), kHeader.begin(), kHeader.end());
    const auto size = static_cast<std::uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

void ReadPresetExtras(std::span<const std::uint8_t> rest, PresetMemories& memories) {
    for (int n = 1; n <= PresetMemories::kCount; ++n) memories.memory(n).extras().clear();
    if (rest.size() < kTextStart || rest[0] != kHeader.size() ||
        !std::equal(kHeader.begin(), kHeader.end(), rest.begin() + 1))
        return;
    std::uint32_t size = 0;
    for (int i = 0; i < 4; ++i) size |= std::uint32_t{rest[1 + kHeader.size() + i]} << (8 * i);
    if (size > kMaxText || size > rest.size() - kTextStart) return;
    const std::string_view text(reinterpret_cast<const char*>(rest.data() + kTextStart), size);
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        ReadLine(text.substr(from, end - from), memories);
        from = end + 1;
    }
}

}  // namespace qvx::storage
