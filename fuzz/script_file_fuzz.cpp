// Any bytes as a script file: no crash, every line cuts into a command without
// spaces or capitals, an argument without spaces and a tail that together give
// the line back, and the display text is valid UTF-8.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "storage/script_file.h"

using namespace qvx::storage;

namespace {

bool SameButCase(std::string_view raw, std::string_view lower) {
    if (raw.size() != lower.size()) return false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i] >= 'A' && raw[i] <= 'Z' ? static_cast<char>(raw[i] - 'A' + 'a') : raw[i];
        if (c != lower[i]) return false;
    }
    return true;
}

void CheckLine(std::string_view line) {
    const ScriptLine parsed = ParseScriptLine(line);
    if (parsed.command.find(' ') != std::string::npos || parsed.argument.find(' ') != std::string::npos)
        __builtin_trap();
    const std::size_t first = line.find(' ');
    if (!SameButCase(line.substr(0, first), parsed.command)) __builtin_trap();
    if (first == std::string_view::npos) {
        if (!parsed.argument.empty() || !parsed.tail.empty()) __builtin_trap();
        return;
    }
    std::string rebuilt = parsed.argument;
    if (line.find(' ', first + 1) != std::string_view::npos) rebuilt += " " + parsed.tail;
    const std::string_view rest = line.substr(first + 1);
    if (rebuilt != rest && rebuilt + " " != rest) __builtin_trap();
    const std::string shown = ScriptTextForDisplay(line);
    if (QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size())).toUtf8().toStdString() != shown)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::string& line : SplitScriptLines(text)) {
        if (line.find_first_of("\r\n") != std::string::npos) __builtin_trap();
        CheckLine(line);
    }
    return 0;
}
