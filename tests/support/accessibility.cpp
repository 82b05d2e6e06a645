/*
 * Walks a window and every widget below it, keeps the interactive controls whose own window is
 * that window, and asks Qt's accessibility layer about each one. A control with no interface, a
 * blank name or, for radio buttons and check boxes, another role is reported as one line naming
 * its class and object name.
 */
#include "support/accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

namespace quillory::testing {

namespace {

// Labels, frames and containers are not controls; check boxes and radio buttons pass through
// QAbstractButton.
bool is_control(QWidget* widget) {
    return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
           qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
           qobject_cast<QTextEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
           qobject_cast<QAbstractSpinBox*>(widget);
}

// NoRole means the role is not checked.
QAccessible::Role expected_role(QWidget* widget) {
    if (qobject_cast<QRadioButton*>(widget)) return QAccessible::RadioButton;
    if (qobject_cast<QCheckBox*>(widget)) return QAccessible::CheckBox;
    return QAccessible::NoRole;
}

QString describe(QWidget* widget, const char* problem) {
    // For example, a QCheckBox named "wrap" with problem "has no name" gives "QCheckBox 'wrap' has
    // no name".
    return QString::fromLatin1(widget->metaObject()->className()) + QStringLiteral(" '") + widget->objectName() +
           QStringLiteral("' ") + QString::fromLatin1(problem);
}

}  // namespace

QStringList unnamed_controls(QWidget* window) {
    QStringList problems;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren returns descendants only, so the window is added so that it is checked as well.
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        // Controls of other windows are checked with those windows.
        if (!is_control(widget) || widget->window() != window) continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible) {
            problems << describe(widget, "has no accessible interface");
            continue;
        }
        // A name of only white space counts as none.
        if (accessible->text(QAccessible::Name).trimmed().isEmpty()) problems << describe(widget, "has no name");
        const QAccessible::Role role = expected_role(widget);
        if (role != QAccessible::NoRole && accessible->role() != role) problems << describe(widget, "has the wrong role");
    }
    return problems;
}

}  // namespace quillory::testing
