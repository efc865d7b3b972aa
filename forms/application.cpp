#include "forms/application.h"

#include <QCoreApplication>

#include <algorithm>

#include "forms/replace.h"

namespace qvx::forms {

namespace {
Clock& systemClock() {
    static SystemClock clock;
    return clock;
}
}  // namespace

Application::Application(Dialogs& dialogs) : Application(dialogs, systemClock()) {}

Application::Application(Dialogs& dialogs, Clock& clock) : dialogs_(&dialogs), clock_(&clock) {}

void Application::setTitle(std::string title) {
    if (replace(title_, std::move(title))) notify(Property::Title);
}

bool Application::helpCommand(std::uint16_t command, std::int32_t data, const std::string& keyword) {
    if (!helpViewer_) return true;
    switch (command) {
    case HELP_CONTEXT:
    case HELP_CONTEXTPOPUP: helpViewer_->showContext(helpFile_, data); break;
    case HELP_KEY: helpViewer_->showIndex(helpFile_, keyword); break;
    case HELP_QUIT: helpViewer_->closeAll(); break;
    default: helpViewer_->showTopic(helpFile_); break;
    }
    return true;
}

void Application::processMessages() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

bool Application::waitUntil(const std::function<bool()>& finished, int timeoutMs) {
    // The longest stretch without a look at `finished` and the deadline [ms].
    constexpr int kSlice = 10;
    const std::int64_t deadline = clock_->milliseconds() + timeoutMs;
    for (;;) {
        processMessages();
        if (terminated_) return false;
        if (finished && finished()) return true;
        int slice = kSlice;
        if (timeoutMs != kNoTimeout) {
            const std::int64_t left = deadline - clock_->milliseconds();
            if (left <= 0) return false;
            slice = static_cast<int>(std::min<std::int64_t>(left, kSlice));
        }
        clock_->awaitEvents(slice);
    }
}

bool Application::wait(int milliseconds) {
    waitUntil(nullptr, milliseconds < 0 ? 0 : milliseconds);
    return !terminated_;
}

void Application::bringToFront() {
    if (bringToFront_) bringToFront_();
}

void Application::terminate() {
    terminated_ = true;
    // Leaves the loop at once. quit() would first ask every window to close
    // again, running close handlers (the settings' save) a second time.
    if (QCoreApplication::instance()) QCoreApplication::exit(0);
}

void Application::handleException(const std::exception& error) { dialogs_->showMessage(error.what()); }

void Application::handleUnknownException() { dialogs_->showMessage("An unknown error occurred."); }

}  // namespace qvx::forms