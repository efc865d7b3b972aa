// Running a script file: each line is read, shown in the progress window and
// carried out; play and delay wait in steps of 100 ms, handling the window's
// events between them, so the buttons, the output's notices and remote
// commands all act during a run.

#include "window/script_run.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/number_text.h"
#include "platform/file_error.h"
#include "platform/read_file.h"
#include "storage/script_file.h"
#include "storage/script_text.h"
#include "forms/application.h"
#include "forms/check_box.h"
#include "forms/form.h"
#include "window/messages.h"
#include "window/script_host.h"

namespace qvx::window {

namespace {

constexpr int kIdleStep = 10;  // [ms] a pass of a script without waits yields

bool IsPlainFile(const std::string& name) {
    std::error_code error;
    return std::filesystem::is_regular_file(name, error);
}

std::vector<std::string> ReadScriptLines(const std::string& fileName) {
    const auto text = platform::ReadRegularFile(fileName, kMaxScriptBytes);
    if (!text) throw platform::FileError::fromErrno("open", fileName, ENOENT);
    return storage::SplitScriptLines(*text);
}

class ScriptRun {
public:
    using ShowPause = ScriptRunner::ShowPause;
    ScriptRun(forms::Application& application, ScriptHost& generator, ScriptProgressHooks& popup,
              const ShowPause& showPause)
        : g_(generator), popup_(popup), app_(application), showPause_(showPause) {}

    ScriptOutcome run(const std::string& fileName);

private:
    void runLines(const std::string& fileName);
    const std::string& nextLine();
    void execute(const storage::ScriptLine& line);
    void play(const storage::ScriptLine& line);
    void delay(const storage::ScriptLine& line);
    void pause(const storage::ScriptLine& line);
    void finish(ScriptOutcome outcome);
    // One wait step: 100 ms in which the window's events are handled.
    void tick();

    ScriptHost& g_;
    ScriptProgressHooks& popup_;
    forms::Application& app_;
    const ShowPause& showPause_;  // unset: a message box
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    int lineNumber_ = 0;
    bool waited_ = false;  // a wait step since the last repeat
    ScriptOutcome outcome_ = ScriptOutcome::Stopped;
};

ScriptOutcome ScriptRun::run(const std::string& fileName) {
    forms::CheckBox& loopSwitch = g_.loopSwitch();
    const bool loop = loopSwitch.checked();
    g_.generatorWindow().setEnabled(false);
    popup_.showProgress();
    try {
        runLines(fileName);
    } catch (const std::exception& error) {
        // The progress window stays until the user closes it, which gives the window back.
        loopSwitch.setChecked(loop);
        app_.handleException(error);
        return ScriptOutcome::Abandoned;
    }
    loopSwitch.setChecked(loop);
    g_.generatorWindow().setEnabled(true);
    app_.bringToFront();
    popup_.hideProgress();
    return outcome_;
}

void ScriptRun::runLines(const std::string& fileName) {
    lines_ = ReadScriptLines(fileName);
    do {
        const storage::ScriptLine line = storage::ParseScriptLine(nextLine());
        popup_.showLine(lineNumber_, storage::ScriptTextForDisplay(line.command));
        execute(line);
        // Events are handled after every line, so that a script without waits
        // (rem and repeat only) still sees its buttons. Output started by other
        // means (a remote start) is waited for too.
        app_.waitUntil([this] { return !g_.scriptWaiting(); });
    } while (popup_.progressShown() && !app_.terminated());
}

// Past the last line an empty line is read, which is an invalid command.
const std::string& ScriptRun::nextLine() {
    static const std::string empty;
    ++lineNumber_;
    return next_ < lines_.size() ? lines_[next_++] : empty;
}

void ScriptRun::execute(const storage::ScriptLine& line) {
    const std::string& command = line.command;
    if (command == "play") {
        play(line);
    } else if (command == "delay") {
        delay(line);
    } else if (command == "pause") {
        pause(line);
    } else if (command == "repeat") {
        // A pass without any wait yields a moment, so that such a loop does not hold a core.
        if (!waited_) app_.wait(kIdleStep);
        waited_ = false;
        next_ = 0;
        lineNumber_ = 0;
    } else if (command == "rem") {
    } else if (command == "end") {
        finish(ScriptOutcome::Ended);
    } else {
        app_.dialogs().showError(storage::InvalidCommandMessage(lineNumber_));
        finish(ScriptOutcome::InvalidCommand);
    }
}

void ScriptRun::play(const storage::ScriptLine& line) {
    const std::string& file = line.tail;
    if (!IsPlainFile(file)) {
        app_.dialogs().showError(kScriptFileNotFoundText + storage::ScriptTextForDisplay(file) + "'.");
        return;
    }
    g_.LoadPresetFile(file);
    g_.RecallMemory(engine::StrToInt(line.argument));
    g_.loopSwitch().setChecked(false);
    g_.StartGeneration();
    do {
        g_.setScriptWait(true);
        tick();
    } while (g_.scriptWaiting() && g_.outputActive() && !app_.terminated());
    g_.setScriptWait(false);
}

// Lasts max(1, ceiling(10 × seconds)) steps; the seconds are read again after each.
void ScriptRun::delay(const storage::ScriptLine& line) {
    int ticks = 0;
    do {
        g_.setScriptWait(true);
        tick();
        ++ticks;
        if (!g_.scriptWaiting() || app_.terminated()) break;
    } while (ticks < 10 * engine::StrToFloat(line.argument));
    g_.setScriptWait(false);
}

void ScriptRun::pause(const storage::ScriptLine& line) {
    // The text after "pause ": argument and tail as written, without a space after a lone word.
    const std::string written = line.tail.empty() ? line.argument : line.argument + " " + line.tail;
    const std::string text =
        line.argument.empty() ? kScriptPauseText : storage::ScriptTextForDisplay(written);
    if (showPause_)
        showPause_(text);
    else
        app_.dialogs().showMessage(text);
}

void ScriptRun::finish(ScriptOutcome outcome) {
    outcome_ = outcome;
    popup_.hideProgress();
}

void ScriptRun::tick() {
    waited_ = true;
    app_.wait(kScriptTick);
}

}  // namespace

ScriptRunner::ScriptRunner(forms::Application& application, ScriptHost& generator)
    : application_(application), generator_(generator) {}

ScriptOutcome ScriptRunner::RunScriptFile(const std::string& fileName) {
    return ScriptRun(application_, generator_, *frmScriptPopup_, showScriptPause_).run(fileName);
}

void ScriptRunner::RunScript1Click() {
    generator_.stopOutput();
    forms::FileDialogOptions options;
    options.title = "Open script file";
    options.filter = "QVX Script|*.qvs|All Files|*.*";
    if (const auto path = application_.dialogs().openFile(options)) RunScriptFile(*path);
    generator_.restoreHelpFile();
}

}  // namespace qvx::window
