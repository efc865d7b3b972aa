#pragma once

#include <QEvent>
#include <QObject>
#include <functional>

namespace qvx::ui {

// An event filter that calls a function; returning true swallows the event.
// Installed on and owned by one object.
class EventHook : public QObject {
public:
    using Handler = std::function<bool(QObject* watched, QEvent* event)>;
    EventHook(QObject& watched, Handler handler) : QObject(&watched), handler_(std::move(handler)) {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return handler_(watched, event); }

private:
    Handler handler_;
};

// Calls a function on each left-button press (or release) of a widget, leaving the event to it.
inline void OnLeftMouse(QObject& watched, QEvent::Type type, std::function<void()> call) {
    new EventHook(watched, [type, call = std::move(call)](QObject*, QEvent* event) {
        if (event->type() == type) call();
        return false;
    });
}

}  // namespace qvx::ui