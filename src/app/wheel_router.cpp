#include "app/wheel_router.h"

#include <QCoreApplication>
#include <QWheelEvent>

namespace quillory::app {

WheelRouter::WheelRouter(std::function<void(int)> on_wheel, QObject* parent)
    : QObject(parent), on_wheel_(std::move(on_wheel)) {}

void WheelRouter::install() {
    QCoreApplication::instance()->installEventFilter(this);
    installed_ = true;
}

void WheelRouter::remove() {
    QCoreApplication::instance()->removeEventFilter(this);
    installed_ = false;
}

bool WheelRouter::eventFilter(QObject* watched, QEvent* event) {
    // A turn reaches the top-level window first and is then passed down to
    // widgets; reacting at the window alone counts each turn once.
    if (event->type() == QEvent::Wheel && watched->isWindowType()) {
        const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
        // A sideways swipe or tilt is not a turn of the wheel.
        if (delta.y() != 0 || delta.x() == 0) on_wheel_(delta.y());
    }
    return false;
}

}  // namespace quillory::app
