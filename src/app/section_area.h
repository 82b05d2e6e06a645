#pragma once

#include <QPointer>
#include <QScrollArea>

namespace quillory::app {

class SectionArea;

// Wheel turns for the section area, taken application-wide: a turn over any
// window of the program scrolls the area one unit, up for a positive delta,
// down otherwise, and then goes on to the widget under the pointer as usual.
// Turns are taken from start-up until the pointer first leaves the area, and
// afterwards whenever the pointer is inside it. One for the program's life:
// the area is rebuilt with the main window, and whether turns are taken
// outlives it. Qt hands the wheel buttons of X11 (4 and 5) on as wheel
// events, so they come here too.
class AreaWheel : public QObject {
    Q_OBJECT
public:
    explicit AreaWheel(QObject* parent = nullptr);

    // The area that turns scroll from now on; areas of earlier builds are let go.
    void follow(SectionArea* area) { area_ = area; }
    bool follows(const SectionArea* area) const { return area_ == area; }
    void take_turns(bool take);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<SectionArea> area_;
    bool taking_ = false;
};

// The scrollable area of the main window. It scrolls only vertically, only
// when told to, one unit (a tenth of its visible height) at a time: its
// AreaWheel does the scrolling, so the area ignores wheel turns of its own,
// and the pointer entering and leaving it switches the wheel on and off.
class SectionArea : public QScrollArea {
    Q_OBJECT
public:
    SectionArea(AreaWheel& wheel, QWidget* parent = nullptr);

    // Positive units scroll down, negative ones up.
    void scroll_units(int units);
    int unit() const;

protected:
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The main window's controller, and with it the wheel, may go before its widgets.
    QPointer<AreaWheel> wheel_;
};

}  // namespace quillory::app
