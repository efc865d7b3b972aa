#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <optional>
#include <string>

#include "forms/appearance.h"

class QKeyEvent;

namespace qvx::ui {

inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }
inline std::string Std8(const QString& text) { return text.toStdString(); }

// A model colour on this palette (roles map to the theme's colours).
// A model colour as Qt draws it; the named roles come from the palette's active
// group whatever state the widget is in, so a colour read while disabled is
// not the disabled grey.
QColor ToQColor(const forms::Color& color, const QPalette& palette);

// A caption with "&" mnemonics as plain text: "&&" gives "&", a single "&" is dropped;
// a carriage return (alone or before a line feed) breaks the line.
QString PlainCaption(const std::string& caption);

// The key of a key press as a model key code (see forms/keys.h), if it has one.
std::optional<int> ModelKey(const QKeyEvent& event);
// The key press as a shortcut text in the model's canonical form ("Ctrl+Ins"), if it can be one.
std::optional<std::string> ShortcutText(const QKeyEvent& event);

}  // namespace qvx::ui