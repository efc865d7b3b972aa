#include "ui/scale.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "forms/appearance.h"

namespace qvx::ui {

namespace {
constexpr double kDesignCharWidth = 5.0;    // [px] average character width of the design font
constexpr double kDesignLineHeight = 13.0;  // [px] line height of the design font
}  // namespace

Scale Scale::forFont(const QFont& font) {
    const QFontMetrics metrics(font);
    const double byWidth = metrics.averageCharWidth() / kDesignCharWidth;
    const double byHeight = metrics.height() / kDesignLineHeight;
    return Scale(std::max({1.0, byWidth, byHeight}));
}

int Scale::px(int design) const { return static_cast<int>(std::lround(design * factor_)); }

int Scale::design(int px) const { return static_cast<int>(std::lround(px / factor_)); }

QRect Scale::rect(const forms::Rect& r) const {
    // Scale the edges, not the sizes, so that neighbours that touch in the design still touch.
    const int left = px(r.left);
    const int top = px(r.top);
    return {left, top, px(r.left + r.width) - left, px(r.top + r.height) - top};
}

}  // namespace qvx::ui