#pragma once

#include <cstdint>

namespace qvx::forms {

// Milliseconds and waiting, behind an interface so that tests drive time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t milliseconds() const = 0;  // [ms] monotonic, from an arbitrary start
    virtual void sleep(int milliseconds) = 0;
    // Lets at most `milliseconds` pass while the thread's event loop waits for
    // its next event; returns earlier when one arrives.
    virtual void awaitEvents(int milliseconds) = 0;
};

// The real monotonic clock.
class SystemClock : public Clock {
public:
    std::int64_t milliseconds() const override;
    void sleep(int milliseconds) override;
    void awaitEvents(int milliseconds) override;
};

// A clock that only moves when told: sleep() and awaitEvents() advance it at once.
class ManualClock : public Clock {
public:
    std::int64_t milliseconds() const override { return now_; }
    void sleep(int milliseconds) override { advance(milliseconds); }
    void awaitEvents(int milliseconds) override { advance(milliseconds); }
    void advance(int milliseconds) { now_ += milliseconds > 0 ? milliseconds : 0; }

private:
    std::int64_t now_ = 0;  // [ms]
};

}  // namespace qvx::forms