#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/master_resume.h"
#include "json/value.h"
#include "selection/remembered_choices.h"
#include "selection/selection_model.h"
#include "selection/selection_state.h"

namespace quillory::app {

// The selection panel: one row per section record, with the section's check
// box, its "Edit Section" button and the choices of its items. It owns the
// user's choices for the next résumé (the section and item flags, the
// objective, the custom objective text) and keeps them across every build:
// a section or item that is still there, found by section title and item
// key, keeps its choice; new ones start from their defaults.
class SelectionPanel : public QObject {
    Q_OBJECT
public:
    explicit SelectionPanel(QObject* parent = nullptr);

    // Builds the rows of `resume` into `frame`, whose layout takes them one
    // under the other, wrapping long labels at `wrap_length` pixels.
    void build(QWidget* frame, const data::MasterResume& resume, int wrap_length);
    // The first build of a window about to show: builds the rows that fill
    // `height` pixels, and every row up to the last objective section, now;
    // the rows below follow as soon as the event loop runs, in their place
    // in the Tab order. Builds all rows now when the panel was built before.
    void build_first_screen(QWidget* frame, const data::MasterResume& resume, int wrap_length, int height);

    // The parts of a build, one row and its item choices.
    void add_section_widgets(QWidget* parent, const data::SectionPtr& section);
    void add_objective_options(QWidget* parent, const selection::SectionRow& row);
    void add_education_options(QWidget* parent, const selection::SectionRow& row);
    void add_suboptions(QWidget* parent, const selection::SectionRow& row);
    // Carries a section flag's change over to that section's item flags.
    void toggle_suboptions(const std::string& section_title, bool enabled);
    // Chooses an objective alternative (or "Custom") in every objective group.
    void set_selected_objective(const std::string& value);

    selection::SelectionState& state() { return state_; }
    const selection::SelectionState& state() const { return state_; }
    // The custom objective field of the latest build; null before the first
    // build and while the résumé has no objective section.
    QLineEdit* custom_objective_field() const { return custom_field_; }
    // Its text, kept across builds.
    std::string custom_objective_text() const { return custom_text_; }

    // The choices as one value, keyed as the remembered choices are.
    selection::RememberedChoices choices() const;

signals:
    // A tick, the objective or the custom text changed, or a build made the panel anew.
    void choices_changed();
    // "Edit Section" of the row of `section`, the record the build showed.
    void edit_requested(const data::SectionPtr& section);

private:
    // Builds the rows; with a height above 0, those that fill it now and the rest from the event loop.
    void build_rows(QWidget* frame, const data::MasterResume& resume, int wrap_length, int height);
    // The rows from `first` on, after the window has shown.
    void add_later_rows(QWidget* frame, std::size_t first);
    // Puts back the choice of a row that the last build showed too.
    void keep_choices(const selection::SectionRow& row);

    selection::SelectionState state_;
    std::string custom_text_;
    // The records the rows show, and the keys they registered, in order: the
    // choices a build carries over to the next.
    data::MasterResume shown_;
    std::vector<std::string> shown_sections_;
    std::vector<selection::ItemKey> shown_items_;
    std::vector<std::string> shown_objectives_;
    bool shows_objective_section_ = false;
    // While a build runs: the choices the rows before it showed, by key.
    std::map<std::string, bool> kept_sections_;
    std::map<selection::ItemKey, bool> kept_items_;
    bool built_ = false;
    int wrap_length_ = 0;
    // Radio buttons of the objective groups of the current build, with their values.
    std::vector<std::pair<QPointer<QAbstractButton>, std::string>> objective_buttons_;
    QPointer<QLineEdit> custom_field_;
    // The row the latest add_section_widgets made.
    QWidget* last_row_ = nullptr;
    // Counts the builds; rows that come later belong to one.
    unsigned generation_ = 0;
    // Every objective section's field shows the one custom text.
    std::vector<QPointer<QLineEdit>> custom_fields_;
};

}  // namespace quillory::app
