#include "forms/combo_box.h"

#include "forms/control_visitor.h"
#include "forms/replace.h"

namespace qvx::forms {

void ComboBox::accept(ControlVisitor& visitor) { visitor.visit(*this); }

void ComboBox::setItems(std::vector<ComboItem> items) {
    const bool hadSelection = itemIndex_ != -1;
    items_ = std::move(items);
    itemIndex_ = -1;
    changed(Property::Items);
    if (hadSelection) changed(Property::ItemIndex);
}

void ComboBox::addItem(std::string caption, std::string picture) {
    items_.push_back({std::move(caption), std::move(picture)});
    changed(Property::Items);
}

void ComboBox::setItemIndex(int index) {
    if (index < 0 || index >= itemCount()) index = -1;
    if (Replace(itemIndex_, index)) changed(Property::ItemIndex);
}

void ComboBox::userSelect(int index) {
    setItemIndex(index);
    onChange(*this);
}

std::string ComboBox::text() const { return itemIndex_ < 0 ? std::string() : items_[itemIndex_].caption; }

void ComboBox::setItemHeight(int height) {
    if (Replace(itemHeight_, height)) changed(Property::Appearance);
}

void ComboBox::setPictureOffset(int offset) {
    if (Replace(pictureOffset_, offset)) changed(Property::Appearance);
}

}  // namespace qvx::forms