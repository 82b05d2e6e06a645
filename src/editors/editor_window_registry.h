#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace quillory::editors {

// The open advanced JSON editor windows with their text areas, in the order
// they were opened. Entries hold guarded pointers: a window that is gone is
// never reached through its entry, only skipped.
class EditorWindowRegistry {
public:
    struct Entry {
        QPointer<QWidget> window;
        QPointer<QPlainTextEdit> text_widget;
    };

    void add(QWidget* window, QPlainTextEdit* text_widget) { entries_.push_back({window, text_widget}); }
    // Does nothing when the window is not registered.
    void remove(const QWidget* window) {
        std::erase_if(entries_, [window](const Entry& entry) { return entry.window == window; });
    }
    bool contains(const QWidget* window) const {
        for (const Entry& entry : entries_)
            if (entry.window == window) return true;
        return false;
    }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace quillory::editors
