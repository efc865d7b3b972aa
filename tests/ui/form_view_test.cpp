// The Qt view driven offscreen: user input reaches the model, model changes show on the widgets.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <stdexcept>

#include "forms/all.h"
#include "forms/scripted_dialogs.h"
#include "qt_app.h"
#include "ui/form_view.h"

using namespace qvx::forms;

namespace {

struct TestForm : Form {
    TestForm() : Form("frmTest") {
        setCaption("Test");
        setClientSize(300, 200);
        group.setBounds({8, 8, 200, 120});
        group.setCaption("Left channel");
        first.setBounds({8, 20, 80, 21});
        second.setBounds({8, 50, 80, 21});
        unit.setBounds({100, 20, 30, 13});
        unit.setCaption("Hz");
        loop.setBounds({8, 80, 80, 17});
        loop.setCaption("Loop");
        waveform.setBounds({8, 140, 137, 21});
        waveform.setItems({{"sine", "TESTPIC"}, {"square", ""}});
        level.setBounds({220, 8, 30, 150});
        level.setRange(0, 100);
        level.setOrientation(Orientation::Vertical);
        on.setBounds({220, 170, 32, 23});
        on.setCaption("ON");
        on.setDefault(true);
    }
    GroupBox group{*this, nullptr, "GroupBox12"};
    Edit first{*this, &group, "fInitLeft"};
    Edit second{*this, &group, "fFinalLeft"};
    Label unit{*this, &group, "Label6"};
    CheckBox loop{*this, &group, "Loop"};
    ComboBox waveform{*this, nullptr, "WaveFormLeft"};
    TrackBar level{*this, nullptr, "barAmplitudeLeft"};
    Button on{*this, nullptr, "btnON"};
    Shape lamp{*this, nullptr, "LED"};
    MainMenu menu{*this, "MainMenu1"};
    MenuItem file{menu, "File1", "&File"};
    MenuItem saveWave{file, "SaveWaveFile1", "Save WAVE file", "Ctrl+T"};
    MenuItem exit{file, "Exit1", "E&xit", "Ctrl+X"};
    MenuItem tools{menu, "Recall1", "&Tools"};
    MenuItem test{tools, "CompatibilityTest1", "Performance test", "Ctrl+T"};
};

class FormViewTest : public ::testing::Test {
protected:
    FormViewTest() {
        view.window()->show();
        view.window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.window()));
    }

    template <class W>
    W* widget(const Control& control) {
        return qobject_cast<W*>(view.widgetOf(control));
    }

    QApplication& qt = QtApp();
    ScriptedDialogs dialogs{[](const std::string& what) { ADD_FAILURE() << "unexpected " << what; }};
    Application app{dialogs};
    TestForm form;
    qvx::ui::FormView view{form, app};
    std::vector<std::string> log;
};

TEST_F(FormViewTest, TypingRaisesChangeThenExitOnFocusMove) {
    form.first.onChange = [&] { log.push_back("change " + form.first.text()); };
    form.first.onExit = [&] { log.push_back("exit " + form.first.text()); };
    auto* first = widget<QLineEdit>(form.first);
    first->setFocus();
    QTest::keyClicks(first, "42");
    widget<QLineEdit>(form.second)->setFocus();
    EXPECT_EQ(log, (std::vector<std::string>{"change 4", "change 42", "exit 42"}));
    EXPECT_EQ(form.activeControl(), &form.second);
}

TEST_F(FormViewTest, FailingExitShowsTheErrorAndKeepsTheFocus) {
    form.first.onExit = [&] { throw std::invalid_argument("'x' is not a valid floating point value"); };
    auto* first = widget<QLineEdit>(form.first);
    first->setFocus();
    QTest::keyClicks(first, "x");
    widget<QLineEdit>(form.second)->setFocus();
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"'x' is not a valid floating point value"}));
    EXPECT_EQ(form.activeControl(), &form.first);
    EXPECT_TRUE(QTest::qWaitFor([&] { return first->hasFocus(); }));
}

TEST_F(FormViewTest, ShortcutReachesTheFirstItemEvenInsideAnEdit) {
    for (MenuItem* item : {&form.saveWave, &form.exit, &form.test}) {
        item->onClick = [&](MenuItem& sender) { log.push_back(sender.name()); };
    }
    auto* first = widget<QLineEdit>(form.first);
    first->setFocus();
    QTest::keyClicks(first, "abc");
    QTest::keyClick(first, Qt::Key_T, Qt::ControlModifier);
    form.saveWave.setEnabled(false);
    QTest::keyClick(first, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(log, (std::vector<std::string>{"SaveWaveFile1", "CompatibilityTest1"}));
}

// Exit's Ctrl+X cuts inside an entry and quits elsewhere.
TEST_F(FormViewTest, TheEditingKeysEditAnEntrysText) {
    form.exit.onClick = [&](MenuItem& sender) { log.push_back(sender.name()); };
    auto* first = widget<QLineEdit>(form.first);
    first->setFocus();
    QTest::keyClicks(first, "abc");
    QTest::keyClick(first, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(first, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(first->text(), "");
    QTest::keyClick(first, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(first, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(first->text(), "abcabc");
    QTest::keyClick(first, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(first->text(), "abc");
    EXPECT_TRUE(log.empty());
    widget<QPushButton>(form.on)->setFocus();
    QTest::keyClick(widget<QPushButton>(form.on), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(log, std::vector<std::string>{"Exit1"});
}

TEST_F(FormViewTest, EnterPressesTheDefaultButton) {
    form.on.onClick = [&] { log.push_back("on"); };
    form.first.onKeyDown = [&](Control&, int& key) { log.push_back("key " + std::to_string(key)); };
    widget<QLineEdit>(form.first)->setFocus();
    QTest::keyClick(widget<QLineEdit>(form.first), Qt::Key_Return);
    EXPECT_EQ(log, (std::vector<std::string>{"key 13", "on"}));
}

TEST_F(FormViewTest, ModelChangesShowAtOnce) {
    auto* group = widget<QGroupBox>(form.group);
    auto* label = widget<QLabel>(form.unit);
    auto* first = widget<QLineEdit>(form.first);
    form.group.setEnabled(false);
    EXPECT_FALSE(first->isEnabled()) << "disabled with its group";
    form.group.setEnabled(true);
    form.second.setVisible(false);
    EXPECT_FALSE(widget<QLineEdit>(form.second)->isVisible());
    form.group.setCaption("Right channel");
    EXPECT_EQ(group->title(), "Right channel");
    form.unit.setCaption("kHz");
    EXPECT_EQ(label->text(), "kHz");
    form.first.setText("1000");
    EXPECT_EQ(first->text(), "1000");
    form.on.setBold(true);
    EXPECT_TRUE(widget<QPushButton>(form.on)->font().bold());
    EXPECT_TRUE(widget<QPushButton>(form.on)->isDefault());
    form.waveform.setTextColor(Color::grey());
    EXPECT_EQ(widget<QComboBox>(form.waveform)->palette().color(QPalette::Text), QColor(128, 128, 128));
    form.waveform.setItemIndex(1);
    EXPECT_EQ(widget<QComboBox>(form.waveform)->currentIndex(), 1);
    form.level.setPositionSilently(30);
    EXPECT_EQ(widget<QSlider>(form.level)->value(), 30);
    form.setCaption("Quenvox 3.92");
    EXPECT_EQ(view.window()->windowTitle(), "Quenvox 3.92");
}

TEST_F(FormViewTest, LampShowsItsBrushColour) {
    form.lamp.setBounds({260, 170, 18, 29});
    form.lamp.setKind(ShapeKind::Circle);
    // Maroon, the stopped lamp, tells red from blue.
    for (const QColor colour : {QColor(0, 255, 0), QColor(128, 0, 0)}) {
        SCOPED_TRACE(colour.name().toStdString());
        form.lamp.setBrushColor(Color::rgb(colour.red(), colour.green(), colour.blue()));
        const QImage image = view.widgetOf(form.lamp)->grab().toImage();
        EXPECT_EQ(QColor(image.pixel(image.width() / 2, image.height() / 2)), colour);
        EXPECT_NE(QColor(image.pixel(1, 1)), colour) << "a circle leaves the corners";
    }
}

// The level slider: position 0 (0 dBFS) is at the top, and Up moves the handle up.
TEST_F(FormViewTest, AVerticalSliderShowsItsMinimumAtTheTop) {
    auto* slider = widget<QSlider>(form.level);
    // The mean row of the pixels that differ from the slider at the middle
    // position: it lies between the two handles.
    const auto rowTowards = [&](int position) {
        form.level.setPosition(50);
        const QImage middle = slider->grab().toImage();
        form.level.setPosition(position);
        const QImage image = slider->grab().toImage();
        double rows = 0;
        int pixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != middle.pixel(x, y)) rows += y, ++pixels;
        return pixels ? rows / pixels : -1.0;
    };
    const double half = slider->grab().toImage().height() / 2.0;
    EXPECT_GE(rowTowards(0), 0);
    EXPECT_LT(rowTowards(0), half);
    EXPECT_GT(rowTowards(100), half);

    form.level.setPosition(50);
    QTest::keyClick(slider, Qt::Key_Up);
    EXPECT_EQ(form.level.position(), 49);
}

TEST_F(FormViewTest, UserInputRaisesTheModelsEvents) {
    form.loop.onClick = [&] { log.push_back(std::string("loop ") + (form.loop.checked() ? "on" : "off")); };
    form.waveform.onChange = [&] { log.push_back("waveform " + form.waveform.text()); };
    form.level.onChange = [&] { log.push_back("level " + std::to_string(form.level.position())); };
    form.on.onMouseDown = [&] { log.push_back("down"); };
    form.on.onClick = [&] { log.push_back("click"); };

    QTest::mouseClick(widget<QCheckBox>(form.loop), Qt::LeftButton);
    auto* combo = widget<QComboBox>(form.waveform);
    emit combo->activated(1);
    widget<QSlider>(form.level)->setValue(20);
    QTest::mouseClick(widget<QPushButton>(form.on), Qt::LeftButton);
    EXPECT_EQ(log, (std::vector<std::string>{"loop on", "waveform square", "level 20", "down", "click"}));
}

TEST_F(FormViewTest, HandlerErrorsFromUserInputReachTheErrorBox) {
    form.on.onClick = [] { throw std::runtime_error("Cannot create file"); };
    QTest::mouseClick(widget<QPushButton>(form.on), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"Cannot create file"}));
}

}  // namespace

// A control's colours follow its own state: disabled at start it looks disabled,
// enabled later it looks like any enabled control, a model colour (grey text)
// replaces only the enabled look, and its group's colour does not leak into it.
TEST(FormViewColours, TextColourKeepsTheDisabledLookApart) {
    QtApp();
    ScriptedDialogs dialogs{[](const std::string& what) { ADD_FAILURE() << "unexpected " << what; }};
    Application app{dialogs};
    TestForm form;
    form.loop.setEnabled(false);
    qvx::ui::FormView view{form, app};
    QWidget* loop = view.widgetOf(form.loop);
    const QPalette style = QApplication::palette(loop);
    const auto text = [&](QPalette::ColorGroup group) {
        return loop->palette().color(group, QPalette::WindowText);
    };

    EXPECT_EQ(text(QPalette::Disabled), style.color(QPalette::Disabled, QPalette::WindowText));
    form.loop.setEnabled(true);
    EXPECT_EQ(text(QPalette::Active), style.color(QPalette::Active, QPalette::WindowText));
    ASSERT_NE(text(QPalette::Active), text(QPalette::Disabled));

    form.loop.setTextColor(Color::grey());
    form.group.setTextColor(Color::grey());
    EXPECT_EQ(text(QPalette::Active), QColor(128, 128, 128));
    EXPECT_EQ(text(QPalette::Disabled), style.color(QPalette::Disabled, QPalette::WindowText));
    form.loop.setTextColor(Color::windowText());
    EXPECT_EQ(text(QPalette::Active), style.color(QPalette::Active, QPalette::WindowText));
}

// A resizable tool window whose resize handler keeps the height and a minimum width.
struct ToolForm : Form {
    ToolForm() : Form("frmTool") {
        setResizable(true);
        setPlacement(Placement::ScreenCenter);
        onResize = [this] { setClientSize(std::max(clientWidth(), 150), 60); };
        setClientSize(200, 60);
    }
};

// A program window with the tool windows it owns.
struct FormViewToolWindow : ::testing::Test {
    QApplication& qt = QtApp();
    ScriptedDialogs dialogs{[](const std::string& what) { ADD_FAILURE() << "unexpected " << what; }};
    Application app{dialogs};
    TestForm owner;
    qvx::ui::FormView ownerView{owner, app};
};

TEST_F(FormViewToolWindow, UserSizeGoesThroughTheFormAndItReopensWhereItWasLeft) {
    ToolForm tool;
    qvx::ui::FormView view{tool, app, &ownerView};
    QWidget* window = view.window();
    EXPECT_EQ(QPoint(tool.left(), tool.top()), window->pos()) << "placed before it is ever shown";
    EXPECT_GT(tool.left(), 0);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(window->parentWidget(), ownerView.window());

    tool.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const qvx::ui::Scale& scale = view.scale();
    EXPECT_EQ(window->size(), QSize(scale.px(200), scale.px(60)));
    for (const auto& [asked, kept] : {std::pair{QSize(400, 300), 400}, {QSize(50, 20), 150}}) {
        window->resize(scale.px(asked.width()), scale.px(asked.height()));
        QTest::qWait(20);
        EXPECT_EQ(tool.clientWidth(), kept);
        EXPECT_EQ(tool.clientHeight(), 60);
        EXPECT_EQ(window->size(), QSize(scale.px(kept), scale.px(60)));
    }

    window->move(window->pos() + QPoint(40, 30));
    const QPoint left = window->pos();
    tool.hide();
    tool.show();
    EXPECT_EQ(window->pos(), left) << "centred the first time only";
}

// A view whose controls wait for the window's first showing is sized and placed
// as one made with them (so a window never shown keeps the same place), and
// shows what the model holds when it is shown.
TEST_F(FormViewToolWindow, ControlsMadeWhenFirstShownShowTheModelAndKeepThePlace) {
    using Controls = qvx::ui::FormView::Controls;
    TestForm fixed, fixedLater;  // with a menu bar
    ToolForm sized, sizedLater;  // resizable
    for (Form* form : {static_cast<Form*>(&fixed), static_cast<Form*>(&fixedLater)})
        form->setPlacement(Placement::ScreenCenter);
    const struct {
        Form& atOnce;
        Form& later;
    } cases[] = {{fixed, fixedLater}, {sized, sizedLater}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.atOnce.name());
        qvx::ui::FormView made{c.atOnce, app, &ownerView};
        qvx::ui::FormView waiting{c.later, app, &ownerView, Controls::WhenFirstShown};
        EXPECT_EQ(QPoint(c.later.left(), c.later.top()), QPoint(c.atOnce.left(), c.atOnce.top()));
        EXPECT_EQ(waiting.window()->size(), made.window()->size());
        EXPECT_GT(c.later.left(), 0);
    }

    TestForm form;
    qvx::ui::FormView view{form, app, nullptr, Controls::WhenFirstShown};
    EXPECT_EQ(view.widgetOf(form.first), nullptr);
    form.first.setText("440");
    form.loop.setChecked(true);
    form.level.setRange(0, 1000);
    form.level.setPosition(500);
    form.on.setEnabled(false);
    form.setActiveControl(&form.second);
    form.show();
    view.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.window()));
    EXPECT_EQ(qobject_cast<QLineEdit*>(view.widgetOf(form.first))->text(), "440");
    EXPECT_TRUE(qobject_cast<QCheckBox*>(view.widgetOf(form.loop))->isChecked());
    EXPECT_EQ(qobject_cast<QSlider*>(view.widgetOf(form.level))->value(), 500) << "past the default range";
    EXPECT_FALSE(view.widgetOf(form.on)->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.widgetOf(form.second)->hasFocus(); }));
}

// Border icons follow the window's kind; a disabled owner leaves its tool windows
// usable (the cancel button of a progress window) and takes no keys itself.
TEST_F(FormViewToolWindow, BorderIconsAndADisabledOwner) {
    ToolForm tool;
    qvx::ui::FormView toolView{tool, app, &ownerView};
    ToolForm progress;
    progress.setBorderIcons(false);
    qvx::ui::FormView progressView{progress, app, &ownerView};

    const auto flags = [](const qvx::ui::FormView& v) { return v.window()->windowFlags(); };
    EXPECT_TRUE(flags(ownerView).testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags(ownerView).testFlag(Qt::WindowMaximizeButtonHint)) << "fixed size";
    EXPECT_TRUE(flags(toolView).testFlag(Qt::WindowCloseButtonHint));
    for (const qvx::ui::FormView* v : {&toolView, &progressView}) {
        EXPECT_TRUE(flags(*v).testFlag(Qt::Tool));
        EXPECT_FALSE(flags(*v).testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags(*v).testFlag(Qt::WindowMaximizeButtonHint));
    }
    EXPECT_FALSE(flags(progressView).testFlag(Qt::WindowCloseButtonHint));

    int saves = 0;
    owner.saveWave.onClick = [&] { ++saves; };
    owner.show();
    progress.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(progressView.window()));
    owner.setEnabled(false);
    EXPECT_TRUE(progressView.window()->isEnabled());
    EXPECT_FALSE(ownerView.widgetOf(owner.on)->isEnabled());
    QTest::keyClick(ownerView.window(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(saves, 0) << "a disabled window takes no shortcuts";
    owner.setEnabled(true);
    QTest::keyClick(ownerView.window(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
}

// The application title shows as the program window's icon name; its title stays.
TEST_F(FormViewTest, ApplicationTitleIsTheIconNameNotTheWindowTitle) {
    app.setTitle("ON - Test");
    EXPECT_EQ(view.window()->windowIconText(), "ON - Test");
    EXPECT_EQ(view.window()->windowTitle(), "Test");
}
