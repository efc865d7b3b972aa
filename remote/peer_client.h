#pragma once
// Calls to other generators on the session bus. Every call is sent at once
// and then waited for through the given wait, so that a generator keeps
// answering the calls that reach it while it waits; a peer that does not
// answer within kReplyTimeoutMs gives an error reply.

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>

#include "remote/bus_names.h"

class QDBusPendingCall;

namespace qvx::remote {

struct PeerReply {
    bool ok = false;
    QString error;            // the bus's error text when not ok
    QString errorName;        // the bus's error name when not ok
    bool noSuchPeer = false;  // not ok because nobody owns the bus name
    QVariant value;
    // The peer does not know the method called (a generator of an older build).
    bool unknownMethod() const;
};

class PeerClient {
public:
    // Returns once `finished` answers true (or the program ends).
    using Wait = std::function<void(const std::function<bool()>& finished)>;

    PeerClient(QDBusConnection connection, Wait wait, int timeoutMs = kReplyTimeoutMs);

    // The generators' bus names, in name order.
    QStringList generators() const;
    int64_t processId(const QString& service) const;

    PeerReply title(const QString& service) const;
    PeerReply message(const QString& service, int32_t message, int32_t wParam, int32_t lParam) const;

    // The same calls sent without waiting, and StartAt; replyOf reads a finished one.
    QDBusPendingCall titleCall(const QString& service) const;
    QDBusPendingCall messageCall(const QString& service, int32_t message, int32_t wParam,
                                 int32_t lParam) const;
    QDBusPendingCall startAtCall(const QString& service, int64_t atMicroseconds) const;
    static PeerReply replyOf(const QDBusPendingCall& call);
    // The title from a reply of titleCall.
    static QString titleOf(const PeerReply& reply);
    // Waits as the calls do.
    void wait(const std::function<bool()>& finished) const { wait_(finished); }

private:
    PeerReply await(const QDBusPendingCall& call) const;
    QDBusPendingCall call(const QString& service, const char* interface, const char* method,
                          const QVariantList& arguments) const;

    QDBusConnection connection_;
    Wait wait_;
    int timeoutMs_;
};

}  // namespace qvx::remote
