#pragma once
// Sends a run command to every generator on the bus whose title is the
// generator window's title; this generator's own name is handled by a direct
// call. The peers are contacted side by side: each one's title is asked for,
// and its answer is followed at once by the command, whatever the others do,
// so that a peer that does not answer (a hung or stopped process) holds up no
// other. The broadcast returns when every peer has answered or been skipped
// (a peer that does not answer in time, with a line in the log).
//
// A start goes out as a start at one instant a little ahead, the same for all,
// so that every generator's first frame is heard then; a peer that does not
// know that method gets the plain start message instead.

#include <QString>

#include <cstdint>
#include <functional>

#include "remote/peer_client.h"

namespace qvx::remote {

// [ms] how far ahead a synchronised start is set: time for every generator to
// receive it and open its output.
inline constexpr int kSyncStartLeadMs = 300;

class GeneratorBroadcast {
public:
    struct Self {
        QString service;                                    // this generator's bus name
        std::function<void(int32_t message)> send;          // handles a command here
        std::function<void(int64_t atMicroseconds)> start;  // a start at an instant here
    };

    GeneratorBroadcast(const PeerClient& peers, QString title, Self self,
                       std::function<void(const QString&)> log);

    // A start at one instant; a peer without StartAt gets `startMessage` (1024).
    void start(int32_t startMessage) const;
    // Any other run command as it is.
    void send(int32_t message) const;

private:
    struct Command;
    class Contact;

    void contactAll(const Command& command) const;

    const PeerClient& peers_;
    QString title_;
    Self self_;
    std::function<void(const QString&)> log_;
};

// Microseconds of the monotonic clock, which every process of the machine shares.
int64_t MonotonicMicroseconds();

}  // namespace qvx::remote
