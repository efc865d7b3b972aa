#pragma once

#include <vector>

#include "forms/control.h"

namespace qvx::forms {

// A framed group with its caption; parent of the controls inside it.
class GroupBox : public Control {
public:
    using Control::Control;
    void accept(ControlVisitor& visitor) override;

    // The controls whose parent is this group, in creation order.
    std::vector<Control*> children() const;
};

}  // namespace qvx::forms