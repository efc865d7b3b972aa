#pragma once
// Running a qvx program as a user would, without a display and with a
// settings folder of its own in `dir`, capturing its exit status and standard error.
// A run still going after 30 s is killed, so a program that hangs fails the test.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/storage/temp_dir.h"

namespace qvx::app::test {

struct ProgramRun {
    int status;          // the exit status; -1 when it did not exit normally
    std::string errors;  // standard error
};

// `environment`: extra VAR=value words; `arguments`: shell words as typed.
inline ProgramRun RunProgram(const storage::test::TempDir& dir, const std::string& environment,
                             const std::filesystem::path& program, const std::string& arguments) {
    const auto errors = dir / "stderr.txt";
    const std::string command = "env -u DISPLAY XDG_CONFIG_HOME='" + (dir / "config").string() + "' " +
                                environment + " timeout -s KILL 30 '" + program.string() + "' " + arguments +
                                " 2>'" + errors.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

}  // namespace qvx::app::test