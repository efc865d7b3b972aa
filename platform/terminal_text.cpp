#include "platform/terminal_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace qvx::platform {
namespace {

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%0*x", prefix, digits, value);
    out += text;
}

// The length of the well-formed UTF-8 sequence at the start of `rest`; 0 if there is none.
std::size_t SequenceLength(std::string_view rest) {
    const auto lead = static_cast<unsigned char>(rest[0]);
    if (lead < 0x80) return 1;
    const std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || length > rest.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(rest[i]) & 0xC0) != 0x80) return 0;
    const auto second = static_cast<unsigned char>(length > 1 ? rest[1] : 0);
    // Overlong forms, surrogates and code points beyond U+10FFFF.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

}  // namespace

std::string EscapeControlCharacters(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const std::size_t length = SequenceLength(utf8);
        const auto lead = static_cast<unsigned char>(utf8[0]);
        if (length == 0) {
            AppendHex(out, "\\x", lead, 2);
            utf8.remove_prefix(1);
            continue;
        }
        if (length == 1 && (lead < 0x20 || lead == 0x7F) && lead != '\n' && lead != '\t') {
            AppendHex(out, "\\x", lead, 2);
        } else if (length == 2 && lead == 0xC2 && static_cast<unsigned char>(utf8[1]) < 0xA0) {
            AppendHex(out, "\\u", static_cast<unsigned char>(utf8[1]), 4);  // U+0080 to U+009F
        } else {
            out += utf8.substr(0, length);
        }
        utf8.remove_prefix(length);
    }
    return out;
}

std::string MessageForTerminal(std::string_view utf8) {
    std::string text(utf8);
    std::replace(text.begin(), text.end(), '\r', '\n');
    return EscapeControlCharacters(text);
}

}  // namespace qvx::platform
