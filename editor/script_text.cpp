#include "editor/script_text.h"

#include <array>
#include <charconv>

namespace qvx::editor {

namespace {

constexpr std::string_view kHeader = "rem QVX Script File for Version 3.6";
constexpr std::string_view kLineEnd = "\r\n";

// Hands out the lines of a text one by one; CR LF, LF and a lone CR each end a
// line. Past the end it hands out empty lines.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : rest_(text) {}
    std::string_view next() {
        const size_t end = rest_.find_first_of("\r\n");
        const std::string_view line = rest_.substr(0, end);
        if (end == std::string_view::npos) {
            rest_ = {};
        } else {
            const bool crlf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
            rest_.remove_prefix(end + (crlf ? 2 : 1));
        }
        return line;
    }

private:
    std::string_view rest_;
};

// Only tokens 0 to 7 are ever used, and further tokens (a line holds up to 25)
// cannot change them, so the rest of the line is not cut.
constexpr size_t kUsedTokens = 8;
using Tokens = std::array<std::string_view, kUsedTokens>;

Tokens Cut(std::string_view line) {
    Tokens tokens{};
    for (size_t i = 0; i < kUsedTokens; ++i) {
        const size_t space = line.find(' ');
        tokens[i] = line.substr(0, space);
        if (space == std::string_view::npos) break;
        line.remove_prefix(space + 1);
    }
    return tokens;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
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

std::string InvalidCommandMessage(int fileLine) {
    return "Invalid command in line " + std::to_string(fileLine);
}

ScriptReading ReadScript(std::string_view text) {
    ScriptReading reading;
    LineCursor cursor(text);
    for (int fileLine = 1;; ++fileLine) {
        const Tokens tokens = Cut(cursor.next());
        const std::string command = Lower(tokens[0]);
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
    const auto put = [&text](std::string_view line) { (text += line) += kLineEnd; };
    put(kHeader);
    for (const MemoryRecord& record : lines) put(LineText(record));
    if (lines.empty() || lines.back().command != EndCommand) put("end");
    return text;
}

}  // namespace qvx::editor
