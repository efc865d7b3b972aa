#include "ui/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "qt_app.h"
#include "forms/application.h"
#include "forms/scripted_dialogs.h"
#include "ui/desktop_help.h"
#include "window/messages.h"

namespace {

// The box shows the message, keeps the details behind its button, and closes with OK.
TEST(QtDialogsTest, DetailedMessageKeepsTheDetailsInTheBox) {
    QtApp();
    QString text;
    QString details;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        text = box->text();
        details = box->detailedText();
        box->accept();
    });
    qvx::ui::QtDialogs("Quenvox").showDetailedMessage(
        "File Access Error, cannot write file.",
        "Cannot write \"/media/full/a.wav\": No space left on device");
    EXPECT_EQ(text, "File Access Error, cannot write file.");
    EXPECT_EQ(details, "Cannot write \"/media/full/a.wav\": No space left on device");
}

// Errors show the error icon, questions the question icon, and Enter answers
// with the default button: the one asked for, Save for a question whether to save.
TEST(QtDialogsTest, IconsAndDefaultButtonsFitTheQuestion) {
    QtApp();
    qvx::ui::QtDialogs dialogs("Quenvox");
    struct Seen {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString defaultButton;
    };
    std::vector<Seen> seen;
    const auto enterAtOnce = [&] {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seen.push_back({box->icon(), box->defaultButton() ? box->defaultButton()->text() : QString()});
            QTest::keyClick(box, Qt::Key_Return);
        });
    };
    enterAtOnce();
    dialogs.showError("Sound Device Error");
    enterAtOnce();
    dialogs.showMessage("Pause in script");
    enterAtOnce();
    EXPECT_FALSE(dialogs.confirmYesNo("Did your computer freeze?", 0, qvx::forms::DefaultAnswer::No));
    enterAtOnce();
    EXPECT_TRUE(dialogs.confirmYesNo("Did you hear any tone at all?", 0, qvx::forms::DefaultAnswer::Yes));
    enterAtOnce();
    EXPECT_EQ(dialogs.askToSave("Save the script first?"), qvx::forms::SaveAnswer::Save);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(seen[1].icon, QMessageBox::Information);
    EXPECT_EQ(seen[2].icon, QMessageBox::Question);
    EXPECT_EQ(seen[2].defaultButton.remove('&'), "No");
    EXPECT_EQ(seen[3].defaultButton.remove('&'), "Yes");
    EXPECT_EQ(seen[4].icon, QMessageBox::Question);
    EXPECT_EQ(seen[4].defaultButton.remove('&'), "Save");
}

// A question with a help context: its Help button shows that help and leaves
// the question open for the answer; without a context there is no Help button.
TEST(QtDialogsTest, HelpButtonShowsTheContextAndKeepsTheQuestion) {
    QtApp();
    qvx::ui::QtDialogs dialogs("Quenvox");
    std::vector<int> shown;
    dialogs.setHelp([&](int context) { shown.push_back(context); });
    struct Seen {
        bool hasHelp = false;
        bool openAfterHelp = false;
    };
    const auto answer = [](Seen& seen, QMessageBox::StandardButton reply) {
        QTimer::singleShot(0, [&seen, reply] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            if (QAbstractButton* help = box->button(QMessageBox::Help)) {
                seen.hasHelp = true;
                help->click();
                QTest::keyClick(box, Qt::Key_F1);
                seen.openAfterHelp = box->isVisible();
            }
            box->button(reply)->click();
        });
    };
    Seen withContext;
    answer(withContext, QMessageBox::Ok);
    EXPECT_TRUE(dialogs.confirmOkCancel("First test", 2));
    EXPECT_TRUE(withContext.hasHelp);
    EXPECT_TRUE(withContext.openAfterHelp);
    EXPECT_EQ(shown, (std::vector<int>{2, 2})) << "the button, then F1";

    Seen without;
    answer(without, QMessageBox::No);
    EXPECT_FALSE(dialogs.confirmYesNo("Did you hear any tone at all?", 0, qvx::forms::DefaultAnswer::Yes));
    EXPECT_FALSE(without.hasHelp);
    EXPECT_EQ(shown, (std::vector<int>{2, 2}));
}

}  // namespace

namespace {

// The desktop's opener gets the page of a context, found by the program's
// table; the other requests open the help file itself.
TEST(DesktopHelpTest, OpensFileUrlsOfThePages) {
    std::vector<QUrl> opened;
    qvx::ui::DesktopHelp help([](const std::string& file,
                                 int context) { return context == 2 ? "/opt/q/help/2-output.html" : file; },
                              [](const std::string& path) { ADD_FAILURE() << "told a failure for " << path; },
                              [&](const QUrl& url) {
                                  opened.push_back(url);
                                  return true;
                              });
    help.showContext("/opt/q/help/index.html", 2);
    help.showContext("/opt/q/help/index.html", 9);
    help.showIndex("/opt/q/help/index.html", "sweep");
    help.showTopic("/opt/q/help/index.html");
    help.closeAll();
    help.showTopic("");
    const QUrl index = QUrl("file:///opt/q/help/index.html");
    EXPECT_EQ(opened, (std::vector<QUrl>{QUrl("file:///opt/q/help/2-output.html"), index, index, index}));
}

// An opener that does not start is told in one box with the page's path, shown
// after the request's handler has returned, however often F1 was pressed before.
TEST(DesktopHelpTest, AnOpenerThatDoesNotStartIsToldInOneBoxWithThePath) {
    QtApp();
    qvx::forms::ScriptedDialogs dialogs;
    qvx::forms::Application application(dialogs);
    application.setHelpFile("/opt/q/help/index.html");
    int tries = 0;
    qvx::ui::DesktopHelp help(
        [](const std::string&, int) { return std::string("/opt/q/help/2-output.html"); },
        [&](const std::string& page) { application.showOnce(qvx::window::kHelpNotOpenedText + page + "'."); },
        [&](const QUrl&) {
            ++tries;
            return false;
        });
    application.setHelpViewer(&help);
    application.helpContext(2);
    application.contextHelp(2);
    EXPECT_TRUE(dialogs.records().empty()) << "no box inside the request's handler";
    application.processMessages();
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{"Help Error, cannot open the help page '/opt/q/help/2-output.html'."});
}

}  // namespace
