/*
 * Lays out its items left to right and wraps onto further lines when the width runs out. Items
 * from right_group_start_ onward are pushed to the right edge of whichever line they land on.
 * arrange does the work both for heightForWidth, which only measures, and for setGeometry, which
 * also places. sizeHint asks for one unbroken row, and minimumSize asks for the largest single
 * item. The layout deletes the items it still holds when it is destroyed; takeAt hands an item
 * back.
 */
#include "ui/flow_layout.h"

#include <QWidget>
#include <algorithm>

namespace quillory::ui {

// size_t(-1) means there is no right group: no index reaches it, so nothing is shifted right.
FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent), right_group_start_(std::size_t(-1)) {
    setSpacing(spacing);
}

FlowLayout::~FlowLayout() {
    for (QLayoutItem* item : items_) delete item;
}

void FlowLayout::start_right_group() { right_group_start_ = items_.size(); }

void FlowLayout::addItem(QLayoutItem* item) { items_.push_back(item); }

int FlowLayout::count() const { return static_cast<int>(items_.size()); }

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
    // Removing an item that comes before the group moves the group's start down by one, so the
    // same items stay in the group.
    if (static_cast<std::size_t>(index) < right_group_start_ && right_group_start_ != std::size_t(-1))
        --right_group_start_;
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const { return {}; }

bool FlowLayout::hasHeightForWidth() const { return true; }

int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    bool first = true;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        width += hint.width() + (first ? 0 : spacing());
        height = std::max(height, hint.height());
        first = false;
    }
    const QMargins margins = contentsMargins();
    return QSize(width + margins.left() + margins.right(), height + margins.top() + margins.bottom());
}

QSize FlowLayout::minimumSize() const {
    QSize least;
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty()) least = least.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return least + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& area, bool place) const {
    const QRect inner = area.marginsRemoved(contentsMargins());
    // At least 1, so that a zero or negative inner width still gives a line that items can be
    // placed on.
    const int line_width = std::max(1, inner.width());
    struct Placed {
        QLayoutItem* item;
        std::size_t index;
        QSize size;
    };
    std::vector<Placed> line;
    int top = inner.top();

    // Lays out the current line from the left edge, the right group pushed to the right edge.
    const auto finish_line = [&] {
        if (line.empty()) return;
        int used = 0;
        int height = 0;
        for (const Placed& placed : line) {
            used += placed.size.width() + (used ? spacing() : 0);
            height = std::max(height, placed.size.height());
        }
        if (place) {
            // Example: on a line of width 300 with spacing 4, items of width 80 and 60 use 144,
            // which leaves 156 spare. A right-group item at 84 moves to 240 and ends exactly at
            // 300.
            const int spare = std::max(0, line_width - used);
            int x = inner.left();
            for (const Placed& placed : line) {
                const int shift = placed.index >= right_group_start_ ? spare : 0;
                // Each item is centred vertically on the tallest item in its line.
                const int y = top + (height - placed.size.height()) / 2;
                placed.item->setGeometry(QRect(QPoint(x + shift, y), placed.size));
                x += placed.size.width() + spacing();
            }
        }
        top += height + spacing();
        line.clear();
    };

    int x = 0;
    for (std::size_t index = 0; index < items_.size(); ++index) {
        QLayoutItem* item = items_[index];
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        // Wider than a whole line: as wide as the line, but never below its least size.
        const QSize size(std::max(std::min(hint.width(), line_width), item->minimumSize().width()), hint.height());
        if (!line.empty() && x + spacing() + size.width() > line_width) {
            // A control that can give way (a field wider than it needs to be) does so before the line breaks.
            int overflow = x + spacing() + size.width() - line_width;
            int slack = 0;
            for (const Placed& placed : line) slack += placed.size.width() - placed.item->minimumSize().width();
            // Example: on a line of 300, a field of 220 with a minimum of 120 has 100 of slack. A
            // 90-wide button overflows by 220+4+90-300=14, so the field shrinks to 206 and the
            // button stays on the same line.
            if (slack >= overflow) {
                for (Placed& placed : line) {
                    const int give = std::min(overflow, placed.size.width() - placed.item->minimumSize().width());
                    placed.size.rwidth() -= give;
                    x -= give;
                    overflow -= give;
                }
            } else {
                finish_line();
                x = 0;
            }
        }
        x += (line.empty() ? 0 : spacing()) + size.width();
        line.push_back({item, index, size});
    }
    finish_line();
    // The line heights plus the spacing between lines; the spacing that finish_line adds after the
    // last line is taken off, and no lines at all gives 0.
    const int used = top == inner.top() ? 0 : top - inner.top() - spacing();
    const QMargins margins = contentsMargins();
    return used + margins.top() + margins.bottom();
}

}  // namespace quillory::ui
