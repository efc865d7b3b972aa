#include "app/gui_main.h"

#include <QApplication>

#include "audio/alsa_backend.h"
#include "forms/application.h"
#include "platform/settings_store.h"
#include "tools/settings_form.h"
#include "tools/wait_form.h"
#include "ui/form_view.h"
#include "ui/qt_dialogs.h"
#include "window/generator_form.h"
#include "window/output_devices.h"

extern "C" int qvx_gui_main(int argc, char** argv) {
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
