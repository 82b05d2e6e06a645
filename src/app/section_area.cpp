#include "app/section_area.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace quillory::app {

AreaWheel::AreaWheel(QObject* parent) : QObject(parent) { take_turns(true); }

void AreaWheel::take_turns(bool take) {
    if (take == taking_) return;
    if (take) QCoreApplication::instance()->installEventFilter(this);
    else QCoreApplication::instance()->removeEventFilter(this);
    taking_ = take;
}

bool AreaWheel::eventFilter(QObject* watched, QEvent* event) {
    // A turn reaches the top-level window first and is then passed down to
    // widgets; reacting at the window alone counts each turn once.
    if (event->type() == QEvent::Wheel && watched->isWindowType() && area_) {
        const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
        // A sideways swipe or tilt is not a turn of the wheel.
        if (delta.y() != 0 || delta.x() == 0) area_->scroll_units(delta.y() > 0 ? -1 : 1);
    }
    return false;
}

SectionArea::SectionArea(AreaWheel& wheel, QWidget* parent) : QScrollArea(parent), wheel_(&wheel) {
    setObjectName(QStringLiteral("section_area"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    verticalScrollBar()->installEventFilter(this);
    wheel.follow(this);
}

int SectionArea::unit() const { return std::max(1, viewport()->height() / 10); }

void SectionArea::scroll_units(int units) {
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + units * unit());
}

bool SectionArea::event(QEvent* event) {
    // An area of an earlier build, on its way out, no longer says where the pointer is.
    if (wheel_ && wheel_->follows(this)) {
        if (event->type() == QEvent::Enter) wheel_->take_turns(true);
        else if (event->type() == QEvent::Leave) wheel_->take_turns(false);
    }
    return QScrollArea::event(event);
}

void SectionArea::wheelEvent(QWheelEvent* event) { event->ignore(); }

bool SectionArea::eventFilter(QObject* watched, QEvent* event) {
    // The scroll bar would scroll by its own step on top of the wheel's.
    if (event->type() == QEvent::Wheel) return true;
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace quillory::app
