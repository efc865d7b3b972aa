#include "remote/generator_broadcast.h"

namespace qvx::remote {

GeneratorBroadcast::GeneratorBroadcast(const PeerClient& peers, QString title, Self self,
                                       std::function<void(const QString&)> log)
    : peers_(peers), title_(std::move(title)), self_(std::move(self)), log_(std::move(log)) {}

void GeneratorBroadcast::send(int32_t message) const {
    QStringList names = peers_.generators();
    // Without a bus (or before the bus knows the own name) the command still reaches this window.
    if (!names.contains(self_.service)) {
        names << self_.service;
        names.sort();
    }
    const auto answered = [this](const QString& name, const PeerReply& reply) {
        if (!reply.ok)
            log_(name + QStringLiteral(" did not answer (") + reply.error + QStringLiteral("); skipped"));
        return reply.ok;
    };
    for (const QString& name : names) {
        if (name == self_.service) {
            self_.send(message);
            continue;
        }
        const PeerReply title = peers_.title(name);
        if (answered(name, title) && title.value.toString() == title_)
            answered(name, peers_.message(name, message, 0, 0));
    }
}

}  // namespace qvx::remote
