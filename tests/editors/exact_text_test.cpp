#include "editors/exact_text.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>

#include "support/qt_printers.h"

namespace quillory::editors {
namespace {

QString chars(std::u16string_view text) { return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())); }

// What goes into the area comes out character for character, also the
// characters the area's own plain text changes or takes as line breaks.
TEST(ExactText, EveryCharacterComesBackAsItWent) {
    struct Case {
        const char* name;
        QString text;
    };
    const Case cases[] = {
        {"no-break spaces", chars(u"[\"a\u00a0b\u00a0\"]")},
        {"line separator", chars(u"[\"a\u2028b\"]")},
        {"paragraph separator", chars(u"[\"a\u2029b\"]\n")},
        {"byte-order mark first", chars(u"\ufeff[]")},
        {"carriage returns", chars(u"a\r\nb\rc\n\rd")},
        {"frame marks", chars(u"a\ufdd0b\ufdd1c")},
        {"object replacement", chars(u"a\ufffcb")},
        {"tabs and NUL", QString("\ta") + QChar(0) + "b\t"},
        {"lone surrogate", QString(QChar(0xD800)) + "x" + QChar(0xDC00)},
        {"empty lines around", chars(u"\n\n[]\n\n")},
        {"nothing", QString()},
        {"40,000 characters on one line", QString(40'000, QChar(0x00A0))},
    };
    QPlainTextEdit area;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_exact_text(&area, c.text);
        EXPECT_EQ(exact_text(&area), c.text);
    }
    EXPECT_NE(area.toPlainText(), QString(40'000, QChar(0x00A0))) << "the area's own plain text changes it";
}

// Lines the user breaks or joins count as line feeds; the breaks that came
// with the text keep their characters.
TEST(ExactText, EditsKeepTheBreaksAroundThem) {
    QPlainTextEdit area;
    area.show();
    set_exact_text(&area, chars(u"a\u2029b\r\nc"));
    QTextCursor cursor(area.document());
    cursor.movePosition(QTextCursor::End);
    area.setTextCursor(cursor);
    QTest::keyClick(&area, Qt::Key_Return);
    QTest::keyClicks(&area, "d");
    EXPECT_EQ(exact_text(&area), chars(u"a\u2029b\r\nc\nd"));

    // Joining the first two lines takes the paragraph separator away, and only it.
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::EndOfBlock);
    area.setTextCursor(cursor);
    QTest::keyClick(&area, Qt::Key_Delete);
    EXPECT_EQ(exact_text(&area), chars(u"ab\r\nc\nd"));
}

}  // namespace
}  // namespace quillory::editors
