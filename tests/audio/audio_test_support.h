#pragma once
// A Qt application for the tests and a way to deliver the notices posted so far.

#include <QCoreApplication>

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

}  // namespace audio_test
