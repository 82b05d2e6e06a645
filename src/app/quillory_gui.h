#pragma once

#include <QAbstractButton>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <QTimer>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/match_host.h"
#include "app/preview_window.h"
#include "app/remembered_bar.h"
#include "app/resume_exchange.h"
#include "app/sample_bar.h"
#include "app/section_area.h"
#include "app/selection_panel.h"
#include "app/undo_history.h"
#include "base/result.h"
#include "data/storage.h"
#include "document/document.h"
#include "editors/document_signals.h"
#include "editors/editor_host.h"
#include "editors/editor_window_registry.h"
#include "json/value.h"
#include "platform/launcher.h"
#include "resume/look.h"
#include "selection/remembered_applications.h"
#include "selection/selection_model.h"
#include "selection/selection_state.h"
#include "ui/file_dialogs.h"
#include "ui/prompts.h"

namespace quillory::app {

using selection::FlagPtr;
using selection::SectionRow;
using selection::SelectionState;

// The main window controller: owns the one document, the selection panel
// with the user's choices and the main window's content, and is the entry
// point of every operation. It follows every change of the document, from
// any window, from Undo or from outside, by rebuilding the main window.
class QuilloryGUI : public QObject, public editors::EditorHost, public MatchHost {
    Q_OBJECT

    // Declared first: the public references below are bound to them.
    document::Document document_;
    SelectionPanel* panel_;

public:
    // Starts the program in `root`: the start-up mirror, the load, the
    // window's title, size and fonts, and its content. `out` and `err` take
    // the lines the program writes on standard output and standard error. Fails, with the text to show,
    // only when the program cannot go on (the app folder cannot be created in
    // packaged mode). The controller belongs to `root`. With `rows_below_later`,
    // the selection panel's rows below the window's height are built once the
    // event loop runs, which lets a window about to show appear sooner.
    static base::Result<QuilloryGUI*> start(QWidget* root, data::Storage& storage, ui::Prompts& prompts,
                                            ui::FileDialogs& file_dialogs, platform::Launcher& launcher,
                                            std::ostream& out, std::ostream& err, bool rows_below_later = false);
    ~QuilloryGUI() override;

    // Data files.
    base::Result<std::filesystem::path> get_app_directory() const;
    base::Result<std::filesystem::path> get_file_path(std::string_view name) const;
    // Reads the document at start-up; shows the error box when it cannot be read.
    void load_master_resume();
    // Writes the document as it is; shows its own boxes. Whether data.json was written.
    bool write_master_resume();

    // Main window.
    void set_dimensions();
    long long get_main_font_size() const;
    void create_styles();
    void create_gui();
    // Reads data.json again and rebuilds the main window from it, keeping the user's choices.
    void refresh_main_window();

    // Selection panel.
    void add_section_widgets(QWidget* parent, const data::SectionPtr& section);
    void add_objective_options(QWidget* parent, const SectionRow& row);
    void add_education_options(QWidget* parent, const SectionRow& row);
    void add_suboptions(QWidget* parent, const SectionRow& row);
    void toggle_suboptions(const std::string& section_title, bool enabled);
    // Chooses an objective alternative (or "Custom") in every objective group.
    void set_selected_objective(const std::string& value);

    // Editors, by the section's title, for a record of the document.
    void edit_section_content(const data::SectionPtr& section);
    void edit_personal_info_section(const data::SectionPtr& section);
    void edit_structured_section_content(const data::SectionPtr& section);
    void edit_simple_section_content(const data::SectionPtr& section);

    // What the editor windows use.
    QWidget* main_window() const override { return root; }
    ui::Prompts& prompts() override { return prompts_; }
    document::Document& document() override { return document_; }
    editors::DocumentSignals& document_signals() override { return *document_signals_; }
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
    resume::SelectedSections selected_sections() const;
    // The design and paper documents are made in: the document's own settings.
    resume::DocumentChoice document_look() const;
    // Sets the document's design and paper. The one way a window changes
    // them, so that the change goes through the document like any other.
    void set_document_look(const resume::DocumentChoice& look);
    // "Match Job Ad…": a window that ranks the résumé's items against an ad.
    void open_match_window();
    // Writes a line in the status line under the bottom bar; it stays across rebuilds.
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
    // Undo and Redo of the document's changes, also those of earlier runs.
    void undo();
    void redo();
    // "Import…": a JSON Resume file or a LinkedIn data archive replaces the
    // master résumé, after a question, with a report of what was imported.
    void import_resume();
    // "Export…": the master résumé as a JSON Resume file.
    void export_resume();

    // The bar over the sections while the data is the shipped sample.
    bool shows_sample_bar() const { return sample_bar != nullptr; }
    // "Start Empty": the standard sections, empty, in place of the sample.
    void start_empty();
    // Its close button: the bar stays away for the rest of the run.
    void close_sample_bar();

    // Looks whether another program changed data.json, and reloads it while
    // no window holds unsaved changes. The file's watcher calls it.
    void check_disk();
    // Whether an open window holds changes that a reload would pass over.
    bool windows_hold_changes() const;

    QWidget* root;
    editors::EditorWindowRegistry editor_windows;
    // The document's records, for reading.
    const data::MasterResume& master_resume;
    int wrap_length = 0;
    // The user's choices, which the selection panel owns.
    SelectionState& selection;
    QString output_file_name_var = QStringLiteral("Custom Resume");
    // The custom objective field of the latest build.
    QPointer<QLineEdit> custom_objective_text;

    QPointer<SectionArea> section_area;
    QPointer<QScrollBar> scrollbar;
    QPointer<QWidget> scrollable_frame;
    QPointer<QLineEdit> output_file_field;
    QPointer<QLabel> status_line;
    QPointer<QPushButton> undo_button;
    QPointer<QPushButton> redo_button;
    QPointer<SampleBar> sample_bar;
    QPointer<PreviewWindow> preview_window;
    QPointer<RememberedBar> remembered_bar;
    selection::RememberedApplications remembered_applications;

private:
    QuilloryGUI(QWidget* root, data::Storage& storage, ui::Prompts& prompts, ui::FileDialogs& file_dialogs,
                platform::Launcher& launcher, std::ostream& out, std::ostream& err, bool rows_below_later);

    void apply_stored_title();
    void destroy_content();
    QWidget* build_top_bar();
    QWidget* build_sample_bar();
    QWidget* build_section_area();
    QWidget* build_bottom_bar();
    // The whole main window again from the document, as after every Save.
    void rebuild_main_window();
    void document_changed(const document::Change& change);
    void update_undo_buttons();
    // Watches data.json and its folder; a rename over the file needs it watched anew.
    void watch_data_file();
    // An editor window: checked for outside changes once it goes.
    void opened(QWidget* window);

    // A tick, an objective, the custom text or the whole panel changed.
    void choices_changed();
    // Remembers the choices that made the document just saved; what to add to the status line.
    QString remember_generated(const std::string& name);

    data::Storage& storage_;
    ui::Prompts& prompts_;
    platform::Launcher& launcher_;
    std::ostream& out_;
    std::ostream& err_;
    AreaWheel* area_wheel_;
    editors::DocumentSignals* document_signals_;
    UndoHistory* undo_history_;
    QFileSystemWatcher* watcher_;
    QTimer* disk_check_;
    QString status_text_;
    // A reset rebuilds the content only, leaving title, size and fonts as they were.
    bool rebuild_content_only_ = false;
    ResumeExchange exchange_;
    bool sample_bar_closed_ = false;
    // Only the first build of the panel leaves rows for later.
    bool rows_below_later_ = false;
};

}  // namespace quillory::app
