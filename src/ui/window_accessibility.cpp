#include "ui/window_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace quillory::ui {

namespace {

constexpr const char* role_property = "quillory_window_role";

// Asked, most derived class first, for every object that assistive technology
// reaches; answers only for windows given a role here, so every other widget
// keeps the interface Qt makes for it.
QAccessibleInterface* window_interface(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    const QVariant role = widget->property(role_property);
    if (!role.isValid() || !widget->isWindow()) return nullptr;
    return new QAccessibleWidget(widget, static_cast<WindowRole>(role.toInt()) == WindowRole::dialog
                                             ? QAccessible::Dialog
                                             : QAccessible::Window);
}

}  // namespace

void set_window_role(QWidget* window, WindowRole role) {
    static const bool installed = [] {
        QAccessible::installFactory(window_interface);
        return true;
    }();
    (void)installed;
    window->setProperty(role_property, static_cast<int>(role));
}

}  // namespace quillory::ui
