#include "remote/send_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "window/message_table.h"

namespace qvx::remote {
namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

struct SentCase {
    const char* line;
    int32_t message, wParam, lParam;
};

TEST(SendCommand, NamesAndNumbersBecomeTheMessageWithItsValues) {
    const SentCase cases[] = {
        {"start", 1024, 0, 0},
        {"freq 1234", 1031, 123400, 0},
        {"freq 0.05", 1031, 5, 0},
        {"freq 0.29", 1031, 29, 0},  // 0.29 × 100 lies just below 29 in binary
        {"start-freq 20.5", 1032, 2050, 0},
        {"end-freq 20000", 1033, 2000000, 0},
        {"duration 2.5", 1034, 25, 0},
        {"loop -1", 1035, -1, 0},
        {"channels 3", 1038, 3, 0},
        {"mod-depth 50 25", 1043, 50, 25},
        {"recall 2", 1048, 0, 2},
        {"store 4", 1048, 1, 4},
        {"device -1", 1047, -1, 0},
        {"1048 2 3", 1048, 2, 3},
        {"1100", 1100, 0, 0},
        {"--pid 42 stop", 1025, 0, 0},
        {"--all pause", 1026, 0, 0},
    };
    for (const SentCase& c : cases) {
        const SendCommand command = ParseSendCommand(Words(c.line));
        ASSERT_EQ(command.kind, SendKind::Send) << c.line << ": " << command.error;
        EXPECT_EQ(command.message, c.message) << c.line;
        EXPECT_EQ(command.wParam, c.wParam) << c.line;
        EXPECT_EQ(command.lParam, c.lParam) << c.line;
    }
}

TEST(SendCommand, TargetsAreTakenFromTheOptions) {
    const SendCommand to = ParseSendCommand(Words("--to org.vantrel.Quenvox.Generator.p7 start"));
    EXPECT_EQ(to.target, SendTarget::Name);
    EXPECT_EQ(to.name, "org.vantrel.Quenvox.Generator.p7");
    const SendCommand pid = ParseSendCommand(Words("--pid 7 start"));
    EXPECT_EQ(pid.target, SendTarget::Pid);
    EXPECT_EQ(pid.pid, 7);
    EXPECT_EQ(ParseSendCommand(Words("--all start")).target, SendTarget::All);
    EXPECT_EQ(ParseSendCommand(Words("start")).target, SendTarget::TheOnly);
    EXPECT_EQ(ParseSendCommand(Words("list")).kind, SendKind::List);
    EXPECT_EQ(ParseSendCommand(Words("--help")).kind, SendKind::Help);
}

TEST(SendCommand, BadArgumentsAreRefusedWithAReason) {
    const char* bad[] = {"",
                         "freq",
                         "freq abc",
                         "freq 1,5",
                         "start 1",
                         "mod-depth 5",
                         "recall",
                         "1024 1 2 3",
                         "1031 1.5",
                         "bogus",
                         "--pid",
                         "--pid x start",
                         "--pid 0 start",
                         "--to",
                         "--to name",
                         "--loud start",
                         "list now",
                         "freq 99999999999",
                         "loop 1.5",
                         "mod-depth 5 x",
                         "mod-period 1 2.5",
                         "recall one",
                         "duration 1e3"};
    for (const char* line : bad) {
        const SendCommand command = ParseSendCommand(Words(line));
        EXPECT_EQ(command.kind, SendKind::Bad) << line;
        EXPECT_FALSE(command.error.empty()) << line;
    }
}

// One value too few or too many is refused for every name; the right count is taken.
TEST(SendCommand, EveryNameTakesExactlyItsNumberOfValues) {
    for (const window::RemoteMessage& message : window::RemoteMessages()) {
        for (int count = 0; count <= message.values + 1; ++count) {
            std::vector<std::string> args{message.name};
            args.resize(static_cast<std::size_t>(count) + 1, "1");
            const SendCommand command = ParseSendCommand(args);
            EXPECT_EQ(command.kind, count == message.values ? SendKind::Send : SendKind::Bad)
                << message.name << " with " << count;
            if (command.kind == SendKind::Send) {
                EXPECT_EQ(command.message, message.number) << message.name;
            }
        }
    }
}

}  // namespace
}  // namespace qvx::remote
