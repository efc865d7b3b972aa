#pragma once
// Values of the typed interface's properties as text on a command line.

#include <QVariant>

#include <optional>
#include <string>

namespace qvx::remote {

// One line: a number in general form ("1000", "0.5"), true or false, a name;
// a list's items separated by tabs.
std::string PropertyText(const QVariant& value);

// The text as a value of the type of `like` (the property's value now): a number
// with "." as decimal mark, true/false/1/0/on/off, any text. Nothing when the
// text is not of that type.
std::optional<QVariant> PropertyValueLike(const QVariant& like, const std::string& text);

}  // namespace qvx::remote
