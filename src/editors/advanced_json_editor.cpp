#include "editors/advanced_json_editor.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <new>

#include "data/settings.h"
#include "data/unicode_text.h"
#include "editors/document_commit.h"
#include "editors/document_signals.h"
#include "editors/editor_window_registry.h"
#include "editors/exact_text.h"
#include "json/reader.h"
#include "json/utf8.h"
#include "json/writer.h"
#include "platform/line_ends.h"
#include "ui/widgets.h"

namespace quillory::editors {

namespace {

// Sizes outside this range count as sizes the window system refuses.
constexpr long long largest_window_side = 16384;
// Beyond what a screen shows to advantage; far larger sizes make the font
// system take gigabytes.
constexpr long long largest_text_size = 200;

QString text_of(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QSize advanced_editor_size(const data::MasterResume& resume) {
    const auto width = data::integer_setting(resume, data::editor_width_key);
    const auto height = data::integer_setting(resume, data::editor_height_key);
    const auto acceptable = [](const std::optional<long long>& side) {
        return side && *side >= 1 && *side <= largest_window_side;
    };
    if (acceptable(width) && acceptable(height)) return QSize(static_cast<int>(*width), static_cast<int>(*height));
    return QSize(data::default_editor_width, data::default_editor_height);
}

QFont advanced_editor_font(const data::MasterResume& resume) {
    const long long size = data::integer_setting(resume, data::editor_text_size_key).value_or(data::default_editor_text_size);
    const int points = static_cast<int>(std::clamp(size, 1LL, largest_text_size));
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(points);
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(points);
    }
    return font;
}

AdvancedJsonEditor* AdvancedJsonEditor::open(EditorHost& host) {
    // A file that is not UTF-8 opens all the same, so that it can be repaired here.
    if (!host.document().bytes()) {
        host.prompts().error(QStringLiteral("Error"),
                             QStringLiteral("Could not load data.json: ") + text_of(host.document().text().error()));
        return nullptr;
    }
    auto* editor = new AdvancedJsonEditor(host);
    editor->show_document();
    host.editor_registry().add(editor, editor->text_);
    return editor;
}

AdvancedJsonEditor::AdvancedJsonEditor(EditorHost& host) : host_(host) {
    setObjectName(QStringLiteral("advanced_json_editor"));
    const data::MasterResume& resume = host.document().records();
    const QSize size = advanced_editor_size(resume);
    ui::make_owned_window(this, host.main_window(), QStringLiteral("Advanced JSON Editor"), size.width(), size.height());
    auto* column = new QVBoxLayout(ui::window_body(this));
    column->setContentsMargins(10, 10, 10, 10);

    not_utf8_notice_ = new QLabel(QStringLiteral(
        "This file holds bytes that are not UTF-8 text; they are shown as \uFFFD. Saving replaces them."));
    not_utf8_notice_->setObjectName(QStringLiteral("not_utf8_notice"));
    not_utf8_notice_->setWordWrap(true);
    not_utf8_notice_->hide();
    column->addWidget(not_utf8_notice_);

    text_ = new QPlainTextEdit;
    text_->setObjectName(QStringLiteral("json_text"));
    text_->setAccessibleName(QStringLiteral("Advanced JSON Editor"));
    text_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text_->setFont(advanced_editor_font(resume));
    // Tab moves on to Save, as everywhere else; the data needs no tab characters.
    text_->setTabChangesFocus(true);
    column->addWidget(text_, 1);
    connect(text_, &QPlainTextEdit::textChanged, this, [this] { touched_ = true; });

    auto* save = new QPushButton(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("save_button"));
    column->addWidget(save, 0, Qt::AlignHCenter);
    connect(save, &QPushButton::clicked, this, &AdvancedJsonEditor::save_changes);
    connect(&host.document_signals(), &DocumentSignals::changed, this, [this] {
        // Typing of its own stays; its Save then asks before writing over the change.
        if (!has_unsaved_changes() && !show_document())
            host_.output() << "Failed to update editor window: " << host_.document().text().error() << std::endl;
    });
    text_->setFocus();
}

bool AdvancedJsonEditor::show_document() {
    if (shown_revision_ == host_.document().revision()) return true;
    const document::Version& bytes = host_.document().bytes();
    if (!bytes) return false;
    // Every character as read, a byte-order mark included; each byte that is
    // not UTF-8 shows as U+FFFD, which a Save then stores in its place.
    bool not_utf8 = false;
    QString shown = ui::to_qstring(json::utf8::normalize_line_ends(json::utf8::replace_bad_bytes(*bytes, &not_utf8)));
    not_utf8_notice_->setVisible(not_utf8);
    // A screen reader tells it with the text area, where the focus is.
    text_->setAccessibleDescription(not_utf8 ? not_utf8_notice_->text() : QString());
    // Laying out a large text again costs more than comparing it; an equal one stays as it is.
    if (shown != shown_ || has_unsaved_changes()) set_exact_text(text_, shown);
    touched_ = false;
    shown_ = std::move(shown);
    shown_revision_ = host_.document().revision();
    return true;
}

bool AdvancedJsonEditor::has_unsaved_changes() const {
    // Only text touched since it was shown can differ from it; reading a large text back is slow.
    return touched_ && exact_text(text_) != shown_;
}

void AdvancedJsonEditor::closeEvent(QCloseEvent* event) {
    if (!finished_ && has_unsaved_changes() && !confirm_discard(host_.prompts())) {
        event->ignore();
        return;
    }
    host_.editor_registry().remove(this);
    QWidget::closeEvent(event);
}

void AdvancedJsonEditor::save_changes() {
    ui::Prompts& prompts = host_.prompts();
    if (!host_.editor_registry().contains(this)) {
        prompts.error(QStringLiteral("Error"), QStringLiteral("Editor window not found."));
        return;
    }
    const std::string typed = ui::to_utf8(exact_text(text_));
    const auto value = json::parse_json(data::trim(typed));
    if (!value) {
        prompts.error(QStringLiteral("JSON Error"), QStringLiteral("Invalid JSON format:\n") + text_of(value.error()));
        return;
    }
    if (shown_revision_ != host_.document().revision() &&
        !prompts.ask_yes_no(QStringLiteral("R\u00e9sum\u00e9 Changed"),
                            QStringLiteral("The r\u00e9sum\u00e9 was changed in another window after this editor "
                                           "opened. Save this text over it?")))
        return;
    document::Version bytes;
    try {
        bytes = std::make_shared<const std::string>(platform::to_platform_line_ends(json::write_json(*value)));
    } catch (const std::bad_alloc&) {
        prompts.error(QStringLiteral("Error"),
                      QStringLiteral("Could not save changes: not enough memory to write the document"));
        return;
    }
    if (!commit_bytes(host_, "Save in the Advanced JSON Editor", bytes, QStringLiteral("Could not save changes: "),
                      /*resolved_copy=*/true))
        return;
    // The window shows the file as written, in the program's form.
    show_document();
}

}  // namespace quillory::editors
