#pragma once
// Hands the signals of one name on the bus to a function while it lives (the
// bus's own subscription, so that clients need no object of their own).

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include <functional>

namespace qvx::remote {

class SignalReceiver : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QDBusMessage& signal)>;

    // Signals `name` of `interface` from `service` (any object path); an empty
    // service or name takes every one.
    SignalReceiver(QDBusConnection connection, const QString& service, const QString& interface,
                   const QString& name, Handler handler);
    ~SignalReceiver() override;

    // Whether the bus took the subscription.
    bool subscribed() const { return subscribed_; }

public slots:
    void receive(const QDBusMessage& signal);

private:
    QDBusConnection connection_;
    QString service_, interface_, name_;
    Handler handler_;
    bool subscribed_ = false;
};

}  // namespace qvx::remote
