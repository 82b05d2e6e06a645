/*
 * Builds the one-line prompt window and decides what its button does. The constructor stacks
 * label, field and button in one column, sizes the field by a count of characters, attaches the
 * key filters the Look asks for and connects the button to submit. submit closes an unedited popup
 * when the Look keeps such entries, shows the empty-message box when the text trims to nothing, or
 * hands the trimmed UTF-8 text to the accept callback, which decides whether the popup closes.
 */
#include "editors/line_popup.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/unicode_text.h"
#include "editors/key_filters.h"
#include "ui/widgets.h"

namespace quillory::editors {

namespace {

constexpr int popup_width = 400;
constexpr int popup_height = 150;
constexpr int field_characters = 50;

}  // namespace

LinePopup::LinePopup(QWidget* owner, const Look& look, const QString& text, ui::Prompts& prompts, Accept accept)
    : shown_(text),
      keep_when_unedited_(look.keep_when_unedited),
      empty_message_(look.empty_message),
      prompts_(prompts),
      accept_(std::move(accept)) {
    setObjectName(QStringLiteral("line_popup"));
    ui::make_owned_dialog(this, owner, look.title, popup_width, popup_height);
    auto* column = new QVBoxLayout(ui::window_body(this));

    auto* label = new QLabel(look.label);
    column->addWidget(label, 0, Qt::AlignLeft);
    field_ = ui::text_field(text);
    field_->setObjectName(QStringLiteral("popup_field"));
    // Fifty characters of the field's own font; where that font is so large
    // that they do not fit, the popup keeps its size and scrolls.
    const int fifty_characters = ui::width_for_characters(field_, field_characters);
    // Stretched, the field only has a minimum width and grows with the window; otherwise it stays
    // fifty characters wide, pinned to the left.
    if (look.stretch_field) {
        field_->setMinimumWidth(fifty_characters);
        column->addWidget(field_);
    } else {
        field_->setFixedWidth(fifty_characters);
        column->addWidget(field_, 0, Qt::AlignLeft);
    }
    ui::label_control(label, field_);
    if (look.quote_filter) attach_quote_filter(field_);
    if (look.refuse_return) attach_return_refusal(field_);

    auto* button = new QPushButton(look.button);
    button->setObjectName(QStringLiteral("popup_button"));
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(1);
    connect(button, &QPushButton::clicked, this, &LinePopup::submit);
    field_->setFocus();
}

void LinePopup::submit() {
    // Checked before trimming, so an unedited popup closes without calling accept even when its
    // text is empty.
    if (keep_when_unedited_ && !edited()) {
        close();
        return;
    }
    const std::string typed = ui::to_utf8(field_->text());
    const std::string trimmed(data::trim(typed));
    if (trimmed.empty()) {
        prompts_.error(QStringLiteral("Error"), empty_message_);
        return;
    }
    // A false return leaves the popup open with the typed text, so it can be corrected and
    // submitted again.
    if (accept_(trimmed)) close();
}

}  // namespace quillory::editors
