#pragma once

#include <QRect>

class QFont;

namespace qvx::forms {
struct Rect;
}

namespace qvx::ui {

// Maps the forms' design pixels (laid out for a font of 5 x 13 pixels per
// average character) to screen pixels with one even factor, so that text
// drawn in the platform's font never clips.
class Scale {
public:
    explicit Scale(double factor = 1.0) : factor_(factor) {}
    // The factor for a font: the larger of its average character width over 5 and
    // its line height over 13, at least 1.
    static Scale forFont(const QFont& font);

    double factor() const { return factor_; }
    int px(int design) const;  // design px -> screen px
    int design(int px) const;  // screen px -> design px
    QRect rect(const forms::Rect& r) const;

private:
    double factor_;
};

}  // namespace qvx::ui