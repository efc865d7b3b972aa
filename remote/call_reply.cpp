#include "remote/call_reply.h"

namespace qvx::remote {

QDBusMessage CallReply(const QDBusMessage& call, const QString& failure, const QVariantList& results) {
    if (!failure.isEmpty()) return call.createErrorReply(QString::fromLatin1(kFailedError), failure);
    return call.createReply(results);
}

}  // namespace qvx::remote
