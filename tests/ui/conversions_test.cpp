// Key presses as model keys and shortcut texts; file filters; the layout scale.
#include <gtest/gtest.h>

#include <QFont>
#include <QKeyEvent>

#include "forms/appearance.h"
#include "forms/keys.h"
#include "forms/shortcut.h"
#include "ui/conversions.h"
#include "ui/qt_dialogs.h"
#include "ui/scale.h"
#include "qt_app.h"

namespace {

TEST(ConversionsTest, KeyPressesBecomeCanonicalShortcuts) {
    QtApp();
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* shortcut;
    } cases[] = {
        {Qt::Key_T, Qt::ControlModifier, "Ctrl+T"},
        {Qt::Key_Insert, Qt::ControlModifier, "Ctrl+Ins"},
        {Qt::Key_F5, Qt::ShiftModifier, "Shift+F5"},
        {Qt::Key_F10, Qt::NoModifier, "F10"},
        {Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Del"},
    };
    for (const auto& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        const auto text = qvx::ui::ShortcutText(event);
        ASSERT_TRUE(text) << c.shortcut;
        EXPECT_EQ(*text, c.shortcut);
        EXPECT_EQ(qvx::forms::NormalizeShortcut(*text), *text) << "the model reads back what the view makes";
    }
    EXPECT_FALSE(qvx::ui::ShortcutText(QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier)));
    EXPECT_EQ(qvx::ui::ModelKey(QKeyEvent(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier)),
              qvx::forms::keys::Return);
    EXPECT_EQ(qvx::ui::ModelKey(QKeyEvent(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier)),
              qvx::forms::keys::F1 + 2);
}

TEST(ConversionsTest, CaptionsLoseTheirMnemonicMarks) {
    EXPECT_EQ(qvx::ui::PlainCaption("&File"), "File");
    EXPECT_EQ(qvx::ui::PlainCaption("Save && load"), "Save & load");
    EXPECT_EQ(qvx::ui::PlainCaption("Hz"), "Hz");
    EXPECT_EQ(qvx::ui::PlainCaption("440 Hz\r880 Hz"), "440 Hz\n880 Hz");
    EXPECT_EQ(qvx::ui::PlainCaption("a\r\nb"), "a\nb");
}

TEST(ConversionsTest, FileFiltersInQtForm) {
    EXPECT_EQ(qvx::ui::QtFileFilter(qvx::forms::ParseFileFilter("WAVE file|*.wav")), "WAVE file (*.wav)");
    EXPECT_EQ(qvx::ui::QtFileFilter(qvx::forms::ParseFileFilter("Presets|*.qvx;*.txt|All files|*.*")),
              "Presets (*.qvx *.txt);;All files (*.*)");
    EXPECT_EQ(qvx::ui::QtFileFilter(qvx::forms::ParseFileFilter("Preset files (*.qvx)|*.qvx")),
              "Preset files (*.qvx)")
        << "patterns already named in the description";
}

TEST(ScaleTest, NeverShrinksAndKeepsNeighboursTouching) {
    QtApp();
    QFont tiny;
    tiny.setPixelSize(4);
    EXPECT_EQ(qvx::ui::Scale::forFont(tiny).factor(), 1.0);
    QFont large;
    large.setPixelSize(26);
    EXPECT_GE(qvx::ui::Scale::forFont(large).factor(), 1.5);

    const qvx::ui::Scale scale(1.3);
    const QRect a = scale.rect({11, 4, 159, 52});
    const QRect b = scale.rect({170, 4, 10, 52});
    EXPECT_EQ(a.left() + a.width(), b.left());
    EXPECT_EQ(scale.design(scale.px(466)), 466);
}

}  // namespace
