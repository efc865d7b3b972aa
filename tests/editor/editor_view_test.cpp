// The editor's window on screen (offscreen platform): one tab per script line,
// and the Delete submenu offers exactly those lines.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>

#include "editor/main_form.h"
#include "forms/scripted_dialogs.h"
#include "ui/form_view.h"

namespace {

QStringList VisibleTexts(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions)
        if (action->isVisible()) texts << action->text();
    return texts;
}

TEST(EditorView, ShowsOneTabAndOneDeleteItemPerLine) {
    static int argc = 1;
    static char name[] = "editor_view_tests";
    static char* argv[] = {name, nullptr};
    QApplication qt(argc, argv);
    qvx::forms::ScriptedDialogs dialogs(
        [](const std::string& what) { ADD_FAILURE() << "unexpected " << what; });
    qvx::forms::Application application(dialogs);
    qvx::editor::TMainForm form(application, "/opt/quenvox");
    qvx::ui::FormView view(form, application);
    view.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.window()));

    form.LoadScript("delay 1\r\npause\r\nplay 2 /p/a.qvx\r\nend\r\n");
    auto* bar = view.widgetOf(form.TabControl1)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    QStringList tabs;
    for (int i = 0; i < bar->count(); ++i) tabs << bar->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Line 1", "Line 2", "Line 3", "Line 4", "Line 5"}));
    EXPECT_EQ(bar->currentIndex(), 0);

    QMenu* edit = nullptr;
    for (QAction* action : view.window()->findChild<QMenuBar*>()->actions())
        if (action->text() == "&Edit") edit = action->menu();
    ASSERT_NE(edit, nullptr);
    QMenu* remove = edit->actions().back()->menu();
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(VisibleTexts(remove->actions()), tabs);

    dialogs.answerToSave(qvx::forms::SaveAnswer::DontSave);
    form.NewScript1.click();
    EXPECT_EQ(bar->count(), 1);
    EXPECT_EQ(VisibleTexts(remove->actions()), QStringList{"Line 1"});
}

}  // namespace
