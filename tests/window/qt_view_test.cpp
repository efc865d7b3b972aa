// The generator window through the real Qt view: what the user types and where
// the focus goes reaches the handlers, and their corrections show on screen.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "forms/recorded_help.h"
#include "generator_fixture.h"
#include "tools/frequency_display_form.h"
#include "ui/form_view.h"

namespace qvx::window::testing {
namespace {

class QtViewTest : public GeneratorTest {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "qt_view_test";
        static char* argv[] = {name, nullptr};
        // Never destroyed: Qt's own statics go first at exit.
        static auto* app = new QApplication(argc, argv);
        (void)app;
    }

    void SetUp() override {
        GeneratorTest::SetUp();
        setSampleRate(44100);
        view = std::make_unique<ui::FormView>(*form, application);
        form->show();
        view->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    }

    void TearDown() override { view.reset(); }

    QLineEdit* lineOf(const forms::Control& control) {
        return qobject_cast<QLineEdit*>(view->widgetOf(control));
    }

    std::unique_ptr<ui::FormView> view;
};

TEST_F(QtViewTest, TypingAStartFrequencyAndTabbingAwayCorrectsItOnScreen) {
    QLineEdit* fInit = lineOf(form->leftPanel.fInit);
    ASSERT_NE(fInit, nullptr);
    fInit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->activeControl() == &form->leftPanel.fInit; }));
    fInit->selectAll();
    QTest::keyClicks(fInit, "1000.1");
    EXPECT_FLOAT_EQ(form->engineState.left.startFreq, 1000.1f / 44100);
    QTest::keyClick(fInit, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->activeControl() != &form->leftPanel.fInit; }));
    EXPECT_EQ(fInit->text().toStdString(), "1000.09998");
    EXPECT_EQ(form->leftPanel.fInit.text(), "1000.09998");
    EXPECT_TRUE(dialogs.records().empty());
}

// An entry that cannot be left keeps the focus: a click elsewhere shows its error
// once and does nothing else, however the click is timed.
TEST_F(QtViewTest, ClickAwayFromABadEntryShowsItsErrorOnceAndDoesNotAct) {
    QLineEdit* fInit = lineOf(form->leftPanel.fInit);
    fInit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->activeControl() == &form->leftPanel.fInit; }));
    fInit->selectAll();
    QTest::keyClicks(fInit, "abc");
    QTest::keyClick(fInit, Qt::Key_Tab);
    QTest::qWait(50);
    const std::vector<std::string> once{"'abc' is not a valid floating point value"};
    EXPECT_EQ(dialogs.messages(), once);
    EXPECT_EQ(form->activeControl(), &form->leftPanel.fInit);

    dialogs.clear();
    QTest::mouseClick(view->widgetOf(form->btnON), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(dialogs.messages(), once);
    EXPECT_FALSE(form->AudioOut1.Active());
    EXPECT_EQ(form->activeControl(), &form->leftPanel.fInit);

    fInit->selectAll();
    QTest::keyClicks(fInit, "500");
    form->setActiveControl(&form->btnON);  // the program moves the focus meanwhile
    QTest::qWait(50);
    QTest::mouseClick(view->widgetOf(form->btnON), Qt::LeftButton);
    EXPECT_TRUE(form->AudioOut1.Active()) << "a good entry lets the click through";
    EXPECT_EQ(dialogs.messages(), once);
}

// A number the program writes shows from its first character (the sign, the
// leading digits), not scrolled to its tail.
TEST_F(QtViewTest, TextWrittenByTheProgramShowsItsFirstCharacter) {
    struct Case {
        forms::Edit& edit;
        const char* text;
    };
    for (const Case& c : {Case{form->leftPanel.fInit, "1059.46313476563"}, Case{form->PhaseEdit, "-30.56"},
                          Case{form->Duration, "300000.12345"}}) {
        SCOPED_TRACE(c.text);
        QLineEdit* line = lineOf(c.edit);
        c.edit.setText(c.text);
        ASSERT_EQ(line->text().toStdString(), c.text);
        EXPECT_EQ(line->cursorPosition(), 0);
        // The first character is drawn inside the box: the cursor before it sits at the left.
        EXPECT_LT(line->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), line->width() / 4);
    }
}

TEST_F(QtViewTest, CommandsWithoutAHandlerAreDisabledOnScreen) {
    form->memories.Mem1.onClick = nullptr;
    EnableCommand(form->memories.Mem1, true);
    EXPECT_FALSE(view->widgetOf(form->memories.Mem1)->isEnabled());
    EXPECT_TRUE(view->widgetOf(form->btnON)->isEnabled());
}

// F1 on screen asks for the help of the focused control's window: the output
// settings window's page from its rate list, the File menu's from an open File menu.
TEST_F(QtViewTest, F1OpensTheHelpOfTheFocusedControlAndTheOpenMenu) {
    forms::RecordedHelp help;
    application.setHelpViewer(&help);
    tools::TfrmSettings& settings = program->outputSettings();
    ui::FormView settingsView(settings, application);
    settings.show();
    settingsView.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settingsView.window()));
    QWidget* rates = settingsView.widgetOf(settings.FsList);
    rates->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings.activeControl() == &settings.FsList; }));
    QTest::keyClick(rates, Qt::Key_F1);
    EXPECT_EQ(help.requests, std::vector<std::string>{"context /opt/quenvox/help/index.html 2"});

    help.requests.clear();
    auto* file = view->window()->findChild<QMenuBar*>()->actions().front()->menu();
    ASSERT_NE(file, nullptr);
    file->popup(view->window()->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    QTest::keyClick(file, Qt::Key_F1);
    EXPECT_EQ(help.requests, std::vector<std::string>{"context /opt/quenvox/help/index.html 5"});
    EXPECT_FALSE(file->isVisible()) << "the menu gives way to the page";
}

// A memory name too long for its button keeps its beginning, ends in an ellipsis
// and shows whole as the button's tool tip; a short one shows as it is.
TEST_F(QtViewTest, ALongMemoryNameIsCutAtItsEndAndShownWholeAsATip) {
    auto* button = qobject_cast<QPushButton*>(view->widgetOf(form->memories.Mem1));
    ASSERT_NE(button, nullptr);
    const std::string name = "Left channel sweep 20 Hz to 20 kHz";
    form->memories.Mem1.setCaption(name);
    EXPECT_TRUE(button->text().startsWith("Left")) << button->text().toStdString();
    EXPECT_TRUE(button->text().endsWith(QChar(0x2026))) << button->text().toStdString();
    EXPECT_EQ(button->toolTip().toStdString(), name);
    form->memories.Mem1.setCaption("1 kHz");
    EXPECT_EQ(button->text(), "1 kHz");
    EXPECT_TRUE(button->toolTip().isEmpty());
}

// The device list has no pictures: it is drawn as a plain list, not by the
// picture lists' owner drawing (whose text starts 24 px in).
TEST_F(QtViewTest, TheDeviceListLooksLikeAPlainList) {
    QWidget* devices = view->widgetOf(form->WaveDevice);
    ASSERT_NE(devices, nullptr);
    QComboBox plain(devices->parentWidget());
    plain.setGeometry(devices->geometry());
    plain.setFont(devices->font());
    for (const forms::ComboItem& item : form->WaveDevice.items())
        plain.addItem(QString::fromStdString(item.caption));
    plain.setCurrentIndex(form->WaveDevice.itemIndex());
    plain.show();
    form->setActiveControl(&form->btnON);
    EXPECT_EQ(devices->grab().toImage(), plain.grab().toImage());
}

// The display's text stands in the middle of its height, in stereo's two lines too.
TEST_F(QtViewTest, TheFrequencyDisplaysTextIsCentredInItsHeight) {
    form->cboChannels.userSelect(engine::STEREO);
    tools::TfrmFrequencyDisplay& display = program->frequencyDisplay();
    ui::FormView displayView(display, application, view.get());
    display.show();
    display.setClientSize(300, 0);
    display.setDisplayText("1000 Hz\r1000 Hz");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(displayView.window()));
    const QImage image = displayView.widgetOf(display.lblDisplay)->grab().toImage();
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGreen(image.pixel(x, y)) > 128) {
                if (top < 0) top = y;
                bottom = y;
            }
    ASSERT_GE(top, 0) << "no green text";
    EXPECT_NEAR(top, image.height() - 1 - bottom, image.height() / 10) << top << " " << bottom;
}

// The waveform list opens just as tall as its items: no empty rows below them.
TEST_F(QtViewTest, TheWaveformListOpensAsTallAsItsItems) {
    auto* list = qobject_cast<QComboBox*>(view->widgetOf(form->leftPanel.waveForm));
    ASSERT_NE(list, nullptr);
    view->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    list->showPopup();
    QAbstractItemView* items = list->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return items->isVisible(); }));
    const auto top = [&](int row) { return items->visualRect(items->model()->index(row, 0)).top(); };
    const int step = top(1) - top(0);
    const int free = items->viewport()->height() - (top(list->count() - 1) + step);
    EXPECT_GE(free, 0);
    EXPECT_LT(free, step / 2) << "the list leaves " << free << " px below its items";
    list->hidePopup();
}

}  // namespace
}  // namespace qvx::window::testing