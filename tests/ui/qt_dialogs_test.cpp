#include "ui/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "qt_app.h"

namespace {

// The box shows the message, keeps the details behind its button, and closes with OK.
TEST(QtDialogsTest, DetailedMessageKeepsTheDetailsInTheBox) {
    qtApp();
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

// A question with a help context: its Help button shows that help and leaves
// the question open for the answer; without a context there is no Help button.
TEST(QtDialogsTest, HelpButtonShowsTheContextAndKeepsTheQuestion) {
    qtApp();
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
    EXPECT_EQ(shown, std::vector<int>{2});

    Seen without;
    answer(without, QMessageBox::No);
    EXPECT_FALSE(dialogs.confirmYesNo("Did you hear any tone at all?", 0));
    EXPECT_FALSE(without.hasHelp);
    EXPECT_EQ(shown, std::vector<int>{2});
}

}  // namespace
