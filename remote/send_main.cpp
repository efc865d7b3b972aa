// qvx-send: lists the generators on the session bus or sends one of them (or
// all) a message, and waits for each to handle it.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>

#include <iostream>

#include "platform/terminal_text.h"
#include "remote/bus_names.h"
#include "remote/peer_client.h"
#include "remote/send_command.h"

namespace {

using qvx::remote::PeerClient;
using qvx::remote::SendCommand;
using qvx::remote::SendTarget;

// Titles and error texts come from other programs on the bus: they reach the
// terminal with their control characters made visible.
int Fail(const std::string& text) {
    std::cerr << "qvx-send: " << qvx::platform::escapeControlCharacters(text) << "\n";
    return 1;
}

int List(const PeerClient& peers) {
    for (const QString& name : peers.generators()) {
        const qvx::remote::PeerReply title = peers.title(name);
        std::cout << name.toStdString() << "\t" << peers.processId(name) << "\t"
                  << qvx::platform::escapeControlCharacters(title.ok ? title.value.toString().toStdString()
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
    case qvx::remote::SendKind::Send: break;
    }
    QCoreApplication application(argc, argv);
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return Fail("no D-Bus session bus: " + bus.lastError().message().toStdString());
    const PeerClient peers(bus, [](const std::function<bool()>& finished) {
        while (!finished()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    });
    return command.kind == qvx::remote::SendKind::List ? List(peers) : Send(command, peers);
}
