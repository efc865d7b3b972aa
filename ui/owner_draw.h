#pragma once

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QPixmap>
#include <QStyledItemDelegate>

#include "ui/pictures.h"
#include "ui/scale.h"

namespace qvx::ui {

// What one item of a picture list shows.
struct PictureItem {
    QPixmap picture;  // null for none
    QString caption;
    int offset = 1;  // [design px] from the item's top to picture and text
    QColor textColor;
};

// The owner drawing of a picture list item in rectangle r: fill r, the picture at
// its own size at (left + 2, top + offset), the caption at left + picture width + 8
// (left + 24 without a picture), top + offset. Offsets are design pixels.
void PaintPictureItem(QPainter& painter, const QRect& r, const QBrush& fill, const PictureItem& item,
                      const Scale& scale);

// A drop-down list that draws its items, and its closed field, with the owner drawing.
// Item data: the caption as text, the picture's resource name in Qt::UserRole. A
// list none of whose items has a picture (the output devices) is a plain list,
// drawn by the style as every other program's.
class PictureComboBox : public QComboBox {
public:
    PictureComboBox(QWidget* parent, PictureCache& pictures, Scale scale);

    void setItemHeight(int designPx);
    void setPictureOffset(int designPx);
    void setTextColor(const QColor& color);
    PictureItem itemAt(int index) const;
    bool ownerDrawn() const;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Delegate;
    PictureCache& pictures_;
    Scale scale_;
    int itemHeight_ = 16;    // [design px]
    int pictureOffset_ = 1;  // [design px]
    QColor textColor_;
};

}  // namespace qvx::ui