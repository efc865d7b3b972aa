#include "forms/application.h"

#include <QCoreApplication>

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

void Application::processMessages() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void Application::bringToFront() {
    if (bringToFront_) bringToFront_();
}

void Application::terminate() {
    if (QCoreApplication::instance()) QCoreApplication::quit();
}

void Application::handleException(const std::exception& error) { dialogs_->showMessage(error.what()); }

void Application::handleUnknownException() { dialogs_->showMessage("An unknown error occurred."); }

}  // namespace qvx::forms