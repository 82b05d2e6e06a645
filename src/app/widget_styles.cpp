#include "app/widget_styles.h"

#include <QApplication>
#include <algorithm>

namespace quillory::app {

namespace {

// Larger than any screen shows to advantage; much larger sizes make the font
// system take gigabytes for the glyphs of one window.
constexpr long long largest_font_size = 200;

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
    for (const char* widget_class : {"QLabel", "QPushButton", "QCheckBox", "QRadioButton"})
        QApplication::setFont(font, widget_class);
}

}  // namespace quillory::app
