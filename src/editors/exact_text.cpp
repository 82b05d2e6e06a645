#include "editors/exact_text.h"

#include <QPlainTextEdit>
#include <QStringView>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <array>

namespace quillory::editors {

namespace {

// The text that ends a line in the area, by the number a line keeps for the
// break in front of it; a line the user made keeps none, and gets a line feed.
constexpr std::array<QStringView, 6> breaks{u"\n", u"\r\n", u"\r", u"\u2029", u"\ufdd0", u"\ufdd1"};

// The break `text` begins with, as an index into `breaks`; -1 when it begins with none.
int break_at(QStringView text) {
    if (text.startsWith(u"\r\n")) return 1;
    for (std::size_t kind = 0; kind < breaks.size(); ++kind)
        if (kind != 1 && text.startsWith(breaks[kind])) return static_cast<int>(kind);
    return -1;
}

}  // namespace

void set_exact_text(QPlainTextEdit* area, const QString& text) {
    area->setPlainText(text);
    // Lines that end in a line feed need no record; most texts have no other breaks.
    const auto other_break = [](QChar c) {
        return c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
    };
    if (std::none_of(text.begin(), text.end(), other_break)) return;
    const QStringView rest_of_text(text);
    qsizetype at = 0;
    for (QTextBlock block = area->document()->begin(); block.isValid(); block = block.next()) {
        if (block != area->document()->begin()) {
            const int kind = break_at(rest_of_text.mid(at));
            block.setUserState(kind);
            if (kind >= 0) at += breaks[static_cast<std::size_t>(kind)].size();
        }
        at += block.length() - 1;  // the line without its break
    }
}

QString exact_text(const QPlainTextEdit* area) {
    QString text;
    const QTextDocument* document = area->document();
    text.reserve(document->characterCount());
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block != document->begin()) {
            const int kind = block.userState();
            text += kind >= 0 && kind < static_cast<int>(breaks.size()) ? breaks[static_cast<std::size_t>(kind)]
                                                                        : breaks[0];
        }
        text += block.text();
    }
    return text;
}

}  // namespace quillory::editors
