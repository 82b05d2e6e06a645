#include "ui/widgets.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

namespace quillory::ui {

namespace {

// A frame and a little padding on each side of the text.
constexpr int frame_allowance = 12;

}  // namespace

int width_for_characters(const QWidget* widget, int characters) {
    return widget->fontMetrics().horizontalAdvance(QLatin1Char('0')) * characters + frame_allowance;
}

void label_control(QLabel* label, QWidget* control) {
    label->setBuddy(control);
    control->setAccessibleName(label->text());
}

void make_owned_window(QWidget* window, QWidget* owner, const QString& title, int width, int height) {
    window->setParent(owner, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title);
    window->resize(width, height);
}

}  // namespace quillory::ui
