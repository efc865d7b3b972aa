#include "platform/settings_text.h"

#include <QStringDecoder>
#include <charconv>
#include <vector>

namespace qvx::platform {
namespace {

std::optional<QString> DecodeUtf8(std::string_view bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError()) return std::nullopt;
    return text;
}

std::optional<QString> UnescapeText(std::string_view escaped) {
    std::string raw;
    raw.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '\\') {
            raw += escaped[i];
            continue;
        }
        if (++i == escaped.size()) return std::nullopt;
        switch (escaped[i]) {
        case '\\': raw += '\\'; break;
        case 'n': raw += '\n'; break;
        case 'r': raw += '\r'; break;
        default: return std::nullopt;
        }
    }
    return DecodeUtf8(raw);
}

std::optional<std::int32_t> ParseInteger(std::string_view digits) {
    std::int32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<SettingsValue> ParseValue(char kind, std::string_view text) {
    if (kind == 's') return UnescapeText(text);
    if (kind == 'i') return ParseInteger(text);
    return std::nullopt;
}

// The name of a line "K NAME=...", whatever its kind and value; nothing without one.
std::optional<QString> LineName(std::string_view line) {
    if (line.size() < 2 || line[1] != ' ') return std::nullopt;
    const std::size_t equals = line.find('=', 2);
    if (equals == std::string_view::npos) return std::nullopt;
    std::optional<QString> name = DecodeUtf8(line.substr(2, equals - 2));
    if (!name || !IsValidSettingsName(*name)) return std::nullopt;
    return name;
}

// False when the line holds no value this version understands.
bool ParseLine(std::string_view line, SettingsTable& table) {
    const std::optional<QString> name = LineName(line);
    if (!name) return false;
    std::optional<SettingsValue> value = ParseValue(line[0], line.substr(line.find('=', 2) + 1));
    if (!value) return false;
    table.set(*name, std::move(*value));
    return true;
}

std::string_view WithoutCarriageReturn(std::string_view line) {
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

// A line not understood whose name has a value: keeping it would write the name twice.
bool Shadowed(const SettingsTable& table, std::string_view keptLine) {
    const std::optional<QString> name = LineName(WithoutCarriageReturn(keptLine));
    return name && table.find(*name);
}

// Splits off the next line, without its line feed; `rest` keeps what follows.
std::string_view NextLine(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
}

std::string EscapeText(const QString& text) {
    std::string escaped;
    for (const char byte : text.toUtf8()) {
        switch (byte) {
        case '\\': escaped += "\\\\"; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        default: escaped += byte;
        }
    }
    return escaped;
}

std::string FormatValue(const SettingsValue& value) {
    if (const auto* text = std::get_if<QString>(&value)) return EscapeText(*text);
    return std::to_string(std::get<std::int32_t>(value));
}

}  // namespace

std::optional<SettingsTable> ParseSettingsText(std::string_view bytes) {
    // Editors on some systems start a UTF-8 file with this mark.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(byteOrderMark)) bytes.remove_prefix(byteOrderMark.size());
    if (WithoutCarriageReturn(NextLine(bytes)) != settingsHeader) return std::nullopt;
    SettingsTable table;
    std::vector<std::string_view> notUnderstood;
    while (!bytes.empty()) {
        const std::string_view line = NextLine(bytes);
        if (!ParseLine(WithoutCarriageReturn(line), table)) notUnderstood.push_back(line);
    }
    for (const std::string_view line : notUnderstood)
        if (!Shadowed(table, line)) table.keepLine(std::string(line));
    return table;
}

std::string FormatSettingsText(const SettingsTable& table) {
    std::string text(settingsHeader);
    text += '\n';
    for (const SettingsEntry& entry : table.entries()) {
        text += std::holds_alternative<QString>(entry.value) ? "s " : "i ";
        text += entry.name.toUtf8().toStdString();
        text += '=';
        text += FormatValue(entry.value);
        text += '\n';
    }
    for (const std::string& line : table.keptLines())
        if (!Shadowed(table, line)) text += line + '\n';
    return text;
}

}  // namespace qvx::platform
