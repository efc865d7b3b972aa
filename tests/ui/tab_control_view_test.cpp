// A tab control on screen: its tab row as tall as its tabs, whenever they were set.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTest>

#include "forms/all.h"
#include "forms/scripted_dialogs.h"
#include "qt_app.h"
#include "ui/form_view.h"

using namespace qvx::forms;

namespace {

struct TabsForm : Form {
    TabsForm() : Form("frmTabs") {
        setClientSize(200, 100);
        tabs.setTabs({"Line 1", "Line 2"});  // before the view is built
        tabs.setBounds({0, 0, 200, 100});
    }
    TabControl tabs{*this, nullptr, "TabControl1"};
};

TEST(TabControlView, TheTabRowIsAsTallAsItsTabs) {
    QtApp();
    ScriptedDialogs dialogs([](const std::string& what) { ADD_FAILURE() << "unexpected " << what; });
    Application app(dialogs);
    TabsForm form;
    qvx::ui::FormView view(form, app);
    view.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.window()));
    auto* bar = view.widgetOf(form.tabs)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->count(), 2);
    EXPECT_GT(bar->height(), 0);
    EXPECT_EQ(bar->height(), bar->sizeHint().height());

    form.tabs.addTab("Line 3");
    EXPECT_EQ(bar->count(), 3);
    EXPECT_EQ(bar->height(), bar->sizeHint().height());
}

}  // namespace
