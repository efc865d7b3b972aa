#include "remote/peer_client.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusVariant>

#include <algorithm>

#include "remote/bus_names.h"

namespace qvx::remote {

PeerClient::PeerClient(QDBusConnection connection, Wait wait, int timeoutMs)
    : connection_(std::move(connection)), wait_(std::move(wait)), timeoutMs_(timeoutMs) {}

QStringList PeerClient::generators() const {
    QStringList names;
    if (!connection_.isConnected()) return names;
    const QDBusReply<QStringList> registered = connection_.interface()->registeredServiceNames();
    if (!registered.isValid()) return names;
    for (const QString& name : registered.value())
        if (IsGeneratorService(name)) names << name;
    std::sort(names.begin(), names.end());
    return names;
}

int64_t PeerClient::processId(const QString& service) const {
    const QDBusReply<uint> pid = connection_.interface()->servicePid(service);
    return pid.isValid() ? static_cast<int64_t>(pid.value()) : -1;
}

PeerReply PeerClient::title(const QString& service) const {
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, QString::fromLatin1(kObjectPath),
                                       QString::fromLatin1(kPropertiesInterface), QStringLiteral("Get"));
    call << QString::fromLatin1(kInterface) << QStringLiteral("Title");
    PeerReply reply = await(connection_.asyncCall(call, timeoutMs_));
    if (reply.ok) reply.value = reply.value.value<QDBusVariant>().variant();
    return reply;
}

PeerReply PeerClient::message(const QString& service, int32_t message, int32_t wParam, int32_t lParam) const {
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, QString::fromLatin1(kObjectPath),
                                       QString::fromLatin1(kInterface), QStringLiteral("Message"));
    call << message << wParam << lParam;
    return await(connection_.asyncCall(call, timeoutMs_));
}

PeerReply PeerClient::await(const QDBusPendingCall& call) const {
    // The watcher posts an event when the reply arrives, which wakes a wait
    // that sleeps until the next event.
    const QDBusPendingCallWatcher watcher(call);
    wait_([&call] { return call.isFinished(); });
    PeerReply reply;
    if (!call.isFinished()) {
        reply.error = QStringLiteral("the wait ended before the reply");
        return reply;
    }
    const QDBusMessage answer = call.reply();
    reply.ok = answer.type() == QDBusMessage::ReplyMessage;
    if (!reply.ok) {
        reply.error = call.error().message().isEmpty() ? call.error().name() : call.error().message();
        reply.noSuchPeer = call.error().type() == QDBusError::ServiceUnknown;
    } else if (!answer.arguments().isEmpty())
        reply.value = answer.arguments().front();
    return reply;
}

}  // namespace qvx::remote
