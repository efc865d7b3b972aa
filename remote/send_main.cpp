// qvx-send: lists the generators on the session bus or sends one of them (or
// all) a message, and waits for each to handle it; reads and writes their typed
// properties and prints their changes as they come.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>

#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "platform/terminal_text.h"
#include "remote/bus_names.h"
#include "remote/peer_client.h"
#include "remote/property_text.h"
#include "remote/signal_receiver.h"
#include "remote/send_command.h"

namespace {

using qvx::remote::PeerClient;
using qvx::remote::SendCommand;
using qvx::remote::SendTarget;

// Titles and error texts come from other programs on the bus: they reach the
// terminal with their control characters made visible (a generator's message
// keeps its line break).
int Fail(const std::string& text) {
    std::cerr << "qvx-send: " << qvx::platform::MessageForTerminal(text) << "\n";
    return 1;
}

int List(const PeerClient& peers) {
    for (const QString& name : peers.generators()) {
        const qvx::remote::PeerReply title = peers.title(name);
        std::cout << name.toStdString() << "\t" << peers.processId(name) << "\t"
                  << qvx::platform::EscapeControlCharacters(title.ok ? title.value.toString().toStdString()
                                                                     : "(no answer)")
                  << "\n";
    }
    return 0;
}

// The bus names the command goes to, or an error text.
QStringList Targets(const SendCommand& command, const PeerClient& peers, std::string& error) {
    switch (command.target) {
    case SendTarget::Name: return {QString::fromStdString(command.name)};
    case SendTarget::Pid: return {qvx::remote::ServiceName(command.pid)};
    case SendTarget::All: return peers.generators();
    case SendTarget::TheOnly: break;
    }
    const QStringList all = peers.generators();
    if (all.size() == 1) return all;
    error = all.isEmpty()
                ? "no generator is running"
                : std::to_string(all.size()) +
                      " generators are running; choose one with --to, --pid or --all (see qvx-send list)";
    return {};
}

int Send(const SendCommand& command, const PeerClient& peers) {
    std::string error;
    const QStringList targets = Targets(command, peers, error);
    if (targets.isEmpty()) return Fail(error.empty() ? "no generator is running" : error);
    int status = 0;
    for (const QString& name : targets) {
        const qvx::remote::PeerReply reply =
            peers.message(name, command.message, command.wParam, command.lParam);
        if (reply.ok) continue;
        if (reply.noSuchPeer && command.target == SendTarget::Pid)
            status = Fail("no generator with process id " + std::to_string(command.pid));
        else if (reply.noSuchPeer)
            status = Fail("no generator is called " + name.toStdString());
        else
            status = Fail(name.toStdString() + ": " + reply.error.toStdString());
    }
    return status;
}

// A call of the typed interface's properties; an error reply says why it failed.
QDBusMessage PropertyCall(const QDBusConnection& bus, const QString& name, const char* member,
                          const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(name, QString::fromLatin1(qvx::remote::kObjectPath),
                                                       QString::fromLatin1(qvx::remote::kPropertiesInterface),
                                                       QString::fromLatin1(member));
    call.setArguments(QVariantList{QString::fromLatin1(qvx::remote::kTypedInterface)} + arguments);
    return bus.call(call, QDBus::Block, qvx::remote::kReplyTimeoutMs);
}

std::string ReplyError(const QString& name, const QDBusMessage& reply) {
    return name.toStdString() + ": " + reply.errorMessage().toStdString();
}

std::optional<QVariant> Get(const QDBusConnection& bus, const QString& name, const std::string& property,
                            std::string& error) {
    const QDBusMessage reply = PropertyCall(bus, name, "Get", {QString::fromStdString(property)});
    if (reply.type() != QDBusMessage::ReplyMessage) {
        error = ReplyError(name, reply);
        return std::nullopt;
    }
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

// Reads the property first: its value now tells the type the typed value is sent as.
int GetOrSet(const SendCommand& command, const QStringList& targets, const QDBusConnection& bus) {
    int status = 0;
    for (const QString& name : targets) {
        std::string error;
        const std::optional<QVariant> now = Get(bus, name, command.property, error);
        if (!now) {
            status = Fail(error);
        } else if (command.kind == qvx::remote::SendKind::Get) {
            if (targets.size() > 1) std::cout << name.toStdString() << "\t";
            std::cout << qvx::platform::EscapeControlCharacters(qvx::remote::PropertyText(*now)) << "\n";
        } else if (const auto value = qvx::remote::PropertyValueLike(*now, command.value); !value) {
            status = Fail(command.property + " takes a value like " + qvx::remote::PropertyText(*now) +
                          ", not " + command.value);
        } else if (const QDBusMessage reply = PropertyCall(
                       bus, name, "Set",
                       {QString::fromStdString(command.property), QVariant::fromValue(QDBusVariant(*value))});
                   reply.type() != QDBusMessage::ReplyMessage) {
            status = Fail(ReplyError(name, reply));
        }
    }
    return status;
}

// One line for each change and each end of a run, as soon as it arrives, until interrupted.
int Watch(const QStringList& targets, const QDBusConnection& bus) {
    std::vector<std::unique_ptr<qvx::remote::SignalReceiver>> receivers;
    for (const QString& name : targets) {
        const std::string prefix = targets.size() > 1 ? name.toStdString() + "\t" : std::string();
        const auto print = [prefix](const std::string& line) {
            std::cout << prefix << qvx::platform::EscapeControlCharacters(line) << std::endl;
        };
        receivers.push_back(std::make_unique<qvx::remote::SignalReceiver>(
            bus, name, QString::fromLatin1(qvx::remote::kPropertiesInterface),
            QStringLiteral("PropertiesChanged"), [print](const QDBusMessage& signal) {
                if (signal.arguments().value(0).toString() != QLatin1String(qvx::remote::kTypedInterface))
                    return;
                const QVariantMap changed = qdbus_cast<QVariantMap>(signal.arguments().value(1));
                for (auto it = changed.constBegin(); it != changed.constEnd(); ++it)
                    print(it.key().toStdString() + "=" + qvx::remote::PropertyText(it.value()));
            }));
        receivers.push_back(std::make_unique<qvx::remote::SignalReceiver>(
            bus, name, QString::fromLatin1(qvx::remote::kTypedInterface), QStringLiteral("RunEnded"),
            [print](const QDBusMessage&) { print("RunEnded"); }));
        if (!receivers.back()->subscribed()) return Fail("cannot watch " + name.toStdString());
    }
    return QCoreApplication::exec();
}

int Typed(const SendCommand& command, const PeerClient& peers, const QDBusConnection& bus) {
    std::string error;
    const QStringList targets = Targets(command, peers, error);
    if (targets.isEmpty()) return Fail(error.empty() ? "no generator is running" : error);
    if (command.kind == qvx::remote::SendKind::Watch) return Watch(targets, bus);
    return GetOrSet(command, targets, bus);
}

}  // namespace

int main(int argc, char** argv) {
    const SendCommand command =
        qvx::remote::ParseSendCommand(std::vector<std::string>(argv + 1, argv + argc));
    switch (command.kind) {
    case qvx::remote::SendKind::Help: std::cout << qvx::remote::SendUsage() << "\n"; return 0;
    case qvx::remote::SendKind::Bad:
        std::cerr << "qvx-send: " << command.error << "\n(qvx-send --help lists the messages)\n";
        return 2;
    case qvx::remote::SendKind::List:
    case qvx::remote::SendKind::Send:
    case qvx::remote::SendKind::Get:
    case qvx::remote::SendKind::Set:
    case qvx::remote::SendKind::Watch: break;
    }
    // The registry of the program's types is made before the bus library's connection
    // thread, so that it is torn down after that thread at exit: a message the thread
    // still handles then (the end of the connection) would otherwise print warnings.
    qRegisterMetaType<QDBusVariant>();
    QCoreApplication application(argc, argv);
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return Fail("no D-Bus session bus: " + bus.lastError().message().toStdString());
    const PeerClient peers(bus, [](const std::function<bool()>& finished) {
        while (!finished()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    });
    switch (command.kind) {
    case qvx::remote::SendKind::List: return List(peers);
    case qvx::remote::SendKind::Send: return Send(command, peers);
    default: return Typed(command, peers, bus);
    }
}
