#include "ui/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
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

}  // namespace
