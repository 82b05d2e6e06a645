#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "editors/editing_window.h"
#include "editors/editor_host.h"
#include "json/value.h"

namespace quillory::editors {

// The main window's title, font size and size, and the order of the sections.
// Nothing changes until Save commits it to the document; closing the window
// discards what was typed, after asking when there is anything to lose.
class CustomizeUiWindow : public QWidget, public EditingWindow {
    Q_OBJECT
public:
    explicit CustomizeUiWindow(EditorHost& host);

    QLineEdit* title_field() const { return fields_[0]; }
    QLineEdit* font_size_field() const { return fields_[1]; }
    QLineEdit* width_field() const { return fields_[2]; }
    QLineEdit* height_field() const { return fields_[3]; }
    QListWidget* section_list() const { return list_; }

    void save_ui_settings();

    // A field changed, or the sections dragged into another order.
    bool has_unsaved_changes() const override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // What one list entry stands for: the section, and the title it was listed
    // by (none for a record without one).
    struct Entry {
        document::SectionId id;
        std::optional<std::string> title;
    };

    // The sections in the list's order, then any added elsewhere since;
    // sections removed elsewhere since are left out.
    void put_in_order(document::Draft& draft) const;

    EditorHost& host_;
    QLineEdit* fields_[4];
    QListWidget* list_;
    std::vector<Entry> entries_;
    QString opened_with_[4];
    std::vector<document::SectionId> order_at_opening_;
    bool finished_ = false;  // Save has closed it
};

}  // namespace quillory::editors
