// Edits and labels.
#include <QLabel>
#include <QLineEdit>

#include "forms/edit.h"
#include "forms/label.h"
#include "ui/adapters.h"
#include "ui/conversions.h"
#include "ui/event_hook.h"

namespace qvx::ui {

using forms::Property;

namespace {

Qt::Alignment Horizontal(forms::Alignment alignment) {
    switch (alignment) {
    case forms::Alignment::Left: return Qt::AlignLeft;
    case forms::Alignment::Center: return Qt::AlignHCenter;
    case forms::Alignment::Right: return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

class EditAdapter : public ControlAdapter {
public:
    EditAdapter(forms::Edit& edit, QWidget* parent, ViewContext& context)
        : ControlAdapter(edit, new QLineEdit(parent), context), edit_(edit),
          line_(static_cast<QLineEdit*>(widget())) {
        QObject::connect(line_, &QLineEdit::textEdited, line_, [this](const QString& text) {
            this->userInput([&] { edit_.setText(Std8(text)); });
        });
    }

protected:
    void update(Property property) override {
        switch (property) {
        case Property::Text:
            if (line_->text() != ToQString(edit_.text())) {
                line_->setText(ToQString(edit_.text()));
                // Text the program writes shows from its first character, not its tail.
                line_->setCursorPosition(0);
            }
            break;
        case Property::Appearance:
            line_->setReadOnly(edit_.readOnly());
            line_->setFrame(!edit_.borderless());
            line_->setAlignment(Horizontal(edit_.alignment()) | Qt::AlignVCenter);
            break;
        default: break;
        }
    }

private:
    forms::Edit& edit_;
    QLineEdit* line_;
};

class LabelAdapter : public ControlAdapter {
public:
    LabelAdapter(forms::Label& label, QWidget* parent, ViewContext& context)
        : ControlAdapter(label, new QLabel(parent), context), label_(label),
          text_(static_cast<QLabel*>(widget())) {
        text_->setTextFormat(Qt::PlainText);
        OnLeftMouse(*text_, QEvent::MouseButtonRelease,
                    [this] { this->context().input([&] { label_.click(); }); });
    }

protected:
    void update(Property property) override {
        switch (property) {
        case Property::Caption: text_->setText(PlainCaption(label_.caption())); break;
        case Property::Appearance:
            text_->setAlignment(Horizontal(label_.alignment()) |
                                (label_.centredVertically() ? Qt::AlignVCenter : Qt::AlignTop));
            text_->setWordWrap(label_.wordWrap());
            break;
        case Property::Color: {
            const bool own = label_.color().role != forms::Color::Role::Window;
            text_->setAutoFillBackground(own);
            QPalette palette = text_->palette();
            palette.setColor(QPalette::Window, ToQColor(label_.color(), text_->parentWidget()->palette()));
            text_->setPalette(palette);
            break;
        }
        default: break;
        }
    }

private:
    forms::Label& label_;
    QLabel* text_;
};

}  // namespace

std::unique_ptr<ControlAdapter> MakeAdapter(forms::Edit& c, QWidget* parent, ViewContext& context) {
    return std::make_unique<EditAdapter>(c, parent, context);
}

std::unique_ptr<ControlAdapter> MakeAdapter(forms::Label& c, QWidget* parent, ViewContext& context) {
    return std::make_unique<LabelAdapter>(c, parent, context);
}

}  // namespace qvx::ui