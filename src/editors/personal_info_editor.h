#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "document/section_ids.h"
#include "editors/editing_window.h"
#include "editors/editor_host.h"
#include "editors/working_section.h"
#include "json/value.h"

namespace quillory::editors {

// The window that edits the personal information record: the name, then the
// contact details in the order the contact line shows them. The name field and
// the details list are the working state; the document sees them only when
// Save commits them.
class PersonalInfoEditor : public QWidget, public EditingWindow {
    Q_OBJECT
public:
    // Opens on the document's section that has `id`; the window belongs to the host's main window.
    PersonalInfoEditor(EditorHost& host, document::SectionId id);

    QLineEdit* name_field() const { return name_field_; }
    QListWidget* details_list() const { return details_list_; }

    // The five buttons, in their order.
    void add_detail();
    void edit_detail();
    void remove_detail();
    void save();
    void cancel();

    bool has_unsaved_changes() const override { return working_content() != content_at_opening_; }

protected:
    // The close button: asks the Cancel question when there are changes to lose.
    void closeEvent(QCloseEvent* event) override;

private:
    // The content the working state stands for: the trimmed name, then the details in list order.
    json::Array working_content() const;
    void append_element(const json::Value& element);
    std::optional<int> selected_row() const;
    // What the edit popup's Save does; false when its entry is gone and the popup stays.
    bool replace_detail(int row, const std::string& text);

    EditorHost& host_;
    WorkingSection section_;
    // What the working state stood for when the window opened.
    json::Array content_at_opening_;
    bool finished_ = false;  // Save or Cancel has closed it
    QLineEdit* name_field_ = nullptr;
    QListWidget* details_list_ = nullptr;

    // Elements read from the record that are not text, in the order met. Each
    // entry shown for one carries its index here until the entry is edited, so
    // Save stores the element itself, wherever drags have taken its entry.
    std::vector<json::Value> kept_elements_;
    // A first element that is not text, and the text the name field showed for it.
    std::optional<json::Value> kept_name_;
    QString shown_name_;
};

}  // namespace quillory::editors
