#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "forms/clock.h"
#include "forms/dialogs.h"
#include "forms/guarded_dialogs.h"
#include "forms/help.h"
#include "forms/observable.h"

class QObject;

namespace qvx::forms {

// What a call from another program came to.
struct CallOutcome {
    bool ok = true;
    std::string failure;  // what went wrong, as the window shows it; "" when ok
};

// The process's application object. Observers get Property::Title.
class Application : public Observable {
public:
    // Uses the real clock unless one is given; both must outlive the application.
    explicit Application(Dialogs& dialogs);
    Application(Dialogs& dialogs, Clock& clock);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The program's name as shown by the desktop (task bar).
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    // Path of the help pages' entry file.
    const std::string& helpFile() const { return helpFile_; }
    void setHelpFile(std::string path) { helpFile_ = std::move(path); }
    // Where help requests go; without a viewer they are dropped. It must outlive the application.
    void setHelpViewer(HelpViewer* viewer) { helpViewer_ = viewer; }
    // Takes every help request of the program and hands it to the viewer, which
    // shows the help file: HELP_CONTEXT and HELP_CONTEXTPOPUP the topic of the
    // context number `data`, HELP_KEY the index at `keyword`, HELP_QUIT closes
    // the help, any other command shows the default topic. Whether the viewer
    // managed is not checked. Returns true: the request is handled.
    bool helpCommand(std::uint16_t command, std::int32_t data, const std::string& keyword = {});
    void helpContext(int context) { helpCommand(HELP_CONTEXT, context); }
    // F1: the help of a context from HelpContextOf; without one (0), the contents.
    void contextHelp(int context) { helpCommand(context != 0 ? HELP_CONTEXT : HELP_CONTENTS, context); }

    // The dialogs every handler uses: the ones given, under the rules of
    // GuardedDialogs (no box inside a box with the same text, no box during a
    // call from another program).
    Dialogs& dialogs() const { return dialogs_; }
    void setDialogs(Dialogs& dialogs) { dialogs_.setShown(dialogs); }
    // How many boxes are open now.
    int openBoxes() const { return dialogs_.openBoxes(); }

    // Handles the pending events of the one event loop (nested loops use this).
    void processMessages();
    std::int64_t tickCount() const { return clock_->milliseconds(); }  // [ms]

    // The one way to wait: handles events until `finished` returns true or
    // `timeoutMs` have passed on the application's clock (kNoTimeout: no
    // deadline), and ends at once when the program is ending. The thread
    // never sleeps past an event, so buffers due meanwhile are filled.
    // Returns whether `finished` became true.
    static constexpr int kNoTimeout = -1;
    bool waitUntil(const std::function<bool()>& finished, int timeoutMs = kNoTimeout);
    // Waits `milliseconds` handling events; false when the wait ended because the program is ending.
    bool wait(int milliseconds);

    // Raises the program's window above others; the view installs the hook.
    void bringToFront();
    void setBringToFrontHook(std::function<void()> hook) { bringToFront_ = std::move(hook); }

    // Ends the event loop, if one runs, and every wait in progress or to come.
    void terminate();
    bool terminated() const { return terminated_; }

    // The general error box: shows the error's message and returns.
    void handleException(const std::exception& error);
    // Runs an entry point from outside the model (user input, timers, device
    // notices); an exception ends up in the general error box. Returns whether
    // the call finished without one.
    template <class F>
    bool guard(F&& call) {
        try {
            call();
            return true;
        } catch (const std::exception& error) {
            handleException(error);
        } catch (...) {
            handleUnknownException();
        }
        return false;
    }

    // The guarded dispatcher for entries from outside (device notices, the hot
    // key, timers, remote calls): wraps a handler into a callable that runs it
    // behind guard(). An error raised there reaches the general error box and
    // the callable returns a value-initialised result (false, 0) instead.
    template <class F>
    auto entry(F handler) {
        return [this, handler = std::move(handler)](auto&&... args) {
            using Result = std::invoke_result_t<F&, decltype(args)...>;
            if constexpr (std::is_void_v<Result>) {
                this->guard([&] { handler(std::forward<decltype(args)>(args)...); });
            } else {
                Result result{};
                this->guard([&] { result = handler(std::forward<decltype(args)>(args)...); });
                return result;
            }
        };
    }

    // Runs a call from another program (a remote message, a bus method). It
    // never waits for a person: what it would show in a box, and any error it
    // raises, become its failure, which the window then shows once (see
    // showOnce) after the call has answered. Questions are answered No/Cancel
    // and file dialogs choose nothing.
    // A caller that reports the failure to someone of its own (the typed bus
    // interface's error replies, read by a test rig's program) asks for Never:
    // then the window shows nothing.
    enum class FailureShown { Once, Never };
    CallOutcome outsideCall(const std::function<void()>& call, FailureShown shown = FailureShown::Once);

    // Shows a message in a box of its own once the current handler has
    // returned, unless a box with this text is open or waiting already; boxes
    // waiting are shown one after another, never one inside the other.
    void showOnce(const std::string& text);

private:
    void handleUnknownException();
    void showWaitingBoxes();

    mutable GuardedDialogs dialogs_;
    Clock* clock_;
    std::string title_;
    std::string helpFile_;
    HelpViewer* helpViewer_ = nullptr;
    std::function<void()> bringToFront_;
    bool terminated_ = false;
    std::deque<std::string> waitingBoxes_;
    bool showingWaitingBoxes_ = false;
    // Receives the posted call that shows the waiting boxes; gone with the application.
    std::unique_ptr<QObject> poster_;
};

}  // namespace qvx::forms