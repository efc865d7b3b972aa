#include "ui/control_adapter.h"

#include <QApplication>
#include <QMenu>

#include "forms/menu.h"
#include "ui/conversions.h"

namespace qvx::ui {

using forms::Property;

ControlAdapter::ControlAdapter(forms::Control& control, QWidget* widget, ViewContext& context)
    : control_(control), widget_(widget), context_(context) {
    widget_->setObjectName(ToQString(control.name()));
    QObject::connect(widget_, &QWidget::customContextMenuRequested, widget_,
                     [this](const QPoint& at) { showContextMenu(at); });
}

void ControlAdapter::start() {
    for (int p = 0; p <= static_cast<int>(Property::Title); ++p) {
        common(static_cast<Property>(p));
        update(static_cast<Property>(p));
    }
    subscription_ = control_.observe([this](Property p) {
        common(p);
        update(p);
    });
}

void ControlAdapter::common(Property property) {
    switch (property) {
    case Property::Bounds: widget_->setGeometry(context_.scale.rect(control_.bounds())); break;
    case Property::Enabled: widget_->setEnabled(control_.enabled()); break;
    case Property::Visible: widget_->setVisible(control_.visible()); break;
    case Property::Hint: widget_->setToolTip(ToQString(control_.hint())); break;
    case Property::Font: {
        QFont font = widget_->font();
        font.setBold(control_.font().bold);
        const int inherited = widget_->parentWidget() ? widget_->parentWidget()->font().pointSize() : -1;
        const int size = control_.font().pointSize > 0 ? control_.font().pointSize : inherited;
        if (size > 0) font.setPointSize(size);
        widget_->setFont(font);
        break;
    }
    case Property::TextColor: showTextColor(); break;
    case Property::PopupMenu:
        widget_->setContextMenuPolicy(control_.popupMenu() ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
        break;
    default: break;
    }
}

// The model's colour goes into the active and inactive groups only; the disabled
// group keeps the style's grey, so a disabled control still looks disabled and
// looks normal again once enabled. The style's palette, not the parent's, is the
// base: a group box drawn grey must not grey the controls inside it.
void ControlAdapter::showTextColor() {
    const QPalette inherited = QApplication::palette(widget_);
    const forms::Color model = control_.textColor();
    QPalette palette = widget_->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            const bool own = model.role != forms::Color::Role::WindowText;
            palette.setColor(group, role, own ? ToQColor(model, inherited) : inherited.color(group, role));
        }
        palette.setColor(QPalette::Disabled, role, inherited.color(QPalette::Disabled, role));
    }
    widget_->setPalette(palette);
}

void ControlAdapter::showContextMenu(const QPoint& at) {
    if (forms::PopupMenu* menu = control_.popupMenu())
        context_.popupMenu(*menu)->popup(widget_->mapToGlobal(at));
}

}  // namespace qvx::ui