#pragma once
// qvx without a display: writing a WAVE file from the stored settings, a
// preset memory and a rate, and the other commands that open no window.

#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/command_line.h"

namespace qvx::app {

struct RenderEnvironment {
    std::ostream& messages;              // what a dialog would show, one message a line
    std::filesystem::path settingsFile;  // the stored settings; read, never written
    std::string programFolder;
};

// Starts a generator as a normal start does, without widgets and without sound,
// applies the request and exports the signal to its output file.
// Returns the exit status: 0 written, 1 failed, 2 a rate outside the rate list.
int RenderWaveFile(const RenderRequest& request, const RenderEnvironment& environment);

// Runs a command that opens no window (render, play; help, version and a bad
// command line are answered as the executable does) and returns the exit status.
// Needs no QCoreApplication: the commands make their own.
int RunHeadless(const Command& command, int argc, char** argv);

}  // namespace qvx::app