#include "editor/script_text.h"

#include <array>
#include <charconv>

namespace qvx::editor {

namespace {

// Only tokens 0 to 7 are ever used, and further tokens (a line holds up to 25)
// cannot change them, so the rest of the line is not cut.
constexpr size_t kUsedTokens = 8;
using Tokens = std::array<std::string_view, kUsedTokens>;

Tokens Cut(std::string_view line) {
    Tokens tokens{};
    for (std::string_view& token : tokens) token = storage::NextScriptToken(line);
    return tokens;
}

// An optional sign and decimal digits in 32-bit range; nothing else.
std::optional<int32_t> ReadInteger(std::string_view text) {
    const bool plus = text.starts_with('+');
    const std::string_view digits = plus ? text.substr(1) : text;  // from_chars takes "-" only
    if (plus && digits.starts_with('-')) return std::nullopt;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::string FileNameOf(const Tokens& tokens) {
    std::string name(tokens[2]);
    for (size_t i = 3; i < kUsedTokens; ++i) (name += ' ') += tokens[i];
    while (!name.empty() && static_cast<unsigned char>(name.back()) <= ' ') name.pop_back();
    return name;
}

std::string LineText(const MemoryRecord& record) {
    switch (record.command) {
    case PlayCommand: return "play " + std::to_string(record.preset + 1) + " " + record.fileName + " ";
    case DelayCommand: return "delay " + record.duration;
    case PauseCommand: return "pause ";
    case RepeatCommand: return "repeat ";
    case EndCommand: return "end";
    default: return {};
    }
}

}  // namespace

ScriptReading ReadScript(std::string_view text) {
    ScriptReading reading;
    const std::vector<std::string> lines = storage::SplitScriptLines(text);
    for (int fileLine = 1;; ++fileLine) {
        // Past the last line the text reads as empty lines.
        const auto at = static_cast<std::size_t>(fileLine - 1);
        const Tokens tokens = Cut(at < lines.size() ? std::string_view(lines[at]) : std::string_view());
        const std::string command = storage::ScriptLower(tokens[0]);
        if (command == "rem") continue;
        if (command == "play") {
            const std::optional<int32_t> number = ReadInteger(tokens[1]);
            if (!number) {
                reading.error = "'" + std::string(tokens[1]) + "' is not a valid integer value";
                return reading;
            }
            reading.items.push_back(ReadLine{PlayCommand, *number, FileNameOf(tokens), {}});
        } else if (command == "delay") {
            reading.items.push_back(ReadLine{DelayCommand, 0, {}, std::string(tokens[1])});
        } else if (command == "pause") {
            reading.items.push_back(ReadLine{PauseCommand, 0, {}, {}});
        } else if (command == "repeat" || command == "end") {
            reading.items.push_back(ReadLine{command == "end" ? EndCommand : RepeatCommand, 0, {}, {}});
            return reading;
        } else {
            reading.items.push_back(InvalidLine{fileLine});
            if (command.empty()) return reading;
        }
    }
}

std::string WriteScript(std::span<const MemoryRecord> lines) {
    std::string text;
    const auto put = [&text](std::string_view line) { (text += line) += storage::kScriptLineEnd; };
    put(storage::kScriptHeader);
    for (const MemoryRecord& record : lines) put(LineText(record));
    if (lines.empty() || lines.back().command != EndCommand) put("end");
    return text;
}

}  // namespace qvx::editor
