#include "ui/widgets.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QWidget>
#include <algorithm>

#include "ui/window_accessibility.h"

namespace quillory::ui {

namespace {

// A frame and a little padding on each side of the text.
constexpr int frame_allowance = 12;

}  // namespace

int width_for_characters(const QWidget* widget, int characters) {
    // The font's average character, as a line of ordinary text has them: a
    // field fifty characters wide then holds about fifty characters of text,
    // and fits the popups' 400 pixels at the usual desktop font sizes.
    return widget->fontMetrics().averageCharWidth() * characters + frame_allowance;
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

namespace {

void make_owned(QWidget* window, QWidget* owner, Qt::WindowType type, const QString& title, int width, int height) {
    window->setParent(owner, type);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title);
    window->resize(width, height);
    // Left to itself, a window without a window manager, or under one that
    // places new windows where there is room, opens in a corner of the
    // screen, away from the window it belongs to.
    // Placed by its frame, which is taken to be as thick as the owner's.
    const QWidget* over = owner->window();
    const QSize frame = over->frameGeometry().size() - over->size();
    QRect placed(QPoint(0, 0), QSize(width, height) + frame);
    placed.moveCenter(over->frameGeometry().center());
    if (const QScreen* screen = over->screen()) {
        const QRect room = screen->availableGeometry();
        placed.moveLeft(std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() + 1 - placed.width())));
        placed.moveTop(std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() + 1 - placed.height())));
    }
    window->move(placed.topLeft());
}

}  // namespace

void make_owned_window(QWidget* window, QWidget* owner, const QString& title, int width, int height) {
    make_owned(window, owner, Qt::Window, title, width, height);
    set_window_role(window, WindowRole::frame);
}

void make_owned_dialog(QWidget* window, QWidget* owner, const QString& title, int width, int height) {
    make_owned(window, owner, Qt::Dialog, title, width, height);
    set_window_role(window, WindowRole::dialog);
    close_on_escape(window);
}

void make_main_window(QWidget* window) { set_window_role(window, WindowRole::frame); }

void close_on_escape(QWidget* window) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

QWidget* window_body(QWidget* window) {
    auto* frame = new QVBoxLayout(window);
    frame->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("window_body"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Tab goes to the controls inside, and brings each into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* body = new QWidget;
    scroll->setWidget(body);
    frame->addWidget(scroll);
    return body;
}

}  // namespace quillory::ui
