#pragma once

#include <string>
#include <vector>

#include "forms/control.h"

namespace qvx::forms {

// One list entry: its caption and the resource name of its picture ("" for none).
struct ComboItem {
    std::string caption;
    std::string picture;
    friend bool operator==(const ComboItem&, const ComboItem&) = default;
};

// A drop-down list (no typing) whose items may carry pictures, drawn by the
// owner-drawing rule: picture at (left + 2, top + pictureOffset), text after it.
class ComboBox : public Control {
public:
    using Control::Control;
    void accept(ControlVisitor& visitor) override;
    bool canFocus() const override { return true; }

    const std::vector<ComboItem>& items() const { return items_; }
    int itemCount() const { return static_cast<int>(items_.size()); }
    // Replaces all items; the selection is cleared.
    void setItems(std::vector<ComboItem> items);
    void addItem(std::string caption, std::string picture = {});
    void clearItems() { setItems({}); }

    // The selected item, -1 for none. Setting it raises nothing; an index
    // outside the list selects nothing.
    int itemIndex() const { return itemIndex_; }
    void setItemIndex(int index);
    // A user's choice: selects the item and raises onChange.
    void userSelect(int index);
    // Caption of the selected item; "" when none is selected.
    std::string text() const;

    int itemHeight() const { return itemHeight_; }  // [design px]
    void setItemHeight(int height);
    int pictureOffset() const {
        return pictureOffset_;
    }  // [design px] from the item's top to picture and text
    void setPictureOffset(int offset);

    Event<Control> onChange;

private:
    std::vector<ComboItem> items_;
    int itemIndex_ = -1;
    int itemHeight_ = 16;
    int pictureOffset_ = 1;
};

}  // namespace qvx::forms