#pragma once
// A Qt application for the tests, a way to deliver the notices posted so far,
// one to run the event loop until something has happened, and pactl.

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <functional>

namespace audio_test {

inline QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "audio_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Delivers the notices posted so far and those they lead to (a close notice posted
// while the last done notice is handled), and the deletions they asked for.
inline void Pump() {
    App();
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Runs the event loop until `done` holds; false after `timeout_ms` (a safety net).
inline bool RunUntil(const std::function<bool()>& done, int timeout_ms) {
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QTimer::singleShot(timeout_ms, &loop, &QEventLoop::quit);
    check.start(5);
    if (!done()) loop.exec();
    return done();
}

// Runs pactl with `arguments` against the sound server and returns what it printed.
inline QString Pactl(const QStringList& arguments) {
    QProcess pactl;
    pactl.start("pactl", arguments);
    pactl.waitForFinished(10000);
    return QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
}

}  // namespace audio_test
