#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "data/value.h"
#include "editors/editor_host.h"

namespace quillory::editors {

// The main window's title, font size and size, and the order of the sections.
// Nothing changes until Save; closing the window discards what was typed.
class CustomizeUiWindow : public QWidget {
    Q_OBJECT
public:
    explicit CustomizeUiWindow(EditorHost& host);

    QLineEdit* title_field() const { return fields_[0]; }
    QLineEdit* font_size_field() const { return fields_[1]; }
    QLineEdit* width_field() const { return fields_[2]; }
    QLineEdit* height_field() const { return fields_[3]; }
    QListWidget* section_list() const { return list_; }

    void save_ui_settings();

private:
    // What one list entry stands for: the record as it was when the window
    // opened, and the title it was listed by (none for a record without one).
    struct Entry {
        data::SectionPtr record;
        std::optional<std::string> title;
    };

    // The records in the list's order, then any added elsewhere since;
    // records removed elsewhere since are left out.
    data::MasterResume new_order(const data::MasterResume& current) const;

    EditorHost& host_;
    QLineEdit* fields_[4];
    QListWidget* list_;
    std::vector<Entry> entries_;
};

}  // namespace quillory::editors
