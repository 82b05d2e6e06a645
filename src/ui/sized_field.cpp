/*
 * Sizes a line edit in average characters: characters_ wide by preference and fewest_ at least,
 * keeping QLineEdit's own heights.
 */
#include "ui/sized_field.h"

#include "ui/widgets.h"

namespace quillory::ui {

SizedField::SizedField(const QString& text, int characters, int fewest, QWidget* parent)
    : QLineEdit(text, parent), characters_(characters), fewest_(fewest) {
    // The fixed vertical policy keeps its height, and the preferred horizontal policy lets it
    // shrink to its minimum hint.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize SizedField::sizeHint() const { return {width_for_characters(this, characters_), QLineEdit::sizeHint().height()}; }

QSize SizedField::minimumSizeHint() const {
    return {width_for_characters(this, fewest_), QLineEdit::minimumSizeHint().height()};
}

}  // namespace quillory::ui
