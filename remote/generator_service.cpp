#include "remote/generator_service.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

#include "remote/bus_names.h"
#include "remote/call_reply.h"

namespace qvx::remote {

namespace {

constexpr const char* kIntrospection = R"(<interface name="org.vantrel.Quenvox.Generator1">
  <method name="Message">
    <arg name="message" type="i" direction="in"/>
    <arg name="wParam" type="i" direction="in"/>
    <arg name="lParam" type="i" direction="in"/>
  </method>
  <property name="Title" type="s" access="read"/>
  <property name="Active" type="b" access="read"/>
</interface>
)";

QDBusMessage ErrorReply(const QDBusMessage& call, const char* name, const QString& text) {
    return call.createErrorReply(QString::fromLatin1(name), text);
}

}  // namespace

GeneratorService::GeneratorService(Handlers handlers) : handlers_(std::move(handlers)) {}

GeneratorService::~GeneratorService() {
    if (service_.isEmpty()) return;
    connection_.unregisterService(service_);
    connection_.unregisterObject(QString::fromLatin1(kObjectPath));
}

bool GeneratorService::publish(QDBusConnection connection, const QString& service) {
    if (!connection.isConnected()) return false;
    if (!connection.registerVirtualObject(QString::fromLatin1(kObjectPath), this)) return false;
    if (!connection.registerService(service)) {
        connection.unregisterObject(QString::fromLatin1(kObjectPath));
        return false;
    }
    connection_ = connection;
    service_ = service;
    return true;
}

QString GeneratorService::introspect(const QString&) const { return QString::fromLatin1(kIntrospection); }

bool GeneratorService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    const QString interface = message.interface();
    if (interface == QLatin1String(kPropertiesInterface)) {
        connection.send(propertyReply(message));
        return true;
    }
    if ((interface.isEmpty() || interface == QLatin1String(kInterface)) &&
        message.member() == QLatin1String("Message")) {
        if (message.signature() != QLatin1String("iii")) {
            connection.send(ErrorReply(message, "org.freedesktop.DBus.Error.InvalidArgs",
                                       QStringLiteral("Message takes three integers (iii)")));
            return true;
        }
        const QVariantList args = message.arguments();
        connection.send(
            CallReply(message, handlers_.message(args[0].toInt(), args[1].toInt(), args[2].toInt())));
        return true;
    }
    if (interface != QLatin1String(kInterface)) return false;
    connection.send(
        ErrorReply(message, "org.freedesktop.DBus.Error.UnknownMethod",
                   QStringLiteral("No method %1 in interface %2").arg(message.member(), interface)));
    return true;
}

QDBusMessage GeneratorService::propertyReply(const QDBusMessage& call) const {
    const QVariantList args = call.arguments();
    const QString member = call.member();
    const bool ours = !args.isEmpty() && args[0].toString() == QLatin1String(kInterface);
    if (member == QLatin1String("GetAll") && call.signature() == QLatin1String("s")) {
        QVariantMap all;
        if (ours) {
            all.insert(QStringLiteral("Title"), handlers_.title());
            all.insert(QStringLiteral("Active"), handlers_.active());
        }
        return call.createReply(QVariant::fromValue(all));
    }
    if (member == QLatin1String("Get") && call.signature() == QLatin1String("ss") && ours) {
        const QString name = args[1].toString();
        if (name == QLatin1String("Title"))
            return call.createReply(QVariant::fromValue(QDBusVariant(handlers_.title())));
        if (name == QLatin1String("Active"))
            return call.createReply(QVariant::fromValue(QDBusVariant(handlers_.active())));
    }
    if (member == QLatin1String("Set"))
        return ErrorReply(call, "org.freedesktop.DBus.Error.PropertyReadOnly",
                          QStringLiteral("The properties are read-only"));
    return ErrorReply(call, "org.freedesktop.DBus.Error.UnknownProperty", QStringLiteral("No such property"));
}

}  // namespace qvx::remote
