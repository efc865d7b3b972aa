#pragma once
// The generator on the D-Bus session bus (window starts only): other programs
// reach it through its object, and its synchronised run commands reach every
// generator. Without a session bus it runs on without remote control and
// says so once.

#include <QDBusConnection>

#include <cstdint>
#include <memory>
#include <ostream>

#include "remote/generator_broadcast.h"
#include "remote/generator_service.h"
#include "remote/peer_client.h"
#include "app/typed_remote.h"
#include "window/generator_form.h"
#include "window/run_control.h"

namespace qvx::app {

class RemoteLink : public window::RunCommandBroadcast {
public:
    // Serves the generator on `bus` under `service` (a window start: the
    // session bus and the name of this process).
    RemoteLink(window::TfrmGenerator& generator, QDBusConnection bus, const QString& service,
               std::ostream& messages);
    ~RemoteLink() override;
    RemoteLink(const RemoteLink&) = delete;
    RemoteLink& operator=(const RemoteLink&) = delete;

    void broadcast(int32_t message) override;
    // How many other generators are on the bus now.
    int otherGenerators() const;

private:
    // A call from another program: refused while starting, else its failure's text ("" when it went well).
    QString runOutside(const std::function<void()>& call);

    window::TfrmGenerator& generator_;
    QDBusConnection bus_;
    QString service_;
    remote::PeerClient peers_;
    remote::GeneratorBroadcast broadcast_;
    TypedRemote typed_;
    remote::GeneratorService object_;
};

}  // namespace qvx::app
