#pragma once
// The texts the script editor shows.

#include <string>

namespace qvx::editor {

inline constexpr const char* kProgramName = "Cuepad";
inline constexpr const char* kCaption = "QVX 3.6 Script Editor";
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

inline std::string ReplaceQuestion(const std::string& path) {
    return path + " already exists.\nDo you want to replace it?";
}

}  // namespace qvx::editor
