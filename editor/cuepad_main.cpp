// Cuepad: the script editor, optionally with a script file on its command line.
#include <QApplication>
#include <string>
#include <vector>

#include "editor/main_form.h"
#include "editor/texts.h"
#include "forms/application.h"
#include "platform/file_size_signal.h"
#include "platform/program_folder.h"
#include "ui/desktop_identity.h"
#include "ui/form_view.h"
#include "ui/qt_dialogs.h"

int main(int argc, char** argv) {
    qvx::platform::IgnoreFileSizeSignal();
    QApplication qt(argc, argv);  // takes Qt's own options out of argv
    qvx::ui::IdentifyToDesktop("org.vantrel.Cuepad");
    qvx::ui::QtDialogs dialogs(qvx::editor::kProgramName);
    qvx::forms::Application application(dialogs);
    application.setTitle(qvx::editor::kProgramName);

    qvx::editor::TMainForm form(application, qvx::platform::ThisProgramFolder().data.string());
    qvx::ui::FormView view(form, application);
    application.setBringToFrontHook([&view] { view.bringToFront(); });
    form.show();
    // Paths are taken as the bytes they are, not through the locale.
    const std::vector<std::string> parameters(argv + 1, argv + argc);
    application.guard([&] { form.OpenCommandLine(parameters); });
    return qt.exec();
}
