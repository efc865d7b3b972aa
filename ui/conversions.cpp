#include "ui/conversions.h"

#include <QKeyEvent>
#include <array>

#include "forms/keys.h"

namespace qvx::ui {

QColor ToQColor(const forms::Color& color, const QPalette& palette) {
    switch (color.role) {
    case forms::Color::Role::Rgb: return QColor(color.red, color.green, color.blue);
    case forms::Color::Role::WindowText: return palette.color(QPalette::Active, QPalette::WindowText);
    case forms::Color::Role::Window: return palette.color(QPalette::Active, QPalette::Window);
    case forms::Color::Role::ButtonFace: return palette.color(QPalette::Active, QPalette::Button);
    }
    return palette.color(QPalette::Active, QPalette::WindowText);
}

QString PlainCaption(const std::string& caption) {
    QString result;
    const QString text = ToQString(caption);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        else if (text[i] == '&')
            continue;
        else if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        // A carriage return on its own also starts a new line.
        result += text[i] == '\r' ? QChar('\n') : text[i];
    }
    return result;
}

namespace {
struct NamedKey {
    int qtKey;
    int modelKey;
    const char* name;
};

constexpr std::array kNamedKeys = {
    NamedKey{Qt::Key_Insert, forms::keys::Insert, "Ins"},
    NamedKey{Qt::Key_Delete, forms::keys::Delete, "Del"},
    NamedKey{Qt::Key_Escape, forms::keys::Escape, "Esc"},
    NamedKey{Qt::Key_Return, forms::keys::Return, "Return"},
    NamedKey{Qt::Key_Enter, forms::keys::Return, "Return"},
    NamedKey{Qt::Key_Backspace, forms::keys::Back, "Backspace"},
    NamedKey{Qt::Key_Tab, forms::keys::Tab, "Tab"},
    NamedKey{Qt::Key_Space, forms::keys::Space, "Space"},
    NamedKey{Qt::Key_Home, forms::keys::Home, "Home"},
    NamedKey{Qt::Key_End, forms::keys::End, "End"},
    NamedKey{Qt::Key_PageUp, forms::keys::PageUp, "PgUp"},
    NamedKey{Qt::Key_PageDown, forms::keys::PageDown, "PgDown"},
    NamedKey{Qt::Key_Left, forms::keys::Left, "Left"},
    NamedKey{Qt::Key_Up, forms::keys::Up, "Up"},
    NamedKey{Qt::Key_Right, forms::keys::Right, "Right"},
    NamedKey{Qt::Key_Down, forms::keys::Down, "Down"},
};

struct KeyInfo {
    int modelKey;
    std::string name;
};

std::optional<KeyInfo> KeyInfoOf(int key) {
    for (const NamedKey& named : kNamedKeys) {
        if (named.qtKey == key) return KeyInfo{named.modelKey, named.name};
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return KeyInfo{forms::keys::F1 + (key - Qt::Key_F1), "F" + std::to_string(key - Qt::Key_F1 + 1)};
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return KeyInfo{key, std::string(1, static_cast<char>(key))};
    }
    return std::nullopt;
}
}  // namespace

std::optional<int> ModelKey(const QKeyEvent& event) {
    const auto info = KeyInfoOf(event.key());
    if (!info) return std::nullopt;
    return info->modelKey;
}

std::optional<std::string> ShortcutText(const QKeyEvent& event) {
    const auto info = KeyInfoOf(event.key());
    if (!info) return std::nullopt;
    const auto modifiers = event.modifiers();
    std::string text;
    if (modifiers & Qt::ControlModifier) text += "Ctrl+";
    if (modifiers & Qt::AltModifier) text += "Alt+";
    if (modifiers & Qt::ShiftModifier) text += "Shift+";
    return text + info->name;
}

}  // namespace qvx::ui