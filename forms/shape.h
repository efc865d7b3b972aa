#pragma once

#include "forms/control.h"

namespace qvx::forms {

enum class ShapeKind { Rectangle, Circle };

// A filled figure, e.g. a round status lamp.
class Shape : public Control {
public:
    using Control::Control;
    void accept(ControlVisitor& visitor) override;

    ShapeKind kind() const { return kind_; }
    void setKind(ShapeKind kind);
    Color brushColor() const { return brushColor_; }
    void setBrushColor(Color color);

private:
    ShapeKind kind_ = ShapeKind::Rectangle;
    Color brushColor_ = Color::rgb(255, 255, 255);
};

}  // namespace qvx::forms