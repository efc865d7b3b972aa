#pragma once
// The program's name and version, on their own so that qvx answers --version
// without the window's code.

#include <string>

namespace qvx::window {

inline constexpr const char* kVersion = "3.92";
inline constexpr const char* kProgramName = "Quenvox";

// "Quenvox 3.92": the window caption by which remote control finds a generator.
inline std::string GeneratorCaption() { return std::string(kProgramName) + " " + kVersion; }

}  // namespace qvx::window
