// qvx: the generator. Creates the generator window on the ALSA back end, shows
// it and runs until it is closed; or, given one of the headless commands
// (--render, --help, --version), runs that without a display.

#include <QApplication>

#include "app/command_line.h"
#include "app/render.h"
#include "audio/alsa_backend.h"
#include "forms/application.h"
#include "platform/settings_store.h"
#include "tools/settings_form.h"
#include "tools/wait_form.h"
#include "ui/form_view.h"
#include "ui/qt_dialogs.h"
#include "window/generator_form.h"
#include "window/output_devices.h"

int main(int argc, char** argv) {
    const app::Command command = app::ParseCommandLine({argv + 1, argv + argc});
    if (command.kind != app::CommandKind::Window) return app::RunHeadless(command, argc, argv);

    QApplication qt(argc, argv);
    ui::QtDialogs dialogs(window::GeneratorCaption());
    forms::Application application(dialogs);
    application.setTitle(window::GeneratorCaption());
    audio::AlsaWaveBackend backend;

    window::TfrmGenerator generator({application, backend, window::SystemOutputDevices(),
                                     QCoreApplication::applicationDirPath().toStdString()});
    ui::FormView view(generator, application);
    qvx::platform::SettingsStore store;
    tools::TfrmSettings frmSettings(generator, store);
    generator.attachOutputSettings(frmSettings);
    ui::FormView settingsView(frmSettings, application);
    tools::TfrmWait frmWait(window::kProgramName);
    generator.frmWait = &frmWait;
    ui::FormView waitView(frmWait, application);
    application.setBringToFrontHook([&view] { view.bringToFront(); });
    generator.LoadStartSettings();
    generator.show();
    application.bringToFront();
    return qt.exec();
}
