#include "app/quillory_gui.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <ostream>

#include "app/directory_opener.h"
#include "app/pdf_export.h"
#include "app/match_window.h"
#include "app/widget_styles.h"
#include "editors/advanced_json_editor.h"
#include "editors/customize_ui_window.h"
#include "editors/help_window.h"
#include "ui/widgets.h"
#include "data/section.h"
#include "data/settings.h"
#include "selection/assembly.h"

namespace quillory::app {

namespace fs = std::filesystem;

namespace {

// applications.json lies beside data.json.
std::filesystem::path applications_path(data::Storage& storage) {
    const auto data_file = storage.data_file_path();
    const std::filesystem::path folder =
        data_file ? data_file->parent_path() : storage.locations().program_directory;
    return folder / data::applications_file_name;
}

// Sizes outside this range are refused like a window system refuses them,
// and the window falls back to its default size.
constexpr long long smallest_window_side = 1;
constexpr long long largest_window_side = 16384;

using ui::to_qstring;

}  // namespace

data::Result<QuilloryGUI*> QuilloryGUI::start(QWidget* root, data::Storage& storage, ui::Prompts& prompts,
                                               data::Launcher& launcher, std::ostream& out, std::ostream& err) {
    // The mirror copies data.json as it was before anything is loaded.
    auto mirrored = storage.mirror_at_startup();
    if (!mirrored) return data::fail("Quillory cannot create its folder: " + mirrored.error());
    return new QuilloryGUI(root, storage, prompts, launcher, out, err, std::move(mirrored).value());
}

QuilloryGUI::QuilloryGUI(QWidget* root_window, data::Storage& storage, ui::Prompts& prompts, data::Launcher& launcher,
                         std::ostream& out, std::ostream& err, std::optional<fs::path> persistent_path)
    : QObject(root_window),
      root(root_window),
      persistent_data_path(std::move(persistent_path)),
      remembered_applications(storage.disk(), applications_path(storage)),
      storage_(storage),
      prompts_(prompts),
      launcher_(launcher),
      out_(out),
      err_(err) {
    if (!root->layout()) {
        auto* layout = new QVBoxLayout(root);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // The stored size rules, however small: what does not fit is clipped
        // or scrolls, as in any window the user makes small.
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    }
    load_master_resume();
    // Remembered choices that cannot be read never stop the program; the status line says so.
    const auto remembered = remembered_applications.load();
    root->setWindowTitle(to_qstring(data::stored_window_title(master_resume).value_or(
        std::string(data::default_window_title))));
    set_dimensions();
    create_styles();
    create_gui();
    if (!remembered)
        show_status(QStringLiteral("The remembered choices in ") + to_qstring(remembered_applications.path().string()) +
                    QStringLiteral(" could not be read (") + to_qstring(remembered.error()) +
                    QStringLiteral("); the file is left as it is."));
    wheel_router_ = new WheelRouter([this](int delta) { on_mousewheel(delta); }, this);
    wheel_router_->install();
}

QuilloryGUI::~QuilloryGUI() = default;

data::Result<fs::path> QuilloryGUI::get_app_directory() const {
    return data::get_app_directory(storage_.disk(), storage_.locations());
}

data::Result<fs::path> QuilloryGUI::get_file_path(std::string_view name) const {
    return data::get_file_path(storage_.disk(), storage_.locations(), name);
}

void QuilloryGUI::load_master_resume() {
    auto loaded = storage_.load_master_resume();
    if (loaded) {
        master_resume = std::move(loaded).value();
        return;
    }
    master_resume.clear();
    prompts_.error(QStringLiteral("Error"), QStringLiteral("Could not load resume data: ") + to_qstring(loaded.error()));
}

bool QuilloryGUI::write_master_resume() {
    const auto written = storage_.write_master_resume(master_resume);
    if (!written)
        prompts_.error(QStringLiteral("Error"), QStringLiteral("Could not write data.json: ") + to_qstring(written.error()));
    // Told whenever a copy is made, also when the save then failed: the user
    // may be looking for the file they broke.
    if (const auto& copy = storage_.new_kept_copy()) {
        prompts_.information(QStringLiteral("Copy Kept"),
                             QStringLiteral("data.json could not be read when it was last loaded, so a copy of it "
                                            "was kept before saving over it:\n") +
                                 QString::fromStdString(copy->string()));
    }
    return written.ok();
}

void QuilloryGUI::set_dimensions() {
    const auto width = data::integer_setting(master_resume, data::window_width_key);
    const auto height = data::integer_setting(master_resume, data::window_height_key);
    const auto acceptable = [](const std::optional<long long>& side) {
        return side && *side >= smallest_window_side && *side <= largest_window_side;
    };
    if (acceptable(width) && acceptable(height)) {
        root->resize(static_cast<int>(*width), static_cast<int>(*height));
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
    load_master_resume();
    // The old content goes before the new fonts and size are applied, so that
    // they are not first carried through thousands of widgets about to go.
    destroy_content();
    create_styles();
    set_dimensions();
    apply_stored_title();
    create_gui();
}

void QuilloryGUI::destroy_content() {
    // Top-level windows (editors and their popups) are children of the main
    // window too, and stay open. The rest goes at once from the window; the
    // objects die later, since a handler of one of them may still be running.
    // A copy of the list: taking a child out changes the window's own list.
    const QObjectList children = root->children();
    for (QObject* child : children) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow()) continue;
        widget->hide();
        widget->setParent(nullptr);
        widget->deleteLater();
    }
}

void QuilloryGUI::create_gui() {
    QLayout* layout = root->layout();
    layout->addWidget(build_top_bar());
    layout->addWidget(build_section_area());
    layout->addWidget(build_bottom_bar());
    watch_choices(scrollable_frame, scrollable_frame, [this] { choices_changed(); });
    choices_changed();
}

QWidget* QuilloryGUI::build_top_bar() {
    auto* bar = new QWidget(root);
    bar->setObjectName(QStringLiteral("top_bar"));
    auto* row = new QHBoxLayout(bar);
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
    row->addStretch(1);
    return bar;
}

QWidget* QuilloryGUI::build_section_area() {
    canvas = new SectionArea(root);
    scrollbar = canvas->verticalScrollBar();
    scrollable_frame = new QWidget;
    scrollable_frame->setObjectName(QStringLiteral("scrollable_frame"));
    auto* rows = new QVBoxLayout(scrollable_frame);
    // The frame always takes its natural size, so the scroll range equals the content.
    rows->setSizeConstraint(QLayout::SetFixedSize);
    rows->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    objective_buttons_.clear();
    for (const data::SectionPtr& section : master_resume) add_section_widgets(scrollable_frame, section);
    // A later objective section moves the shared choice; every group shows where it ended.
    set_selected_objective(selection.selected_objective);
    canvas->setWidget(scrollable_frame);
    canvas->installEventFilter(this);
    return canvas;
}

QWidget* QuilloryGUI::build_bottom_bar() {
    auto* area = new QWidget(root);
    area->setObjectName(QStringLiteral("bottom_bar"));
    auto* column = new QVBoxLayout(area);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    auto* label = new QLabel(QStringLiteral("Output File Name:"));
    row->addWidget(label);

    output_file_field = new QLineEdit(output_file_name_var);
    output_file_field->setObjectName(QStringLiteral("output_file_name"));
    output_file_field->setFont(main_font(get_main_font_size()));
    output_file_field->setFixedWidth(ui::width_for_characters(output_file_field, 30));
    ui::label_control(label, output_file_field);
    connect(output_file_field, &QLineEdit::textChanged, this, [this](const QString& text) { output_file_name_var = text; });
    row->addWidget(output_file_field);

    auto* generate = ui::add_button(row, QStringLiteral("Generate Resume"), "generate_resume_button");
    connect(generate, &QPushButton::clicked, this, [this] { generate_resume(); });
    connect(ui::add_button(row, QStringLiteral("Export PDF"), "export_pdf_button"), &QPushButton::clicked, this,
            [this] { export_pdf(); });
    connect(ui::add_button(row, QStringLiteral("Preview"), "preview_button"), &QPushButton::clicked, this,
            [this] { open_preview(); });
    connect(ui::add_button(row, QStringLiteral("Match Job Ad…"), "match_job_ad_button"), &QPushButton::clicked, this,
            [this] { open_match_window(); });
    row->addStretch(1);

    remembered_bar = new RememberedBar;
    remembered_bar->set_entries(remembered_applications.entries());
    connect(remembered_bar, &RememberedBar::apply_requested, this,
            [this](const QString& name) { apply_remembered(name.toStdString()); });
    connect(remembered_bar, &RememberedBar::forget_requested, this,
            [this](const QString& name) { forget_remembered(name.toStdString()); });
    column->addWidget(remembered_bar);

    status_line = new QLabel;
    status_line->setObjectName(QStringLiteral("status_line"));
    status_line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(status_line);
    return area;
}

void QuilloryGUI::on_mousewheel(int delta) {
    if (canvas) canvas->scroll_units(delta > 0 ? -1 : 1);
}

void QuilloryGUI::on_mousewheel_mac(int button) {
    // Window systems of the X11 kind report wheel turns as buttons 4 (up) and 5 (down).
    if (!canvas) return;
    if (button == 4) canvas->scroll_units(-1);
    else if (button == 5) canvas->scroll_units(1);
}

void QuilloryGUI::bind_mousewheel() { wheel_router_->install(); }

void QuilloryGUI::unbind_mousewheel() { wheel_router_->remove(); }

bool QuilloryGUI::eventFilter(QObject* watched, QEvent* event) {
    if (watched == canvas) {
        if (event->type() == QEvent::Enter) bind_mousewheel();
        else if (event->type() == QEvent::Leave) unbind_mousewheel();
    }
    return QObject::eventFilter(watched, event);
}

generator::SelectedSections QuilloryGUI::selected_sections() const {
    const std::string custom_text = custom_objective_text ? custom_objective_text->text().toStdString() : std::string();
    return selection::collect_selected_sections(master_resume, selection, custom_text);
}

void QuilloryGUI::export_pdf() {
    show_status(app::export_pdf(selected_sections(), output_file_name_var.toStdString(), storage_.disk(),
                                storage_.locations(), launcher_, out_));
}

void QuilloryGUI::open_preview() {
    if (!preview_window) preview_window = new PreviewWindow(root, [this] { return selected_sections(); });
    preview_window->show();
    preview_window->raise();
    preview_window->activateWindow();
}

void QuilloryGUI::choices_changed() {
    if (preview_window) preview_window->request_refresh();
}

void QuilloryGUI::open_ui_settings_editor() { (new editors::CustomizeUiWindow(*this))->show(); }

void QuilloryGUI::open_app_directory() {
    const auto folder = get_app_directory();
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
    const auto section = std::find_if(master_resume.begin(), master_resume.end(), [](const data::SectionPtr& record) {
        return record && data::title_of(*record) && *data::title_of(*record) == data::competencies_title;
    });
    const bool made = section == master_resume.end();
    if (made)
        master_resume.push_back(std::make_shared<data::Value>(data::Object{
            {"title", data::Value(std::string(data::competencies_title))}, {"content", data::Value(data::Array{})}}));
    data::Array* content = data::content_of(made ? *master_resume.back() : **section);
    if (!content) {
        prompts_.error(QStringLiteral("Error"), QStringLiteral("The Core Competencies section of data.json holds no "
                                                               "list; fix it in the Advanced JSON Editor first."));
        return false;
    }
    content->push_back(data::Value(text));
    if (!write_master_resume()) {
        // Not saved: the document stays as the file has it.
        if (made)
            master_resume.pop_back();
        else
            content->pop_back();
        return false;
    }
    refresh_main_window();
    return true;
}

void QuilloryGUI::reset_to_default() {
    if (!prompts_.ask_yes_no(QStringLiteral("Confirm Reset to Default"),
                             QStringLiteral("This will reset the resume data to the default version, wiping all "
                                            "personal information.\n\nMake sure to backup your data if needed.\n\n"
                                            "Proceed?")))
        return;
    if (auto reset = storage_.reset_to_default(); !reset) {
        prompts_.error(QStringLiteral("Error"), QStringLiteral("Could not reset to default data: ") + to_qstring(reset.error()));
        return;
    }
    prompts_.information(QStringLiteral("Success"), QStringLiteral("Resume data has been reset to default!"));
    load_master_resume();
    // Content only: the title, size, wrap width and shared fonts stay until the next refresh.
    destroy_content();
    create_gui();
}

void QuilloryGUI::open_advanced_editor() {
    if (prompts_.ask_yes_no(QStringLiteral("Advanced Feature"),
                            QStringLiteral("This option is intended for advanced users only. Are you sure you want to "
                                           "open the advanced JSON editor?")))
        open_editor_window();
}

void QuilloryGUI::open_editor_window() {
    if (auto* editor = editors::AdvancedJsonEditor::open(*this)) editor->show();
}

void QuilloryGUI::close_editor_window(QWidget* window) {
    editor_windows.remove(window);
    if (window) window->close();
}

void QuilloryGUI::save_changes(QWidget* window) {
    if (auto* editor = qobject_cast<editors::AdvancedJsonEditor*>(window)) editor->save_changes();
}

}  // namespace quillory::app
