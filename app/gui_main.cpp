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
    qvx::ui::QtDialogs dialogs(qvx::window::GeneratorCaption());
    qvx::forms::Application application(dialogs);
    application.setTitle(qvx::window::GeneratorCaption());
    qvx::audio::AlsaWaveBackend backend;

    qvx::window::TfrmGenerator generator({application, backend, qvx::window::SystemOutputDevices(),
                                          QCoreApplication::applicationDirPath().toStdString()});
    qvx::ui::FormView view(generator, application);
    qvx::platform::SettingsStore store;
    qvx::tools::TfrmSettings frmSettings(generator, store);
    generator.attachOutputSettings(frmSettings);
    qvx::ui::FormView settingsView(frmSettings, application);
    qvx::tools::TfrmWait frmWait(qvx::window::kProgramName);
    generator.frmWait = &frmWait;
    qvx::ui::FormView waitView(frmWait, application);
    application.setBringToFrontHook([&view] { view.bringToFront(); });
    generator.LoadStartSettings();
    generator.show();
    application.bringToFront();
    return qt.exec();
}
