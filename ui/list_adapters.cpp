// Picture lists and tab rows.
#include <QSignalBlocker>
#include <QTabBar>

#include "forms/combo_box.h"
#include "forms/tab_control.h"
#include "ui/adapters.h"
#include "ui/conversions.h"
#include "ui/owner_draw.h"

namespace qvx::ui {

using forms::Property;

namespace {

class ComboBoxAdapter : public ControlAdapter {
public:
    ComboBoxAdapter(forms::ComboBox& combo, QWidget* parent, ViewContext& context)
        : ControlAdapter(combo, new PictureComboBox(parent, context.pictures, context.scale), context),
          combo_(combo), box_(static_cast<PictureComboBox*>(widget())) {
        QObject::connect(box_, &QComboBox::activated, box_, [this](int index) {
            this->userInput([&] { combo_.userSelect(index); });
            showIndex();
        });
    }

protected:
    void update(Property property) override {
        switch (property) {
        case Property::Items: {
            const QSignalBlocker blocker(box_);
            box_->clear();
            for (const auto& item : combo_.items())
                box_->addItem(ToQString(item.caption), ToQString(item.picture));
            showIndex();
            break;
        }
        case Property::ItemIndex: showIndex(); break;
        case Property::Appearance:
            box_->setItemHeight(combo_.itemHeight());
            box_->setPictureOffset(combo_.pictureOffset());
            break;
        case Property::TextColor: box_->setTextColor(ToQColor(combo_.textColor(), box_->palette())); break;
        default: break;
        }
    }

private:
    void showIndex() {
        const QSignalBlocker blocker(box_);
        box_->setCurrentIndex(combo_.itemIndex());
    }
    forms::ComboBox& combo_;
    PictureComboBox* box_;
};

// The tab row sits on top of a plain page that holds the child controls.
class TabControlAdapter : public ControlAdapter {
public:
    TabControlAdapter(forms::TabControl& tabs, QWidget* parent, ViewContext& context)
        : ControlAdapter(tabs, new QWidget(parent), context), tabs_(tabs), bar_(new QTabBar(widget())) {
        bar_->setExpanding(false);  // tabs at their own width, scrolled when they do not fit
        QObject::connect(bar_, &QTabBar::currentChanged, bar_, [this](int index) {
            this->userInput([&] { tabs_.userSelect(index); });
            showIndex();
        });
    }
    QWidget* focusWidget() const override { return bar_; }

protected:
    void update(Property property) override {
        switch (property) {
        case Property::Tabs: {
            const QSignalBlocker blocker(bar_);
            while (bar_->count() > 0) bar_->removeTab(0);
            for (const auto& tab : tabs_.tabs()) bar_->addTab(ToQString(tab));
            showIndex();
            placeBar();  // its height follows its tabs
            break;
        }
        case Property::TabIndex: showIndex(); break;
        case Property::Bounds: placeBar(); break;
        default: break;
        }
    }

private:
    void showIndex() {
        const QSignalBlocker blocker(bar_);
        bar_->setCurrentIndex(tabs_.tabIndex());
    }
    void placeBar() { bar_->setGeometry(0, 0, widget()->width(), bar_->sizeHint().height()); }
    forms::TabControl& tabs_;
    QTabBar* bar_;
};

}  // namespace

std::unique_ptr<ControlAdapter> MakeAdapter(forms::ComboBox& c, QWidget* parent, ViewContext& context) {
    return std::make_unique<ComboBoxAdapter>(c, parent, context);
}

std::unique_ptr<ControlAdapter> MakeAdapter(forms::TabControl& c, QWidget* parent, ViewContext& context) {
    return std::make_unique<TabControlAdapter>(c, parent, context);
}

}  // namespace qvx::ui