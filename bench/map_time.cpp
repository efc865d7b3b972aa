// Time from starting a program to its first window mapped on the X display, and the
// program's resident memory then. Starts PROGRAM ARGS..., waits for the first window
// mapped on the root (no window manager runs), prints "MS KB" and ends the program.
// Usage: map_time PROGRAM [ARGS...]   (DISPLAY must name the server)
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

long ResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: map_time PROGRAM [ARGS...]\n");
        return 2;
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "map_time: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));  // the mask is set

    // A pipe closed by a successful exec: a byte from it means the exec failed.
    int execFailed[2];
    if (pipe2(execFailed, O_CLOEXEC) != 0) return 1;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        (void)!write(execFailed[1], "x", 1);
        _exit(127);
    }
    close(execFailed[1]);
    char byte = 0;
    const bool started = read(execFailed[0], &byte, 1) == 0;
    close(execFailed[0]);
    if (!started) {
        waitpid(child, nullptr, 0);
        std::fprintf(stderr, "map_time: cannot start %s\n", argv[1]);
        return 1;
    }
    int status = 0;
    for (;;) {
        std::unique_ptr<xcb_generic_event_t, decltype(&free)> event(xcb_wait_for_event(x), &free);
        if (!event) break;
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("%.2f %ld\n", ms, ResidentKilobytes(child));
        kill(child, SIGTERM);
        waitpid(child, &status, 0);
        xcb_disconnect(x);
        return 0;
    }
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
    std::fprintf(stderr, "map_time: the X connection ended before a window was mapped\n");
    return 1;
}
