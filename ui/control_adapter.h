#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "forms/control.h"
#include "ui/view_context.h"

namespace qvx::ui {

// Keeps one widget in step with one control: the base handles what every
// control has (bounds, enabled, visible, font, text colour, hint, context
// menu); each kind adds its own properties and feeds user input back.
class ControlAdapter {
public:
    ControlAdapter(forms::Control& control, QWidget* widget, ViewContext& context);
    virtual ~ControlAdapter() = default;
    ControlAdapter(const ControlAdapter&) = delete;
    ControlAdapter& operator=(const ControlAdapter&) = delete;

    forms::Control& control() const { return control_; }
    QWidget* widget() const { return widget_; }
    // Where the widgets of child controls go.
    virtual QWidget* container() const { return widget_; }
    // The widget that takes the keyboard focus for this control.
    virtual QWidget* focusWidget() const { return widget_; }

    // Subscribes and shows the model's current state; called once the adapter is complete.
    void start();

protected:
    // A kind-specific property changed (also called once per property by start()).
    virtual void update(forms::Property property) = 0;
    ViewContext& context() const { return context_; }
    // User input into this control. Dropped while the focus was refused to it, so that a
    // click away from an entry that cannot be left does nothing but show its error.
    template <class F>
    void userInput(F&& call) {
        if (context_.focusRefused != &control_) context_.input(std::forward<F>(call));
    }

private:
    void common(forms::Property property);
    void showTextColor();
    void showContextMenu(const QPoint& at);

    forms::Control& control_;
    QWidget* widget_;
    ViewContext& context_;
    forms::Subscription subscription_;
};

// Builds the adapter of a control's kind, its widget a child of parent.
std::unique_ptr<ControlAdapter> CreateAdapter(forms::Control& control, QWidget* parent, ViewContext& context);

}  // namespace qvx::ui