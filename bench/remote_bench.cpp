// Round trips over a private session bus, each beside the bus's own: a Message
// call between two generators (sent, handled on the receiver's main thread,
// answered), a typed property write to a generator window (written into its
// control, corrected, PropertiesChanged sent, answered), the bus daemon's GetId
// from the same client, and `busctl --user call ... GetId` (a process of its own).

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/remote_link.h"
#include "audio/virtual_device.h"
#include "forms/headless_dialogs.h"
#include "program/program.h"
#include "remote/bus_names.h"
#include "remote/generator_service.h"
#include "remote/peer_client.h"
#include "tests/remote/private_bus.h"

namespace {

using namespace qvx::remote;

const PeerClient* sender = nullptr;
const QDBusConnection* client = nullptr;
const QString service = ServiceName(1);
const QString window = ServiceName(2);

// A call from the client, answered while this thread handles the receivers' events.
QDBusMessage RoundTrip(const QDBusMessage& call) {
    QDBusPendingCall pending = client->asyncCall(call);
    test::PumpUntil([&] { return pending.isFinished(); });
    return pending.reply();
}

void Check(benchmark::State& state, const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage)
        state.SkipWithError(reply.errorMessage().toStdString().c_str());
}

void BM_MessageRoundTrip(benchmark::State& state) {
    for (auto _ : state) {
        const PeerReply reply = sender->message(service, 1100, 0, 0);
        if (!reply.ok) state.SkipWithError(reply.error.toStdString().c_str());
    }
}
BENCHMARK(BM_MessageRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_PropertyWriteRoundTrip(benchmark::State& state) {
    double level = -6;
    for (auto _ : state) {
        level = level == -6 ? -7 : -6;  // a real change every time
        QDBusMessage set =
            QDBusMessage::createMethodCall(window, QString::fromLatin1(kObjectPath),
                                           QString::fromLatin1(kPropertiesInterface), QStringLiteral("Set"));
        set << QString::fromLatin1(kTypedInterface) << QStringLiteral("AmplitudeLeft")
            << QVariant::fromValue(QDBusVariant(level));
        Check(state, RoundTrip(set));
    }
}
BENCHMARK(BM_PropertyWriteRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_BusGetIdRoundTrip(benchmark::State& state) {
    const QDBusMessage getId = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
    for (auto _ : state) Check(state, RoundTrip(getId));
}
BENCHMARK(BM_BusGetIdRoundTrip)->Unit(benchmark::kMicrosecond);

// The same call from the shell, process start included.
void BM_BusctlGetId(benchmark::State& state) {
    for (auto _ : state) {
        QProcess busctl;
        busctl.start(QStringLiteral("busctl"),
                     {QStringLiteral("--user"), QStringLiteral("call"),
                      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")});
        if (!busctl.waitForFinished(5000) || busctl.exitCode() != 0)
            state.SkipWithError("busctl --user call failed");
    }
}
BENCHMARK(BM_BusctlGetId)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const test::PrivateBus bus;  // busctl --user finds it through DBUS_SESSION_BUS_ADDRESS
    if (!bus.running()) return 1;
    GeneratorService receiver({[](int32_t, int32_t, int32_t) { return QString(); },
                               [](int64_t) { return QString(); },
                               [] { return QStringLiteral("Quenvox 3.92"); }, [] { return false; }});
    if (!receiver.publish(bus.connect(QStringLiteral("receiver")), service)) return 1;

    std::ostringstream messages;
    qvx::forms::HeadlessDialogs dialogs(messages);
    qvx::forms::Application forms(dialogs);
    qvx::audio::VirtualWaveBackend silent;
    const auto settings = std::filesystem::temp_directory_path() / "remote_bench_none.reg";
    qvx::program::Program program({forms, silent, {{}, true}, "/opt/quenvox", settings});
    program.start();
    qvx::app::RemoteLink link(program.generator(), bus.connect(QStringLiteral("window")), window, messages);

    const QDBusConnection connection = bus.connect(QStringLiteral("sender"));
    const PeerClient peers(connection, test::PumpUntil);
    sender = &peers;
    client = &connection;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
