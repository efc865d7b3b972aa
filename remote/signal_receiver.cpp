#include "remote/signal_receiver.h"

namespace qvx::remote {

SignalReceiver::SignalReceiver(QDBusConnection connection, const QString& service, const QString& interface,
                               const QString& name, Handler handler)
    : connection_(std::move(connection)), service_(service), interface_(interface), name_(name),
      handler_(std::move(handler)) {
    subscribed_ =
        connection_.connect(service_, QString(), interface_, name_, this, SLOT(receive(QDBusMessage)));
}

SignalReceiver::~SignalReceiver() {
    if (subscribed_)
        connection_.disconnect(service_, QString(), interface_, name_, this, SLOT(receive(QDBusMessage)));
}

void SignalReceiver::receive(const QDBusMessage& signal) { handler_(signal); }

}  // namespace qvx::remote
