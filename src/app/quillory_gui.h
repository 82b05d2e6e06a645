#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QScrollBar>
#include <QString>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "ui/prompts.h"
#include "app/match_host.h"
#include "app/preview_window.h"
#include "app/remembered_bar.h"
#include "app/section_area.h"
#include "selection/remembered_applications.h"
#include "selection/selection_model.h"
#include "selection/selection_state.h"
#include "app/wheel_router.h"
#include "data/launcher.h"
#include "data/result.h"
#include "data/storage.h"
#include "data/value.h"
#include "editors/editor_host.h"
#include "editors/editor_window_registry.h"

namespace quillory::app {

using selection::FlagPtr;
using selection::SectionRow;
using selection::SelectionState;

// The main window controller: owns the master résumé, the selection state and
// the main window's content, and is the entry point of every operation.
class QuilloryGUI : public QObject, public editors::EditorHost, public MatchHost {
    Q_OBJECT
public:
    // Starts the program in `root`: the start-up mirror, the load, the
    // window's title, size and fonts, and its content. `out` and `err` take
    // the lines the program writes on standard output and standard error. Fails, with the text to show,
    // only when the program cannot go on (the app folder cannot be created in
    // packaged mode). The controller belongs to `root`.
    static data::Result<QuilloryGUI*> start(QWidget* root, data::Storage& storage, ui::Prompts& prompts,
                                            data::Launcher& launcher, std::ostream& out, std::ostream& err);
    ~QuilloryGUI() override;

    // Data files.
    data::Result<std::filesystem::path> get_app_directory() const;
    data::Result<std::filesystem::path> get_file_path(std::string_view name) const;
    void load_master_resume();
    // Shows the error box itself; the result says whether data.json was written.
    bool write_master_resume() override;

    // Main window.
    void set_dimensions();
    long long get_main_font_size() const;
    void create_styles();
    void create_gui();
    void refresh_main_window() override;

    // Scrolling of the section area.
    void on_mousewheel(int delta);
    void on_mousewheel_mac(int button);
    void bind_mousewheel();
    void unbind_mousewheel();
    bool mousewheel_bound() const { return wheel_router_->installed(); }

    // Selection panel.
    void add_section_widgets(QWidget* parent, const data::SectionPtr& section);
    void add_objective_options(QWidget* parent, const SectionRow& row);
    void add_education_options(QWidget* parent, const SectionRow& row);
    void add_suboptions(QWidget* parent, const SectionRow& row);
    void toggle_suboptions(const std::string& section_title, bool enabled);
    // Chooses an objective alternative (or "Custom") in every objective group.
    void set_selected_objective(const std::string& value);

    // Editors, by the section's title.
    void edit_section_content(const data::SectionPtr& section);
    void edit_personal_info_section(const data::SectionPtr& section);
    void edit_structured_section_content(const data::SectionPtr& section);
    void edit_simple_section_content(const data::SectionPtr& section);

    // What the editor windows use.
    QWidget* main_window() const override { return root; }
    ui::Prompts& prompts() override { return prompts_; }
    data::MasterResume& document() override { return master_resume; }
    data::Storage& storage() override { return storage_; }
    editors::EditorWindowRegistry& editor_registry() override { return editor_windows; }
    std::ostream& output() override { return out_; }

    // "Generate Resume": writes the chosen parts into a document, opens it,
    // and remembers the choices under the document's name.
    void generate_resume();
    // "Export PDF": the same parts as a PDF beside it, opened the same way.
    void export_pdf();
    // "Preview": the window of pages, kept up to date with the choices.
    void open_preview();
    // What Generate would hand to the document writer now.
    generator::SelectedSections selected_sections() const;
    // "Match Job Ad…": a window that ranks the résumé's items against an ad.
    void open_match_window();
    // Writes a line in the status line under the bottom bar.
    void show_status(const QString& text) override;

    // What the Match window uses.
    QWidget* match_owner() override { return root; }
    const data::MasterResume& current_resume() override { return master_resume; }
    selection::SelectionState& item_flags() override { return selection; }
    bool add_competency(const std::string& text) override;

    // The remembered choices of earlier résumés (applications.json).
    void apply_remembered(const std::string& name);
    void forget_remembered(const std::string& name);

    // Top bar.
    void open_ui_settings_editor();
    void open_app_directory();
    void open_directory(const std::filesystem::path& path);
    void open_information_window();
    void reset_to_default();
    // The raw editor of data.json, behind a question; its windows.
    void open_advanced_editor();
    void open_editor_window();
    void close_editor_window(QWidget* window);
    void save_changes(QWidget* window);

    QWidget* root;
    std::optional<std::filesystem::path> persistent_data_path;
    editors::EditorWindowRegistry editor_windows;
    data::MasterResume master_resume;
    int wrap_length = 0;
    SelectionState selection;
    QString output_file_name_var = QStringLiteral("Custom Resume");
    QPointer<QLineEdit> custom_objective_text;

    QPointer<SectionArea> canvas;
    QPointer<QScrollBar> scrollbar;
    QPointer<QWidget> scrollable_frame;
    QPointer<QLineEdit> output_file_field;
    QPointer<QLabel> status_line;
    QPointer<PreviewWindow> preview_window;
    QPointer<RememberedBar> remembered_bar;
    selection::RememberedApplications remembered_applications;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QuilloryGUI(QWidget* root, data::Storage& storage, ui::Prompts& prompts, data::Launcher& launcher,
                std::ostream& out, std::ostream& err, std::optional<std::filesystem::path> persistent_data_path);

    void apply_stored_title();
    void destroy_content();
    QWidget* build_top_bar();
    QWidget* build_section_area();
    QWidget* build_bottom_bar();

    // A tick, an objective, the custom text or the whole panel changed.
    void choices_changed();
    // Remembers the choices that made the document just saved; what to add to the status line.
    QString remember_generated(const std::string& name);

    // Radio buttons of the objective groups of the current build, with their values.
    std::vector<std::pair<QPointer<QAbstractButton>, std::string>> objective_buttons_;
    data::Storage& storage_;
    ui::Prompts& prompts_;
    data::Launcher& launcher_;
    std::ostream& out_;
    std::ostream& err_;
    WheelRouter* wheel_router_;
};

}  // namespace quillory::app
