#pragma once
// The object by which other programs drive a generator. Interface Generator1:
// method Message(int message, int wParam, int lParam) and StartAt(int64
// monotonic microseconds), each answered once the handler has run on the main
// thread (a failure as the error kFailedError with its text), and the
// read-only properties Title and Active. Interface
// Generator2 (when a typed generator is given): typed properties, methods,
// PropertiesChanged and RunEnded. Only connections of this process's user are
// answered; any other caller gets AccessDenied.

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QHash>

#include <cstdint>
#include <functional>
#include <optional>

#include "remote/typed_generator.h"

namespace qvx::remote {

class GeneratorService : public QDBusVirtualObject {
public:
    // The user id of a bus connection by its unique name; nothing when the bus cannot tell.
    using CallerUid = std::function<std::optional<uint32_t>(const QDBusConnection&, const QString& sender)>;

    struct Handlers {
        // Runs the message; returns the failure's text, "" when it went well.
        std::function<QString(int32_t message, int32_t wParam, int32_t lParam)> message;
        // A start whose first frame is heard at the instant; as message.
        std::function<QString(int64_t atMicroseconds)> startAt;
        std::function<QString()> title;   // the generator window's title
        std::function<bool()> active;     // whether the output runs
        TypedGenerator* typed = nullptr;  // Generator2; without it only Generator1 is served
        CallerUid callerUid = BusCallerUid;
        uint32_t ownUid = ProcessUid();
    };

    explicit GeneratorService(Handlers handlers);
    ~GeneratorService() override;

    // Serves the object on the connection under `service`; false (nothing
    // served) when the bus refuses the object or the name.
    bool publish(QDBusConnection connection, const QString& service);

    // Generator2's signals, once published.
    void emitPropertiesChanged(const QVariantMap& changed) const;
    void emitRunEnded() const;

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

    // Asks the bus (GetConnectionUnixUser).
    static std::optional<uint32_t> BusCallerUid(const QDBusConnection& connection, const QString& sender);
    static uint32_t ProcessUid();

private:
    bool callerAllowed(const QDBusMessage& message, const QDBusConnection& connection);
    QDBusMessage methodReply(const QDBusMessage& call) const;
    QDBusMessage propertyReply(const QDBusMessage& call);
    QDBusMessage typedPropertyReply(const QDBusMessage& call);
    QDBusMessage typedMethodReply(const QDBusMessage& call);

    Handlers handlers_;
    QHash<QString, uint32_t> callerUids_;  // unique names are never given twice on one bus
    QDBusConnection connection_{QString()};
    QString service_;
};

}  // namespace qvx::remote
