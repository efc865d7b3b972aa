#include "storage/preset_description.h"

#include <charconv>
#include <string>
#include <vector>

#include "storage/script_file.h"

namespace qvx::storage {

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::int32_t WholeNumber(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("not a whole number: " + std::string(text));
    return value;
}

void SetField(PresetRecord& record, const PresetFieldInfo& field, std::string_view value) {
    switch (field.kind) {
    case PresetFieldKind::text: record.setText(field.field, value); break;
    case PresetFieldKind::index: record.setIndex(field.field, WholeNumber(value)); break;
    case PresetFieldKind::flag:
        if (value != "0" && value != "1")
            throw std::invalid_argument("a flag is 0 or 1, not " + std::string(value));
        record.setFlag(field.field, value == "1");
        break;
    }
}

// Which records a section's lines fill: all four, or one memory.
std::vector<PresetRecord*> Section(std::string_view header, PresetMemories& memories) {
    if (header == "every memory") {
        std::vector<PresetRecord*> all;
        for (int n = 1; n <= PresetMemories::kCount; ++n) all.push_back(&memories.memory(n));
        return all;
    }
    if (!header.starts_with("memory "))
        throw std::invalid_argument("unknown section [" + std::string(header) + "]");
    const std::int32_t n = WholeNumber(header.substr(7));
    if (!PresetMemories::isMemoryNumber(n)) throw std::invalid_argument("a memory is numbered 1 to 4");
    return {&memories.memory(n)};
}

void ReadLine(std::string_view line, PresetMemories& memories, std::vector<PresetRecord*>& targets) {
    if (line.starts_with('[') && line.ends_with(']')) {
        targets = Section(line.substr(1, line.size() - 2), memories);
        return;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) throw std::invalid_argument("expected \"field = value\"");
    const std::string_view name = Trimmed(line.substr(0, equals));
    const PresetFieldInfo* field = PresetFieldNamed(name);
    if (!field) throw std::invalid_argument("unknown field " + std::string(name));
    if (targets.empty()) throw std::invalid_argument("a value before the first section");
    for (PresetRecord* record : targets) SetField(*record, *field, Trimmed(line.substr(equals + 1)));
}

}  // namespace

PresetMemories ReadPresetDescription(std::string_view text) {
    PresetMemories memories;
    std::vector<PresetRecord*> targets;
    int number = 0;
    for (const std::string& raw : SplitScriptLines(text)) {
        ++number;
        const std::string_view line = Trimmed(raw);
        if (line.empty() || line.starts_with('#')) continue;
        try {
            ReadLine(line, memories, targets);
        } catch (const std::invalid_argument& error) {
            throw PresetDescriptionError("line " + std::to_string(number) + ": " + error.what());
        }
    }
    return memories;
}

}  // namespace qvx::storage
