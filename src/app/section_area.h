#pragma once

#include <QScrollArea>

namespace quillory::app {

// The scrollable area of the main window. It scrolls only vertically, only
// when told to, one unit (a tenth of its visible height) at a time: the
// application-wide wheel handler does the scrolling, so the area ignores
// wheel turns of its own.
class SectionArea : public QScrollArea {
    Q_OBJECT
public:
    explicit SectionArea(QWidget* parent = nullptr);

    // Positive units scroll down, negative ones up.
    void scroll_units(int units);
    int unit() const;

protected:
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace quillory::app
