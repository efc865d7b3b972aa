#pragma once
// The answer to a call that ran on the main thread: a plain reply, or, when
// the call failed, the error kFailedError carrying the failure's text (what
// the window shows). No call from another program waits for a person.

#include <QDBusMessage>
#include <QString>
#include <QVariantList>

namespace qvx::remote {

// The error name of a call that ran and failed.
inline constexpr const char* kFailedError = "org.vantrel.Quenvox.Error.Failed";

// `failure` empty: the reply with `results`; otherwise the kFailedError error.
QDBusMessage CallReply(const QDBusMessage& call, const QString& failure, const QVariantList& results = {});

}  // namespace qvx::remote
