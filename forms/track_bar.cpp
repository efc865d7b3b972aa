#include "forms/track_bar.h"

#include "forms/control_visitor.h"
#include "forms/replace.h"

namespace qvx::forms {

void TrackBar::accept(ControlVisitor& visitor) { visitor.visit(*this); }

void TrackBar::setRange(int min, int max) {
    const int before = range_.value();
    if (!range_.setRange(min, max)) return;
    changed(Property::Range);
    if (range_.value() != before) changed(Property::Position);
}

bool TrackBar::store(int position) {
    if (!range_.set(position)) return false;
    changed(Property::Position);
    return true;
}

void TrackBar::setPosition(int position) {
    if (store(position)) onChange(*this);
}

void TrackBar::setPositionSilently(int position) { store(position); }

void TrackBar::setFrequency(int frequency) {
    if (Replace(frequency_, frequency)) changed(Property::Appearance);
}

void TrackBar::setPageSize(int pageSize) {
    if (Replace(pageSize_, pageSize)) changed(Property::Appearance);
}

void TrackBar::setOrientation(Orientation orientation) {
    if (Replace(orientation_, orientation)) changed(Property::Appearance);
}

void TrackBar::setTickMarks(TickMarks marks) {
    if (Replace(tickMarks_, marks)) changed(Property::Appearance);
}

}  // namespace qvx::forms