// Through the PipeWire module's back end into the private daemon of
// scripts/with-pipewire.sh: the sinks listed as they come and go, the rate the
// graph plays at, told when it differs from the one asked, the stream's name of
// what plays, and a start once the daemon, killed while playing, is back.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <signal.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "audio/audio_out.h"
#include "audio/system_backend.h"
#include "tests/audio/audio_test_support.h"

namespace {

using audio_test::RunUntil;
using qvx::audio::ListedDevice;
using qvx::audio::SystemWaveBackend;
using qvx::audio::TAudioOut;

const std::string kSink = std::getenv("QVX_PW_SINK");

// Runs a PipeWire tool; true when it succeeded.
bool Tool(const QString& program, const QStringList& arguments, std::string* output = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000)) return false;
    if (output) *output = process.readAllStandardOutput().toStdString();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Links the ports of `from` to those of `to`, once they are there (at most 10 s).
bool LinkStereo(const std::string& from, const char* out, const std::string& to, const char* in) {
    for (const char* side : {"FL", "FR"}) {
        const QStringList ports = {QString::fromStdString(from + ":" + out + side),
                                   QString::fromStdString(to + ":" + in + side)};
        QElapsedTimer waited;
        waited.start();
        while (!Tool("pw-link", ports))
            if (waited.elapsed() > 10000) return false;
    }
    return true;
}

std::vector<std::string> Targets(const std::vector<ListedDevice>& devices) {
    std::vector<std::string> targets;
    for (const ListedDevice& device : devices)
        if (!device.target.empty()) targets.push_back(device.target);
    return targets;
}

// The registry id of the node called `name`, empty when there is none.
std::string NodeId(const std::string& name) {
    std::string listing;
    Tool("pw-cli", {"ls", "Node"}, &listing);
    const size_t at = listing.find("node.name = \"" + name + "\"");
    if (at == std::string::npos) return {};
    const size_t id = listing.rfind("\tid ", at);
    return listing.substr(id + 4, listing.find(',', id) - id - 4);
}

// Whether a node of this program ("quenvox", or "quenvox-PID" beside one not yet
// gone) has the media.name `what`.
bool SomeStreamIsNamed(const std::string& what) {
    std::string dump;
    if (!Tool("pw-dump", {}, &dump)) return false;
    for (const QJsonValue object : QJsonDocument::fromJson(QByteArray::fromStdString(dump)).array()) {
        const QJsonObject props = object["info"]["props"].toObject();
        if (props["node.name"].toString().startsWith("quenvox") &&
            props["media.name"].toString().toStdString() == what)
            return true;
    }
    return false;
}

class PipeWireBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio_test::App();
        ASSERT_TRUE(backend.PlaysThroughPipeWire()) << errors.str();
    }

    std::ostringstream errors;
    SystemWaveBackend backend{QVX_PIPEWIRE_MODULES, errors};
};

TEST_F(PipeWireBackendTest, SinksAreListedByDescriptionAsTheyComeAndGo) {
    std::atomic<int> changes = 0;
    backend.SetDevicesChanged([&] { ++changes; });
    std::vector<ListedDevice> devices = backend.ListDevices();
    ASSERT_FALSE(devices.empty());
    EXPECT_EQ(devices[0].name, "Test Sink");
    EXPECT_EQ(Targets(devices), std::vector<std::string>{kSink});

    ASSERT_TRUE(Tool("pw-cli", {"create-node", "adapter",
                                "{ factory.name = support.null-audio-sink node.name = qvx-added "
                                "node.description = \"Added Sink\" media.class = Audio/Sink "
                                "object.linger = true audio.position = [ FL FR ] }"}));
    ASSERT_TRUE(RunUntil([&] { return changes > 0; }, 5000)) << "no notice of the new sink";
    devices = backend.ListDevices();
    EXPECT_EQ(devices[0].name, "Added Sink") << "sorted by description";
    EXPECT_EQ(Targets(devices), (std::vector<std::string>{"qvx-added", kSink}));

    changes = 0;
    const std::string id = NodeId("qvx-added");
    ASSERT_FALSE(id.empty());
    ASSERT_TRUE(Tool("pw-cli", {"destroy", QString::fromStdString(id)}));
    ASSERT_TRUE(RunUntil([&] { return changes > 0; }, 5000)) << "no notice of the sink gone";
    EXPECT_EQ(Targets(backend.ListDevices()), std::vector<std::string>{kSink});
    backend.SetDevicesChanged({});
}

// Alone, the graph follows the stream's rate; held at another rate by a second
// stream, it stays there and the output says so.
TEST_F(PipeWireBackendTest, TheRateTheGraphPlaysAtIsTold) {
    struct Case {
        const char* what;
        bool held;
        int32_t told;  // [Hz]
    };
    const Case cases[] = {{"alone", false, 44100}, {"held at 48 kHz", true, 48000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QProcess holder;
        if (c.held) {
            holder.start(QVX_PIPEWIRE_CAPTURE, {"s16", "2", "48000", "/dev/null", "/dev/null", "hold"});
            ASSERT_TRUE(LinkStereo(kSink, "monitor_", "qvx-capture", "input_"));
        }
        backend.ListDevices();
        TAudioOut out(backend);
        out.SetFrameRate(44100);
        out.SetStereo(true);
        out.OnFillBuffer = [](uint8_t*, int32_t&) { return true; };
        int notices = 0;
        out.OnDeviceRate = [&](void*) { ++notices; };
        ASSERT_TRUE(out.Start()) << out.ErrorMessage();
        ASSERT_TRUE(LinkStereo("quenvox", "output_", kSink, "playback_"));
        EXPECT_TRUE(RunUntil([&] { return out.DeviceRate() != 0; }, 5000));
        EXPECT_EQ(out.DeviceRate(), c.told);
        EXPECT_EQ(notices, 1);
        out.StopAtOnce();
        EXPECT_TRUE(RunUntil([&] { return !out.DeviceOpen(); }, 5000));
        EXPECT_EQ(out.DeviceRate(), 0) << "closed: no rate";
        if (c.held) {
            holder.terminate();
            holder.waitForFinished(5000);
        }
    }
}

// The stream's media.name is what plays: set as it opens, and changed while it plays.
TEST_F(PipeWireBackendTest, TheStreamIsNamedByWhatPlays) {
    backend.ListDevices();
    TAudioOut out(backend);
    out.SetStereo(true);
    out.OnFillBuffer = [](uint8_t*, int32_t&) { return true; };
    const auto shows = [&](const std::string& what) {
        return RunUntil([&] { return SomeStreamIsNamed(what); }, 20000);
    };
    out.SetDescription("10s sine 1000Hz 10s 0dBFS mono");
    ASSERT_TRUE(out.Start()) << out.ErrorMessage();
    EXPECT_TRUE(shows("10s sine 1000Hz 10s 0dBFS mono"));
    out.SetDescription("10s pink noise 10s -6dBFS mono");
    EXPECT_TRUE(shows("10s pink noise 10s -6dBFS mono"));
    out.StopAtOnce();
    EXPECT_TRUE(RunUntil([&] { return !out.DeviceOpen(); }, 5000));
}

// Whether process `pid` has ended (a zombie has).
bool Ended(pid_t pid) {
    if (kill(pid, 0) != 0) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string id, name, state;
    stat >> id >> name >> state;
    return state == "Z";
}

// Kills the runner's daemon, so it runs alone with a daemon of its own.
using PipeWireRestartTest = PipeWireBackendTest;

// The daemon killed while playing fails the output; started again, the next
// start connects afresh, tells the list of the sinks and plays.
TEST_F(PipeWireRestartTest, TheNextStartPlaysOnceTheDaemonIsBack) {
    std::atomic<int> changes = 0;
    backend.SetDevicesChanged([&] { ++changes; });
    backend.ListDevices();
    TAudioOut out(backend);
    out.SetStereo(true);
    out.SetFrameRate(48000);
    out.OnFillBuffer = [](uint8_t* buffer, int32_t& size) {
        std::memset(buffer, 1, static_cast<size_t>(size));
        return true;
    };
    const auto plays = [&] {
        const int32_t done = out.BuffersDone();
        return LinkStereo("quenvox", "output_", kSink, "playback_") &&
               RunUntil([&] { return out.BuffersDone() > done + 4; }, 20000);
    };
    ASSERT_TRUE(out.Start()) << out.ErrorMessage();
    ASSERT_TRUE(plays());

    const pid_t first = static_cast<pid_t>(std::stol(std::getenv("QVX_PW_PID")));
    ASSERT_EQ(kill(first, SIGTERM), 0);
    EXPECT_TRUE(RunUntil([&] { return !out.DeviceOpen(); }, 20000));
    EXPECT_TRUE(out.DeviceFailed());
    EXPECT_EQ(out.ErrorMessage(), "the PipeWire daemon no longer answers");
    ASSERT_TRUE(RunUntil([&] { return Ended(first); }, 20000));

    QProcess daemon;
    const QString config = QString::fromLocal8Bit(std::getenv("PIPEWIRE_CONFIG_DIR")) + "/daemon.conf";
    // Started again while the old one's socket is still held, it ends: it is started once more.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (daemon.state() == QProcess::NotRunning) daemon.start("pipewire", {"-c", config});
            return !NodeId(kSink).empty();
        },
        30000));
    changes = 0;
    ASSERT_TRUE(out.Start()) << out.ErrorMessage();
    EXPECT_GT(changes, 0) << "the list is told of the sinks of the new connection";
    EXPECT_EQ(Targets(backend.ListDevices()), std::vector<std::string>{kSink});
    EXPECT_TRUE(plays());
    out.StopAtOnce();
    EXPECT_TRUE(RunUntil([&] { return !out.DeviceOpen(); }, 5000));
    backend.SetDevicesChanged({});
    daemon.terminate();
    daemon.waitForFinished(10000);
}

}  // namespace
