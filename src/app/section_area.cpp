#include "app/section_area.h"

#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace quillory::app {

SectionArea::SectionArea(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("section_area"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    verticalScrollBar()->installEventFilter(this);
}

int SectionArea::unit() const { return std::max(1, viewport()->height() / 10); }

void SectionArea::scroll_units(int units) {
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + units * unit());
}

void SectionArea::wheelEvent(QWheelEvent* event) { event->ignore(); }

bool SectionArea::eventFilter(QObject* watched, QEvent* event) {
    // The scroll bar would scroll by its own step on top of the application's handler.
    if (event->type() == QEvent::Wheel) return true;
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace quillory::app
