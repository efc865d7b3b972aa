#include "remote/generator_service.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusVariant>
#include <QVariantMap>

#include <unistd.h>

#include "remote/bus_names.h"
#include "remote/call_reply.h"
#include "remote/typed_interface_xml.h"

namespace qvx::remote {

namespace {

constexpr const char* kIntrospection = R"(<interface name="org.vantrel.Quenvox.Generator1">
  <method name="Message">
    <arg name="message" type="i" direction="in"/>
    <arg name="wParam" type="i" direction="in"/>
    <arg name="lParam" type="i" direction="in"/>
  </method>
  <method name="StartAt">
    <arg name="monotonicMicroseconds" type="x" direction="in"/>
  </method>
  <property name="Title" type="s" access="read"/>
  <property name="Active" type="b" access="read"/>
</interface>
)";

// Generator2's methods and the signatures of their arguments.
struct Method {
    const char* name;
    const char* signature;
};
constexpr Method kMethods[] = {{"Start", ""},           {"Stop", ""},        {"Pause", ""},
                               {"Recall", "i"},         {"Store", "i"},      {"LoadPresetFile", "s"},
                               {"SavePresetFile", "s"}, {"ExportWave", "s"}, {"ExportInverseFilter", "s"},
                               {"RunScript", "s"}};

constexpr int kMostCallersKept = 256;

QDBusMessage ErrorReply(const QDBusMessage& call, const char* name, const QString& text) {
    return call.createErrorReply(QString::fromLatin1(name), text);
}

QString InterfaceElement(const QString& document) {
    const qsizetype begin = document.indexOf(QLatin1String("<interface"));
    const QLatin1String close("</interface>");
    return document.mid(begin, document.indexOf(close) + close.size() - begin) + QLatin1Char('\n');
}

bool Is(const QString& text, const char* name) { return text == QLatin1String(name); }

QDBusMessage UnknownMethod(const QDBusMessage& call) {
    const QString interface = call.interface();
    return ErrorReply(call, "org.freedesktop.DBus.Error.UnknownMethod",
                      QStringLiteral("No method ") + call.member() +
                          (interface.isEmpty() ? QString() : QStringLiteral(" in interface ") + interface));
}

bool IsPropertyMethod(const QString& member) {
    return Is(member, "Get") || Is(member, "GetAll") || Is(member, "Set");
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

void GeneratorService::emitPropertiesChanged(const QVariantMap& changed) const {
    if (service_.isEmpty() || changed.isEmpty()) return;
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kObjectPath),
                                                     QString::fromLatin1(kPropertiesInterface),
                                                     QStringLiteral("PropertiesChanged"));
    signal << QString::fromLatin1(kTypedInterface) << changed << QStringList();
    connection_.send(signal);
}

void GeneratorService::emitRunEnded() const {
    if (service_.isEmpty()) return;
    connection_.send(QDBusMessage::createSignal(
        QString::fromLatin1(kObjectPath), QString::fromLatin1(kTypedInterface), QStringLiteral("RunEnded")));
}

QString GeneratorService::introspect(const QString&) const {
    QString xml = QString::fromLatin1(kIntrospection);
    if (handlers_.typed) xml += InterfaceElement(QString::fromUtf8(kTypedInterfaceXml));
    return xml;
}

std::optional<uint32_t> GeneratorService::BusCallerUid(const QDBusConnection& connection,
                                                       const QString& sender) {
    const QDBusReply<uint> reply = connection.interface()->serviceUid(sender);
    if (!reply.isValid()) return std::nullopt;
    return reply.value();
}

uint32_t GeneratorService::ProcessUid() { return static_cast<uint32_t>(::getuid()); }

// The bus is asked once per connection: a unique name is never given twice.
bool GeneratorService::callerAllowed(const QDBusMessage& message, const QDBusConnection& connection) {
    const QString sender = message.service();
    if (sender.isEmpty()) return false;
    if (auto known = callerUids_.constFind(sender); known != callerUids_.constEnd())
        return *known == handlers_.ownUid;
    const std::optional<uint32_t> uid = handlers_.callerUid(connection, sender);
    if (!uid) return false;
    if (callerUids_.size() >= kMostCallersKept) callerUids_.clear();
    callerUids_.insert(sender, *uid);
    return *uid == handlers_.ownUid;
}

// A call of our interface's methods: its reply, or the refusal of arguments
// that are not of the method's signature.
QDBusMessage GeneratorService::methodReply(const QDBusMessage& call) const {
    const QVariantList args = call.arguments();
    const auto refused = [&call](const char* text) {
        return ErrorReply(call, "org.freedesktop.DBus.Error.InvalidArgs", QString::fromLatin1(text));
    };
    if (call.member() == QLatin1String(kMessageMethod)) {
        if (call.signature() != QLatin1String("iii")) return refused("Message takes three integers (iii)");
        return CallReply(call, handlers_.message(args[0].toInt(), args[1].toInt(), args[2].toInt()));
    }
    if (call.signature() != QLatin1String("x")) return refused("StartAt takes one 64-bit integer (x)");
    return CallReply(call, handlers_.startAt(args[0].toLongLong()));
}

bool GeneratorService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    const QString interface = message.interface();
    if (!callerAllowed(message, connection)) {
        connection.send(ErrorReply(message, "org.freedesktop.DBus.Error.AccessDenied",
                                   QStringLiteral("Only the user's own programs may drive this generator")));
        return true;
    }
    if (interface == QLatin1String(kPropertiesInterface)) {
        connection.send(IsPropertyMethod(message.member()) ? propertyReply(message) : UnknownMethod(message));
        return true;
    }
    if (handlers_.typed && Is(interface, kTypedInterface)) {
        connection.send(typedMethodReply(message));
        return true;
    }
    const QString member = message.member();
    if ((interface.isEmpty() || Is(interface, kInterface)) &&
        (Is(member, kMessageMethod) || Is(member, kStartAtMethod))) {
        connection.send(methodReply(message));
        return true;
    }
    // Other interfaces (Introspectable, Peer) are the bus library's; anything else is no interface of ours.
    if (!interface.isEmpty() && !Is(interface, kInterface)) return false;
    connection.send(UnknownMethod(message));
    return true;
}

QDBusMessage GeneratorService::propertyReply(const QDBusMessage& call) {
    const QVariantList args = call.arguments();
    if (handlers_.typed && !args.isEmpty() && args[0].toString() == QLatin1String(kTypedInterface))
        return typedPropertyReply(call);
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

QDBusMessage GeneratorService::typedPropertyReply(const QDBusMessage& call) {
    const QVariantList args = call.arguments();
    const QString member = call.member();
    if (Is(member, "GetAll") && Is(call.signature(), "s"))
        return call.createReply(QVariant::fromValue(handlers_.typed->properties()));
    const QString name = args.size() > 1 ? args[1].toString() : QString();
    const QVariant current = handlers_.typed->property(name);
    if (!current.isValid())
        return ErrorReply(call, "org.freedesktop.DBus.Error.UnknownProperty",
                          QStringLiteral("No such property: ") + name);
    if (Is(member, "Get")) return call.createReply(QVariant::fromValue(QDBusVariant(current)));
    if (!handlers_.typed->writable(name))
        return ErrorReply(call, "org.freedesktop.DBus.Error.PropertyReadOnly",
                          name + QStringLiteral(" is read-only"));
    const QVariant value = args.size() == 3 ? args[2].value<QDBusVariant>().variant() : QVariant();
    if (!Is(call.signature(), "ssv") || value.metaType() != current.metaType())
        return ErrorReply(call, "org.freedesktop.DBus.Error.InvalidArgs",
                          name + QStringLiteral(" takes a value of type ") +
                              QString::fromLatin1(QDBusMetaType::typeToSignature(current.metaType())));
    try {
        handlers_.typed->setProperty(name, value);
    } catch (const RemoteError& error) {
        return call.createErrorReply(error.name, error.text);
    }
    return call.createReply();
}

QDBusMessage GeneratorService::typedMethodReply(const QDBusMessage& call) {
    for (const Method& method : kMethods) {
        if (!Is(call.member(), method.name)) continue;
        if (!Is(call.signature(), method.signature))
            return ErrorReply(call, "org.freedesktop.DBus.Error.InvalidArgs",
                              call.member() + QStringLiteral(" takes (") + QLatin1String(method.signature) +
                                  QLatin1Char(')'));
        try {
            handlers_.typed->call(call.member(), call.arguments());
        } catch (const RemoteError& error) {
            return call.createErrorReply(error.name, error.text);
        }
        return call.createReply();
    }
    return UnknownMethod(call);
}

}  // namespace qvx::remote
