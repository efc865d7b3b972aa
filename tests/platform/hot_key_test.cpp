// The hot key against a real X server: run under scripts/with-xvfb.sh, which
// provides a fresh Xvfb. Key presses come from xdotool through the test extension.
#include "platform/hot_key.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <memory>
#include <vector>

using qvx::platform::GlobalHotKeys;
using qvx::platform::HotKeyControl;
using qvx::platform::HotKeyShift;
using qvx::platform::keySymbolInsert;

namespace {

constexpr int safetyTimeoutMs = 10000;

// Records the ids a hot key set reports and lets a test wait for them.
class PressLog {
public:
    GlobalHotKeys::PressHandler handler() {
        return [this](int id) {
            ids.push_back(id);
            if (waiting_) waiting_->quit();
        };
    }

    // Runs the event loop until `count` presses have arrived or the safety timeout passed.
    bool waitFor(std::size_t count) {
        QEventLoop loop;
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, &loop, &QEventLoop::quit);
        safety.start(safetyTimeoutMs);
        waiting_ = &loop;
        while (ids.size() < count && safety.isActive()) loop.exec();
        waiting_ = nullptr;
        return ids.size() >= count;
    }

    std::vector<int> ids;

private:
    QEventLoop* waiting_ = nullptr;
};

// Runs xdotool and gives its exit status, or -1 when it did not finish within
// the safety timeout (it can wait forever for a window that never shows).
int Xdotool(const QStringList& arguments) {
    QProcess process;
    process.start("xdotool", arguments);
    if (!process.waitForFinished(safetyTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void SendKeys(const QStringList& keys) {
    ASSERT_EQ(Xdotool(QStringList{"key"} + keys), 0) << keys.join(' ').toStdString();
}

// Another client's window that holds the input focus while the test presses keys.
class FocusHolder {
public:
    FocusHolder() {
        window_.start("xmessage", {"-name", "qvxfocusholder", "focus holder"});
        // The window may be found before it can take the focus: try again until it has it.
        QElapsedTimer waited;
        waited.start();
        int focused = -1;
        while (focused != 0 && waited.elapsed() < safetyTimeoutMs) {
            focused = Xdotool(
                {"search", "--onlyvisible", "--classname", "qvxfocusholder", "windowfocus", "--sync"});
            if (focused != 0) QThread::msleep(50);
        }
        EXPECT_EQ(focused, 0) << "the other window did not get the focus";
    }
    ~FocusHolder() {
        window_.kill();
        window_.waitForFinished();
    }

private:
    QProcess window_;
};

class HotKeyTest : public testing::Test {
protected:
    static void SetUpTestSuite() { otherWindow_ = std::make_unique<FocusHolder>(); }
    static void TearDownTestSuite() { otherWindow_.reset(); }

    static inline std::unique_ptr<FocusHolder> otherWindow_;
    PressLog first_;
    PressLog second_;
};

}  // namespace

TEST_F(HotKeyTest, PressReachesTheHandlerWhileAnotherWindowHasTheFocus) {
    GlobalHotKeys keys(first_.handler());
    ASSERT_TRUE(keys.registerHotKey(1, HotKeyControl, keySymbolInsert));
    ASSERT_TRUE(keys.registerHotKey(7, HotKeyControl | HotKeyShift, keySymbolInsert));

    SendKeys({"ctrl+shift+Insert"});
    SendKeys({"ctrl+Insert"});
    ASSERT_TRUE(first_.waitFor(2));
    EXPECT_EQ(first_.ids, (std::vector<int>{7, 1}));
}

TEST_F(HotKeyTest, SecondInstanceFailsUntilTheFirstReleases) {
    GlobalHotKeys firstInstance(first_.handler());
    GlobalHotKeys secondInstance(second_.handler());
    ASSERT_TRUE(firstInstance.registerHotKey(1, HotKeyControl, keySymbolInsert));
    EXPECT_FALSE(secondInstance.registerHotKey(1, HotKeyControl, keySymbolInsert));

    SendKeys({"ctrl+Insert"});
    ASSERT_TRUE(first_.waitFor(1));
    EXPECT_TRUE(second_.ids.empty());

    firstInstance.unregisterHotKey(1);
    ASSERT_TRUE(secondInstance.registerHotKey(1, HotKeyControl, keySymbolInsert));
    SendKeys({"ctrl+Insert"});
    ASSERT_TRUE(second_.waitFor(1));
    EXPECT_EQ(first_.ids.size(), 1u);
}

TEST_F(HotKeyTest, InstanceEndReleasesTheKey) {
    {
        GlobalHotKeys ended(first_.handler());
        ASSERT_TRUE(ended.registerHotKey(1, HotKeyControl, keySymbolInsert));
    }
    GlobalHotKeys next(second_.handler());
    EXPECT_TRUE(next.registerHotKey(1, HotKeyControl, keySymbolInsert));
}

TEST_F(HotKeyTest, RefusesTakenIdsAndCombinations) {
    GlobalHotKeys keys(first_.handler());
    ASSERT_TRUE(keys.registerHotKey(1, HotKeyControl, keySymbolInsert));
    EXPECT_FALSE(keys.registerHotKey(1, HotKeyShift, keySymbolInsert)) << "id in use";
    EXPECT_FALSE(keys.registerHotKey(2, HotKeyControl, keySymbolInsert)) << "combination in use";
    EXPECT_FALSE(keys.registerHotKey(3, 0x8000, keySymbolInsert)) << "unknown modifier";
    EXPECT_FALSE(keys.registerHotKey(4, HotKeyControl, 0x00ffffff)) << "key symbol without a key";
}

TEST_F(HotKeyTest, HandlerMayReleaseItsOwnKey) {
    GlobalHotKeys* self = nullptr;
    std::vector<int> ids;
    QEventLoop loop;
    GlobalHotKeys keys([&](int id) {
        ids.push_back(id);
        self->unregisterHotKey(id);
        loop.quit();
    });
    self = &keys;
    ASSERT_TRUE(keys.registerHotKey(1, HotKeyControl, keySymbolInsert));
    SendKeys({"ctrl+Insert"});
    QTimer::singleShot(safetyTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(ids, std::vector<int>{1});
    EXPECT_TRUE(GlobalHotKeys(nullptr).registerHotKey(1, HotKeyControl, keySymbolInsert));
}

TEST_F(HotKeyTest, HandlerMayEndTheInstance) {
    QEventLoop loop;
    std::unique_ptr<GlobalHotKeys> keys;
    keys = std::make_unique<GlobalHotKeys>([&](int id) {
        first_.ids.push_back(id);
        keys.reset();
        loop.quit();
    });
    ASSERT_TRUE(keys->registerHotKey(1, HotKeyControl, keySymbolInsert));
    SendKeys({"ctrl+Insert", "ctrl+Insert"});
    QTimer::singleShot(safetyTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(first_.ids, std::vector<int>{1});
    EXPECT_EQ(keys, nullptr);
}

class HotKeyLockTest : public HotKeyTest, public testing::WithParamInterface<const char*> {};

TEST_P(HotKeyLockTest, FiresWhateverTheLockState) {
    GlobalHotKeys keys(first_.handler());
    ASSERT_TRUE(keys.registerHotKey(1, HotKeyControl, keySymbolInsert));
    SendKeys({GetParam()});
    SendKeys({"ctrl+Insert"});
    const bool arrived = first_.waitFor(1);
    SendKeys({GetParam()});
    EXPECT_TRUE(arrived) << "no press with " << GetParam() << " on";
}

INSTANTIATE_TEST_SUITE_P(Locks, HotKeyLockTest, testing::Values("Caps_Lock", "Num_Lock"));

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
