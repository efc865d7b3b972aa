#pragma once
// Conversion between UTF-8 and the Windows-1252 code page that preset files store their texts in.

#include <string>
#include <string_view>

namespace qvx::storage {

// One byte per character. A character that Windows-1252 cannot represent, and every byte of
// malformed UTF-8, becomes "?".
std::string Utf8ToWindows1252(std::string_view utf8);

// Every byte maps to a character; the five bytes that Windows-1252 leaves undefined map to the
// control characters of the same number, so that any byte survives a round trip.
std::string Windows1252ToUtf8(std::string_view windows1252);

}  // namespace qvx::storage
