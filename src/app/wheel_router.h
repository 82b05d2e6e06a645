#pragma once

#include <QObject>
#include <functional>

namespace quillory::app {

// An application-wide event filter that hands every vertical wheel turn, once
// per turn, to a handler and lets it go on to the widget under the pointer.
// Purely horizontal scrolling is not handed on.
class WheelRouter : public QObject {
    Q_OBJECT
public:
    explicit WheelRouter(std::function<void(int delta)> on_wheel, QObject* parent = nullptr);

    void install();
    void remove();
    bool installed() const { return installed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(int)> on_wheel_;
    bool installed_ = false;
};

}  // namespace quillory::app
