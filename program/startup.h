#pragma once
// What a start does once every window exists: the decimal point for numbers,
// and the command line — no parameter loads the shipped examples, a script is
// run with the generator hidden and then the program ends, a preset file is
// loaded, anything else starts with nothing loaded.

#include <string>
#include <vector>

#include "program/program.h"

namespace qvx::program {

// The preset file loaded by a start without parameters, from the program folder.
inline constexpr const char* kExamplesFile = "Examples.qvx";

// Numbers are read and written with "." whatever the user's locale says.
void UseDecimalPoint();

struct CommandLineStart {
    bool showWindow;  // false: a script ran and the program ends now, saving nothing
    int status;       // the exit status when it ends: 0, or 1 after an invalid command, an abandoned run
                      // or a play line that could not start
};

// `parameters` without the program name; only the first counts.
CommandLineStart RunCommandLine(Program& program, const std::vector<std::string>& parameters);

// The exit status a script run ends with: 1 also when a play line could not start.
int ScriptExitStatus(window::ScriptOutcome outcome, const window::TfrmGenerator& generator);

}  // namespace qvx::program
