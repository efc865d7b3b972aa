#pragma once
// How a script run ended, for callers that act on it (the command line).

#include <cstddef>

namespace qvx::window {

enum class ScriptOutcome {
    Ended,           // an end line
    Stopped,         // the progress window was closed (either button, the close box)
    InvalidCommand,  // a line with an unknown command, an empty line included
    Abandoned,       // an unreadable script, a bad number or a failed preset load; shown as an error
};

inline constexpr int kScriptTick = 100;                  // [ms] of one wait step
inline constexpr std::size_t kMaxScriptBytes = 1 << 20;  // far more than any script holds

}  // namespace qvx::window
