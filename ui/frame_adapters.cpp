// Group boxes and shapes (the round status lamp).
#include <QGroupBox>
#include <QPainter>

#include "forms/group_box.h"
#include "forms/shape.h"
#include "ui/adapters.h"
#include "ui/conversions.h"

namespace qvx::ui {

using forms::Property;

namespace {

class GroupBoxAdapter : public ControlAdapter {
public:
    GroupBoxAdapter(forms::GroupBox& group, QWidget* parent, ViewContext& context)
        : ControlAdapter(group, new QGroupBox(parent), context), group_(group) {}

protected:
    void update(Property property) override {
        if (property == Property::Caption)
            static_cast<QGroupBox*>(widget())->setTitle(ToQString(group_.caption()));
    }

private:
    forms::GroupBox& group_;
};

// Paints the shape filled with its brush colour; a circle is centred in the bounds.
class ShapeWidget : public QWidget {
public:
    ShapeWidget(QWidget* parent, const forms::Shape& shape) : QWidget(parent), shape_(shape) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setBrush(ToQColor(shape_.brushColor(), palette()));
        const QRect area = rect().adjusted(0, 0, -1, -1);
        if (shape_.kind() == forms::ShapeKind::Circle) {
            const int side = std::min(area.width(), area.height());
            painter.drawEllipse(
                QRect(0, 0, side, side).translated(area.center() - QPoint(side / 2, side / 2)));
        } else {
            painter.drawRect(area);
        }
    }

private:
    const forms::Shape& shape_;
};

class ShapeAdapter : public ControlAdapter {
public:
    ShapeAdapter(forms::Shape& shape, QWidget* parent, ViewContext& context)
        : ControlAdapter(shape, new ShapeWidget(parent, shape), context) {}

protected:
    void update(Property property) override {
        if (property == Property::BrushColor || property == Property::Appearance) widget()->update();
    }
};

}  // namespace

std::unique_ptr<ControlAdapter> MakeAdapter(forms::GroupBox& c, QWidget* parent, ViewContext& context) {
    return std::make_unique<GroupBoxAdapter>(c, parent, context);
}

std::unique_ptr<ControlAdapter> MakeAdapter(forms::Shape& c, QWidget* parent, ViewContext& context) {
    return std::make_unique<ShapeAdapter>(c, parent, context);
}

}  // namespace qvx::ui