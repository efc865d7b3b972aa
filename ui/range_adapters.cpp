// Sliders and progress bars.
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSlider>

#include "forms/progress_bar.h"
#include "forms/track_bar.h"
#include "ui/adapters.h"

namespace qvx::ui {

using forms::Property;

namespace {

QSlider::TickPosition TickPosition(forms::TickMarks marks) {
    switch (marks) {
    case forms::TickMarks::BottomRight: return QSlider::TicksBelow;  // also right of a vertical one
    case forms::TickMarks::TopLeft: return QSlider::TicksAbove;
    case forms::TickMarks::Both: return QSlider::TicksBothSides;
    }
    return QSlider::TicksBelow;
}

class TrackBarAdapter : public ControlAdapter {
public:
    TrackBarAdapter(forms::TrackBar& bar, QWidget* parent, ViewContext& context)
        : ControlAdapter(bar, new QSlider(parent), context), bar_(bar),
          slider_(static_cast<QSlider*>(widget())) {
        QObject::connect(slider_, &QSlider::valueChanged, slider_, [this](int value) {
            this->userInput([&] { bar_.setPosition(value); });
            showPosition();
        });
    }

protected:
    void update(Property property) override {
        switch (property) {
        // A slider made after the model's range changed takes the position once the range is there.
        case Property::Range: {
            const QSignalBlocker blocker(slider_);
            slider_->setRange(bar_.min(), bar_.max());
            showPosition();
            break;
        }
        case Property::Position: showPosition(); break;
        case Property::Appearance: {
            const bool vertical = bar_.orientation() == forms::Orientation::Vertical;
            slider_->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
            // The minimum is at the top of a vertical bar, as the model's positions count downwards.
            slider_->setInvertedAppearance(vertical);
            slider_->setInvertedControls(vertical);
            slider_->setTickPosition(TickPosition(bar_.tickMarks()));
            slider_->setTickInterval(bar_.frequency());
            slider_->setPageStep(bar_.pageSize());
            break;
        }
        default: break;
        }
    }

private:
    void showPosition() {
        const QSignalBlocker blocker(slider_);
        slider_->setValue(bar_.position());
    }
    forms::TrackBar& bar_;
    QSlider* slider_;
};

class ProgressBarAdapter : public ControlAdapter {
public:
    ProgressBarAdapter(forms::ProgressBar& bar, QWidget* parent, ViewContext& context)
        : ControlAdapter(bar, new QProgressBar(parent), context), bar_(bar),
          progress_(static_cast<QProgressBar*>(widget())) {
        progress_->setTextVisible(false);
    }

protected:
    void update(Property property) override {
        if (property == Property::Range) progress_->setRange(bar_.min(), bar_.max());
        if (property == Property::Position || property == Property::Range)
            progress_->setValue(bar_.position());
    }

private:
    forms::ProgressBar& bar_;
    QProgressBar* progress_;
};

}  // namespace

std::unique_ptr<ControlAdapter> MakeAdapter(forms::TrackBar& c, QWidget* parent, ViewContext& context) {
    return std::make_unique<TrackBarAdapter>(c, parent, context);
}

std::unique_ptr<ControlAdapter> MakeAdapter(forms::ProgressBar& c, QWidget* parent, ViewContext& context) {
    return std::make_unique<ProgressBarAdapter>(c, parent, context);
}

}  // namespace qvx::ui