// qvx --play without a display: the exit status after each kind of end, the
// pause waiting for Enter, and Ctrl+C / SIGTERM ending the run at once.

#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_run.h"
#include "tests/storage/temp_dir.h"

namespace qvx::app {
namespace {

using storage::test::TempDir;
using storage::test::WriteBytes;
using test::RunProgram;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Play, ExitStatusTellsHowTheRunEnded) {
    const struct {
        const char* script;
        const char* input;  // shell redirection of standard input, in the test's folder
        int status;
        const char* message;
    } cases[] = {
        {"delay 0.2\r\nend\r\n", "</dev/null", 0, "Line 2: end"},
        {"pause Turn the microphone\r\nEND\r\n", "<enter.txt", 0, "Turn the microphone (Enter goes on)"},
        {"pause\r\nend\r\n", "</dev/null", 0, "Pause in script. Press OK to continue"},
        {"rem without an end", "</dev/null", 1, "Invalid command in line 2"},
        {"delay 1,5\r\nend\r\n", "</dev/null", 1, "'1,5' is not a valid floating point value"},
    };
    // A locale whose decimal mark is a comma changes nothing.
    for (const char* environment : {"", "LC_ALL=de_DE.UTF-8"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(environment) + " " + c.script);
            TempDir dir;
            WriteBytes(dir / "run.qvs", c.script);
            WriteBytes(dir / "enter.txt", "\n");
            const std::string input =
                std::string(c.input) == "<enter.txt" ? "<'" + (dir / "enter.txt").string() + "'" : c.input;
            const test::ProgramRun run = RunProgram(dir, environment, QVX_PROGRAM,
                                                    "--play '" + (dir / "run.qvs").string() + "' " + input);
            EXPECT_EQ(run.status, c.status) << run.errors;
            EXPECT_TRUE(Has(run.errors, c.message)) << run.errors;
        }
    }
}

TEST(Play, TheScriptsTextsReachTheTerminalEscaped) {
    TempDir dir;
    WriteBytes(dir / "run.qvs", "pause \x1b]0;owned\x07\r\n\x1b[2J\r\n");
    const test::ProgramRun run =
        RunProgram(dir, "", QVX_PROGRAM, "--play '" + (dir / "run.qvs").string() + "' </dev/null");
    EXPECT_EQ(run.errors.find('\x1b'), std::string::npos) << run.errors;
    EXPECT_TRUE(Has(run.errors, "\\x1b]0;owned\\x07 (Enter goes on)")) << run.errors;
    EXPECT_TRUE(Has(run.errors, "Line 2: \\x1b[2j")) << run.errors;
}

TEST(Play, MissingScriptOrArgumentFails) {
    TempDir dir;
    const test::ProgramRun missing =
        RunProgram(dir, "", QVX_PROGRAM, "--play '" + (dir / "no.qvs").string() + "'");
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(Has(missing.errors, "no.qvs")) << missing.errors;
    const test::ProgramRun bare = RunProgram(dir, "", QVX_PROGRAM, "--play");
    EXPECT_EQ(bare.status, 2);
    EXPECT_TRUE(Has(bare.errors, "qvx --play SCRIPT.qvs")) << bare.errors;
}

// The signal comes once the run shows it has reached the given line.
TEST(Play, SignalEndsTheRunAtOnce) {
    const struct {
        const char* signal;
        const char* script;
        const char* line;
    } cases[] = {
        {"INT", "rem\r\ndelay 100\r\nend\r\n", "Line 2: delay"},
        {"TERM", "pause Ready\r\ndelay 100\r\nend\r\n", "Ready (Enter goes on)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        TempDir dir;
        WriteBytes(dir / "run.qvs", c.script);
        // Standard input is a pipe kept open by the shell, so that the pause waits.
        WriteBytes(dir / "run.sh", std::string("cd \"$(dirname \"$0\")\"; mkfifo input\n") +
                                       "env -u DISPLAY XDG_CONFIG_HOME=config '" + QVX_PROGRAM +
                                       "' --play run.qvs <input 2>stderr.txt & pid=$!\n"
                                       "exec 3>input\n"
                                       "for i in $(seq 3000); do grep -q '" +
                                       c.line +
                                       "' stderr.txt && break; sleep 0.01; done\n"
                                       "[ $i -lt 3000 ] || { kill -9 $pid; exit 99; }\n"
                                       "kill -" +
                                       c.signal + " $pid; wait $pid\n");
        const int status = std::system(("bash '" + (dir / "run.sh").string() + "'").c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 130);
    }
}

}  // namespace
}  // namespace qvx::app
