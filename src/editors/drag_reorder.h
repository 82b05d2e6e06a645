#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

class QListWidget;

namespace quillory::editors {

// Drag-to-reorder for a list: a left-button press picks the entry nearest the
// pointer, and each motion with the button held moves that entry, in one step,
// to the entry nearest the pointer. It watches the list's viewport ahead of the
// list's own pointer handling and never swallows a motion of the user's, so the
// list's selection, which follows the pointer, then lands on the moved entry.
//
// Only the pointer moves the entry. While the pointer stands in the top or
// bottom margin of a list that holds more than it shows, the view scrolls one
// row at a time; the entry stays where it is, still selected, until the
// pointer moves again.
//
// Alt+Up and Alt+Down, while the list has the keyboard focus, move the
// selected entry one place through the same hook, exactly as dragging it one
// row would.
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
    // Moves the selected entry one place up (-1) or down (+1); does nothing
    // when no entry is selected or it already stands at that end.
    void move_selected(int step);

    // The entry at which the current drag stands; none before the first press
    // and after a press that found no entry.
    std::optional<int> drag_start_index() const { return drag_start_index_; }
    // The shown entry whose row is nearest to `y`; none when no entry is shown.
    std::optional<int> nearest_entry(int y) const;
    // Whether the view is scrolling because the pointer stands at its edge.
    bool edge_scrolling() const { return edge_scroll_.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Moves the element, keeps the view where it was and selects the moved entry.
    void move_entry(int from, int to);
    // Starts or stops the edge scroll for a pointer at `y`.
    void follow_edge(int y);
    void scroll_at_edge();
    void end_drag();

    QListWidget* list_;
    MoveHook move_;
    std::optional<int> drag_start_index_;
    QTimer edge_scroll_;
    int edge_direction_ = 0;  // -1 up, +1 down
    bool dragging_ = false;
    bool list_scrolls_itself_ = true;
};

// The move hook of a list that is its own model: the entry at `from`, with
// whatever data it carries, goes to `to`. Does nothing when either is out of range.
void move_list_entry(QListWidget* list, int from, int to);

}  // namespace quillory::editors
