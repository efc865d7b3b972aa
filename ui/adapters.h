#pragma once

#include <memory>

#include "forms/control_visitor.h"
#include "ui/control_adapter.h"

namespace qvx::ui {

// One adapter per control kind; each builds its widget as a child of parent.
std::unique_ptr<ControlAdapter> MakeAdapter(forms::Edit&, QWidget* parent, ViewContext&);
std::unique_ptr<ControlAdapter> MakeAdapter(forms::Label&, QWidget* parent, ViewContext&);
std::unique_ptr<ControlAdapter> MakeAdapter(forms::Button&, QWidget* parent, ViewContext&);
std::unique_ptr<ControlAdapter> MakeAdapter(forms::CheckBox&, QWidget* parent, ViewContext&);
std::unique_ptr<ControlAdapter> MakeAdapter(forms::RadioButton&, QWidget* parent, ViewContext&);
std::unique_ptr<ControlAdapter> MakeAdapter(forms::ComboBox&, QWidget* parent, ViewContext&);
std::unique_ptr<ControlAdapter> MakeAdapter(forms::TabControl&, QWidget* parent, ViewContext&);
std::unique_ptr<ControlAdapter> MakeAdapter(forms::TrackBar&, QWidget* parent, ViewContext&);
std::unique_ptr<ControlAdapter> MakeAdapter(forms::ProgressBar&, QWidget* parent, ViewContext&);
std::unique_ptr<ControlAdapter> MakeAdapter(forms::GroupBox&, QWidget* parent, ViewContext&);
std::unique_ptr<ControlAdapter> MakeAdapter(forms::Shape&, QWidget* parent, ViewContext&);

}  // namespace qvx::ui