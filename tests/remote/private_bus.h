#pragma once
// A session bus of the test's own (dbus-daemon), so that tests never meet the
// user's generators; it ends with the test program.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QProcess>
#include <QString>

#include <csignal>
#include <functional>

namespace qvx::remote::test {

class PrivateBus {
public:
    PrivateBus() {
        QProcess daemon;
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--fork"), QStringLiteral("--nopidfile"),
                      QStringLiteral("--print-address=1"), QStringLiteral("--print-pid=1")});
        if (!daemon.waitForFinished(10000)) return;
        const QStringList lines =
            QString::fromUtf8(daemon.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        if (lines.size() < 2) return;
        address_ = lines[0].trimmed();
        pid_ = lines[1].trimmed().toLongLong();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
    }
    ~PrivateBus() {
        if (pid_ > 0) ::kill(static_cast<pid_t>(pid_), SIGTERM);
    }
    bool running() const { return !address_.isEmpty(); }
    const QString& address() const { return address_; }

    // A further client of the bus, as another process would be.
    QDBusConnection connect(const QString& name) const {
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QString address_;
    qint64 pid_ = 0;
};

// Pumps the test's event loop until `finished` answers true.
inline void PumpUntil(const std::function<bool()>& finished) {
    while (!finished()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

}  // namespace qvx::remote::test
