// Synchronised generators: two generator windows of this process, each on a
// connection of its own to a private session bus, as two processes would be.

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "app/remote_link.h"
#include "audio/virtual_device.h"
#include "forms/clock.h"
#include "forms/scripted_dialogs.h"
#include "program/program.h"
#include "remote/bus_names.h"
#include "remote/call_reply.h"
#include "window/messages.h"
#include "tests/audio/audio_test_support.h"
#include "tests/remote/private_bus.h"
#include "tests/storage/temp_dir.h"

namespace qvx::app {
namespace {

// One generator process: its windows on a virtual device, and its link to the bus.
struct Generator {
    Generator(forms::Application& application, const remote::test::PrivateBus& bus, int pid,
              const std::filesystem::path& settings, std::ostream& log)
        : connectionName(QStringLiteral("generator%1").arg(pid)),
          program({application, backend, {{"Card A"}, true}, "/opt/quenvox", settings}),
          link(program.generator(), bus.connect(connectionName), remote::ServiceName(pid), log) {
        program.start();
        program.generator().FormActivate();  // the window's title
    }
    ~Generator() { QDBusConnection::disconnectFromBus(connectionName); }
    window::TfrmGenerator& form() { return program.generator(); }
    bool playing() {
        audio_test::Pump();
        return form().AudioOut1.Active();
    }

    QString connectionName;
    audio::VirtualWaveBackend backend;
    program::Program program;
    RemoteLink link;
};

// A peer with the generators' title that refuses every message with an error
// text holding a terminal escape (one that would set the terminal's title).
class RefusingPeer : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QLatin1String("Get"))
            connection.send(message.createReply(
                QVariant::fromValue(QDBusVariant(QString::fromStdString(window::GeneratorCaption())))));
        else
            connection.send(message.createErrorReply(QStringLiteral("org.example.Refused"),
                                                     QStringLiteral("no\x1b]0;owned\x07")));
        return true;
    }
};

class RemoteLinkTest : public ::testing::Test {
protected:
    // One bus for the whole suite, as a desktop session has.
    static void SetUpTestSuite() {
        audio_test::App();
        bus = new remote::test::PrivateBus;
    }
    static void TearDownTestSuite() { delete bus; }
    void SetUp() override {
        if (!bus->running()) GTEST_SKIP() << "dbus-daemon could not be started";
        first = std::make_unique<Generator>(application, *bus, 11, settingsFolder / "Quenvox.reg", log);
        second = std::make_unique<Generator>(application, *bus, 12, settingsFolder / "Quenvox.reg", log);
    }

    forms::ScriptedDialogs dialogs;
    forms::ManualClock clock;
    forms::Application application{dialogs, clock};
    storage::test::TempDir settingsFolder;
    static remote::test::PrivateBus* bus;
    std::ostringstream log;
    std::unique_ptr<Generator> first, second;
};

remote::test::PrivateBus* RemoteLinkTest::bus = nullptr;

TEST_F(RemoteLinkTest, OnWithSyncInOneWindowStartsEveryGeneratorOnInTheOtherOnlyItself) {
    first->form().runMessage(1027, 1, 0);  // synchronise, as a remote message
    first->form().btnON.click();
    EXPECT_TRUE(first->playing());
    EXPECT_TRUE(second->playing());

    first->form().btnOFF.click();  // a synchronised stop reaches both
    EXPECT_FALSE(first->playing());
    EXPECT_FALSE(second->playing());

    second->form().btnON.click();
    EXPECT_TRUE(second->playing());
    EXPECT_FALSE(first->playing());
    EXPECT_EQ(log.str(), "");
}

TEST_F(RemoteLinkTest, APeersErrorTextIsLoggedWithItsControlCharactersVisible) {
    QDBusConnection peerConnection = bus->connect(QStringLiteral("refusing"));
    RefusingPeer peer;
    ASSERT_TRUE(peerConnection.registerVirtualObject(QString::fromLatin1(remote::kObjectPath), &peer));
    ASSERT_TRUE(peerConnection.registerService(remote::ServiceName(13)));
    first->form().chkSync.setChecked(true);
    first->form().btnON.click();
    EXPECT_TRUE(second->playing()) << "the others still receive";
    EXPECT_NE(log.str().find("no\\x1b]0;owned\\x07); skipped"), std::string::npos) << log.str();
    EXPECT_EQ(log.str().find('\x1b'), std::string::npos) << "no raw escape reaches the terminal";
    QDBusConnection::disconnectFromBus(peerConnection.name());
}

// Sends `count` Message calls from a connection of its own and waits for every answer.
struct Client {
    Client(const remote::test::PrivateBus& bus, const QString& name) : connection(bus.connect(name)) {}
    ~Client() { QDBusConnection::disconnectFromBus(connection.name()); }
    void send(int pid, int32_t message, int32_t wParam, int32_t lParam, int count) {
        QDBusMessage call = QDBusMessage::createMethodCall(remote::ServiceName(pid), remote::kObjectPath,
                                                           remote::kInterface, QStringLiteral("Message"));
        call << message << wParam << lParam;
        for (int i = 0; i < count; ++i) calls.push_back(connection.asyncCall(call));
    }
    bool answered() const {
        return std::all_of(calls.begin(), calls.end(),
                           [](const QDBusPendingCall& c) { return c.isFinished(); });
    }
    QDBusConnection connection;
    std::vector<QDBusPendingCall> calls;
};

TEST_F(RemoteLinkTest, AFloodOfFailingStartsFromSeveralClientsIsAnsweredAtOnceWithAtMostOneBox) {
    second->backend.Fail(audio::VirtualFailure::Open, 111, "Connection refused");
    const std::string shown = window::StartErrorMessage("Connection refused");
    int maxBoxes = 0;
    // A box's loop handles the calls that arrive while it is open.
    dialogs.whileOpen = [&](forms::DialogKind) {
        maxBoxes = std::max(maxBoxes, application.openBoxes());
        audio_test::Pump();
    };
    dialogs.clear();
    std::vector<std::unique_ptr<Client>> clients;
    for (int c = 0; c < 4; ++c) {
        clients.push_back(std::make_unique<Client>(*bus, QStringLiteral("flood%1").arg(c)));
        clients.back()->send(12, 1024, 0, 0, 250);
    }
    const auto allAnswered = [&] {
        return std::all_of(clients.begin(), clients.end(), [](const auto& c) { return c->answered(); });
    };
    remote::test::PumpUntil(allAnswered);
    ASSERT_TRUE(allAnswered());
    application.processMessages();
    for (const auto& client : clients) {
        for (const QDBusPendingCall& call : client->calls) {
            ASSERT_TRUE(call.isError());
            ASSERT_EQ(call.error().name(), QString::fromLatin1(remote::kFailedError));
            ASSERT_EQ(call.error().message().toStdString(), shown);
        }
    }
    EXPECT_EQ(maxBoxes, 1) << "never a box inside a box";
    EXPECT_FALSE(dialogs.messages().empty()) << "the window shows the failure";
    for (const std::string& text : dialogs.messages()) EXPECT_EQ(text, shown);
    EXPECT_FALSE(second->playing());
    second->backend.ClearFailures();
    Client after(*bus, QStringLiteral("after"));
    after.send(12, 1024, 0, 0, 1);
    remote::test::PumpUntil([&] { return after.answered(); });
    EXPECT_FALSE(after.calls.front().isError()) << "the generator still answers and starts";
    EXPECT_TRUE(second->playing());
}

TEST_F(RemoteLinkTest, AMessageDuringTheStartsBoxIsRefusedAtOnceAndTheStartGoesOn) {
    Client client(*bus, QStringLiteral("early"));
    dialogs.clear();
    dialogs.whileOpen = [&](forms::DialogKind) {
        if (!client.calls.empty()) return;
        client.send(13, 1048, 0, 1, 1);  // recall memory 1, not filled yet
        remote::test::PumpUntil([&] { return client.answered(); });
    };
    Generator third(application, *bus, 13, settingsFolder / "Fresh.reg", log);
    ASSERT_EQ(client.calls.size(), 1u) << "the start showed a box";
    EXPECT_EQ(client.calls.front().error().message().toStdString(), kStartingMessage);
    for (const std::string& text : dialogs.messages()) EXPECT_EQ(text, window::kHalfSampleRateMessage);
}

// The two generators share one application here: the box stands for the peer's.
TEST_F(RemoteLinkTest, ASynchronisedStartReachesAPeerWhileItShowsABox) {
    first->form().chkSync.setChecked(true);
    bool pressed = false;
    dialogs.whileOpen = [&](forms::DialogKind) {
        if (pressed) return;
        pressed = true;
        first->form().btnON.click();
    };
    second->form().application.dialogs().showMessage("A box of the peer");
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(first->playing());
    EXPECT_TRUE(second->playing()) << "the peer started from inside its box";
    EXPECT_EQ(log.str(), "") << "no peer was skipped";
}

TEST_F(RemoteLinkTest, TheHotKeyAndPauseFollowTheSyncSwitch) {
    first->form().chkSync.setChecked(true);
    first->form().HotKeyPressed(window::kToggleHotKeyId);
    EXPECT_TRUE(second->playing());
    first->form().btnPause.click();
    EXPECT_TRUE(first->form().AudioOut1.Paused());
    EXPECT_TRUE(second->form().AudioOut1.Paused());
    EXPECT_TRUE(second->form().btnPause.bold());
}

}  // namespace
}  // namespace qvx::app
