#include "platform/display_message.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "platform/terminal_text.h"

namespace qvx::platform {

namespace {

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// What the handler of the one DisplayFailureExits says, and the library's other
// messages meanwhile, passed on once the connection stands (a failed one says
// only the program's sentence).
std::string gProgram, gHint;
QtMessageHandler gPrevious = nullptr;
struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};
std::vector<HeldMessage> gHeld;

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::cerr << NoDisplayMessage(gProgram, gHint) << std::endl;
        ::_exit(1);
    }
    gHeld.push_back({type, QString::fromUtf8(context.category ? context.category : ""), text});
}

}  // namespace

std::string NoDisplayMessage(const std::string& program, const std::string& hint) {
    const std::string_view display = Variable("DISPLAY");
    const std::string which =
        display.empty() ? "(DISPLAY is not set)" : "\"" + EscapeControlCharacters(display) + "\"";
    return program + ": cannot open the display " + which + "; " + hint;
}

bool QtUsesX11() {
    const std::string_view platform = Variable("QT_QPA_PLATFORM");
    return platform == "xcb" || (platform.empty() && Variable("WAYLAND_DISPLAY").empty());
}

DisplayFailureExits::DisplayFailureExits(std::string program, std::string hint) {
    gProgram = std::move(program);
    gHint = std::move(hint);
    gPrevious = qInstallMessageHandler(OnQtMessage);
    installed_ = true;
}

void DisplayFailureExits::done() {
    if (!installed_) return;
    qInstallMessageHandler(gPrevious);
    installed_ = false;
    for (const HeldMessage& held : gHeld) {
        const QByteArray category = held.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         category.isEmpty() ? nullptr : category.constData());
        qt_message_output(held.type, context, held.text);
    }
    gHeld.clear();
}

}  // namespace qvx::platform
