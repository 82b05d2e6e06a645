#include "ui/sized_list.h"

#include <algorithm>

namespace quillory::ui {

SizedList::SizedList(int characters, int fewest, QWidget* parent) : QComboBox(parent), fewest_(fewest) {
    setMinimumContentsLength(characters);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize SizedList::minimumSizeHint() const {
    // The full hint less the characters it may do without, each as wide as the
    // 'X' the list measures its contents length in; frame, arrow and icon room stay.
    QSize least = QComboBox::minimumSizeHint();
    const int spared =
        fontMetrics().horizontalAdvance(QLatin1Char('X')) * std::max(0, minimumContentsLength() - fewest_);
    least.setWidth(std::max(least.width() - spared, 0));
    return least;
}

}  // namespace quillory::ui
