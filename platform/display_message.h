#pragma once
// What a window start says when there is no display to show its windows on
// (the window system library would otherwise end the process with a signal).

#include <string>

namespace qvx::platform {

// "PROGRAM: cannot open the display ":0"; HINT" (or "(DISPLAY is not set)").
std::string NoDisplayMessage(const std::string& program, const std::string& hint);

// Whether Qt will take X11: unless told otherwise or a Wayland compositor is there instead.
bool QtUsesX11();

// While it lives, a fatal error of the window system library (its platform
// plug-in could not connect: no display, or a server that refused the
// connection after a check) prints NoDisplayMessage instead and ends the
// process with status 1. Made just before the application object, ended
// (done()) once that exists.
class DisplayFailureExits {
public:
    DisplayFailureExits(std::string program, std::string hint);
    ~DisplayFailureExits() { done(); }
    DisplayFailureExits(const DisplayFailureExits&) = delete;
    DisplayFailureExits& operator=(const DisplayFailureExits&) = delete;
    void done();

private:
    bool installed_ = false;
};

}  // namespace qvx::platform
