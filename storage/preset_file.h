#pragma once
// Preset files: the four memories of a window in one file.
//
// Written in the binary form (a length byte 20, the header "QVX Preset File V3.6", then the four
// 3868-byte records). Also read: the older text form, first line "QVX Preset File V3.2" followed
// by four blocks of 25 lines.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "storage/preset_record.h"

namespace qvx::storage {

inline constexpr std::size_t kPresetFileSize = 15493;  // [bytes] of the binary form
// [bytes] Larger files are refused unread: far beyond the binary form and any text form
// a writer produced (101 lines of short texts).
inline constexpr std::size_t kMaxPresetFileSize = 1 << 20;

enum class PresetReadStatus {
    ok,
    wrongFormat,  // neither header: nothing was changed
    truncated,    // text form ended before its last line
    badNumber,    // a number line of the text form holds no integer
};

struct PresetReadResult {
    PresetReadStatus status = PresetReadStatus::ok;
    int line = 0;         // 1-based line of the text form where reading stopped; 0 if none
    std::string message;  // empty when ok

    bool ok() const { return status == PresetReadStatus::ok; }
};

// Reads a whole file's bytes into the memories. A binary file that ends early fills them only as
// far as it reaches; a text form that fails leaves the memories read so far replaced.
PresetReadResult ReadPresetFile(std::span<const std::uint8_t> bytes, PresetMemories& memories);

// The binary form of the memories, with the unused bytes of every text set to 0, and the
// block of their extras when any has some (preset_extras.h).
std::vector<std::uint8_t> PresetFileBytes(const PresetMemories& memories);

// A preset file that could not be read; what() is the text for the user.
class PresetFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kWrongPresetFormatMessage = "Wrong file format";

// The file has neither header; what() is "Wrong file format" and the memories are unchanged.
class WrongPresetFormat : public PresetFileError {
public:
    WrongPresetFormat();
};

// Reads the file at path into the memories. Throws platform::FileError (path and the system's
// text) for a file that is missing or cannot be read, is not a regular file or is larger than
// kMaxPresetFileSize; WrongPresetFormat; or PresetFileError for a damaged text form.
void LoadPresetFile(const std::filesystem::path& path, PresetMemories& memories);

// Writes the binary form, replacing any file at path only once the new one is complete; throws
// the platform's file error on failure, leaving the previous file as it was.
void SavePresetFile(const std::filesystem::path& path, const PresetMemories& memories);

}  // namespace qvx::storage
