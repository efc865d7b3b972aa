#pragma once
// Sends a run command to every generator on the bus whose title is the
// generator window's title, one after another in name order, each call
// waited for; this generator's own name is handled by a direct call. A peer
// that does not answer in time is skipped with a line in the log.

#include <QString>

#include <cstdint>
#include <functional>

#include "remote/peer_client.h"

namespace qvx::remote {

class GeneratorBroadcast {
public:
    struct Self {
        QString service;                            // this generator's bus name
        std::function<void(int32_t message)> send;  // handles a command here
    };

    GeneratorBroadcast(const PeerClient& peers, QString title, Self self,
                       std::function<void(const QString&)> log);

    void send(int32_t message) const;

private:
    const PeerClient& peers_;
    QString title_;
    Self self_;
    std::function<void(const QString&)> log_;
};

}  // namespace qvx::remote
