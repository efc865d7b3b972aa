#include "app/play_script.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <unistd.h>

#include <iostream>

#include "app/console.h"
#include "audio/system_backend.h"
#include "forms/application.h"
#include "forms/headless_dialogs.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "platform/terminal_text.h"
#include "program/program.h"
#include "program/startup.h"
#include "window/output_devices.h"

namespace qvx::app {

namespace {

constexpr int kInterruptedStatus = 130;  // as a shell reports a process ended by Ctrl+C

}  // namespace

int PlayScript(const std::string& script, int argc, char** argv) {
    QCoreApplication core(argc, argv);
    program::UseDecimalPoint();
    forms::HeadlessDialogs dialogs(std::cerr);
    forms::Application application(dialogs);
    application.setTitle(window::kProgramName);
    const platform::ProgramFolder folder = platform::ThisProgramFolder();
    audio::SystemWaveBackend backend(folder.modules, std::cerr);
    program::Program program({application, backend, window::SystemOutputDevices(backend),
                              folder.data.string(), platform::SettingsStore::defaultPath(), false});
    program.start();
    window::TfrmGenerator& generator = program.generator();

    InterruptPipe interrupt;
    bool interrupted = false;
    QSocketNotifier notifier(interrupt.descriptor(), QSocketNotifier::Read);
    // Ctrl+C comes from outside, like every other notice: an error there reaches the message line.
    QObject::connect(&notifier, &QSocketNotifier::activated, application.entry([&](auto&&...) {
        notifier.setEnabled(false);
        interrupted = true;
        generator.stopOutput();
        program.scriptProgress().Button2Click();
    }));
    // The progress window's line, for whoever watches the run.
    forms::Label& line = program.scriptProgress().Label1;
    const forms::Subscription progress = line.observe([&](forms::Property property) {
        if (property == forms::Property::Caption)
            std::cerr << platform::EscapeControlCharacters(line.caption()) << std::endl;
    });
    generator.attachScriptPause([&](const std::string& text) {
        std::cerr << platform::EscapeControlCharacters(text) << " (Enter goes on)" << std::endl;
        WaitForEnter(STDIN_FILENO, interrupt.descriptor());
    });
    const window::ScriptOutcome outcome = generator.RunScriptFile(script);
    return interrupted ? kInterruptedStatus : program::ScriptExitStatus(outcome, generator);
}

}  // namespace qvx::app
