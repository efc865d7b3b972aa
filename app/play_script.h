#pragma once
// qvx --play: a script run without a display, through the sound card.

#include <string>

namespace qvx::app {

// Runs the script on the system's default output with the stored output
// settings; each line ("Line N: command") and the messages go to standard
// error, a pause line waits for Enter on standard input. Ctrl+C (SIGINT, SIGTERM) stops the output at once.
// Returns the exit status: 0 after the run ended, 1 after an invalid command or
// an abandoned run, 130 when interrupted. Makes its own QCoreApplication.
int PlayScript(const std::string& script, int argc, char** argv);

}  // namespace qvx::app
