#pragma once

#include <QObject>
#include <functional>
#include <optional>

class QListWidget;

namespace quillory::editors {

// Drag-to-reorder for a list: a left-button press picks the entry nearest the
// pointer, and each motion with the button held moves that entry, in one step,
// to the entry nearest the pointer. It watches the list's viewport ahead of the
// list's own pointer handling and never swallows an event, so the list's
// selection, which follows the pointer, then lands on the moved entry.
class DragReorder : public QObject {
    Q_OBJECT
public:
    // Takes the element out at `from`, inserts it at `to` and redisplays the list.
    using MoveHook = std::function<void(int from, int to)>;

    // Belongs to `list` and makes it single-selection.
    DragReorder(QListWidget* list, MoveHook move);

    // Vertical positions are in the coordinates of the list's viewport.
    void on_start_drag(int y);
    void on_drag_motion(int y);
    void on_drop();

    // The entry at which the current drag stands; none before the first press
    // and after a press that found no entry.
    std::optional<int> drag_start_index() const { return drag_start_index_; }
    // The shown entry whose row is nearest to `y`; none when no entry is shown.
    std::optional<int> nearest_entry(int y) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* list_;
    MoveHook move_;
    std::optional<int> drag_start_index_;
};

// The move hook of a list that is its own model: the entry at `from`, with
// whatever data it carries, goes to `to`. Does nothing when either is out of range.
void move_list_entry(QListWidget* list, int from, int to);

}  // namespace quillory::editors
