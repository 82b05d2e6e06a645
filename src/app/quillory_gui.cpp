/*
 * Builds and runs the main résumé window: start mirrors data.json, then the constructor loads the
 * document, sizes the window from stored settings and lays out a top button bar, an optional
 * sample bar, a scrolling section area and a bottom bar. Edits go through the editors' commit
 * helpers to the document, whose change notice reaches document_changed; that records the change
 * for undo, rebuilds the window content and renews the file watch. Changes made to data.json by
 * other programs are caught by a file watcher, delayed by a single-shot timer and reloaded in
 * check_disk while no modal dialog is open and no editing window holds unsaved changes.
 */
#include "app/quillory_gui.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <ostream>

#include "app/desktop_opening.h"
#include "app/document_output.h"
#include "app/match_window.h"
#include "app/widget_styles.h"
#include "data/section.h"
#include "data/settings.h"
#include "data/unicode_text.h"
#include "editors/advanced_json_editor.h"
#include "editors/customize_ui_window.h"
#include "editors/document_commit.h"
#include "editors/editing_window.h"
#include "editors/help_window.h"
#include "editors/personal_info_editor.h"
#include "editors/simple_section_editor.h"
#include "editors/structured_section_editor.h"
#include "resume/document_choice.h"
#include "selection/assembly.h"
#include "ui/flow_layout.h"
#include "ui/sized_field.h"
#include "ui/widgets.h"

namespace quillory::app {

namespace fs = std::filesystem;

namespace {

// applications.json lies beside data.json.
std::filesystem::path applications_path(data::Storage& storage) {
    // When storage has no data file path, the file goes in the program directory instead.
    const auto data_file = storage.data_file_path();
    const std::filesystem::path folder =
        data_file ? data_file->parent_path() : storage.locations().program_directory;
    return folder / data::applications_file_name;
}

// Sizes outside this range are refused like a window system refuses them,
// and the window falls back to its default size.
constexpr long long smallest_window_side = 1;
constexpr long long largest_window_side = 16384;

// A program writing data.json may do it in several steps; the look waits until it has settled.
constexpr int disk_check_delay_ms = 250;

using ui::to_qstring;

}  // namespace

// Returns the new object, owned by root through its QObject parent, or an error when the startup
// mirror cannot be made; nothing is built in that case.
base::Result<QuilloryGUI*> QuilloryGUI::start(QWidget* root, data::Storage& storage, ui::Prompts& prompts,
                                              ui::FileDialogs& file_dialogs, platform::Launcher& launcher,
                                              std::ostream& out, std::ostream& err, bool rows_below_later) {
    // The mirror copies data.json as it was before anything is loaded.
    auto mirrored = storage.mirror_at_startup();
    if (!mirrored) return base::fail("Quillory cannot create its folder: " + mirrored.error());
    return new QuilloryGUI(root, storage, prompts, file_dialogs, launcher, out, err, rows_below_later);
}

// The initializers read document_ and panel_, and members initialize in declaration order, so
// those two must be declared before master_resume and selection.
QuilloryGUI::QuilloryGUI(QWidget* root_window, data::Storage& storage, ui::Prompts& prompts,
                         ui::FileDialogs& file_dialogs, platform::Launcher& launcher, std::ostream& out,
                         std::ostream& err, bool rows_below_later)
    : QObject(root_window),
      document_(storage),
      panel_(new SelectionPanel(this)),
      root(root_window),
      master_resume(document_.records()),
      selection(panel_->state()),
      remembered_applications(storage.disk(), applications_path(storage)),
      storage_(storage),
      prompts_(prompts),
      launcher_(launcher),
      out_(out),
      err_(err),
      exchange_(*this, file_dialogs, [this](const QString& text) { show_status(text); }),
      rows_below_later_(rows_below_later) {
    ui::make_main_window(root);
    // A layout is made only when make_main_window left none; create_gui adds every bar through
    // root->layout() and needs one to exist.
    if (!root->layout()) {
        auto* layout = new QVBoxLayout(root);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // The stored size rules, however small: what does not fit is clipped
        // or scrolls, as in any window the user makes small.
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    }
    connect(panel_, &SelectionPanel::choices_changed, this, &QuilloryGUI::choices_changed);
    connect(panel_, &SelectionPanel::edit_requested, this,
            [this](const data::SectionPtr& section) { edit_section_content(section); });
    document_signals_ = new editors::DocumentSignals(document_, this);
    // Undo and Redo write a stored version back through commit_bytes, with the same error prefix
    // as a Save.
    undo_history_ = new UndoHistory(
        storage_.disk(), prompts_,
        [this](const std::string& description, const document::Version& bytes) {
            return editors::commit_bytes(*this, description, bytes, QStringLiteral("Could not write data.json: "));
        },
        this);
    // Connected before create_gui makes the buttons, which is why update_undo_buttons skips null
    // ones.
    connect(undo_history_, &UndoHistory::changed, this, &QuilloryGUI::update_undo_buttons);

    // Turns of the wheel scroll the section area from start-up on.
    area_wheel_ = new AreaWheel(this);
    // Loaded before the title, size and widgets, which all read master_resume; a failed load only
    // shows an error, and the window is still built.
    load_master_resume();
    // A document without a history has no earlier versions to offer.
    if (document::History* history = document_.history()) {
        // Undo after a restart steps back through the versions kept before it.
        if (const auto earlier = history->entries()) undo_history_->add_earlier_versions(*earlier, document_.bytes());
    }
    // Remembered choices that cannot be read never stop the program; the status line says so.
    const auto remembered = remembered_applications.load();
    root->setWindowTitle(to_qstring(data::stored_window_title(master_resume).value_or(
        std::string(data::default_window_title))));
    // wrap_length, set here from the stored width, is read by the section panel during create_gui,
    // so this must come first.
    set_dimensions();
    create_styles();
    create_gui();
    if (!remembered)
        show_status(QStringLiteral("The remembered choices in ") + to_qstring(remembered_applications.path().string()) +
                    QStringLiteral(" could not be read (") + to_qstring(remembered.error()) +
                    QStringLiteral("); the file is left as it is."));

    // In the main window only: text fields keep the keys for their own typing.
    auto* undo_key = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Z")), root);
    connect(undo_key, &QShortcut::activated, this, &QuilloryGUI::undo);
    auto* redo_key = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+Z")), root);
    connect(redo_key, &QShortcut::activated, this, &QuilloryGUI::redo);

    // Only now: the first rebuild is the one above.
    connect(document_signals_, &editors::DocumentSignals::changed, this, &QuilloryGUI::document_changed);

    // Each watcher notice restarts the single-shot timer, so a burst collapses into one check:
    // notices at 0 and 200 ms lead to a single check at 450 ms.
    disk_check_ = new QTimer(this);
    disk_check_->setSingleShot(true);
    disk_check_->setInterval(disk_check_delay_ms);
    connect(disk_check_, &QTimer::timeout, this, &QuilloryGUI::check_disk);
    // The folder is watched as well as the file, so a data.json replaced by rename still produces
    // a notice.
    watcher_ = new QFileSystemWatcher(this);
    connect(watcher_, &QFileSystemWatcher::fileChanged, disk_check_, qOverload<>(&QTimer::start));
    connect(watcher_, &QFileSystemWatcher::directoryChanged, disk_check_, qOverload<>(&QTimer::start));
    watch_data_file();
}

QuilloryGUI::~QuilloryGUI() {
    // It stops listening to the document, which, a member, goes before the children do.
    delete document_signals_;
}

base::Result<fs::path> QuilloryGUI::get_app_directory() const {
    return platform::get_app_directory(storage_.disk(), storage_.locations());
}

base::Result<fs::path> QuilloryGUI::get_file_path(std::string_view name) const {
    return platform::get_file_path(storage_.disk(), storage_.locations(), name);
}

void QuilloryGUI::load_master_resume() {
    if (auto loaded = document_.load(); !loaded)
        prompts_.error(QStringLiteral("Error"),
                       QStringLiteral("Could not load resume data: ") + to_qstring(loaded.error()));
}

// An edit that changes nothing, committed under the description Save; the result tells whether the
// commit succeeded.
bool QuilloryGUI::write_master_resume() {
    return editors::commit_change(
        *this, "Save", [](document::Draft&) {}, QStringLiteral("Could not write data.json: "));
}

void QuilloryGUI::set_dimensions() {
    const auto width = data::integer_setting(master_resume, data::window_width_key);
    const auto height = data::integer_setting(master_resume, data::window_height_key);
    // Both sides must pass, or both fall back to the defaults: a stored width of 20000 with any
    // height gives the default size.
    const auto acceptable = [](const std::optional<long long>& side) {
        return side && *side >= smallest_window_side && *side <= largest_window_side;
    };
    if (acceptable(width) && acceptable(height)) {
        root->resize(static_cast<int>(*width), static_cast<int>(*height));
        // The wrap width is the window width less 100, never below zero: width 900 gives 800,
        // width 50 gives 0.
        wrap_length = static_cast<int>(std::max(0LL, *width - 100));
    } else {
        root->resize(data::default_window_width, data::default_window_height);
        wrap_length = data::default_wrap_length;
    }
}

long long QuilloryGUI::get_main_font_size() const { return data::main_font_size(master_resume); }

void QuilloryGUI::create_styles() { apply_main_font(get_main_font_size()); }

void QuilloryGUI::apply_stored_title() {
    if (const auto title = data::stored_window_title(master_resume)) root->setWindowTitle(to_qstring(*title));
}

void QuilloryGUI::refresh_main_window() {
    const auto reloaded = document_.reload(document::Document::Reading::as_loaded);
    // A document that changed is rebuilt by the notice; one that did not, here.
    if (reloaded && *reloaded) return;
    // Either the reload itself failed, or it read data.json but the load recorded a failure; the
    // message takes its text from whichever happened.
    if (!reloaded || document_.load_failure())
        prompts_.error(QStringLiteral("Error"),
                       QStringLiteral("Could not load resume data: ") +
                           to_qstring(reloaded ? *document_.load_failure() : reloaded.error()));
    // Reached when nothing changed or the reload failed, so the window is rebuilt from the
    // document as it is now held.
    rebuild_main_window();
}

void QuilloryGUI::rebuild_main_window() {
    // The old content goes before the new fonts and size are applied, so that
    // they are not first carried through thousands of widgets about to go.
    const int scrolled = scrollbar ? scrollbar->value() : 0;
    destroy_content();
    // reset_to_default sets rebuild_content_only_ around its commit, so a reset keeps the current
    // fonts, size and title.
    if (!rebuild_content_only_) {
        create_styles();
        set_dimensions();
        apply_stored_title();
    }
    create_gui();
    // Where the user was reading, as far as the new content reaches.
    if (scrollbar && scrolled > 0) {
        root->layout()->activate();
        scrollable_frame->adjustSize();
        scrollbar->setValue(scrolled);
    }
}

void QuilloryGUI::document_changed(const document::Change& change) {
    undo_history_->record(change);
    // A reset says it succeeded first, then what the load found.
    const auto& failure = document_.load_failure();
    // A content-only rebuild skips the message here, because reset_to_default reports the load
    // failure itself after its success notice.
    if (failure && !rebuild_content_only_)
        prompts_.error(QStringLiteral("Error"), QStringLiteral("Could not load resume data: ") + to_qstring(*failure));
    rebuild_main_window();
    // A write of our own renamed a new file over data.json: it is watched anew.
    watch_data_file();
}

void QuilloryGUI::destroy_content() {
    // Top-level windows (editors and their popups) are children of the main
    // window too, and stay open. The rest goes at once from the window; the
    // objects die later, since a handler of one of them may still be running.
    // A copy of the list: taking a child out changes the window's own list.
    const QObjectList children = root->children();
    // Non-widget children such as this object, the timer and the watcher are skipped and survive
    // the rebuild.
    for (QObject* child : children) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow()) continue;
        widget->hide();
        widget->setParent(nullptr);
        widget->deleteLater();
    }
}

// The order of these calls is the top-to-bottom order in the window; the sample bar is left out
// when build_sample_bar returns null.
void QuilloryGUI::create_gui() {
    QLayout* layout = root->layout();
    layout->addWidget(build_top_bar());
    if (QWidget* bar = build_sample_bar()) layout->addWidget(bar);
    layout->addWidget(build_section_area());
    layout->addWidget(build_bottom_bar());
    // The undo and redo buttons were just recreated, so their state is set from the history at
    // once.
    update_undo_buttons();
}

QWidget* QuilloryGUI::build_top_bar() {
    auto* bar = new QWidget(root);
    bar->setObjectName(QStringLiteral("top_bar"));
    // Nine buttons: on as many lines as the window's width needs.
    auto* row = new ui::FlowLayout(bar);
    connect(ui::add_button(row, QStringLiteral("Customize UI"), "customize_ui_button"), &QPushButton::clicked, this,
            [this] { open_ui_settings_editor(); });
    connect(ui::add_button(row, QStringLiteral("Browse Files"), "browse_files_button"), &QPushButton::clicked, this,
            [this] { open_app_directory(); });
    connect(ui::add_button(row, QStringLiteral("Help"), "help_button"), &QPushButton::clicked, this,
            [this] { open_information_window(); });
    connect(ui::add_button(row, QStringLiteral("Reset Data"), "reset_data_button"), &QPushButton::clicked, this,
            [this] { reset_to_default(); });
    connect(ui::add_button(row, QStringLiteral("Advanced JSON Editor"), "advanced_editor_button"), &QPushButton::clicked,
            this, [this] { open_advanced_editor(); });
    row->start_right_group();
    connect(ui::add_button(row, QStringLiteral("Import\u2026"), "import_button"), &QPushButton::clicked, this,
            [this] { import_resume(); });
    connect(ui::add_button(row, QStringLiteral("Export\u2026"), "export_button"), &QPushButton::clicked, this,
            [this] { export_resume(); });
    // Kept in members so update_undo_buttons can reach them; each rebuild replaces them with new
    // buttons.
    undo_button = ui::add_button(row, QStringLiteral("Undo"), "undo_button");
    connect(undo_button, &QPushButton::clicked, this, &QuilloryGUI::undo);
    redo_button = ui::add_button(row, QStringLiteral("Redo"), "redo_button");
    connect(redo_button, &QPushButton::clicked, this, &QuilloryGUI::redo);
    return bar;
}

QWidget* QuilloryGUI::build_sample_bar() {
    // sample_bar_closed_ is not cleared in this file, so a rebuild never brings a closed bar back;
    // the bar is also left out when the document is not the shipped sample.
    if (sample_bar_closed_ || !exchange_.holds_shipped_sample()) return nullptr;
    sample_bar = new SampleBar(root);
    connect(sample_bar, &SampleBar::import_requested, this, [this] { import_resume(); });
    connect(sample_bar, &SampleBar::start_empty_requested, this, [this] { start_empty(); });
    connect(sample_bar, &SampleBar::close_requested, this, [this] { close_sample_bar(); });
    return sample_bar;
}

QWidget* QuilloryGUI::build_section_area() {
    // A new area on each rebuild, sharing the one AreaWheel made in the constructor.
    section_area = new SectionArea(*area_wheel_, root);
    scrollbar = section_area->verticalScrollBar();
    scrollable_frame = new QWidget;
    scrollable_frame->setObjectName(QStringLiteral("scrollable_frame"));
    auto* rows = new QVBoxLayout(scrollable_frame);
    // The frame always takes its natural size, so the scroll range equals the content.
    rows->setSizeConstraint(QLayout::SetFixedSize);
    rows->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Only the first build after start may lay out just the first screen of rows; the flag is then
    // cleared, so every later rebuild builds all rows.
    if (rows_below_later_)
        panel_->build_first_screen(scrollable_frame, master_resume, wrap_length, root->height());
    else
        panel_->build(scrollable_frame, master_resume, wrap_length);
    rows_below_later_ = false;
    custom_objective_text = panel_->custom_objective_field();
    section_area->setWidget(scrollable_frame);
    return section_area;
}

QWidget* QuilloryGUI::build_bottom_bar() {
    auto* area = new QWidget(root);
    area->setObjectName(QStringLiteral("bottom_bar"));
    auto* column = new QVBoxLayout(area);
    auto* row = new ui::FlowLayout;
    column->addLayout(row);

    // The label and its field stay on one line; the field gives way first when the window is narrow.
    auto* name = new QWidget;
    auto* name_row = new QHBoxLayout(name);
    name_row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("Output File Name:"));
    name_row->addWidget(label);
    output_file_field = new ui::SizedField(output_file_name_var, 30, 12);
    output_file_field->setObjectName(QStringLiteral("output_file_name"));
    output_file_field->setFont(main_font(get_main_font_size()));
    ui::label_control(label, output_file_field);
    // The text is kept in output_file_name_var, which seeds the next field, so a rebuild keeps
    // what the user typed.
    connect(output_file_field, &QLineEdit::textChanged, this, [this](const QString& text) { output_file_name_var = text; });
    name_row->addWidget(output_file_field);
    row->addWidget(name);

    auto* generate = ui::add_button(row, QStringLiteral("Generate Resume"), "generate_resume_button");
    connect(generate, &QPushButton::clicked, this, [this] { generate_resume(); });
    connect(ui::add_button(row, QStringLiteral("Export PDF"), "export_pdf_button"), &QPushButton::clicked, this,
            [this] { export_pdf(); });
    connect(ui::add_button(row, QStringLiteral("Preview"), "preview_button"), &QPushButton::clicked, this,
            [this] { open_preview(); });
    connect(ui::add_button(row, QStringLiteral("Match Job Ad…"), "match_job_ad_button"), &QPushButton::clicked, this,
            [this] { open_match_window(); });

    remembered_bar = new RememberedBar;
    // Filled from the entries loaded in the constructor.
    remembered_bar->set_entries(remembered_applications.entries());
    connect(remembered_bar, &RememberedBar::apply_requested, this,
            [this](const QString& name) { apply_remembered(name.toStdString()); });
    connect(remembered_bar, &RememberedBar::forget_requested, this,
            [this](const QString& name) { forget_remembered(name.toStdString()); });
    column->addWidget(remembered_bar);

    // Starts with status_text_, so the current message stays visible across a rebuild.
    status_line = new QLabel(status_text_);
    status_line->setObjectName(QStringLiteral("status_line"));
    status_line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(status_line);
    return area;
}

resume::SelectedSections QuilloryGUI::selected_sections() const {
    return selection::collect_selected_sections(master_resume, selection, panel_->custom_objective_text());
}

resume::DocumentChoice QuilloryGUI::document_look() const { return resume::document_choice(master_resume); }

void QuilloryGUI::set_document_look(const resume::DocumentChoice& look) {
    if (look == document_look()) return;
    // The choice is stored inside the first record, so with no records there is nowhere to keep
    // it.
    if (master_resume.empty()) {
        show_status(QStringLiteral("The design and paper are kept with the first section: add a section first."));
        return;
    }
    // Through the document like any Save, so Undo takes the choice back and the panel keeps its ticks.
    const std::string description = std::string("Design ") + std::string(resume::design_name(look.design)) +
                                    " on " + std::string(resume::paper_name(look.paper));
    editors::commit_change(
        *this, description,
        [&look](document::Draft& draft) {
            // set_document_choice works on a whole résumé, so a copy of the first record is
            // wrapped in a one-record MasterResume, changed, then put back at index 0.
            data::MasterResume first{std::make_shared<json::Value>(*draft.records.front())};
            resume::set_document_choice(first, look);
            draft.replace(0, std::move(*first.front()));
        },
        QStringLiteral("Could not write data.json: "));
}

void QuilloryGUI::export_pdf() {
    // Surrounding spaces in the typed name are dropped before exporting.
    const std::string name(data::trim(output_file_name_var.toStdString()));
    const resume::DocumentChoice look = document_look();
    const resume::SelectedSections sections = selected_sections();
    // The export gives back a status text, shown on the status line whether it succeeded or not.
    show_status(app::export_pdf({sections, look, name}, storage_.disk(), storage_.locations(), launcher_, out_).status);
}

void QuilloryGUI::open_preview() {
    // One preview window is made and then reused; it reads the selection and look through these
    // callbacks, and a look chosen in it goes through set_document_look.
    if (!preview_window)
        preview_window = new PreviewWindow(
            root, [this] { return selected_sections(); }, [this] { return document_look(); },
            [this](const resume::DocumentChoice& look) { set_document_look(look); });
    preview_window->show();
    preview_window->raise();
    preview_window->activateWindow();
}

void QuilloryGUI::choices_changed() {
    // Ticks changed in the panel refresh an open preview; with no preview nothing happens.
    if (preview_window) preview_window->request_refresh();
}

void QuilloryGUI::open_ui_settings_editor() { opened(new editors::CustomizeUiWindow(*this)); }

void QuilloryGUI::open_app_directory() {
    const auto folder = get_app_directory();
    // A failure is written only to the error stream; nothing is shown in the window.
    if (!folder) {
        err_ << folder.error() << std::endl;
        return;
    }
    open_directory(*folder);
}

void QuilloryGUI::open_directory(const fs::path& path) {
    app::open_directory(path, storage_.disk(), launcher_, out_, err_);
}

void QuilloryGUI::open_information_window() { (new editors::HelpWindow(root))->show(); }

void QuilloryGUI::open_match_window() { (new MatchWindow(*this))->show(); }

// Saved as every editor's Save does, until the one document with its undo takes this over.
bool QuilloryGUI::add_competency(const std::string& text) {
    // Matches a record whose title equals the competencies title; null records and records without
    // a title never match.
    const auto is_competencies = [](const data::SectionPtr& record) {
        return record && data::title_of(*record) && *data::title_of(*record) == data::competencies_title;
    };
    const auto section = std::find_if(master_resume.begin(), master_resume.end(), is_competencies);
    // A competencies section whose content is not a list stops here, before any commit; a missing
    // section is not an error and is created below.
    if (section != master_resume.end() && !data::content_of(**section)) {
        prompts_.error(QStringLiteral("Error"), QStringLiteral("The Core Competencies section of data.json holds no "
                                                               "list; fix it in the Advanced JSON Editor first."));
        return false;
    }
    // Through the document like any Save: kept in the history, and Undo takes it back.
    return editors::commit_change(
        *this, "Add " + text + " to Core Competencies",
        [&](document::Draft& draft) {
            // Searched again in the draft, since the draft's records are what the commit writes.
            const auto found = std::find_if(draft.records.begin(), draft.records.end(), is_competencies);
            if (found == draft.records.end()) {
                // No section yet: one is appended at the end with the new text as its only item.
                draft.insert(draft.records.size(),
                             json::Value(json::Object{{"title", json::Value(std::string(data::competencies_title))},
                                                      {"content", json::Value(json::Array{json::Value(text)})}}));
                return;
            }
            // The record is copied, extended and put back at the same place: a section found third
            // replaces index 2.
            json::Value record = **found;
            data::content_of(record)->push_back(json::Value(text));
            draft.replace(static_cast<std::size_t>(found - draft.records.begin()), std::move(record));
        },
        QStringLiteral("Could not write data.json: "));
}

void QuilloryGUI::reset_to_default() {
    // No is the default: one Enter must not replace the user's résumé.
    if (!prompts_.ask_yes_no_default_no(QStringLiteral("Confirm Reset to Default"),
                                        QStringLiteral("This will reset the resume data to the default version, wiping "
                                                       "all personal information.\n\nMake sure to backup your data if "
                                                       "needed.\n\nProceed?")))
        return;
    auto text = storage_.read_default_text();
    if (!text) {
        prompts_.error(QStringLiteral("Error"),
                       QStringLiteral("Could not reset to default data: ") + to_qstring(text.error()));
        return;
    }
    // Content only: the title, size, wrap width and shared fonts stay until the next save.
    rebuild_content_only_ = true;
    const bool written =
        editors::commit_bytes(*this, "Reset Data", std::make_shared<const std::string>(std::move(text).value()),
                              QStringLiteral("Could not reset to default data: "),
                              /*resolved_copy=*/true);
    // Cleared whether or not the write worked, so later rebuilds apply fonts, size and title
    // again.
    rebuild_content_only_ = false;
    if (!written) return;
    prompts_.information(QStringLiteral("Success"), QStringLiteral("Resume data has been reset to default!"));
    // Reported after the success notice, since document_changed skips this message during a
    // content-only rebuild.
    if (const auto& failure = document_.load_failure())
        prompts_.error(QStringLiteral("Error"), QStringLiteral("Could not load resume data: ") + to_qstring(*failure));
    show_status(QStringLiteral("The previous r\u00e9sum\u00e9 is kept; Undo brings it back."));
}

void QuilloryGUI::open_advanced_editor() {
    // Asked with the ordinary yes/no, unlike the reset, whose default answer is No.
    if (prompts_.ask_yes_no(QStringLiteral("Advanced Feature"),
                            QStringLiteral("This option is intended for advanced users only. Are you sure you want to "
                                           "open the advanced JSON editor?")))
        open_editor_window();
}

void QuilloryGUI::open_editor_window() {
    // open may return null, and then nothing is shown or connected.
    if (auto* editor = editors::AdvancedJsonEditor::open(*this)) opened(editor);
}

void QuilloryGUI::import_resume() { exchange_.import_resume(); }

void QuilloryGUI::export_resume() { exchange_.export_resume(); }

void QuilloryGUI::start_empty() { exchange_.start_empty(); }

void QuilloryGUI::close_sample_bar() {
    // Set even when no bar is shown, so build_sample_bar will not make one later.
    sample_bar_closed_ = true;
    if (!sample_bar) return;
    // Hidden first: a keyboard user who closed it goes on to the next control, where the bar was.
    sample_bar->hide();
    sample_bar->deleteLater();
    // Cleared so a second close does nothing more.
    sample_bar = nullptr;
}

void QuilloryGUI::undo() { undo_history_->undo(); }

void QuilloryGUI::redo() { undo_history_->redo(); }

void QuilloryGUI::update_undo_buttons() {
    // One loop for both buttons, with back true for Undo; a button not yet built is null and
    // skipped.
    for (const auto& [button, back] : {std::pair{undo_button, true}, std::pair{redo_button, false}}) {
        if (!button) continue;
        button->setEnabled(back ? undo_history_->can_undo() : undo_history_->can_redo());
        button->setToolTip(back ? undo_history_->undo_tooltip() : undo_history_->redo_tooltip());
    }
}

// These only forward to the selection panel.
void QuilloryGUI::add_section_widgets(QWidget* parent, const data::SectionPtr& section) {
    panel_->add_section_widgets(parent, section);
}

void QuilloryGUI::add_objective_options(QWidget* parent, const SectionRow& row) {
    panel_->add_objective_options(parent, row);
}

void QuilloryGUI::add_education_options(QWidget* parent, const SectionRow& row) {
    panel_->add_education_options(parent, row);
}

void QuilloryGUI::add_suboptions(QWidget* parent, const SectionRow& row) { panel_->add_suboptions(parent, row); }

void QuilloryGUI::toggle_suboptions(const std::string& section_title, bool enabled) {
    panel_->toggle_suboptions(section_title, enabled);
}

void QuilloryGUI::set_selected_objective(const std::string& value) { panel_->set_selected_objective(value); }

// A null section or one without a title is treated as plain and opens the simple editor;
// experience and education share the structured editor.
void QuilloryGUI::edit_section_content(const data::SectionPtr& section) {
    const json::String* title = section ? data::title_of(*section) : nullptr;
    const data::SectionKind kind = title ? data::kind_of_title(*title) : data::SectionKind::plain;
    if (kind == data::SectionKind::personal_information)
        edit_personal_info_section(section);
    else if (kind == data::SectionKind::experience || kind == data::SectionKind::education)
        edit_structured_section_content(section);
    else
        edit_simple_section_content(section);
}

namespace {

// The id of a record the document holds; nullopt for one it no longer holds.
std::optional<document::SectionId> id_of(const document::Document& document, const data::SectionPtr& section) {
    const auto& records = document.records();
    // Matched by pointer, not by content: a record replaced in the document since the row was
    // built is not found, and no editor opens.
    const auto found = std::find(records.begin(), records.end(), section);
    if (found == records.end()) return std::nullopt;
    // ids() runs parallel to records(), so the same index gives the id.
    return document.ids()[static_cast<std::size_t>(found - records.begin())];
}

}  // namespace

void QuilloryGUI::edit_personal_info_section(const data::SectionPtr& section) {
    if (const auto id = id_of(document_, section)) opened(new editors::PersonalInfoEditor(*this, *id));
}

void QuilloryGUI::edit_structured_section_content(const data::SectionPtr& section) {
    if (const auto id = id_of(document_, section)) opened(new editors::StructuredSectionEditor(*this, *id));
}

void QuilloryGUI::edit_simple_section_content(const data::SectionPtr& section) {
    if (const auto id = id_of(document_, section)) opened(new editors::SimpleSectionEditor(*this, *id));
}

void QuilloryGUI::opened(QWidget* window) {
    // A change on disk passed over while it held changes may be taken once it has gone.
    connect(window, &QObject::destroyed, disk_check_, qOverload<>(&QTimer::start));
    window->show();
}

bool QuilloryGUI::windows_hold_changes() const {
    // Only direct children of the main window are checked, which is where editor windows are kept.
    for (const QObject* child : root->children()) {
        const auto* window = dynamic_cast<const editors::EditingWindow*>(child);
        if (window && window->has_unsaved_changes()) return true;
    }
    return false;
}

// Each path is added only when it exists with the expected kind and is not yet watched; a
// data.json that is missing now is picked up on a later call.
void QuilloryGUI::watch_data_file() {
    const auto data_file = storage_.data_file_path();
    if (!data_file) return;
    const QString file = QString::fromStdString(data_file->string());
    const QString folder = QString::fromStdString(data_file->parent_path().string());
    if (!watcher_->directories().contains(folder) &&
        storage_.disk().kind_of(data_file->parent_path()) == platform::PathKind::folder)
        watcher_->addPath(folder);
    if (!watcher_->files().contains(file) && storage_.disk().kind_of(*data_file) == platform::PathKind::file)
        watcher_->addPath(file);
}

void QuilloryGUI::check_disk() {
    // Not under an open question: the answer may be about to write the document.
    if (QApplication::activeModalWidget()) {
        // Tried again after another 250 ms, until the dialog closes.
        disk_check_->start();
        return;
    }
    // Renewed before the other checks, so a replaced file is watched again even when nothing is
    // reloaded now.
    watch_data_file();
    // With unsaved edits open, the disk change is left alone; opened() restarts this check when
    // such a window is destroyed.
    if (windows_hold_changes() || !document_.changed_on_disk()) return;
    const auto reloaded = document_.reload(document::Document::Reading::whole_files_only);
    if (!reloaded) {
        show_status(QStringLiteral("data.json changed on disk but was not reloaded: ") + to_qstring(reloaded.error()));
        return;
    }
    // A reload that found nothing new stays silent; a changed document is rebuilt through the
    // document's change notice.
    if (*reloaded) show_status(QStringLiteral("data.json changed on disk and was reloaded."));
}

}  // namespace quillory::app
