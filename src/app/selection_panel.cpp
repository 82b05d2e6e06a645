#include "app/selection_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/panel_widgets.h"
#include "data/section.h"
#include "editors/key_filters.h"
#include "ui/widgets.h"

namespace quillory::app {

using selection::SectionRow;

namespace {

QString text_of(const std::string& text) { return QString::fromStdString(text); }

// A container whose content starts `indent` pixels in from the left.
QWidget* indented(QWidget* parent, int indent, QBoxLayout* layout) {
    auto* box = new QWidget(parent);
    box->setLayout(layout);
    layout->setContentsMargins(indent, 0, 0, 0);
    layout->setSpacing(2);
    parent->layout()->addWidget(box);
    return box;
}

QHBoxLayout* add_line(QWidget* parent) {
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    qobject_cast<QBoxLayout*>(parent->layout())->addLayout(line);
    return line;
}

// A line of its own widget: a radio button alone in its parent is exclusive
// to none of the others, which the panel chooses by value itself.
QHBoxLayout* add_line_widget(QWidget* parent) {
    auto* widget = new QWidget(parent);
    auto* line = new QHBoxLayout(widget);
    line->setContentsMargins(0, 0, 0, 0);
    parent->layout()->addWidget(widget);
    return line;
}

bool is_objective(const data::SectionPtr& record) {
    const json::String* title = record ? data::title_of(*record) : nullptr;
    return title && data::kind_of_title(*title) == data::SectionKind::objective;
}

QCheckBox* add_item_check_box(QWidget* parent, const SectionRow::Item& item) {
    auto* box = new QCheckBox(literal_button_text(text_of(item.text)), parent);
    box->setObjectName(QStringLiteral("item_check"));
    bind_check_box(box, item.flag);
    parent->layout()->addWidget(box);
    return box;
}

}  // namespace

SelectionPanel::SelectionPanel(QObject* parent) : QObject(parent) {}

void SelectionPanel::build(QWidget* frame, const data::MasterResume& resume, int wrap_length) {
    build_rows(frame, resume, wrap_length, 0);
}

void SelectionPanel::build_first_screen(QWidget* frame, const data::MasterResume& resume, int wrap_length, int height) {
    // A rebuild carries choices over from the rows before it: it builds them all at once.
    build_rows(frame, resume, wrap_length, built_ ? 0 : std::max(1, height));
}

void SelectionPanel::build_rows(QWidget* frame, const data::MasterResume& resume, int wrap_length, int height) {
    // The choices of the rows about to go, by section title and item key,
    // taken before the new rows register their defaults over them.
    kept_sections_.clear();
    kept_items_.clear();
    for (const std::string& title : shown_sections_)
        if (const auto flag = state_.section_vars.find(title); flag != state_.section_vars.end())
            kept_sections_[title] = flag->second->get();
    for (const selection::ItemKey& key : shown_items_)
        if (const auto flag = state_.subsection_vars.find(key); flag != state_.subsection_vars.end())
            kept_items_[key] = flag->second->get();
    const std::string objective_before = state_.selected_objective;
    shown_sections_.clear();
    shown_items_.clear();
    shown_objectives_.clear();
    shows_objective_section_ = false;

    wrap_length_ = wrap_length;
    objective_buttons_.clear();
    custom_field_ = nullptr;
    custom_fields_.clear();
    // With a height: the objective groups and their custom field are complete
    // after the first part, and so is every row the window shows. Each check
    // box, radio button and button takes a line at least as high as the text.
    std::size_t after_objectives = 0;
    long long lines_wanted = 0;
    if (height > 0) {
        for (std::size_t i = 0; i < resume.size(); ++i)
            if (is_objective(resume[i])) after_objectives = i + 1;
        lines_wanted = height / std::max(1, QFontMetrics(QApplication::font("QCheckBox")).height()) + 1;
    }
    const unsigned generation = ++generation_;
    std::size_t rows_now = 0;
    for (; rows_now < resume.size(); ++rows_now) {
        if (height > 0 && lines_wanted <= 0 && rows_now >= after_objectives) break;
        add_section_widgets(frame, resume[rows_now]);
        lines_wanted -= last_row_->findChildren<QAbstractButton*>().size();
    }
    shown_ = resume;
    // The objective chosen stays while it is still there to choose; else the first alternative holds.
    if (built_ && shows_objective_section_ &&
        (objective_before == "Custom" ||
         std::find(shown_objectives_.begin(), shown_objectives_.end(), objective_before) != shown_objectives_.end()))
        state_.selected_objective = objective_before;
    built_ = true;
    kept_sections_.clear();
    kept_items_.clear();
    // A later objective section moves the shared choice; every group shows where it ended.
    set_selected_objective(state_.selected_objective);
    for (QAbstractButton* button : frame->findChildren<QAbstractButton*>())
        if (button->isCheckable()) connect(button, &QAbstractButton::toggled, this, &SelectionPanel::choices_changed);
    emit choices_changed();
    // The frame as context: a window that goes first takes the rest with it;
    // a build since then replaced the rows, the rest with them.
    if (rows_now < resume.size())
        QTimer::singleShot(0, frame, [this, frame, rows_now, generation] {
            if (generation == generation_) add_later_rows(frame, rows_now);
        });
}

void SelectionPanel::add_later_rows(QWidget* frame, std::size_t first) {
    QWidget* window = frame->window();
    // New widgets join the window's Tab order at its end, after the bottom bar;
    // they are moved to follow the rows above them.
    QWidget* last_above = nullptr;
    for (QWidget* widget = window->nextInFocusChain(); widget != window; widget = widget->nextInFocusChain())
        if (frame->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus)) last_above = widget;
    std::vector<QWidget*> rows;
    for (std::size_t i = first; i < shown_.size(); ++i) {
        add_section_widgets(frame, shown_[i]);
        rows.push_back(last_row_);
    }
    const auto in_new_rows = [&rows](const QWidget* widget) {
        return std::any_of(rows.begin(), rows.end(),
                           [widget](const QWidget* row) { return row->isAncestorOf(widget); });
    };
    std::vector<QWidget*> joined;
    for (QWidget* widget = window->nextInFocusChain(); widget != window; widget = widget->nextInFocusChain())
        if (in_new_rows(widget) && (widget->focusPolicy() & Qt::TabFocus)) joined.push_back(widget);
    for (QWidget* widget : joined) {
        if (last_above) QWidget::setTabOrder(last_above, widget);
        last_above = widget;
    }
    for (QWidget* row : rows)
        for (QAbstractButton* button : row->findChildren<QAbstractButton*>())
            if (button->isCheckable())
                connect(button, &QAbstractButton::toggled, this, &SelectionPanel::choices_changed);
    emit choices_changed();
}

void SelectionPanel::keep_choices(const SectionRow& row) {
    if (!row.has_title) return;
    shown_sections_.push_back(row.title);
    if (const auto kept = kept_sections_.find(row.title); kept != kept_sections_.end())
        row.section_flag->set(kept->second);
    if (row.kind == data::SectionKind::objective) {
        shows_objective_section_ = true;
        for (const SectionRow::Item& alternative : row.items) shown_objectives_.push_back(alternative.text);
        return;
    }
    for (const SectionRow::Item& item : row.items) {
        selection::ItemKey key{row.title, item.text};
        if (const auto kept = kept_items_.find(key); kept != kept_items_.end()) item.flag->set(kept->second);
        shown_items_.push_back(std::move(key));
    }
}

selection::RememberedChoices SelectionPanel::choices() const {
    return selection::remember_choices(shown_, state_, {}, custom_text_, {});
}

void SelectionPanel::add_section_widgets(QWidget* parent, const data::SectionPtr& section) {
    const SectionRow row = register_section(section, state_);
    // Before any widget shows the flags: none has to follow.
    keep_choices(row);

    auto* container = new QWidget(parent);
    container->setObjectName(QStringLiteral("section_row"));
    last_row_ = container;
    auto* column = new QVBoxLayout(container);
    column->setContentsMargins(0, 5, 0, 5);
    column->setSpacing(2);
    parent->layout()->addWidget(container);

    auto* section_box = new QCheckBox(container);
    section_box->setObjectName(QStringLiteral("section_check"));
    column->addWidget(section_box);
    if (row.has_title) {
        section_box->setText(literal_button_text(text_of(row.title)));
        bind_check_box(section_box, row.section_flag);
        // The flag has changed by the time the click arrives; the items follow it.
        connect(section_box, &QCheckBox::clicked, this,
                [this, title = row.title](bool checked) { toggle_suboptions(title, checked); });
    } else {
        // Without a title there is nothing to keep a choice under.
        section_box->setText(QStringLiteral("(section without a title)"));
        section_box->setEnabled(false);
    }

    QWidget* edit_line = indented(container, 20, new QHBoxLayout);
    auto* edit = new QPushButton(QStringLiteral("Edit Section"), edit_line);
    edit->setObjectName(QStringLiteral("edit_section_button"));
    edit_line->layout()->addWidget(edit);
    qobject_cast<QHBoxLayout*>(edit_line->layout())->addStretch(1);
    connect(edit, &QPushButton::clicked, this, [this, section] { emit edit_requested(section); });

    if (!row.shows_items) return;
    QWidget* items = indented(container, 20, new QVBoxLayout);
    items->setObjectName(QStringLiteral("item_choices"));
    switch (row.kind) {
        case data::SectionKind::objective: add_objective_options(items, row); break;
        case data::SectionKind::education: add_education_options(items, row); break;
        default: add_suboptions(items, row);
    }
}

void SelectionPanel::add_objective_options(QWidget* parent, const SectionRow& row) {
    // Buttons of equal value are chosen together: each sits on a line widget of
    // its own, so that Qt's exclusivity, which works among siblings, never
    // clears one, while assistive technology still meets radio buttons.
    const auto add_radio = [&](QHBoxLayout* line, const std::string& value, const QString& name) {
        auto* radio = new QRadioButton;
        radio->setObjectName(QStringLiteral("objective_radio"));
        radio->setAccessibleName(name);
        radio->setChecked(state_.selected_objective == value);
        connect(radio, &QRadioButton::clicked, this, [this, value] { set_selected_objective(value); });
        objective_buttons_.emplace_back(radio, value);
        line->addWidget(radio);
    };
    for (const SectionRow::Item& alternative : row.items) {
        QHBoxLayout* line = add_line_widget(parent);
        add_radio(line, alternative.text, text_of(alternative.text));
        auto* label = make_wrapping_label(text_of(alternative.text), wrap_length_, nullptr);
        label->setObjectName(QStringLiteral("objective_label"));
        connect(label, &ClickableLabel::pressed, this, [this, value = alternative.text] { set_selected_objective(value); });
        line->addWidget(label);
        line->addStretch(1);
    }

    QHBoxLayout* line = add_line_widget(parent);
    add_radio(line, "Custom", QStringLiteral("Custom Objective"));
    auto* label = new QLabel(QStringLiteral("Custom Objective:"));
    line->addWidget(label);
    auto* field = ui::text_field(ui::to_qstring(custom_text_));
    field->setObjectName(QStringLiteral("custom_objective"));
    field->setFixedWidth(ui::width_for_characters(field, 50));
    ui::label_control(label, field);
    editors::attach_quote_filter(field);
    // Every objective section's field shows the one custom text.
    connect(field, &QLineEdit::textChanged, this, [this, field](const QString& text) {
        std::string typed = ui::to_utf8(text);
        if (custom_text_ == typed) return;
        custom_text_ = std::move(typed);
        for (const QPointer<QLineEdit>& other : custom_fields_)
            if (other && other != field) other->setText(text);
        emit choices_changed();
    });
    // Typing a custom objective means it.
    connect(field, &QLineEdit::textEdited, this, [this] { set_selected_objective("Custom"); });
    custom_field_ = field;
    custom_fields_.emplace_back(field);
    line->addWidget(field);
    line->addStretch(1);
}

void SelectionPanel::add_education_options(QWidget* parent, const SectionRow& row) {
    for (const SectionRow::Item& entry : row.items) add_item_check_box(parent, entry);
}

void SelectionPanel::add_suboptions(QWidget* parent, const SectionRow& row) {
    const bool toggles = row.kind == data::SectionKind::competencies || row.kind == data::SectionKind::projects;
    for (const SectionRow::Item& item : row.items) {
        if (!toggles) {
            add_item_check_box(parent, item);
            continue;
        }
        QHBoxLayout* line = add_line(parent);
        auto* box = new QCheckBox(parent);
        box->setObjectName(QStringLiteral("item_check"));
        // The label beside it is its name; pressing either toggles the same flag.
        box->setAccessibleName(text_of(item.text));
        bind_check_box(box, item.flag);
        line->addWidget(box, 0, Qt::AlignTop);
        auto* label = make_wrapping_label(text_of(item.text), wrap_length_, parent);
        label->setObjectName(QStringLiteral("item_label"));
        connect(label, &ClickableLabel::pressed, this, [flag = item.flag] { flag->set(!flag->get()); });
        line->addWidget(label);
        line->addStretch(1);
    }
}

void SelectionPanel::toggle_suboptions(const std::string& section_title, bool enabled) {
    selection::toggle_suboptions(state_, section_title, enabled);
}

void SelectionPanel::set_selected_objective(const std::string& value) {
    state_.selected_objective = value;
    for (const auto& [button, button_value] : objective_buttons_)
        if (button) button->setChecked(button_value == value);
    emit choices_changed();
}

}  // namespace quillory::app
