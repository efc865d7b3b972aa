#include "forms/all.h"
#include "ui/adapters.h"

namespace qvx::ui {

namespace {
class Factory : public forms::ControlVisitor {
public:
    Factory(QWidget* parent, ViewContext& context) : parent_(parent), context_(context) {}
    std::unique_ptr<ControlAdapter> result;

    void visit(forms::Edit& c) override { make(c); }
    void visit(forms::CheckBox& c) override { make(c); }
    void visit(forms::RadioButton& c) override { make(c); }
    void visit(forms::ComboBox& c) override { make(c); }
    void visit(forms::TrackBar& c) override { make(c); }
    void visit(forms::Label& c) override { make(c); }
    void visit(forms::Button& c) override { make(c); }
    void visit(forms::GroupBox& c) override { make(c); }
    void visit(forms::Shape& c) override { make(c); }
    void visit(forms::ProgressBar& c) override { make(c); }
    void visit(forms::TabControl& c) override { make(c); }

private:
    template <class T>
    void make(T& control) {
        result = MakeAdapter(control, parent_, context_);
        result->start();
    }
    QWidget* parent_;
    ViewContext& context_;
};
}  // namespace

std::unique_ptr<ControlAdapter> CreateAdapter(forms::Control& control, QWidget* parent,
                                              ViewContext& context) {
    Factory factory(parent, context);
    control.accept(factory);
    return std::move(factory.result);
}

}  // namespace qvx::ui