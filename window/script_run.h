#pragma once
// Running a script file, and how a run ended, for callers that act on it (the command line).

#include <cstddef>
#include <functional>
#include <string>

#include "window/window_hooks.h"

namespace qvx::forms {
class Application;
}

namespace qvx::window {

enum class ScriptOutcome {
    Ended,           // an end line
    Stopped,         // the progress window was closed (either button, the close box)
    InvalidCommand,  // a line with an unknown command, an empty line included
    Abandoned,       // an unreadable script, a bad number or a failed preset load; shown as an error
};

inline constexpr int kScriptTick = 100;                  // [ms] of one wait step
inline constexpr std::size_t kMaxScriptBytes = 1 << 20;  // far more than any script holds

class ScriptHost;

class ScriptRunner {
public:
    using ShowPause = std::function<void(const std::string&)>;
    ScriptRunner(forms::Application& application, ScriptHost& generator);

    // The progress window of script runs; without it a run carries out one line and ends.
    void attachProgress(ScriptProgressHooks& window) { frmScriptPopup_ = &window; }
    // Shows the text of a script's pause line and returns when the user goes on;
    // without it a message box does.
    void attachPause(ShowPause show) { showScriptPause_ = std::move(show); }

    // Runs one file and returns once the run has ended.
    ScriptOutcome RunScriptFile(const std::string& fileName);
    // The File menu's command: asks for the file, then runs it.
    void RunScript1Click();

private:
    forms::Application& application_;
    ScriptHost& generator_;
    ScriptProgressHooks* frmScriptPopup_ = &NoScriptProgress();
    ShowPause showScriptPause_;
};

}  // namespace qvx::window
