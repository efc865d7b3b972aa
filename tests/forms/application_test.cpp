// The application object: the general error box and the entry-point guard, time, message pump.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "forms/all.h"
#include "forms/recorded_help.h"
#include "forms/scripted_dialogs.h"

using namespace qvx::forms;

namespace {

struct Fixture : ::testing::Test {
    ScriptedDialogs dialogs{[](const std::string& what) { ADD_FAILURE() << "unexpected " << what; }};
    ManualClock clock;
    Application app{dialogs, clock};
    Form form{"frmGenerator"};
    Edit edit{form, nullptr, "fInitLeft"};
};

TEST_F(Fixture, GuardShowsTheErrorAndKeepsGoing) {
    edit.onChange = [] { throw std::invalid_argument("'1,5' is not a valid floating point value"); };
    EXPECT_FALSE(app.guard([&] { edit.setText("1,5"); }));
    EXPECT_EQ(edit.text(), "1,5") << "the typed text stays";
    EXPECT_TRUE(app.guard([&] { edit.onChange = nullptr; }));
    EXPECT_FALSE(app.guard([] { throw 42; }));
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"'1,5' is not a valid floating point value",
                                                            "An unknown error occurred."}));
}

TEST_F(Fixture, EntriesFromOutsideRunBehindTheGuard) {
    int calls = 0;
    const std::function<bool(int, int&)> fill = app.entry([&](int n, int& size) {
        ++calls;
        if (n < 0) throw std::invalid_argument("'x' is not a valid integer value");
        size = n;
        return true;
    });
    int size = 0;
    EXPECT_TRUE(fill(512, size));
    EXPECT_EQ(size, 512) << "arguments by reference reach the handler";
    EXPECT_FALSE(fill(-1, size)) << "a failed entry answers false";
    const std::function<void()> notice = app.entry([] { throw std::runtime_error("Cannot open file"); });
    notice();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(dialogs.messages(),
              (std::vector<std::string>{"'x' is not a valid integer value", "Cannot open file"}));
}

TEST_F(Fixture, CodeInitiatedEventsPropagateToTheWriter) {
    edit.onChange = [] { throw std::runtime_error("Cannot open file"); };
    EXPECT_THROW(edit.setText("x"), std::runtime_error);
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(Fixture, TicksFollowTheClock) {
    const auto start = app.tickCount();
    EXPECT_TRUE(app.wait(100));
    clock.advance(5);
    EXPECT_EQ(app.tickCount() - start, 105);
}

// The one event loop the waits pump, made for a test.
struct EventLoop {
    int argc = 1;
    char name[12] = "forms_tests";
    char* argv[1] = {name};
    QCoreApplication loop{argc, argv};
};

TEST_F(Fixture, ProcessMessagesRunsPendingEvents) {
    EventLoop events;
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    app.processMessages();
    EXPECT_TRUE(ran);
}

TEST_F(Fixture, AWaitHandlesEventsUntilItsDeadlineOnTheClock) {
    EventLoop events;
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    EXPECT_TRUE(app.wait(100));
    EXPECT_TRUE(ran);
    EXPECT_EQ(clock.milliseconds(), 100);

    int looks = 0;
    EXPECT_TRUE(app.waitUntil([&] { return ++looks, clock.milliseconds() >= 135; }, 1000));
    EXPECT_LT(clock.milliseconds(), 200) << "the condition ends the wait";
    EXPECT_GT(looks, 1);
    EXPECT_FALSE(app.waitUntil([] { return false; }, 50));
    EXPECT_GE(clock.milliseconds(), 185);
}

TEST_F(Fixture, EndingTheProgramEndsNestedWaitsAtOnce) {
    EventLoop events;
    bool innerEnded = false;
    QTimer::singleShot(0, [&] {
        // A wait inside a handler that runs during the outer wait.
        QTimer::singleShot(0, [&] { app.terminate(); });
        innerEnded = !app.wait(60000);
    });
    EXPECT_FALSE(app.waitUntil([] { return false; }));
    EXPECT_TRUE(innerEnded);
    EXPECT_LT(clock.milliseconds(), 60000);
    EXPECT_FALSE(app.wait(10)) << "later waits end at once too";
    EXPECT_TRUE(app.terminated());
}

TEST(ApplicationWait, OnTheRealClockTimersFireDuringTheWait) {
    EventLoop events;
    ScriptedDialogs dialogs;
    Application app(dialogs);
    bool fired = false;
    QTimer::singleShot(20, [&] { fired = true; });
    EXPECT_TRUE(app.waitUntil([&] { return fired; }, 60000));
}

TEST_F(Fixture, BringToFrontUsesTheViewsHook) {
    app.bringToFront();  // no hook yet: nothing happens
    int raised = 0;
    app.setBringToFrontHook([&] { ++raised; });
    app.bringToFront();
    EXPECT_EQ(raised, 1);
}

}  // namespace

namespace {

// Every help request goes to the viewer, which is told the help file of the moment.
TEST_F(Fixture, HelpCommandsMapOntoTheViewer) {
    RecordedHelp help;
    EXPECT_TRUE(app.helpCommand(HELP_CONTEXT, 2)) << "without a viewer the request is dropped, still handled";
    app.setHelpViewer(&help);
    app.setHelpFile("/opt/q/help/index.html");
    const struct {
        std::uint16_t command;
        std::int32_t data;
        std::string keyword;
        std::string request;
    } cases[] = {
        {HELP_CONTEXT, 2, "", "context /opt/q/help/index.html 2"},
        {HELP_CONTEXTPOPUP, 4, "", "context /opt/q/help/index.html 4"},
        {HELP_KEY, 0, "sweep", "index /opt/q/help/index.html sweep"},
        {HELP_QUIT, 0, "", "close"},
        {HELP_CONTENTS, 0, "", "topic /opt/q/help/index.html"},
        {0x105, 7, "", "topic /opt/q/help/index.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        help.requests.clear();
        EXPECT_TRUE(app.helpCommand(c.command, c.data, c.keyword));
        EXPECT_EQ(help.requests, std::vector<std::string>{c.request});
    }
    help.requests.clear();
    app.contextHelp(0);
    EXPECT_EQ(help.requests, std::vector<std::string>{"topic /opt/q/help/index.html"})
        << "F1 without a context";
}

// F1 asks for the context of the focused control or its nearest parent with
// one, then the form's; a menu item for its own or its nearest parent item's.
TEST(HelpContext, NearestOwnerWithOneAnswers) {
    Form form{"frm"};
    GroupBox group{form, nullptr, "group"};
    Edit inner{form, &group, "inner"};
    Edit own{form, &group, "own"};
    MainMenu menu{form, "menu"};
    MenuItem file{menu, "File1", "&File"};
    MenuItem run{file, "RunScript1", "&Run"};
    MenuItem exit{file, "Exit1", "E&xit"};
    MenuItem tools{menu, "Tools1", "&Tools"};
    MenuItem test{tools, "Test1", "&Test"};
    EXPECT_EQ(HelpContextOf(form), 0) << "nothing has a context";
    form.setHelpContext(1);
    group.setHelpContext(3);
    own.setHelpContext(7);
    file.setHelpContext(5);
    run.setHelpContext(4);
    EXPECT_EQ(HelpContextOf(form), 1) << "no focus: the form's";
    inner.setFocus();
    EXPECT_EQ(HelpContextOf(form), 3) << "the parent group's";
    own.setFocus();
    EXPECT_EQ(HelpContextOf(form), 7);
    EXPECT_EQ(HelpContextOf(run), 4);
    EXPECT_EQ(HelpContextOf(exit), 5) << "the File menu's";
    EXPECT_EQ(HelpContextOf(test), 1) << "no item has one: the form's";
}

}  // namespace
