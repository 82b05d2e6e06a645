#include "ui/widgets.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

namespace quillory::ui {

namespace {

// A frame and a little padding on each side of the text.
constexpr int frame_allowance = 12;

}  // namespace

int width_for_characters(const QWidget* widget, int characters) {
    return widget->fontMetrics().horizontalAdvance(QLatin1Char('0')) * characters + frame_allowance;
}

QString to_qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int height_for_lines(QListWidget* list, int lines) {
    // Measured on a row of the list itself, so that the style's padding counts.
    const bool probe = list->count() == 0;
    if (probe) list->addItem(QStringLiteral("0"));
    const int row = list->sizeHintForRow(0);
    if (probe) delete list->takeItem(0);
    return row * lines + 2 * list->frameWidth();
}

QPushButton* add_button(QBoxLayout* row, const QString& text, const char* object_name) {
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(object_name));
    row->addWidget(button);
    return button;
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
