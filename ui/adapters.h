#pragma once

#include <memory>

#include "forms/control_visitor.h"
#include "ui/control_adapter.h"

namespace qvx::ui {

// One adapter per control kind; each builds its widget as a child of parent.
std::unique_ptr<ControlAdapter> makeAdapter(forms::Edit&, QWidget* parent, ViewContext&);
std::unique_ptr<ControlAdapter> makeAdapter(forms::Label&, QWidget* parent, ViewContext&);
std::unique_ptr<ControlAdapter> makeAdapter(forms::Button&, QWidget* parent, ViewContext&);
std::unique_ptr<ControlAdapter> makeAdapter(forms::CheckBox&, QWidget* parent, ViewContext&);
std::unique_ptr<ControlAdapter> makeAdapter(forms::RadioButton&, QWidget* parent, ViewContext&);
std::unique_ptr<ControlAdapter> makeAdapter(forms::ComboBox&, QWidget* parent, ViewContext&);
std::unique_ptr<ControlAdapter> makeAdapter(forms::TabControl&, QWidget* parent, ViewContext&);
std::unique_ptr<ControlAdapter> makeAdapter(forms::TrackBar&, QWidget* parent, ViewContext&);
std::unique_ptr<ControlAdapter> makeAdapter(forms::ProgressBar&, QWidget* parent, ViewContext&);
std::unique_ptr<ControlAdapter> makeAdapter(forms::GroupBox&, QWidget* parent, ViewContext&);
std::unique_ptr<ControlAdapter> makeAdapter(forms::Shape&, QWidget* parent, ViewContext&);

}  // namespace qvx::ui