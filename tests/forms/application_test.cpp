// The application object: the general error box and the entry-point guard, time, message pump.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <stdexcept>

#include "forms/all.h"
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

TEST_F(Fixture, CodeInitiatedEventsPropagateToTheWriter) {
    edit.onChange = [] { throw std::runtime_error("Cannot open file"); };
    EXPECT_THROW(edit.setText("x"), std::runtime_error);
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(Fixture, TicksFollowTheClock) {
    const auto start = app.tickCount();
    app.sleep(100);
    clock.advance(5);
    EXPECT_EQ(app.tickCount() - start, 105);
}

TEST_F(Fixture, ProcessMessagesRunsPendingEvents) {
    int argc = 1;
    char name[] = "forms_tests";
    char* argv[] = {name};
    QCoreApplication loop(argc, argv);
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    app.processMessages();
    EXPECT_TRUE(ran);
}

TEST_F(Fixture, BringToFrontUsesTheViewsHook) {
    app.bringToFront();  // no hook yet: nothing happens
    int raised = 0;
    app.setBringToFrontHook([&] { ++raised; });
    app.bringToFront();
    EXPECT_EQ(raised, 1);
}

}  // namespace
