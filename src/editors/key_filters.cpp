#include "editors/key_filters.h"

#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include "editors/key_rules.h"

namespace quillory::editors {

namespace {

using Rule = KeyVerdict (*)(const QKeyEvent&);

// Sits in front of the field's own event handling, so a refused key neither
// reaches the field nor, being accepted, travels on to the field's parents.
class KeyFilter : public QObject {
public:
    KeyFilter(QWidget* field, Rule rule, bool claims_shortcuts)
        : QObject(field), rule_(rule), claims_shortcuts_(claims_shortcuts) {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const bool judged =
            event->type() == QEvent::KeyPress || (claims_shortcuts_ && event->type() == QEvent::ShortcutOverride);
        if (!judged || rule_(*static_cast<QKeyEvent*>(event)) == KeyVerdict::pass) {
            return false;
        }
        // An accepted override makes Qt deliver the key as a key press, which
        // this filter then refuses, instead of firing a shortcut.
        event->accept();
        return true;
    }

private:
    Rule rule_;
    bool claims_shortcuts_;
};

KeyVerdict verdict(bool refuses) { return refuses ? KeyVerdict::refuse : KeyVerdict::pass; }

}  // namespace

std::string_view key_name(int qt_key) {
    switch (qt_key) {
        case Qt::Key_Backspace:
            return "BackSpace";
        case Qt::Key_Delete:
            return "Delete";
        case Qt::Key_Left:
            return "Left";
        case Qt::Key_Right:
            return "Right";
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as a key of its own; it is still the Tab key,
        // and refusing it would trap the focus in the field.
        case Qt::Key_Backtab:
            return "Tab";
        default:
            return {};
    }
}

KeyVerdict restrict_quotes(const QKeyEvent& key) { return verdict(quote_filter_refuses(key.text().toStdU32String())); }

KeyVerdict restrict_to_digits(const QKeyEvent& key) {
    return verdict(digit_filter_refuses(key_name(key.key()), key.text().toStdU32String()));
}

KeyVerdict refuse_return(const QKeyEvent& key) { return verdict(key.key() == Qt::Key_Return); }

void attach_quote_filter(QWidget* field) { new KeyFilter(field, restrict_quotes, false); }

void attach_digit_filter(QWidget* field) { new KeyFilter(field, restrict_to_digits, false); }

void attach_return_refusal(QWidget* field) { new KeyFilter(field, refuse_return, true); }

}  // namespace quillory::editors
