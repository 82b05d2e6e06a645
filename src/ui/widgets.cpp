#include "ui/widgets.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QWidget>
#include <algorithm>
#include <limits>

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

namespace {

// The lead byte 0xED followed by 0xA0 to 0xBF starts an encoded surrogate.
bool holds_encoded_surrogate(std::string_view text) {
    for (std::size_t at = text.find('\xED'); at != std::string_view::npos; at = text.find('\xED', at + 1))
        if (at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) >= 0xA0) return true;
    return false;
}

}  // namespace

QString to_qstring(std::string_view text) {
    // Qt's decoder drops a byte-order mark at the start; the user is to see it.
    if (text.starts_with("\xEF\xBB\xBF")) return QString(QChar::ByteOrderMark) + to_qstring(text.substr(3));
    if (!holds_encoded_surrogate(text)) return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Decoded by hand: Qt's decoder takes an encoded surrogate for three bad bytes.
    QString decoded;
    decoded.reserve(static_cast<qsizetype>(text.size()));
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char lead = bytes[at];
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xC0 ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF8 ? 4
                                                 : 0;
        if (length == 0 || at + length > text.size()) {
            decoded += QChar::ReplacementCharacter;  // not UTF-8: the document never holds such bytes
            ++at;
            continue;
        }
        char32_t code_point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) code_point = (code_point << 6) | (bytes[at + k] & 0x3F);
        if (code_point >= 0x10000)
            decoded += QChar(QChar::highSurrogate(code_point)), decoded += QChar(QChar::lowSurrogate(code_point));
        else
            decoded += QChar(static_cast<char16_t>(code_point));
        at += length;
    }
    return decoded;
}

std::string to_utf8(const QString& text) {
    if (text.isValidUtf16()) return text.toStdString();
    std::string encoded;
    encoded.reserve(static_cast<std::size_t>(text.size()) * 3);
    const auto append = [&encoded](char32_t code_point) {
        if (code_point < 0x80) {
            encoded += static_cast<char>(code_point);
        } else if (code_point < 0x800) {
            encoded += static_cast<char>(0xC0 | (code_point >> 6));
            encoded += static_cast<char>(0x80 | (code_point & 0x3F));
        } else if (code_point < 0x10000) {
            encoded += static_cast<char>(0xE0 | (code_point >> 12));
            encoded += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
            encoded += static_cast<char>(0x80 | (code_point & 0x3F));
        } else {
            encoded += static_cast<char>(0xF0 | (code_point >> 18));
            encoded += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
            encoded += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
            encoded += static_cast<char>(0x80 | (code_point & 0x3F));
        }
    };
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at].unicode();
        if (QChar::isHighSurrogate(unit) && at + 1 < text.size() && QChar::isLowSurrogate(text[at + 1].unicode())) {
            append(QChar::surrogateToUcs4(unit, text[++at].unicode()));
        } else {
            append(unit);  // a lone surrogate is encoded as it stands, as the document holds it
        }
    }
    return encoded;
}

QLineEdit* text_field(const QString& text) {
    auto* field = new QLineEdit;
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setText(text);
    return field;
}

int height_for_lines(QListWidget* list, int lines) {
    // Measured on a row of the list itself, so that the style's padding counts.
    const bool probe = list->count() == 0;
    if (probe) list->addItem(QStringLiteral("0"));
    const int row = list->sizeHintForRow(0);
    if (probe) delete list->takeItem(0);
    return row * lines + 2 * list->frameWidth();
}

QPushButton* add_button(QLayout* row, const QString& text, const char* object_name) {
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
        placed.moveLeft(
            std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() + 1 - placed.width())));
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
