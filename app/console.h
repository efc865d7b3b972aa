#pragma once
// The terminal side of a headless script run: Ctrl+C and SIGTERM turned into
// something the event loop can see, and waiting for Enter.

namespace qvx::app {

// While it lives, SIGINT and SIGTERM do not end the process: each makes its
// descriptor readable instead, for the event loop to act on. One at a time.
class InterruptPipe {
public:
    InterruptPipe();
    ~InterruptPipe();
    InterruptPipe(const InterruptPipe&) = delete;
    InterruptPipe& operator=(const InterruptPipe&) = delete;

    // Readable once a signal has come.
    int descriptor() const { return read_; }

private:
    int read_ = -1;
    int write_ = -1;
};

// Waits until a line (up to Enter) has been read from `input`, the input has
// ended or failed, or `interrupt` has become readable (which is not consumed).
void WaitForEnter(int input, int interrupt);

}  // namespace qvx::app
