#pragma once
// The texts the script editor shows.

#include <string>

namespace qvx::editor {

inline constexpr const char* kProgramName = "Cuepad";
inline constexpr const char* kCaption = "QVX 3.6 Script Editor";
inline constexpr const char* kVersion = "3.92";  // of the program set it ships with
inline constexpr const char* kHelpFileName = "QVX.hlp";
inline constexpr const char* kScriptExtension = ".qvs";

inline constexpr const char* kOpenScriptFilter = "QVX Scripts|*.qvs";
inline constexpr const char* kSaveScriptFilter = "Quenvox Script|*.qvs";
inline constexpr const char* kScriptPattern = "*.qvs";
inline constexpr const char* kPresetFilter = "Preset files|*.qvx";
inline constexpr const char* kPresetExtension = "qvx";

inline constexpr const char* kTooManyLines = "Only the first 100 lines of the script were loaded.";

// The caption of line n's tab and of its Delete item ("Line 1" for the first).
inline std::string LineCaption(int number) { return "Line " + std::to_string(number); }

// The first invalid line's message, and how many more there are.
inline std::string InvalidLinesMessage(const std::string& first, int further) {
    if (further == 0) return first;
    return first + "\n" + std::to_string(further) +
           (further == 1 ? " further line holds" : " further lines hold") + " an invalid command as well.";
}

inline constexpr const char* kUnsavedQuestion =
    "The script has changes that were not saved. Save them first?";

inline std::string ReplaceQuestion(const std::string& path) {
    return path + " already exists.\nDo you want to replace it?";
}

}  // namespace qvx::editor
