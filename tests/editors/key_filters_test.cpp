#include "editors/key_filters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <vector>

#include "support/qt_printers.h"

namespace quillory::editors {
namespace {

// A field that notes every key press reaching its own event handling, which is
// where Qt moves the focus on Tab as well as where it edits the text.
class RecordingField : public QLineEdit {
public:
    std::vector<int> keys_received;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            keys_received.push_back(static_cast<QKeyEvent*>(event)->key());
        }
        return QLineEdit::event(event);
    }
};

struct KeyCase {
    const char* name;
    Qt::Key key;
    QString text;  // what the key produces, as a keyboard driver would report it
    bool passes;
    QString text_after;  // the field starts with two characters, the cursor between them
    int cursor_after;
};

void PrintTo(const KeyCase& row, std::ostream* out) { *out << row.name; }

template <class Row>
std::string row_name(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

Qt::Key key_of(char32_t c) { return static_cast<Qt::Key>(c); }
QString utf16(const char16_t* text) { return QString::fromUtf16(text); }

class KeyTable : public ::testing::TestWithParam<KeyCase> {
protected:
    void check(void (*attach)(QWidget*), const QString& start) {
        const KeyCase& row = GetParam();
        RecordingField field;
        field.setObjectName("filtered_field");
        attach(&field);
        field.setText(start);
        field.setCursorPosition(1);

        QTest::sendKeyEvent(QTest::Click, &field, row.key, row.text, Qt::NoModifier);

        EXPECT_EQ(field.keys_received, row.passes ? std::vector<int>{row.key} : std::vector<int>{});
        EXPECT_EQ(field.text(), row.text_after);
        EXPECT_EQ(field.cursorPosition(), row.cursor_after);
    }
};

class DigitFilterTest : public KeyTable {};

TEST_P(DigitFilterTest, OnlyPassedKeysReachTheField) { check(attach_digit_filter, "12"); }

const KeyCase digit_cases[] = {
    {"Digit", Qt::Key_5, "5", true, "152", 2},
    {"ArabicIndicDigit", key_of(U'\u0663'), utf16(u"\u0663"), true, utf16(u"1\u06632"), 2},
    {"SuperscriptTwo", key_of(U'\u00b2'), utf16(u"\u00b2"), true, utf16(u"1\u00b22"), 2},
    {"CircledOne", key_of(U'\u2460'), utf16(u"\u2460"), true, utf16(u"1\u24602"), 2},
    {"TwoDigitsAtOnce", Qt::Key_unknown, "34", true, "1342", 3},
    {"Letter", Qt::Key_A, "a", false, "12", 1},
    {"Space", Qt::Key_Space, " ", false, "12", 1},
    {"Minus", Qt::Key_Minus, "-", false, "12", 1},
    {"Plus", Qt::Key_Plus, "+", false, "12", 1},
    {"FullStop", Qt::Key_Period, ".", false, "12", 1},
    {"VulgarHalf", key_of(U'\u00bd'), utf16(u"\u00bd"), false, "12", 1},
    {"DigitAndLetterAtOnce", Qt::Key_unknown, "3a", false, "12", 1},
    {"Return", Qt::Key_Return, "\r", false, "12", 1},
    {"BackSpace", Qt::Key_Backspace, "\b", true, "2", 0},
    {"Delete", Qt::Key_Delete, "\x7f", true, "1", 1},
    {"Left", Qt::Key_Left, "", true, "12", 0},
    {"Right", Qt::Key_Right, "", true, "12", 2},
    {"Tab", Qt::Key_Tab, "\t", true, "12", 1},
    {"ShiftTab", Qt::Key_Backtab, "\t", true, "12", 1},
    {"Home", Qt::Key_Home, "", true, "12", 0},
    {"End", Qt::Key_End, "", true, "12", 2},
    {"Up", Qt::Key_Up, "", true, "12", 1},
    {"Shift", Qt::Key_Shift, "", true, "12", 1},
};

INSTANTIATE_TEST_SUITE_P(Keys, DigitFilterTest, ::testing::ValuesIn(digit_cases), row_name<KeyCase>);

class QuoteFilterTest : public KeyTable {};

TEST_P(QuoteFilterTest, OnlyPassedKeysReachTheField) { check(attach_quote_filter, "ab"); }

const KeyCase quote_cases[] = {
    {"DoubleQuote", Qt::Key_QuoteDbl, "\"", false, "ab", 1},
    {"Backslash", Qt::Key_Backslash, "\\", false, "ab", 1},
    {"Apostrophe", Qt::Key_Apostrophe, "'", true, "a'b", 2},
    {"Letter", Qt::Key_X, "x", true, "axb", 2},
    {"AccentedLetter", key_of(U'\u00c9'), utf16(u"\u00e9"), true, utf16(u"a\u00e9b"), 2},
    {"TwoDoubleQuotesAtOnce", Qt::Key_unknown, "\"\"", true, "a\"\"b", 3},
    {"BackSpace", Qt::Key_Backspace, "\b", true, "b", 0},
    {"Delete", Qt::Key_Delete, "\x7f", true, "a", 1},
    {"Tab", Qt::Key_Tab, "\t", true, "ab", 1},
};

INSTANTIATE_TEST_SUITE_P(Keys, QuoteFilterTest, ::testing::ValuesIn(quote_cases), row_name<KeyCase>);

// The filters judge typed keys only: what the program sets and what is pasted
// goes in whole, quotes, backslashes and letters included.
TEST(KeyFilterPasteTest, ProgramSetAndPastedTextIsNotFiltered) {
    QLineEdit quoted;
    attach_quote_filter(&quoted);
    QLineEdit numeric;
    attach_digit_filter(&numeric);

    quoted.setText("say \"hi\"");
    quoted.insert(" \\ ");
    numeric.setText("-1.5");
    numeric.insert("e");
    EXPECT_EQ(quoted.text(), "say \"hi\" \\ ");
    EXPECT_EQ(numeric.text(), "-1.5e");

    QApplication::clipboard()->setText("\"\\");
    quoted.clear();
    QTest::keyClick(&quoted, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(quoted.text(), "\"\\");
    numeric.clear();
    numeric.paste();
    EXPECT_EQ(numeric.text(), "\"\\");
}

struct ReturnCase {
    const char* name;
    bool refusal;
    Qt::Key key;
    bool acts;  // the field reports Return and the dialog's default button fires
};

void PrintTo(const ReturnCase& row, std::ostream* out) { *out << row.name; }

class ReturnRefusalTest : public ::testing::TestWithParam<ReturnCase> {};

// A popup whose "Done" is its default button: Return in the field would press it.
TEST_P(ReturnRefusalTest, ReturnNeitherReachesTheFieldNorPressesTheDefaultButton) {
    const ReturnCase& row = GetParam();
    QDialog popup;
    auto* field = new QLineEdit(&popup);
    field->setObjectName("item_content");
    auto* done = new QPushButton("Done", &popup);
    done->setObjectName("done");
    done->setDefault(true);
    auto* layout = new QVBoxLayout(&popup);
    layout->addWidget(field);
    layout->addWidget(done);
    if (row.refusal) {
        attach_return_refusal(field);
    }
    field->setText("text");
    popup.show();
    QSignalSpy returns(field, &QLineEdit::returnPressed);
    QSignalSpy clicks(done, &QPushButton::clicked);

    QTest::keyClick(field, row.key);

    EXPECT_EQ(returns.count(), row.acts ? 1 : 0);
    EXPECT_EQ(clicks.count(), row.acts ? 1 : 0);
    EXPECT_EQ(field->text(), "text");
}

const ReturnCase return_cases[] = {
    {"ReturnRefused", true, Qt::Key_Return, false},
    {"KeypadEnterPasses", true, Qt::Key_Enter, true},
    {"ReturnWithoutRefusal", false, Qt::Key_Return, true},
};

INSTANTIATE_TEST_SUITE_P(Keys, ReturnRefusalTest, ::testing::ValuesIn(return_cases), row_name<ReturnCase>);

// Qt offers a key to the window's shortcuts before the field sees it; the field
// must claim Return, or a Return shortcut would act instead of being refused.
TEST(ReturnRefusalShortcutTest, FieldClaimsReturnAheadOfShortcutsOnlyWithTheRefusal) {
    QLineEdit refusing;
    attach_return_refusal(&refusing);
    QLineEdit plain;
    for (QLineEdit* field : {&refusing, &plain}) {
        QKeyEvent override_request(QEvent::ShortcutOverride, Qt::Key_Return, Qt::NoModifier, "\r");
        override_request.ignore();
        QApplication::sendEvent(field, &override_request);
        EXPECT_EQ(override_request.isAccepted(), field == &refusing);
    }
}

// The item popup's field carries both: each refuses its own keys, and the
// rest still types.
TEST(CombinedFiltersTest, QuoteFilterAndReturnRefusalOnOneField) {
    QLineEdit field;
    attach_quote_filter(&field);
    attach_return_refusal(&field);
    QSignalSpy returns(&field, &QLineEdit::returnPressed);
    QTest::keyClicks(&field, "a\"b\\c'");
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(field.text(), "abc'");
    EXPECT_EQ(returns.count(), 0);
}

}  // namespace
}  // namespace quillory::editors
