#pragma once
// The run commands of a generator window (on, off, pause), the broadcast by
// which synchronised generators pass them on, and the texts they show.

#include <cstdint>
#include <string>

#include "window/message_table.h"

namespace qvx::window {

// The system-wide on/off toggle: its id and key (Ctrl+Insert).
inline constexpr int kToggleHotKeyId = 1;

// The message a failed start, or a device failing while playing, shows for the
// wave output's error text.
std::string StartErrorMessage(const std::string& outputError);

// Sends a run command to every generator window, this one included, each
// handling it through its own message handler.
class RunCommandBroadcast {
public:
    virtual ~RunCommandBroadcast() = default;
    virtual void broadcast(int32_t message) = 0;
};

class TfrmGenerator;

// The broadcast as long as generators cannot reach each other: it reaches
// this window only.
class SelfOnlyBroadcast : public RunCommandBroadcast {
public:
    explicit SelfOnlyBroadcast(TfrmGenerator& form) : form_(form) {}
    void broadcast(int32_t message) override;

private:
    TfrmGenerator& form_;
};

}  // namespace qvx::window