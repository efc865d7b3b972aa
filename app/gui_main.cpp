#include "app/gui_main.h"

#include <QApplication>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/after_first_paint.h"
#include "app/command_line.h"
#include "app/device_watch.h"
#include "app/remote_link.h"
#include "audio/system_backend.h"
#include "forms/application.h"
#include "platform/display_check.h"
#include "platform/display_message.h"
#include "platform/help_pages.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "program/program.h"
#include "program/startup.h"
#include "remote/bus_names.h"
#include "ui/desktop_help.h"
#include "ui/desktop_identity.h"
#include "ui/form_view.h"
#include "ui/qt_dialogs.h"
#include "window/generator_form.h"
#include "window/messages.h"
#include "window/output_devices.h"

extern "C" int qvx_gui_main(int argc, char** argv) {
    if (const auto missing = qvx::platform::MissingDisplayMessage("qvx", qvx::app::kNoDisplayHint)) {
        std::cerr << *missing << "\n";
        return 1;
    }
    // A server that answered the check may refuse the window system library's own connection.
    qvx::platform::DisplayFailureExits noDisplay("qvx", qvx::app::kNoDisplayHint);
    QApplication qt(argc, argv);
    noDisplay.done();
    qvx::ui::IdentifyToDesktop("org.vantrel.Quenvox");
    qvx::program::UseDecimalPoint();
    qvx::ui::QtDialogs dialogs(qvx::window::GeneratorCaption());
    qvx::forms::Application application(dialogs);
    application.setTitle(qvx::window::GeneratorCaption());
    // Message boxes carry the application title ("ON - ..." while playing).
    const qvx::forms::Subscription boxTitle = application.observe([&](qvx::forms::Property p) {
        if (p == qvx::forms::Property::Title) dialogs.setTitle(application.title());
    });
    // A page the desktop's opener could not take is told in a box of its own, never inside another box.
    qvx::ui::DesktopHelp help(qvx::platform::HelpPagePath, [&application](const std::string& page) {
        application.showOnce(qvx::window::kHelpNotOpenedText + page + "'.");
    });
    application.setHelpViewer(&help);
    dialogs.setHelp([&application](int context) { application.helpContext(context); });
    const qvx::platform::ProgramFolder folder = qvx::platform::ThisProgramFolder();
    qvx::audio::SystemWaveBackend backend(folder.modules, std::cerr);

    // The device list is built once the window is on screen (or first needed).
    qvx::program::Program program({application, backend, qvx::window::OutputDeviceInventory{},
                                   folder.data.string(), qvx::platform::SettingsStore::defaultPath()});
    // The windows that stay above the generator are its children on screen, so
    // their views go before the generator's: last made, first destroyed.
    // The other windows' controls get their widgets when the window is first shown.
    struct Views : std::vector<std::unique_ptr<qvx::ui::FormView>> {
        ~Views() {
            while (!empty()) pop_back();
        }
    } views;
    for (qvx::forms::Form* window : program.windows()) {
        const bool generator = views.empty();
        const qvx::ui::FormView* owner = program.staysAboveGenerator(*window) ? views.front().get() : nullptr;
        views.push_back(std::make_unique<qvx::ui::FormView>(
            *window, application, owner,
            generator ? qvx::ui::FormView::Controls::AtOnce : qvx::ui::FormView::Controls::WhenFirstShown));
    }
    qvx::ui::FormView& generatorView = *views.front();
    application.setBringToFrontHook([&generatorView] { generatorView.bringToFront(); });
    qvx::app::RemoteLink remote(program.generator(), QDBusConnection::sessionBus(),
                                qvx::remote::ServiceName(QCoreApplication::applicationPid()), std::cerr);
    program.generator().pendingDevices = [&backend] { return qvx::window::SystemOutputDevices(backend); };
    program.generator().generatorsRunning = remote.otherGenerators();
    const qvx::app::DeviceWatch deviceWatch(backend, application, program.generator());
    qvx::app::AfterFirstPaint(*generatorView.window(), [&application, &program] {
        application.guard([&program] { program.generator().ensureOutputDevices(); });
    });
    program.start();
    // What QApplication left of the command line: its own options are gone.
    const auto start = qvx::program::RunCommandLine(program, {argv + std::min(argc, 1), argv + argc});
    if (!start.showWindow) return start.status;
    program.generator().show();
    application.bringToFront();
    return qt.exec();
}
