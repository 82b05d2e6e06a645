#include "editors/advanced_json_editor.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "data/json_reader.h"
#include "data/settings.h"
#include "data/unicode_text.h"
#include "editors/editor_window_registry.h"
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
    auto text = host.storage().read_data_file_text();
    if (!text) {
        host.prompts().error(QStringLiteral("Error"), QStringLiteral("Could not load data.json: ") + text_of(text.error()));
        return nullptr;
    }
    auto* editor = new AdvancedJsonEditor(host);
    editor->text_->setPlainText(text_of(*text));
    host.editor_registry().add(editor, editor->text_);
    return editor;
}

AdvancedJsonEditor::AdvancedJsonEditor(EditorHost& host) : host_(host) {
    setObjectName(QStringLiteral("advanced_json_editor"));
    const QSize size = advanced_editor_size(host.document());
    ui::make_owned_window(this, host.main_window(), QStringLiteral("Advanced JSON Editor"), size.width(), size.height());
    auto* column = new QVBoxLayout(ui::window_body(this));
    column->setContentsMargins(10, 10, 10, 10);

    text_ = new QPlainTextEdit;
    text_->setObjectName(QStringLiteral("json_text"));
    text_->setAccessibleName(QStringLiteral("Advanced JSON Editor"));
    text_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text_->setFont(advanced_editor_font(host.document()));
    // Tab moves on to Save, as everywhere else; the data needs no tab characters.
    text_->setTabChangesFocus(true);
    column->addWidget(text_, 1);

    auto* save = new QPushButton(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("save_button"));
    column->addWidget(save, 0, Qt::AlignHCenter);
    connect(save, &QPushButton::clicked, this, &AdvancedJsonEditor::save_changes);
    text_->setFocus();
}

void AdvancedJsonEditor::closeEvent(QCloseEvent* event) {
    host_.editor_registry().remove(this);
    QWidget::closeEvent(event);
}

void AdvancedJsonEditor::save_changes() {
    ui::Prompts& prompts = host_.prompts();
    if (!host_.editor_registry().contains(this)) {
        prompts.error(QStringLiteral("Error"), QStringLiteral("Editor window not found."));
        return;
    }
    const std::string typed = text_->toPlainText().toStdString();
    const auto value = data::parse_json(data::trim(typed));
    if (!value) {
        prompts.error(QStringLiteral("JSON Error"), QStringLiteral("Invalid JSON format:\n") + text_of(value.error()));
        return;
    }
    if (auto written = host_.storage().write_data_file(*value); !written) {
        prompts.error(QStringLiteral("Error"), QStringLiteral("Could not save changes: ") + text_of(written.error()));
        return;
    }
    host_.refresh_main_window();
    // A copy: a window may be closed while the others reload.
    const std::vector<EditorWindowRegistry::Entry> entries = host_.editor_registry().entries();
    for (const EditorWindowRegistry::Entry& entry : entries) {
        if (!entry.window || !entry.text_widget) continue;
        const auto text = host_.storage().read_data_file_text();
        if (!text) {
            host_.output() << "Failed to update editor window: " << text.error() << std::endl;
            continue;
        }
        // Laying out a large text again costs more than comparing it; an equal one stays as it is.
        const QString reloaded = text_of(*text);
        if (entry.text_widget->toPlainText() != reloaded) entry.text_widget->setPlainText(reloaded);
    }
}

}  // namespace quillory::editors
