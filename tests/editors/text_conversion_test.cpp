#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <memory>
#include <string>

#include "json/reader.h"
#include "support/json_fixtures.h"
#include "support/qt_printers.h"
#include "ui/widgets.h"

namespace quillory::ui {
namespace {

// A string as the document holds it after reading the JSON string literal `json`.
std::string stored(const std::string& json) {
    const json::Value value = testing::parse_ok(json);
    return std::string(*value.as_string());
}

// Every character the document can hold reaches Qt and comes back unchanged,
// lone surrogates from escapes included.
TEST(TextConversion, EveryCharacterSurvivesTheWayToQtAndBack) {
    struct Case {
        const char* name;
        std::string text;
        QString in_qt;
    };
    const Case cases[] = {
        {"ASCII", "plain", "plain"},
        {"no-break space", stored(R"("a\u00a0b")"), QString::fromUtf16(u"a\u00a0b")},
        {"line and paragraph separators", stored(R"("a\u2028b\u2029c")"), QString::fromUtf16(u"a\u2028b\u2029c")},
        {"byte-order mark", stored(R"("\ufeffx")"), QString(QChar(0xFEFF)) + "x"},
        {"emoji", stored(R"("\ud83d\ude00")"), QString::fromUtf16(u"\U0001F600")},
        {"lone high surrogate", stored(R"("a\ud800b")"), QString::fromUtf16(u"a") + QChar(0xD800) + "b"},
        {"lone low surrogate at the end", stored(R"("\udc00")"), QString(QChar(0xDC00))},
        {"reversed pair", stored(R"("\ude00\ud83d")"), QString(QChar(0xDE00)) + QChar(0xD83D)},
        {"NUL", stored(R"("a\u0000b")"), QString::fromUtf16(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(to_qstring(c.text), c.in_qt);
        EXPECT_EQ(to_utf8(to_qstring(c.text)), c.text);
    }
}

// A field takes a stored text of any length whole, however it is given it.
TEST(TextConversion, TextFieldsKeepTextsLongerThanQtsDefaultLimit) {
    const QString long_text(40'000, QLatin1Char('x'));
    std::unique_ptr<QLineEdit> field(text_field(long_text));
    EXPECT_EQ(field->text().size(), 40'000);
    field->setText(long_text + QStringLiteral("yz"));
    EXPECT_EQ(field->text().size(), 40'002);
}

}  // namespace
}  // namespace quillory::ui
