#include "storage/script_file.h"

#include <QByteArray>
#include <QString>

#include "storage/windows1252.h"

namespace qvx::storage {

namespace {

// The text before the first space of `rest`, which then keeps what follows that space.
std::string_view NextToken(std::string_view& rest) {
    const std::size_t space = rest.find(' ');
    const std::string_view token = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
    return token;
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool IsUtf8(std::string_view text) {
    const QByteArray bytes = QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size()));
    const QString decoded = QString::fromUtf8(bytes);
    return decoded.toUtf8() == bytes;
}

}  // namespace

ScriptLine ParseScriptLine(std::string_view line) {
    ScriptLine parsed;
    parsed.command = AsciiLower(NextToken(line));
    parsed.argument = NextToken(line);
    if (line.ends_with(' ')) line.remove_suffix(1);
    parsed.tail = line;
    return parsed;
}

std::vector<std::string> SplitScriptLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::string ScriptTextForDisplay(std::string_view text) {
    return IsUtf8(text) ? std::string(text) : windows1252ToUtf8(text);
}

}  // namespace qvx::storage
