#pragma once

#include <QString>

class QPlainTextEdit;

namespace quillory::editors {

// A text area's plain text turns every no-break space into a space and every
// line or paragraph separator into a line break, and the area splits lines
// at carriage returns and paragraph separators alike. These two keep the text
// exactly: what set_exact_text puts in, exact_text gives back, character for
// character, with whatever the user has typed since in its place.

// Replaces the area's text with `text`, recording at each line break which
// characters made it.
void set_exact_text(QPlainTextEdit* area, const QString& text);

// The area's text as it stands: the lines as shown, each line break written
// as the characters that made it, or as a line feed where the user made it.
QString exact_text(const QPlainTextEdit* area);

}  // namespace quillory::editors
