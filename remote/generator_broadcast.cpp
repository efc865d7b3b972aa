#include "remote/generator_broadcast.h"

#include <QDBusPendingCallWatcher>

#include <chrono>
#include <memory>
#include <vector>

namespace qvx::remote {

int64_t MonotonicMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What a broadcast sends: the call to a peer, the call to a peer that does not
// know the first (none: such a peer is skipped), and the command here.
struct GeneratorBroadcast::Command {
    std::function<QDBusPendingCall(const QString& peer)> call;
    std::function<QDBusPendingCall(const QString& peer)> fallback;
    std::function<void()> here;
};

// One peer's part of a broadcast: each reply sends the next call.
class GeneratorBroadcast::Contact {
public:
    Contact(const GeneratorBroadcast& broadcast, const Command& command, QString name)
        : broadcast_(broadcast), command_(command), name_(std::move(name)) {
        expect(broadcast_.peers_.titleCall(name_), [this](const PeerReply& title) {
            if (!answered(title)) return;
            if (PeerClient::titleOf(title) != broadcast_.title_) return finish();
            expect(command_.call(name_), [this](const PeerReply& reply) {
                if (!reply.unknownMethod() || !command_.fallback) {
                    answered(reply);
                    return finish();
                }
                expect(command_.fallback(name_), [this](const PeerReply& fallback) {
                    answered(fallback);
                    finish();
                });
            });
        });
    }
    bool done() const { return done_; }

private:
    void expect(const QDBusPendingCall& call, std::function<void(const PeerReply&)> next) {
        // Watchers stay until the broadcast ends: one may not go inside its own signal.
        auto* watcher = watchers_.emplace_back(std::make_unique<QDBusPendingCallWatcher>(call)).get();
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [next = std::move(next)](QDBusPendingCallWatcher* finished) {
                             next(PeerClient::replyOf(*finished));
                         });
    }
    bool answered(const PeerReply& reply) {
        if (reply.ok) return true;
        broadcast_.log_(name_ + QStringLiteral(" did not answer (") + reply.error +
                        QStringLiteral("); skipped"));
        finish();
        return false;
    }
    void finish() { done_ = true; }

    const GeneratorBroadcast& broadcast_;
    const Command& command_;
    QString name_;
    std::vector<std::unique_ptr<QDBusPendingCallWatcher>> watchers_;
    bool done_ = false;
};

GeneratorBroadcast::GeneratorBroadcast(const PeerClient& peers, QString title, Self self,
                                       std::function<void(const QString&)> log)
    : peers_(peers), title_(std::move(title)), self_(std::move(self)), log_(std::move(log)) {}

void GeneratorBroadcast::start(int32_t startMessage) const {
    const int64_t at = MonotonicMicroseconds() + int64_t{kSyncStartLeadMs} * 1000;
    contactAll(
        {[this, at](const QString& peer) { return peers_.startAtCall(peer, at); },
         [this, startMessage](const QString& peer) { return peers_.messageCall(peer, startMessage, 0, 0); },
         [this, at] { self_.start(at); }});
}

void GeneratorBroadcast::send(int32_t message) const {
    contactAll({[this, message](const QString& peer) { return peers_.messageCall(peer, message, 0, 0); },
                nullptr, [this, message] { self_.send(message); }});
}

// Every peer's first call goes out before this generator acts, so that none
// waits for it.
void GeneratorBroadcast::contactAll(const Command& command) const {
    std::vector<std::unique_ptr<Contact>> contacts;
    for (const QString& name : peers_.generators())
        if (name != self_.service) contacts.push_back(std::make_unique<Contact>(*this, command, name));
    command.here();
    peers_.wait([&contacts] {
        for (const auto& contact : contacts)
            if (!contact->done()) return false;
        return true;
    });
}

}  // namespace qvx::remote
