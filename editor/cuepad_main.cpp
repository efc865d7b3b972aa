// Cuepad: the script editor, optionally with a script file on its command line.
#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "editor/main_form.h"
#include "editor/texts.h"
#include "forms/application.h"
#include "platform/display_message.h"
#include "platform/file_size_signal.h"
#include "platform/program_folder.h"
#include "ui/desktop_identity.h"
#include "ui/form_view.h"
#include "ui/qt_dialogs.h"

namespace {

constexpr const char* kUsage = "usage: Cuepad [FILE.qvs] | Cuepad --help | Cuepad --version";
constexpr const char* kNoDisplayHint = "the script editor needs one";

}  // namespace

int main(int argc, char** argv) {
    qvx::platform::IgnoreFileSizeSignal();
    // These two need no display.
    const std::string first = argc == 2 ? argv[1] : "";
    if (first == "--help") {
        std::cout << kUsage << "\n";
        return 0;
    }
    if (first == "--version") {
        std::cout << qvx::editor::kProgramName << " " << qvx::editor::kVersion << "\n";
        return 0;
    }
    // Without a display (or with one that refuses) the window system library fails: say so.
    qvx::platform::DisplayFailureExits noDisplay("Cuepad", kNoDisplayHint);
    QApplication qt(argc, argv);  // takes Qt's own options out of argv
    noDisplay.done();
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
