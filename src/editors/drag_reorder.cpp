#include "editors/drag_reorder.h"

#include <QListWidget>
#include <QMouseEvent>

namespace quillory::editors {

DragReorder::DragReorder(QListWidget* list, MoveHook move) : QObject(list), list_(list), move_(std::move(move)) {
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Filters installed later run earlier; the list's own pointer handling is
    // itself a filter on the viewport, installed when the list was built.
    list_->viewport()->installEventFilter(this);
}

void DragReorder::on_start_drag(int y) { drag_start_index_ = nearest_entry(y); }

void DragReorder::on_drag_motion(int y) {
    const std::optional<int> nearest = nearest_entry(y);
    if (!nearest || !drag_start_index_ || *nearest == *drag_start_index_) {
        return;
    }
    move_(*drag_start_index_, *nearest);
    drag_start_index_ = nearest;
    // The list's own selection, which runs next, follows only an entry under
    // the pointer; below the last row or outside the view it would leave the
    // selection wherever the move put it, so the moved entry is selected here.
    list_->setCurrentRow(*nearest);
}

// The order reached while moving stays as it is; there is nothing to commit.
void DragReorder::on_drop() {}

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

bool DragReorder::eventFilter(QObject*, QEvent* event) {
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
