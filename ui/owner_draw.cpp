#include "ui/owner_draw.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QProxyStyle>
#include <QStylePainter>

namespace qvx::ui {

namespace {
constexpr int kPictureLeft = 2;          // [design px]
constexpr int kTextAfterPicture = 8;     // [design px]
constexpr int kTextWithoutPicture = 24;  // [design px]

// Lists open below their box with every item in view, as drop-down lists do, not as
// a menu over the box (which some styles do and which scrolls a list of small items).
class DropDownStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};
}  // namespace

void PaintPictureItem(QPainter& painter, const QRect& r, const QBrush& fill, const PictureItem& item,
                      const Scale& scale) {
    painter.fillRect(r, fill);
    const int top = r.top() + scale.px(item.offset);
    int textLeft = r.left() + scale.px(kTextWithoutPicture);
    if (!item.picture.isNull()) {
        painter.drawPixmap(r.left() + scale.px(kPictureLeft), top, item.picture);
        textLeft = r.left() + item.picture.width() + scale.px(kTextAfterPicture);
    }
    painter.setPen(item.textColor);
    painter.drawText(QRect(textLeft, top, std::max(0, r.right() - textLeft), r.bottom() - top + 1),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, item.caption);
}

class PictureComboBox::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(PictureComboBox& box) : QStyledItemDelegate(&box), box_(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!box_.ownerDrawn()) return QStyledItemDelegate::paint(painter, option, index);
        const bool selected = option.state & QStyle::State_Selected;
        PictureItem item = box_.itemAt(index.row());
        if (selected) item.textColor = option.palette.color(QPalette::HighlightedText);
        PaintPictureItem(*painter, option.rect,
                         option.palette.brush(selected ? QPalette::Highlight : QPalette::Base), item,
                         box_.scale_);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!box_.ownerDrawn()) return QStyledItemDelegate::sizeHint(option, index);
        return {QStyledItemDelegate::sizeHint(option, index).width(), box_.scale_.px(box_.itemHeight_)};
    }

private:
    PictureComboBox& box_;
};

PictureComboBox::PictureComboBox(QWidget* parent, PictureCache& pictures, Scale scale)
    : QComboBox(parent), pictures_(pictures), scale_(scale), textColor_(palette().color(QPalette::Text)) {
    setItemDelegate(new Delegate(*this));
    auto* style = new DropDownStyle;
    style->setParent(this);
    setStyle(style);
}

void PictureComboBox::setItemHeight(int designPx) { itemHeight_ = designPx; }

void PictureComboBox::setPictureOffset(int designPx) {
    pictureOffset_ = designPx;
    update();
}

void PictureComboBox::setTextColor(const QColor& color) {
    textColor_ = color;
    update();
}

PictureItem PictureComboBox::itemAt(int index) const {
    if (index < 0 || index >= count()) return {QPixmap(), QString(), pictureOffset_, textColor_};
    return {pictures_.picture(itemData(index, Qt::UserRole).toString()), itemText(index), pictureOffset_,
            textColor_};
}

bool PictureComboBox::ownerDrawn() const {
    for (int i = 0; i < count(); ++i)
        if (!itemData(i, Qt::UserRole).toString().isEmpty()) return true;
    return false;
}

// The popup is sized for rows as tall as the style's own items; owner-drawn rows
// are laid out lower, so it loses the room left below the last one.
void PictureComboBox::showPopup() {
    QComboBox::showPopup();
    QAbstractItemView* items = view();
    if (!ownerDrawn() || count() > maxVisibleItems()) return;
    const int used = items->visualRect(model()->index(count() - 1, 0)).top() + scale_.px(itemHeight_);
    const int extra = items->viewport()->height() - used;
    QWidget* popup = items->window();
    if (extra <= 0 || popup == window()) return;
    // A list that opened above its box keeps its lower edge at the box.
    const bool above = popup->geometry().bottom() < mapToGlobal(QPoint(0, 0)).y();
    popup->setGeometry(popup->x(), popup->y() + (above ? extra : 0), popup->width(), popup->height() - extra);
}

void PictureComboBox::paintEvent(QPaintEvent* event) {
    if (!ownerDrawn()) return QComboBox::paintEvent(event);
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    PictureItem item = itemAt(currentIndex());
    const bool focused = hasFocus() && isEnabled();
    if (focused) item.textColor = palette().color(QPalette::HighlightedText);
    // A locked list is drawn grey like every other locked control.
    if (!isEnabled()) item.textColor = option.palette.color(QPalette::Disabled, QPalette::Text);
    PaintPictureItem(painter, field, palette().brush(focused ? QPalette::Highlight : QPalette::Base), item,
                     scale_);
}

}  // namespace qvx::ui