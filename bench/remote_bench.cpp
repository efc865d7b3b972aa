// The round trip of one Message call between two generators over a private
// session bus: sent, handled on the receiver's main thread, answered.

#include <benchmark/benchmark.h>

#include "remote/bus_names.h"
#include "remote/generator_service.h"
#include "remote/peer_client.h"
#include "tests/remote/private_bus.h"

namespace {

using namespace qvx::remote;

const PeerClient* sender = nullptr;
const QString service = ServiceName(1);

void BM_MessageRoundTrip(benchmark::State& state) {
    for (auto _ : state) {
        const PeerReply reply = sender->message(service, 1100, 0, 0);
        if (!reply.ok) state.SkipWithError(reply.error.toStdString().c_str());
    }
}
BENCHMARK(BM_MessageRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const test::PrivateBus bus;
    if (!bus.running()) return 1;
    GeneratorService receiver({[](int32_t, int32_t, int32_t) { return QString(); },
                               [] { return QStringLiteral("Quenvox 3.92"); }, [] { return false; }});
    if (!receiver.publish(bus.connect(QStringLiteral("receiver")), service)) return 1;
    const PeerClient client(bus.connect(QStringLiteral("sender")), test::PumpUntil);
    sender = &client;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
