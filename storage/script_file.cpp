#include "storage/script_file.h"

#include <QByteArray>
#include <QString>

#include "storage/windows1252.h"

namespace qvx::storage {

namespace {

bool IsUtf8(std::string_view text) {
    const QByteArray bytes = QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size()));
    const QString decoded = QString::fromUtf8(bytes);
    return decoded.toUtf8() == bytes;
}

}  // namespace

ScriptLine ParseScriptLine(std::string_view line) {
    ScriptLine parsed;
    parsed.command = ScriptLower(NextScriptToken(line));
    parsed.argument = NextScriptToken(line);
    if (line.ends_with(' ')) line.remove_suffix(1);
    parsed.tail = line;
    return parsed;
}

std::string ScriptTextForDisplay(std::string_view text) {
    return IsUtf8(text) ? std::string(text) : Windows1252ToUtf8(text);
}

}  // namespace qvx::storage
