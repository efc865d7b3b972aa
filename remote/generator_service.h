#pragma once
// The object by which other programs drive a generator: method
// Message(int message, int wParam, int lParam), answered once the handler has
// run on the main thread (a failure as the error kFailedError with its text),
// and the read-only properties Title and Active.

#include <QDBusConnection>
#include <QDBusVirtualObject>

#include <cstdint>
#include <functional>

namespace qvx::remote {

class GeneratorService : public QDBusVirtualObject {
public:
    struct Handlers {
        // Runs the message; returns the failure's text, "" when it went well.
        std::function<QString(int32_t message, int32_t wParam, int32_t lParam)> message;
        std::function<QString()> title;  // the generator window's title
        std::function<bool()> active;    // whether the output runs
    };

    explicit GeneratorService(Handlers handlers);
    ~GeneratorService() override;

    // Serves the object on the connection under `service`; false (nothing
    // served) when the bus refuses the object or the name.
    bool publish(QDBusConnection connection, const QString& service);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QDBusMessage propertyReply(const QDBusMessage& call) const;

    Handlers handlers_;
    QDBusConnection connection_{QString()};
    QString service_;
};

}  // namespace qvx::remote
