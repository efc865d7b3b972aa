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

bool PeerReply::unknownMethod() const {
    return !ok && (errorName == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod") ||
                   errorName == QLatin1String("org.freedesktop.DBus.Error.UnknownInterface") ||
                   errorName == QLatin1String("org.freedesktop.DBus.Error.UnknownObject"));
}

QDBusPendingCall PeerClient::call(const QString& service, const char* interface, const char* method,
                                  const QVariantList& arguments) const {
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, QString::fromLatin1(kObjectPath),
                                       QString::fromLatin1(interface), QString::fromLatin1(method));
    call.setArguments(arguments);
    return connection_.asyncCall(call, timeoutMs_);
}

QDBusPendingCall PeerClient::titleCall(const QString& service) const {
    return call(service, kPropertiesInterface, "Get",
                {QString::fromLatin1(kInterface), QStringLiteral("Title")});
}

QDBusPendingCall PeerClient::messageCall(const QString& service, int32_t message, int32_t wParam,
                                         int32_t lParam) const {
    return call(service, kInterface, kMessageMethod, {message, wParam, lParam});
}

QDBusPendingCall PeerClient::startAtCall(const QString& service, int64_t atMicroseconds) const {
    return call(service, kInterface, kStartAtMethod, {QVariant::fromValue<qlonglong>(atMicroseconds)});
}

PeerReply PeerClient::title(const QString& service) const {
    PeerReply reply = await(titleCall(service));
    if (reply.ok) reply.value = titleOf(reply);
    return reply;
}

QString PeerClient::titleOf(const PeerReply& reply) {
    return reply.value.value<QDBusVariant>().variant().toString();
}

PeerReply PeerClient::message(const QString& service, int32_t message, int32_t wParam, int32_t lParam) const {
    return await(messageCall(service, message, wParam, lParam));
}

PeerReply PeerClient::await(const QDBusPendingCall& call) const {
    // The watcher posts an event when the reply arrives, which wakes a wait
    // that sleeps until the next event.
    const QDBusPendingCallWatcher watcher(call);
    wait_([&call] { return call.isFinished(); });
    if (!call.isFinished()) {
        PeerReply reply;
        reply.error = QStringLiteral("the wait ended before the reply");
        return reply;
    }
    return replyOf(call);
}

PeerReply PeerClient::replyOf(const QDBusPendingCall& call) {
    PeerReply reply;
    const QDBusMessage answer = call.reply();
    reply.ok = answer.type() == QDBusMessage::ReplyMessage;
    if (!reply.ok) {
        reply.errorName = call.error().name();
        reply.error = call.error().message().isEmpty() ? call.error().name() : call.error().message();
        reply.noSuchPeer = call.error().type() == QDBusError::ServiceUnknown;
    } else if (!answer.arguments().isEmpty()) {
        reply.value = answer.arguments().front();
    }
    return reply;
}

}  // namespace qvx::remote
