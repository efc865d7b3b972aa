#pragma once

namespace qvx::forms {

class Edit;
class CheckBox;
class RadioButton;
class ComboBox;
class TrackBar;
class Label;
class Button;
class GroupBox;
class Shape;
class ProgressBar;
class TabControl;

// One visit per control kind; a view implements it to build its adapters.
class ControlVisitor {
public:
    virtual ~ControlVisitor() = default;
    virtual void visit(Edit&) = 0;
    virtual void visit(CheckBox&) = 0;
    virtual void visit(RadioButton&) = 0;
    virtual void visit(ComboBox&) = 0;
    virtual void visit(TrackBar&) = 0;
    virtual void visit(Label&) = 0;
    virtual void visit(Button&) = 0;
    virtual void visit(GroupBox&) = 0;
    virtual void visit(Shape&) = 0;
    virtual void visit(ProgressBar&) = 0;
    virtual void visit(TabControl&) = 0;
};

}  // namespace qvx::forms