#include "app/widget_styles.h"

#include <QApplication>
#include <algorithm>

namespace quillory::app {

namespace {

// The largest size Customize UI accepts. A file may hold more, typed by hand
// or stored before that limit; it is kept as it is and used at this size, at
// which every window still fits its controls on the screen, scrolling.
constexpr long long largest_font_size = 72;

}  // namespace

QFont main_font(long long size) {
    QFont font(QStringLiteral("Arial"));
    const int bounded = static_cast<int>(std::clamp(size, -largest_font_size, largest_font_size));
    if (bounded > 0) font.setPointSize(bounded);
    else if (bounded < 0) font.setPixelSize(-bounded);
    return font;
}

void apply_main_font(long long size) {
    const QFont font = main_font(size);
    for (const char* widget_class : {"QLabel", "QPushButton", "QCheckBox", "QRadioButton", "QComboBox"})
        QApplication::setFont(font, widget_class);
}

}  // namespace quillory::app
