/*
 * Drives a started GUI through every window it can open, for checks made across all of them:
 * tour_resume builds a three-section résumé with a chosen main-window font size, and
 * open_every_window clicks through each section editor, its popups and the top-bar windows,
 * recording for each a TourStop of widget, parent, accessible role, expected title and size. The
 * local helpers click a named button, then flush deferred deletes and pending events, so a new
 * window exists before newest() takes the last child of its type. Order matters: popups open from
 * editors that stay open, and list rows are selected before Edit is pressed.
 */
#include "window_tour.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "app/import_report_window.h"
#include "app/match_window.h"
#include "app/preview_window.h"
#include "editors/advanced_json_editor.h"
#include "editors/customize_ui_window.h"
#include "editors/help_window.h"
#include "editors/line_popup.h"
#include "editors/personal_info_editor.h"
#include "editors/simple_section_editor.h"
#include "editors/structured_item_editor.h"
#include "editors/structured_section_editor.h"
#include "exchange/import.h"

namespace quillory::testing {

namespace {

// Deferred deletes are sent before other events, so windows closed with deleteLater are gone
// before findChildren runs.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void click(QWidget* window, const char* button) {
    QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
    settle();
}

// Returns the last child of type T under `in`, or nullptr when there is none.
template <class T>
T* newest(QWidget* in) {
    const QList<T*> found = in->findChildren<T*>();
    return found.isEmpty() ? nullptr : found.last();
}

// Clicks the centre of the row's rectangle on the viewport, so the row is selected through a real
// mouse event.
void select_row(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
}

}  // namespace

// The font size becomes a quoted string, as the other window values are; for 16 the field reads
// "16". The third section holds a structured item so its item editor can be opened.
std::string tour_resume(int font_size) {
    return R"([{"title": "Personal Information", "content": ["Ann Lee", "ann@example.com"], )"
           R"("window_title": "My Résumé", "window_width": "700", "window_length": "500", )"
           R"("main_window_font_size": ")" +
           std::to_string(font_size) + R"("},
    {"title": "Skills", "content": ["C++", "Go"]},
    {"title": "Professional Experience", "content": [{"subtitle": "Lead", "date": "2020", "details": ["shipped"]}]}
])";
}

std::vector<TourStop> open_every_window(app::QuilloryGUI& gui) {
    QWidget* root = gui.root;
    // Takes only direct children named section_row of the scroll frame: index 0 is Personal
    // Information, 1 Skills and 2 Professional Experience.
    const auto edit_section = [&](int row) {
        const QList<QWidget*> rows =
            gui.scrollable_frame->findChildren<QWidget*>(QStringLiteral("section_row"), Qt::FindDirectChildrenOnly);
        click(rows.at(row), "edit_section_button");
    };
    // Windows opened from the main window or as editors are recorded as frames, popups as dialogs.
    const auto frame = QAccessible::Window;
    const auto dialog = QAccessible::Dialog;
    std::vector<TourStop> opened;
    // The main window has no parent; its title and size are those tour_resume sets.
    opened.push_back({root, nullptr, frame, QStringLiteral("My Résumé"), QSize(700, 500)});

    edit_section(0);
    auto* personal = newest<editors::PersonalInfoEditor>(root);
    opened.push_back({personal, root, frame, "Edit Personal Information", QSize(900, 500)});
    click(personal, "add_button");
    opened.push_back({newest<editors::LinePopup>(personal), personal, dialog, "Add Detail", QSize(400, 150)});
    // Edit acts on the selected detail, so row 0 is selected first.
    select_row(personal->details_list(), 0);
    click(personal, "edit_button");
    opened.push_back({newest<editors::LinePopup>(personal), personal, dialog, "Edit Detail", QSize(400, 150)});

    edit_section(1);
    auto* simple = newest<editors::SimpleSectionEditor>(root);
    opened.push_back({simple, root, frame, "Edit Content for Skills", QSize(900, 500)});
    click(simple, "add_button");
    opened.push_back({newest<editors::LinePopup>(simple), simple, dialog, "Add Item for Skills", QSize(400, 150)});

    edit_section(2);
    auto* structured = newest<editors::StructuredSectionEditor>(root);
    opened.push_back({structured, root, frame, "Edit Content for Professional Experience", QSize(900, 500)});
    select_row(structured->findChild<QListWidget*>("item_list"), 0);
    click(structured, "edit_button");
    auto* item = newest<editors::StructuredItemEditor>(structured);
    opened.push_back({item, structured, dialog, "Edit Item for Professional Experience", QSize(500, 500)});
    click(item, "add_detail_button");
    opened.push_back({newest<editors::LinePopup>(item), item, dialog, "Add Detail", QSize(400, 150)});

    click(root, "customize_ui_button");
    opened.push_back({newest<editors::CustomizeUiWindow>(root), root, frame, "Customize UI", QSize(400, 600)});
    // The Advanced JSON Editor is opened by calling the method, with a settle so it exists before
    // newest() looks.
    gui.open_editor_window();
    settle();
    opened.push_back({newest<editors::AdvancedJsonEditor>(root), root, frame, "Advanced JSON Editor", QSize(600, 700)});
    click(root, "help_button");
    opened.push_back({newest<editors::HelpWindow>(root), root, frame, "Help", QSize(600, 500)});
    click(root, "preview_button");
    opened.push_back({newest<app::PreviewWindow>(root), root, frame, "Preview", QSize(900, 950)});
    click(root, "match_job_ad_button");
    opened.push_back({newest<app::MatchWindow>(root), root, frame, "Match Job Ad", QSize(1000, 780)});
    // What an import shows once it has replaced the résumé (the import itself asks through dialogs first).
    const auto imported = exchange::import_resume(R"({"basics": {"name": "Ann Lee", "image": "ann.png"}})");
    (new app::ImportReportWindow(root, QStringLiteral("\u201cresume.json\u201d"), imported->report))->show();
    opened.push_back({newest<app::ImportReportWindow>(root), root, frame, "Import Report", QSize(700, 520)});
    // Lets the last window be shown before the list is returned.
    QApplication::processEvents();
    return opened;
}

}  // namespace quillory::testing
