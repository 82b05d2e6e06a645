// The selection panel: one row per section record, with the section's check
// box, its "Edit Section" button and the choices of its items.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/panel_widgets.h"
#include "app/quillory_gui.h"
#include "editors/key_filters.h"
#include "editors/personal_info_editor.h"
#include "editors/simple_section_editor.h"
#include "editors/structured_section_editor.h"
#include "ui/widgets.h"

namespace quillory::app {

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

QCheckBox* add_item_check_box(QWidget* parent, const SectionRow::Item& item) {
    auto* box = new QCheckBox(literal_button_text(text_of(item.text)), parent);
    box->setObjectName(QStringLiteral("item_check"));
    bind_check_box(box, item.flag);
    parent->layout()->addWidget(box);
    return box;
}

}  // namespace

void QuilloryGUI::add_section_widgets(QWidget* parent, const data::SectionPtr& section) {
    const SectionRow row = register_section(section, selection);

    auto* container = new QWidget(parent);
    container->setObjectName(QStringLiteral("section_row"));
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
    connect(edit, &QPushButton::clicked, this, [this, section] { edit_section_content(section); });

    if (!row.shows_items) return;
    QWidget* items = indented(container, 20, new QVBoxLayout);
    items->setObjectName(QStringLiteral("item_choices"));
    switch (row.kind) {
        case data::SectionKind::objective: add_objective_options(items, row); break;
        case data::SectionKind::education: add_education_options(items, row); break;
        default: add_suboptions(items, row);
    }
}

void QuilloryGUI::add_objective_options(QWidget* parent, const SectionRow& row) {
    // Buttons of equal value are chosen together: each sits on a line widget of
    // its own, so that Qt's exclusivity, which works among siblings, never
    // clears one, while assistive technology still meets radio buttons.
    const auto add_radio = [&](QHBoxLayout* line, const std::string& value, const QString& name) {
        auto* radio = new QRadioButton;
        radio->setObjectName(QStringLiteral("objective_radio"));
        radio->setAccessibleName(name);
        radio->setChecked(selection.selected_objective == value);
        connect(radio, &QRadioButton::clicked, this, [this, value] { set_selected_objective(value); });
        objective_buttons_.emplace_back(radio, value);
        line->addWidget(radio);
    };
    for (const SectionRow::Item& alternative : row.items) {
        QHBoxLayout* line = add_line_widget(parent);
        add_radio(line, alternative.text, text_of(alternative.text));
        auto* label = make_wrapping_label(text_of(alternative.text), wrap_length, nullptr);
        label->setObjectName(QStringLiteral("objective_label"));
        connect(label, &ClickableLabel::pressed, this, [this, value = alternative.text] { set_selected_objective(value); });
        line->addWidget(label);
        line->addStretch(1);
    }

    QHBoxLayout* line = add_line_widget(parent);
    add_radio(line, "Custom", QStringLiteral("Custom Objective"));
    auto* label = new QLabel(QStringLiteral("Custom Objective:"));
    line->addWidget(label);
    custom_objective_text = new QLineEdit;
    custom_objective_text->setObjectName(QStringLiteral("custom_objective"));
    custom_objective_text->setFixedWidth(ui::width_for_characters(custom_objective_text, 50));
    ui::label_control(label, custom_objective_text);
    editors::attach_quote_filter(custom_objective_text);
    line->addWidget(custom_objective_text);
    line->addStretch(1);
}

void QuilloryGUI::add_education_options(QWidget* parent, const SectionRow& row) {
    for (const SectionRow::Item& entry : row.items) add_item_check_box(parent, entry);
}

void QuilloryGUI::add_suboptions(QWidget* parent, const SectionRow& row) {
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
        auto* label = make_wrapping_label(text_of(item.text), wrap_length, parent);
        label->setObjectName(QStringLiteral("item_label"));
        connect(label, &ClickableLabel::pressed, this, [flag = item.flag] { flag->set(!flag->get()); });
        line->addWidget(label);
        line->addStretch(1);
    }
}

void QuilloryGUI::toggle_suboptions(const std::string& section_title, bool enabled) {
    selection::toggle_suboptions(selection, section_title, enabled);
}

void QuilloryGUI::set_selected_objective(const std::string& value) {
    selection.selected_objective = value;
    for (const auto& [button, button_value] : objective_buttons_)
        if (button) button->setChecked(button_value == value);
    choices_changed();
}

void QuilloryGUI::edit_section_content(const data::SectionPtr& section) {
    const data::String* title = section ? data::title_of(*section) : nullptr;
    const data::SectionKind kind = title ? data::kind_of_title(*title) : data::SectionKind::plain;
    if (kind == data::SectionKind::personal_information) edit_personal_info_section(section);
    else if (kind == data::SectionKind::experience || kind == data::SectionKind::education)
        edit_structured_section_content(section);
    else edit_simple_section_content(section);
}

void QuilloryGUI::edit_personal_info_section(const data::SectionPtr& section) {
    (new editors::PersonalInfoEditor(*this, section))->show();
}

void QuilloryGUI::edit_structured_section_content(const data::SectionPtr& section) {
    (new editors::StructuredSectionEditor(*this, section))->show();
}

void QuilloryGUI::edit_simple_section_content(const data::SectionPtr& section) {
    (new editors::SimpleSectionEditor(*this, section))->show();
}

}  // namespace quillory::app
