#include "app/console.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace qvx::app {

namespace {

int gInterruptWrite = -1;  // the write end for the signal handler
struct sigaction gPrevious[2];
constexpr int kSignals[2] = {SIGINT, SIGTERM};

void OnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(gInterruptWrite, &byte, 1);
    errno = saved;
}

}  // namespace

InterruptPipe::InterruptPipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    read_ = ends[0];
    write_ = ends[1];
    gInterruptWrite = write_;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 2; ++i) ::sigaction(kSignals[i], &action, &gPrevious[i]);
}

InterruptPipe::~InterruptPipe() {
    for (int i = 0; i < 2; ++i) ::sigaction(kSignals[i], &gPrevious[i], nullptr);
    gInterruptWrite = -1;
    ::close(read_);
    ::close(write_);
}

void WaitForEnter(int input, int interrupt) {
    pollfd watched[2] = {{input, POLLIN, 0}, {interrupt, POLLIN, 0}};
    for (;;) {
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (watched[1].revents) return;
        if (!watched[0].revents) continue;
        char byte = 0;
        const ssize_t got = ::read(input, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || byte == '\n') return;
    }
}

}  // namespace qvx::app
