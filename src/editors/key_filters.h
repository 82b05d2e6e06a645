#pragma once

#include <string_view>

class QKeyEvent;
class QWidget;

namespace quillory::editors {

enum class KeyVerdict { pass, refuse };

// The name the key rules know a Qt key by ("BackSpace", "Tab", ...); empty for
// every key the rules do not single out.
std::string_view key_name(int qt_key);

// The quote filter: refuses a key whose text is one double quote or one backslash.
KeyVerdict restrict_quotes(const QKeyEvent& key);
// The digit filter: refuses a key whose text is not all digits, except the editing and focus keys.
KeyVerdict restrict_to_digits(const QKeyEvent& key);
// Refuses the Return key and no other (the keypad's Enter passes).
KeyVerdict refuse_return(const QKeyEvent& key);

// Each keeps the keys its rule refuses away from `field` and from the field's
// parents; the filter belongs to the field. Typed keys only: text set by the
// program, pasted or composed by an input method is not judged.
void attach_quote_filter(QWidget* field);
void attach_digit_filter(QWidget* field);
// Also claims Return ahead of the window's shortcuts, so that Return cannot act
// as a window's default action while the field has the focus.
void attach_return_refusal(QWidget* field);

}  // namespace quillory::editors
