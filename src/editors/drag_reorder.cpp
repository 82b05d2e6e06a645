#include "editors/drag_reorder.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>

namespace quillory::editors {

namespace {

// As often as the list's own scrolling at the edge would step.
constexpr int edge_scroll_interval_ms = 50;

}  // namespace

DragReorder::DragReorder(QListWidget* list, MoveHook move) : QObject(list), list_(list), move_(std::move(move)) {
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Filters installed later run earlier; the list's own pointer handling is
    // itself a filter on the viewport, installed when the list was built.
    list_->viewport()->installEventFilter(this);
    list_->installEventFilter(this);
    if (list_->accessibleDescription().isEmpty())
        list_->setAccessibleDescription(QStringLiteral("Alt+Up and Alt+Down move the selected entry."));
    edge_scroll_.setInterval(edge_scroll_interval_ms);
    connect(&edge_scroll_, &QTimer::timeout, this, &DragReorder::scroll_at_edge);
}

void DragReorder::on_start_drag(int y) {
    drag_start_index_ = nearest_entry(y);
    if (!dragging_) {
        // The list would scroll by itself while the button is held: to bring a
        // newly current entry fully into view, and at its edges, sending
        // pointer motions of its own. Either would carry the entry away from a
        // pointer that stands still, so the drag does its own edge scrolling.
        list_scrolls_itself_ = list_->hasAutoScroll();
        list_->setAutoScroll(false);
        dragging_ = true;
    }
}

void DragReorder::on_drag_motion(int y) {
    follow_edge(y);
    const std::optional<int> nearest = nearest_entry(y);
    if (!nearest || !drag_start_index_ || *nearest == *drag_start_index_) {
        return;
    }
    move_entry(*drag_start_index_, *nearest);
    drag_start_index_ = nearest;
}

// The order reached while moving stays as it is; there is nothing to commit.
void DragReorder::on_drop() { end_drag(); }

void DragReorder::end_drag() {
    edge_scroll_.stop();
    edge_direction_ = 0;
    if (dragging_) list_->setAutoScroll(list_scrolls_itself_);
    dragging_ = false;
}

void DragReorder::move_entry(int from, int to) {
    // Left to itself the list would scroll to bring the entry that becomes
    // current fully into view, and the next motion would find another entry
    // under a pointer that has not moved: the rows in view stay as they are.
    const bool scrolls = list_->hasAutoScroll();
    list_->setAutoScroll(false);
    move_(from, to);
    // The list's own selection, which runs next for a motion, follows only an
    // entry under the pointer; below the last row or outside the view it
    // would leave the selection wherever the move put it, and a key moves no
    // selection at all, so the moved entry is selected here.
    list_->setCurrentRow(to);
    list_->setAutoScroll(scrolls);
}

void DragReorder::move_selected(int step) {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) return;
    const int from = list_->row(selected.front());
    const int to = from + step;
    if (to < 0 || to >= list_->count()) return;
    move_entry(from, to);
    list_->scrollToItem(list_->item(to));
}

std::optional<int> DragReorder::nearest_entry(int y) const {
    const QRect shown = list_->viewport()->rect();
    std::optional<int> nearest;
    int nearest_distance = 0;
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->isRowHidden(row)) {
            continue;
        }
        const QRect entry = list_->visualItemRect(list_->item(row));
        if (entry.bottom() < shown.top() || entry.top() > shown.bottom()) {
            continue;  // scrolled out of view
        }
        const int distance = y < entry.top() ? entry.top() - y : y > entry.bottom() ? y - entry.bottom() : 0;
        if (!nearest || distance < nearest_distance) {
            nearest = row;
            nearest_distance = distance;
        }
    }
    return nearest;
}

void DragReorder::follow_edge(int y) {
    const int margin = list_->autoScrollMargin();
    const int height = list_->viewport()->height();
    edge_direction_ = y < margin ? -1 : y >= height - margin ? 1 : 0;
    if (edge_direction_ == 0) {
        edge_scroll_.stop();
    } else if (!edge_scroll_.isActive()) {
        edge_scroll_.start();
    }
}

void DragReorder::scroll_at_edge() {
    QScrollBar* bar = list_->verticalScrollBar();
    const int before = bar->value();
    bar->triggerAction(edge_direction_ < 0 ? QAbstractSlider::SliderSingleStepSub
                                           : QAbstractSlider::SliderSingleStepAdd);
    if (bar->value() == before) edge_scroll_.stop();  // at the end: nothing more to show
}

bool DragReorder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_) {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool up = key->key() == Qt::Key_Up;
        if (key->modifiers() != Qt::AltModifier || (!up && key->key() != Qt::Key_Down)) return false;
        if (!dragging_) move_selected(up ? -1 : 1);
        return true;
    }
    switch (event->type()) {
        // The second press of a double click arrives as a double click; it
        // starts a drag all the same.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                on_start_drag(mouse->position().toPoint().y());
            }
            break;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->buttons() & Qt::LeftButton) {
                on_drag_motion(mouse->position().toPoint().y());
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                on_drop();
            }
            break;
        case QEvent::Hide:
            end_drag();
            break;
        default:
            break;
    }
    return false;
}

void move_list_entry(QListWidget* list, int from, int to) {
    const int count = list->count();
    if (from < 0 || from >= count || to < 0 || to >= count) {
        return;
    }
    list->insertItem(to, list->takeItem(from));
}

}  // namespace quillory::editors
