// Push buttons, check boxes and radio buttons.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "forms/button.h"
#include "forms/check_box.h"
#include "forms/radio_button.h"
#include "ui/adapters.h"
#include "ui/conversions.h"
#include "ui/event_hook.h"

namespace qvx::ui {

using forms::Property;

namespace {

class ButtonAdapter : public ControlAdapter {
public:
    ButtonAdapter(forms::Button& button, QWidget* parent, ViewContext& context)
        : ControlAdapter(button, new QPushButton(parent), context), button_(button),
          push_(static_cast<QPushButton*>(widget())) {
        push_->setAutoDefault(false);
        QObject::connect(push_, &QPushButton::clicked, push_,
                         [this] { this->userInput([&] { button_.click(); }); });
        OnLeftMouse(*push_, QEvent::MouseButtonPress, [this] {
            if (push_->isEnabled()) this->userInput([&] { button_.mouseDown(); });
        });
    }

protected:
    void update(Property property) override {
        if (property == Property::Caption || property == Property::Bounds || property == Property::Font ||
            property == Property::Hint)
            showCaption();
        if (property == Property::Default) push_->setDefault(button_.isDefault());
    }

private:
    // A caption wider than the button (a long memory name) is cut at its end,
    // and the whole of it shows as the tool tip.
    void showCaption() {
        const QString caption = ToQString(button_.caption());
        QStyleOptionButton option;
        option.initFrom(push_);
        const int margin = push_->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, push_);
        const int frame = push_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, push_);
        const int room = push_->width() - margin - 2 * frame;
        const QFontMetrics metrics(push_->font());
        const bool fits = metrics.horizontalAdvance(QString(caption).remove('&')) <= room;
        push_->setText(fits ? caption : metrics.elidedText(caption, Qt::ElideRight, room));
        push_->setToolTip(fits ? ToQString(button_.hint()) : caption);
    }

    forms::Button& button_;
    QPushButton* push_;
};

// Check boxes and radio buttons: the model decides the state, the widget shows it.
template <class Model, class Widget>
class CheckAdapter : public ControlAdapter {
public:
    CheckAdapter(Model& model, QWidget* parent, ViewContext& context)
        : ControlAdapter(model, new Widget(parent), context), model_(model),
          box_(static_cast<Widget*>(widget())) {
        box_->setAutoExclusive(false);
        QObject::connect(box_, &Widget::clicked, box_, [this] {
            this->userInput([&] { model_.userClick(); });
            box_->setChecked(model_.checked());
        });
    }

protected:
    void update(Property property) override {
        if (property == Property::Caption) box_->setText(ToQString(model_.caption()));
        if (property == Property::Checked) box_->setChecked(model_.checked());
    }

private:
    Model& model_;
    Widget* box_;
};

}  // namespace

std::unique_ptr<ControlAdapter> MakeAdapter(forms::Button& c, QWidget* parent, ViewContext& context) {
    return std::make_unique<ButtonAdapter>(c, parent, context);
}

std::unique_ptr<ControlAdapter> MakeAdapter(forms::CheckBox& c, QWidget* parent, ViewContext& context) {
    return std::make_unique<CheckAdapter<forms::CheckBox, QCheckBox>>(c, parent, context);
}

std::unique_ptr<ControlAdapter> MakeAdapter(forms::RadioButton& c, QWidget* parent, ViewContext& context) {
    return std::make_unique<CheckAdapter<forms::RadioButton, QRadioButton>>(c, parent, context);
}

}  // namespace qvx::ui