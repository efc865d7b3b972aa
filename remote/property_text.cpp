#include "remote/property_text.h"

#include <QStringList>

#include <charconv>
#include <cmath>

namespace qvx::remote {

std::string PropertyText(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Double: return QString::number(value.toDouble(), 'g', 15).toStdString();
    case QMetaType::Bool: return value.toBool() ? "true" : "false";
    case QMetaType::QStringList: return value.toStringList().join(QLatin1Char('\t')).toStdString();
    default: return value.toString().toStdString();
    }
}

std::optional<QVariant> PropertyValueLike(const QVariant& like, const std::string& text) {
    switch (like.metaType().id()) {
    case QMetaType::Double: {
        double number = 0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, number);
        if (error != std::errc() || stop != end || text.empty() || !std::isfinite(number))
            return std::nullopt;
        return number;
    }
    case QMetaType::Bool:
        if (text == "1" || text == "true" || text == "on") return true;
        if (text == "0" || text == "false" || text == "off") return false;
        return std::nullopt;
    case QMetaType::QString: return QString::fromStdString(text);
    default: return std::nullopt;
    }
}

}  // namespace qvx::remote
