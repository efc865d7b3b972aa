// The generator object, calls between generators and the broadcast, over a
// private session bus with several clients in this one process.

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "remote/bus_names.h"
#include "remote/generator_broadcast.h"
#include "remote/generator_service.h"
#include "remote/peer_client.h"
#include "tests/remote/private_bus.h"

namespace qvx::remote {
namespace {

using test::PrivateBus;
using test::PumpUntil;

const QString kTitle = QStringLiteral("Quenvox 3.92");

struct Received {
    QString who;
    int32_t message, wParam, lParam;
    int64_t at = 0;  // of a start at an instant (StartAt), else 0
    bool operator==(const Received&) const = default;
    bool operator<(const Received& other) const { return who < other.who; }
};

// One generator on the bus: its own connection, its object and what reached it.
struct FakeGenerator {
    FakeGenerator(const PrivateBus& bus, int pid, QString title, std::vector<Received>& log)
        : connection(bus.connect(QStringLiteral("generator%1").arg(pid))), service(ServiceName(pid)),
          object({[this, &log](int32_t m, int32_t w, int32_t l) {
                      log.push_back({service, m, w, l});
                      if (onMessage) onMessage(m);
                      return failure;
                  },
                  [this, &log](int64_t at) {
                      log.push_back({service, 1024, 0, 0, at});
                      if (onMessage) onMessage(1024);
                      return failure;
                  },
                  [title] { return title; }, [this] { return active; }}) {}
    ~FakeGenerator() { QDBusConnection::disconnectFromBus(connection.name()); }

    QDBusConnection connection;
    QString service;
    GeneratorService object;
    bool active = false;
    QString failure;  // what each message answers as its failure
    std::function<void(int32_t)> onMessage;
};

// A generator of a build before StartAt: the title and Message only.
class OlderPeer : public QDBusVirtualObject {
public:
    OlderPeer(QString service, std::vector<Received>& log) : service_(std::move(service)), log_(log) {}
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QLatin1String("Get")) {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(kTitle))));
            return true;
        }
        if (message.member() != QLatin1String("Message")) return false;
        log_.push_back({service_, message.arguments()[0].toInt(), 0, 0});
        connection.send(message.createReply());
        return true;
    }

private:
    QString service_;
    std::vector<Received>& log_;
};

// A peer that carries the title but never answers a message.
class SilentPeer : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QLatin1String("Get"))
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(kTitle))));
        return true;  // a Message call is kept and never answered
    }
};

// A peer that never answers anything, not even the title query.
class HangingPeer : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override { return true; }
};

class BusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "bus_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
        bus = new PrivateBus;
    }
    static void TearDownTestSuite() { delete bus; }
    void SetUp() override {
        if (!bus->running()) GTEST_SKIP() << "dbus-daemon could not be started";
    }

    std::unique_ptr<FakeGenerator> generator(int pid, const QString& title = kTitle) {
        auto g = std::make_unique<FakeGenerator>(*bus, pid, title, received);
        EXPECT_TRUE(g->object.publish(g->connection, g->service));
        return g;
    }
    PeerClient client(const QDBusConnection& connection, int timeoutMs = kReplyTimeoutMs) {
        return PeerClient(connection, PumpUntil, timeoutMs);
    }

    static PrivateBus* bus;
    std::vector<Received> received;
};

PrivateBus* BusTest::bus = nullptr;

TEST_F(BusTest, AGeneratorAnswersItsTitleAndHandlesAMessageBeforeItReplies) {
    auto target = generator(101);
    target->active = true;
    const QDBusConnection caller = bus->connect(QStringLiteral("caller"));
    const PeerClient peers = client(caller);

    EXPECT_EQ(peers.generators(), QStringList{ServiceName(101)});
    const PeerReply title = peers.title(ServiceName(101));
    ASSERT_TRUE(title.ok) << title.error.toStdString();
    EXPECT_EQ(title.value.toString(), kTitle);

    const PeerReply reply = peers.message(ServiceName(101), 1031, 123400, -7);
    ASSERT_TRUE(reply.ok) << reply.error.toStdString();
    EXPECT_EQ(received, (std::vector<Received>{{ServiceName(101), 1031, 123400, -7}}));

    QDBusMessage get = QDBusMessage::createMethodCall(ServiceName(101), kObjectPath, kPropertiesInterface,
                                                      QStringLiteral("Get"));
    get << QString::fromLatin1(kInterface) << QStringLiteral("Active");
    const QDBusMessage active = caller.call(get, QDBus::BlockWithGui);
    ASSERT_EQ(active.type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(active.arguments().value(0).value<QDBusVariant>().variant().toBool());
    QDBusConnection::disconnectFromBus(caller.name());
}

TEST_F(BusTest, TheActivePropertyFollowsTheOutput) {
    auto target = generator(104);
    const QDBusConnection caller = bus->connect(QStringLiteral("caller4"));
    const auto active = [&] {
        QDBusMessage get = QDBusMessage::createMethodCall(ServiceName(104), kObjectPath, kPropertiesInterface,
                                                          QStringLiteral("Get"));
        get << QString::fromLatin1(kInterface) << QStringLiteral("Active");
        return caller.call(get, QDBus::BlockWithGui).arguments().value(0).value<QDBusVariant>().variant();
    };
    const auto all = [&] {
        QDBusMessage getAll = QDBusMessage::createMethodCall(ServiceName(104), kObjectPath,
                                                             kPropertiesInterface, QStringLiteral("GetAll"));
        getAll << QString::fromLatin1(kInterface);
        const QDBusMessage reply = caller.call(getAll, QDBus::BlockWithGui);
        return qdbus_cast<QVariantMap>(reply.arguments().value(0)).value(QStringLiteral("Active"));
    };
    EXPECT_EQ(active(), QVariant(false));
    EXPECT_EQ(all(), QVariant(false));
    target->active = true;
    EXPECT_EQ(active(), QVariant(true));
    EXPECT_EQ(all(), QVariant(true));
    QDBusConnection::disconnectFromBus(caller.name());
}

// The reply leaves only after the handler ran: a caller on another thread that
// has its reply sees what the handler did, however long it took.
TEST_F(BusTest, AMessageIsAnsweredOnlyAfterItsHandlerRan) {
    auto target = generator(105);
    std::atomic<bool> handled = false;
    target->onMessage = [&](int32_t) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a slow handler
        handled = true;
    };
    std::atomic<int> seen = -1;
    std::thread caller([&] {
        const QDBusConnection connection = bus->connect(QStringLiteral("threadCaller"));
        QDBusMessage call = QDBusMessage::createMethodCall(ServiceName(105), kObjectPath, kInterface,
                                                           QStringLiteral("Message"));
        call << 1024 << 0 << 0;
        const QDBusMessage reply = connection.call(call, QDBus::Block, 10000);
        seen = reply.type() == QDBusMessage::ReplyMessage ? int(handled.load()) : -2;
        QDBusConnection::disconnectFromBus(connection.name());
    });
    PumpUntil([&] { return seen != -1; });
    caller.join();
    EXPECT_EQ(seen, 1) << "-2: no reply, 0: the reply came before the handler ended";
}

TEST_F(BusTest, WrongArgumentsAndWritingTheTitleAreRefused) {
    auto target = generator(102);
    const QDBusConnection caller = bus->connect(QStringLiteral("caller2"));
    QDBusMessage call =
        QDBusMessage::createMethodCall(ServiceName(102), kObjectPath, kInterface, QStringLiteral("Message"));
    call << QStringLiteral("1024");
    EXPECT_EQ(caller.call(call, QDBus::BlockWithGui).type(), QDBusMessage::ErrorMessage);
    // Three arguments of which one is not a 32-bit integer.
    const QList<QVariantList> wrongTypes = {
        {QStringLiteral("1024"), 0, 0}, {1024, 0, qint64(0)}, {1024, 0u, 0}, {1024, 0, 0.5}};
    for (const QVariantList& args : wrongTypes) {
        QDBusMessage typed = QDBusMessage::createMethodCall(ServiceName(102), kObjectPath, kInterface,
                                                            QStringLiteral("Message"));
        typed.setArguments(args);
        const QDBusMessage refused = caller.call(typed, QDBus::BlockWithGui);
        EXPECT_EQ(refused.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"))
            << typed.signature().toStdString();
    }
    QDBusMessage set = QDBusMessage::createMethodCall(ServiceName(102), kObjectPath, kPropertiesInterface,
                                                      QStringLiteral("Set"));
    set << QString::fromLatin1(kInterface) << QStringLiteral("Title")
        << QVariant::fromValue(QDBusVariant(QStringLiteral("x")));
    EXPECT_EQ(caller.call(set, QDBus::BlockWithGui).type(), QDBusMessage::ErrorMessage);
    EXPECT_TRUE(received.empty());

    // An unknown method of an interface the object serves, or of none named, is no unknown interface.
    const struct {
        QString interface;
        QString said;
    } unknownMethods[] = {
        {kInterface, QStringLiteral("No method Start in interface ") + kInterface},
        {kPropertiesInterface, QStringLiteral("No method Start in interface ") + kPropertiesInterface},
        {QString(), QStringLiteral("No method Start")}};
    for (const auto& k : unknownMethods) {
        const QDBusMessage unknown =
            caller.call(QDBusMessage::createMethodCall(ServiceName(102), kObjectPath, k.interface,
                                                       QStringLiteral("Start")),
                        QDBus::BlockWithGui);
        EXPECT_EQ(unknown.errorName(), QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"))
            << k.said.toStdString();
        EXPECT_EQ(unknown.errorMessage().toStdString(), k.said.toStdString());
    }
    EXPECT_TRUE(received.empty());
    QDBusConnection::disconnectFromBus(caller.name());
}

TEST_F(BusTest, AMessageThatFailedAnswersTheFailureAsAnError) {
    auto target = generator(103);
    target->failure = QStringLiteral("Sound Device Error: \rConnection refused");
    const QDBusConnection caller = bus->connect(QStringLiteral("caller3"));
    const PeerReply reply = client(caller).message(ServiceName(103), 1024, 0, 0);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.error, target->failure);
    EXPECT_EQ(received.size(), 1u) << "the message ran";
    QDBusConnection::disconnectFromBus(caller.name());
}

// A typed generator with one writable number, Level, and the methods of the
// interface; it records what reached it.
struct FakeTyped : TypedGenerator {
    QVariantMap properties() const override { return {{QStringLiteral("Level"), level}}; }
    QVariant property(const QString& name) const override { return properties().value(name); }
    bool writable(const QString& name) const override { return name == QLatin1String("Level"); }
    void setProperty(const QString&, const QVariant& value) override {
        level = value.toDouble();
        ++reached;
    }
    void call(const QString&, const QVariantList&) override { ++reached; }
    double level = -6;
    int reached = 0;
};

// The bus tells the caller's user (GetConnectionUnixUser); a generator that runs
// as another user than the caller answers nothing but AccessDenied, on both interfaces.
TEST_F(BusTest, ACallerOfAnotherUserIsRefusedEveryCall) {
    QDBusConnection connection = bus->connect(QStringLiteral("otheruser"));
    FakeTyped typed;
    GeneratorService object({[this](int32_t m, int32_t w, int32_t l) {
                                 received.push_back({"x", m, w, l});
                                 return QString();
                             },
                             [this](int64_t at) {
                                 received.push_back({"x", 1024, 0, 0, at});
                                 return QString();
                             },
                             [] { return kTitle; }, [] { return false; }, &typed,
                             GeneratorService::BusCallerUid, GeneratorService::ProcessUid() + 1});
    ASSERT_TRUE(object.publish(connection, ServiceName(104)));
    const QDBusConnection caller = bus->connect(QStringLiteral("caller4"));
    const auto call = [](const QString& interface, const char* member, const QVariantList& arguments,
                         int pid = 104) {
        QDBusMessage m =
            QDBusMessage::createMethodCall(ServiceName(pid), kObjectPath, interface, QLatin1String(member));
        m.setArguments(arguments);
        return m;
    };
    const QString g2 = QString::fromLatin1(kTypedInterface);
    const QVariant level = QVariant::fromValue(QDBusVariant(-12.0));
    for (const QDBusMessage& m :
         {call(kInterface, "Message", {1024, 0, 0}),
          call(kPropertiesInterface, "Get", {QString(kInterface), QStringLiteral("Title")}),
          call(kPropertiesInterface, "Set", {g2, QStringLiteral("Level"), level}),
          call(kPropertiesInterface, "Get", {g2, QStringLiteral("Level")}), call(g2, "Start", {}),
          call(g2, "ExportWave", {QStringLiteral("/tmp/x.wav")})})
        EXPECT_EQ(caller.call(m, QDBus::BlockWithGui).errorName(),
                  QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"))
            << m.member().toStdString();
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(typed.reached, 0);
    EXPECT_EQ(typed.level, -6);

    // The same write from the generator's own user goes through.
    QDBusConnection ownConnection = bus->connect(QStringLiteral("ownuser"));
    GeneratorService own({[](int32_t, int32_t, int32_t) { return QString(); },
                          [](int64_t) { return QString(); }, [] { return kTitle; }, [] { return false; },
                          &typed});
    ASSERT_TRUE(own.publish(ownConnection, ServiceName(105)));
    const QDBusMessage set = call(kPropertiesInterface, "Set", {g2, QStringLiteral("Level"), level}, 105);
    EXPECT_EQ(caller.call(set, QDBus::BlockWithGui).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(typed.level, -12);
    QDBusConnection::disconnectFromBus(caller.name());
    QDBusConnection::disconnectFromBus(connection.name());
    QDBusConnection::disconnectFromBus(ownConnection.name());
}

// A start goes out as one instant a little ahead, to this generator directly and
// to every peer with the title; a peer of an older build gets the start message.
TEST_F(BusTest, TheBroadcastStartsEveryGeneratorWithTheTitleAtOneInstant) {
    auto second = generator(202);
    auto other = generator(203, QStringLiteral("Quenvox 3.91"));
    QDBusConnection olderConnection = bus->connect(QStringLiteral("older"));
    OlderPeer older(ServiceName(204), received);
    ASSERT_TRUE(olderConnection.registerVirtualObject(kObjectPath, &older));
    ASSERT_TRUE(olderConnection.registerService(ServiceName(204)));
    auto first = generator(201);
    const PeerClient peers = client(first->connection);
    const GeneratorBroadcast broadcast(peers, kTitle,
                                       {first->service,
                                        [&](int32_t m) {
                                            received.push_back({"self", m, 0, 0});
                                        },
                                        [&](int64_t at) {
                                            received.push_back({"self", 1024, 0, 0, at});
                                        }},
                                       [](const QString&) {});
    const int64_t sent = MonotonicMicroseconds();
    broadcast.start(1024);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].who, "self") << "before any peer answered";
    const int64_t at = received[0].at;
    EXPECT_GE(at, sent + kSyncStartLeadMs * 1000);
    std::sort(received.begin(), received.end());
    EXPECT_EQ(received, (std::vector<Received>{{ServiceName(202), 1024, 0, 0, at},
                                               {ServiceName(204), 1024, 0, 0},
                                               {"self", 1024, 0, 0, at}}));

    received.clear();
    broadcast.send(1025);
    std::sort(received.begin(), received.end());
    EXPECT_EQ(received,
              (std::vector<Received>{
                  {ServiceName(202), 1025, 0, 0}, {ServiceName(204), 1025, 0, 0}, {"self", 1025, 0, 0}}));
    QDBusConnection::disconnectFromBus(olderConnection.name());
}

// The peers are contacted side by side: the one after the silent peer has its
// command before the silent one is given up.
TEST_F(BusTest, APeerThatDoesNotAnswerHoldsUpNoOtherAndIsSkipped) {
    auto first = generator(301);
    QDBusConnection silentConnection = bus->connect(QStringLiteral("silent"));
    SilentPeer silent;
    ASSERT_TRUE(silentConnection.registerVirtualObject(kObjectPath, &silent));
    ASSERT_TRUE(silentConnection.registerService(ServiceName(302)));
    auto third = generator(303);

    const PeerClient peers = client(first->connection, 300);
    QStringList log;
    bool skippedBeforeTheThird = true;
    third->onMessage = [&](int32_t) { skippedBeforeTheThird = !log.isEmpty(); };
    const GeneratorBroadcast broadcast(peers, kTitle, {first->service, [](int32_t) {}, [](int64_t) {}},
                                       [&](const QString& line) { log << line; });
    broadcast.send(1025);
    EXPECT_EQ(received, (std::vector<Received>{{ServiceName(303), 1025, 0, 0}}));
    EXPECT_FALSE(skippedBeforeTheThird);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(ServiceName(302))) << log[0].toStdString();
    QDBusConnection::disconnectFromBus(silentConnection.name());
}

// A peer that hangs even on the title query holds the broadcast up for the
// reply timeout of 5 s, no longer, and the others still receive.
TEST_F(BusTest, APeerHangingOnTheTitleIsSkippedAfterFiveSeconds) {
    auto first = generator(311);
    QDBusConnection hangingConnection = bus->connect(QStringLiteral("hanging"));
    HangingPeer hanging;
    ASSERT_TRUE(hangingConnection.registerVirtualObject(kObjectPath, &hanging));
    ASSERT_TRUE(hangingConnection.registerService(ServiceName(312)));
    auto third = generator(313);

    const PeerClient peers = client(first->connection);
    QStringList log;
    const GeneratorBroadcast broadcast(peers, kTitle, {first->service, [](int32_t) {}, [](int64_t) {}},
                                       [&](const QString& line) { log << line; });
    QElapsedTimer timer;
    timer.start();
    broadcast.send(1024);
    const qint64 waited = timer.elapsed();
    EXPECT_EQ(received, (std::vector<Received>{{ServiceName(313), 1024, 0, 0}}));
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(ServiceName(312))) << log[0].toStdString();
    // Five seconds: the bus library's timer may fire up to 5 % early, and a busy
    // machine adds a little to the calls around it.
    EXPECT_GE(waited, 4500);
    EXPECT_LT(waited, 7000);
    QDBusConnection::disconnectFromBus(hangingConnection.name());
}

// Two generators broadcasting into each other: each answers the other's call
// while it waits for its own.
TEST_F(BusTest, AGeneratorAnswersCallsWhileItWaitsForItsOwn) {
    auto a = generator(401);
    auto b = generator(402);
    const PeerClient peersA = client(a->connection);
    const PeerClient peersB = client(b->connection);
    const GeneratorBroadcast fromA(peersA, kTitle, {a->service, [](int32_t) {}, [](int64_t) {}},
                                   [](const QString&) {});
    const GeneratorBroadcast fromB(peersB, kTitle, {b->service, [](int32_t) {}, [](int64_t) {}},
                                   [](const QString&) {});
    b->onMessage = [&](int32_t m) {
        if (m == 1024) fromB.send(1026);
    };
    fromA.start(1024);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].who, ServiceName(402));
    EXPECT_EQ(received[1], (Received{ServiceName(401), 1026, 0, 0}));
}

}  // namespace
}  // namespace qvx::remote

namespace qvx::remote {
namespace {

TEST(BusNames, AGeneratorsNameIsThePrefixFollowedByDigitsOnly) {
    const QString prefix = QString::fromLatin1(kServicePrefix);
    EXPECT_TRUE(IsGeneratorService(prefix + "4242"));
    EXPECT_TRUE(IsGeneratorService(ServiceName(1)));
    for (const QString& other :
         {prefix, prefix + "12a", prefix + "-1", prefix + "1.2", prefix + " 1", "x" + prefix + "1",
          prefix.chopped(1) + "1", QString("org.vantrel.Quenvox.Generator"), QString(":1.42"),
          prefix + QChar(0x0663)})  // an Arabic-Indic three
        EXPECT_FALSE(IsGeneratorService(other)) << other.toStdString();
}

// qvx-send run as its own process against the generators of this test.
struct SendRun {
    int status = -1;
    QString out, err;
};

SendRun RunSend(const QStringList& args) {
    QProcess send;
    send.start(QStringLiteral(QVX_SEND), args);
    PumpUntil([&] { return send.state() == QProcess::NotRunning; });
    return {send.exitStatus() == QProcess::NormalExit ? send.exitCode() : -1,
            QString::fromUtf8(send.readAllStandardOutput()), QString::fromUtf8(send.readAllStandardError())};
}

TEST_F(BusTest, SendReachesTheOnlyGeneratorAndListsThemAll) {
    auto only = generator(501);
    const SendRun freq = RunSend({"freq", "1234"});
    EXPECT_EQ(freq.status, 0) << freq.err.toStdString();
    EXPECT_EQ(received, (std::vector<Received>{{ServiceName(501), 1031, 123400, 0}}));

    auto second = generator(502);
    const SendRun list = RunSend({"list"});
    EXPECT_EQ(list.status, 0);
    const QString pid = QString::number(QCoreApplication::applicationPid());
    EXPECT_EQ(list.out, ServiceName(501) + "\t" + pid + "\t" + kTitle + "\n" + ServiceName(502) + "\t" + pid +
                            "\t" + kTitle + "\n");

    const SendRun ambiguous = RunSend({"start"});
    EXPECT_EQ(ambiguous.status, 1);
    EXPECT_TRUE(ambiguous.err.contains("2 generators are running")) << ambiguous.err.toStdString();
    EXPECT_EQ(RunSend({"--pid", "502", "recall", "3"}).status, 0);
    EXPECT_EQ(RunSend({"--all", "stop"}).status, 0);
    const SendRun nobody = RunSend({"--pid", "999999", "start"});
    EXPECT_EQ(nobody.status, 1);
    EXPECT_EQ(nobody.err, "qvx-send: no generator with process id 999999\n");
    const SendRun unnamed = RunSend({"--to", "org.vantrel.Quenvox.Generator.p7", "start"});
    EXPECT_EQ(unnamed.err, "qvx-send: no generator is called org.vantrel.Quenvox.Generator.p7\n");
    EXPECT_EQ(received.size(), 4u);
    EXPECT_EQ(received[1], (Received{ServiceName(502), 1048, 0, 3}));
}

TEST_F(BusTest, SendShowsOtherProgramsTextsWithTheirControlCharactersVisible) {
    auto odd = generator(601, QStringLiteral("Quenvox\x1b]0;owned\x07"));
    const SendRun list = RunSend({"list"});
    EXPECT_EQ(list.status, 0);
    EXPECT_TRUE(list.out.contains("Quenvox\\x1b]0;owned\\x07")) << list.out.toStdString();
    EXPECT_FALSE(list.out.contains(QChar(0x1b)));
}

TEST_F(BusTest, SendPrintsAGeneratorsFailureAtOnceWithItsLineBreak) {
    auto failing = generator(701);
    failing->failure = QStringLiteral("Sound Device Error: \rConnection refused \x1b[2J");
    const SendRun start = RunSend({"start"});
    EXPECT_EQ(start.status, 1);
    EXPECT_EQ(start.err.toStdString(), ServiceName(701).prepend("qvx-send: ").toStdString() +
                                           ": Sound Device Error: \nConnection refused \\x1b[2J\n");
}

TEST_F(BusTest, SendWithBadArgumentsOrNoGeneratorFails) {
    EXPECT_EQ(RunSend({"freq"}).status, 2);
    EXPECT_EQ(RunSend({"--to"}).status, 2);
    const SendRun none = RunSend({"start"});
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.err.contains("no generator is running")) << none.err.toStdString();
}

}  // namespace
}  // namespace qvx::remote
