#include "remote/bus_names.h"

namespace qvx::remote {

QString ServiceName(int64_t pid) { return QString::fromLatin1(kServicePrefix) + QString::number(pid); }

bool IsGeneratorService(const QString& name) {
    const QString prefix = QString::fromLatin1(kServicePrefix);
    if (!name.startsWith(prefix) || name.size() == prefix.size()) return false;
    for (qsizetype i = prefix.size(); i < name.size(); ++i)
        if (name[i] < u'0' || name[i] > u'9') return false;  // a process id: ASCII digits
    return true;
}

}  // namespace qvx::remote
