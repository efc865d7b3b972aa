#include "forms/application.h"

#include <QCoreApplication>
#include <QObject>

#include <algorithm>

#include "forms/replace.h"

namespace qvx::forms {

namespace {
Clock& TheSystemClock() {
    static SystemClock clock;
    return clock;
}

constexpr const char* kUnknownErrorMessage = "An unknown error occurred.";

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}
}  // namespace

Application::Application(Dialogs& dialogs) : Application(dialogs, TheSystemClock()) {}

Application::Application(Dialogs& dialogs, Clock& clock)
    : dialogs_(dialogs), clock_(&clock), poster_(std::make_unique<QObject>()) {}

Application::~Application() = default;

void Application::setTitle(std::string title) {
    if (Replace(title_, std::move(title))) notify(Property::Title);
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
    showWaitingBoxes();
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

void Application::handleException(const std::exception& error) { dialogs_.showError(error.what()); }

void Application::handleUnknownException() { dialogs_.showError(kUnknownErrorMessage); }

CallOutcome Application::outsideCall(const std::function<void()>& call, FailureShown shown) {
    std::vector<std::string> failures;
    std::vector<std::string>* const outer = dialogs_.collect(&failures);
    try {
        call();
    } catch (const std::exception& error) {
        failures.push_back(error.what());
    } catch (...) {
        failures.push_back(kUnknownErrorMessage);
    }
    dialogs_.collect(outer);
    if (failures.empty()) return {};
    if (shown == FailureShown::Once)
        for (const std::string& text : failures) showOnce(text);
    return {false, Joined(failures)};
}

void Application::showOnce(const std::string& text) {
    if (dialogs_.isOpen(text)) return;
    if (std::find(waitingBoxes_.begin(), waitingBoxes_.end(), text) != waitingBoxes_.end()) return;
    waitingBoxes_.push_back(text);
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(
            poster_.get(), [this] { showWaitingBoxes(); }, Qt::QueuedConnection);
}

void Application::showWaitingBoxes() {
    // A box's own loop comes back here: the next box waits until this one is closed.
    if (showingWaitingBoxes_) return;
    showingWaitingBoxes_ = true;
    while (!waitingBoxes_.empty() && !terminated_) {
        const std::string text = waitingBoxes_.front();
        waitingBoxes_.pop_front();
        guard([&] { dialogs_.showMessage(text); });
    }
    showingWaitingBoxes_ = false;
}

}  // namespace qvx::forms