#include "editors/drag_reorder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <utility>
#include <vector>

#include "support/qt_printers.h"
#include "data/value.h"
#include "editors/move_element.h"

namespace quillory::editors {
namespace {

using Move = std::pair<int, int>;

// A list that is its own model, in a window tall enough that a few entries
// leave empty space below the last row. Pointer events go to the viewport,
// where a real pointer's events arrive.
class DragReorderTest : public ::testing::Test {
protected:
    void fill(const QStringList& entries) {
        list.setObjectName("reorder_list");
        list.addItems(entries);
        list.resize(200, 300);
        list.show();
    }

    QStringList entries() const {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row) {
            texts << list.item(row)->text();
        }
        return texts;
    }

    QStringList selected() const {
        QStringList texts;
        for (const QListWidgetItem* item : list.selectedItems()) {
            texts << item->text();
        }
        return texts;
    }

    QPoint in_row(int row) const { return list.visualItemRect(list.item(row)).center(); }
    QPoint below_last_row() const { return {10, list.viewport()->height() - 2}; }

    void press(QPoint at) { QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, at); }
    void release(QPoint at) { QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, at); }
    void move_to(QPoint at, Qt::MouseButtons held = Qt::LeftButton) {
        QMouseEvent motion(QEvent::MouseMove, at, list.viewport()->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &motion);
    }

    QListWidget list;
    std::vector<Move> moves;
    DragReorder* drag = new DragReorder(&list, [this](int from, int to) {
        moves.emplace_back(from, to);
        move_list_entry(&list, from, to);
    });
};

TEST_F(DragReorderTest, FirstEntryDraggedToThirdRowInOneMotionEndsThereSelected) {
    fill({"A", "B", "C", "D"});
    press(in_row(0));
    QSignalSpy selection_changes(&list, &QListWidget::itemSelectionChanged);
    const QPoint third_row = in_row(2);
    move_to(third_row);
    release(third_row);

    EXPECT_EQ(entries(), QStringList({"B", "C", "A", "D"}));
    EXPECT_EQ(moves, std::vector<Move>({{0, 2}}));
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(selected(), QStringList({"A"}));
    EXPECT_GE(selection_changes.count(), 1);
}

TEST_F(DragReorderTest, PointerThatStaysInThePressedRowMovesNothing) {
    fill({"A", "B", "C", "D"});
    const QRect second_row = list.visualItemRect(list.item(1));
    const std::vector<std::vector<QPoint>> drags = {
        {},  // press and release only
        {second_row.topLeft() + QPoint(5, 0), second_row.bottomLeft() + QPoint(5, 0), second_row.center()},
    };
    for (const std::vector<QPoint>& motions : drags) {
        SCOPED_TRACE(::testing::Message() << motions.size() << " motions");
        press(second_row.center());
        for (const QPoint& at : motions) {
            move_to(at);
        }
        release(second_row.center());
        EXPECT_EQ(entries(), QStringList({"A", "B", "C", "D"}));
        EXPECT_TRUE(moves.empty());
        EXPECT_EQ(selected(), QStringList({"B"}));
    }
}

TEST_F(DragReorderTest, ListWithOneEntryNeverChanges) {
    fill({"A"});
    press(in_row(0));
    move_to(below_last_row());
    move_to({10, -40});
    release({10, -40});
    EXPECT_EQ(entries(), QStringList({"A"}));
    EXPECT_TRUE(moves.empty());
}

TEST_F(DragReorderTest, EmptyListHasNoNearestEntryAndNeverMoves) {
    fill({});
    press({10, 10});
    move_to(below_last_row());
    release(below_last_row());
    EXPECT_FALSE(drag->nearest_entry(10).has_value());
    EXPECT_FALSE(drag->drag_start_index().has_value());
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(list.count(), 0);
}

TEST_F(DragReorderTest, DraggedBelowTheLastRowBecomesLastAndStaysSelected) {
    fill({"A", "B", "C", "D"});
    ASSERT_LT(list.visualItemRect(list.item(3)).bottom(), below_last_row().y());
    press(in_row(1));
    move_to(below_last_row());
    release(below_last_row());
    EXPECT_EQ(entries(), QStringList({"A", "C", "D", "B"}));
    EXPECT_EQ(moves, std::vector<Move>({{1, 3}}));
    EXPECT_EQ(selected(), QStringList({"B"}));
}

TEST_F(DragReorderTest, EachMotionMovesFromWhereThePreviousOneLeftTheEntry) {
    fill({"A", "B", "C", "D", "E", "F"});
    press(in_row(0));
    move_to(in_row(4));  // crosses three rows between two motion events
    move_to(in_row(4));
    move_to(in_row(1));
    release(in_row(1));
    EXPECT_EQ(moves, std::vector<Move>({{0, 4}, {4, 1}}));
    EXPECT_EQ(entries(), QStringList({"B", "A", "C", "D", "E", "F"}));
    EXPECT_EQ(drag->drag_start_index(), 1);

    // Release leaves the index alone; the next press sets it anew.
    press(in_row(5));
    EXPECT_EQ(drag->drag_start_index(), 5);
}

// Qt delivers the second press of a double click as a double-click event.
TEST_F(DragReorderTest, SecondPressOfADoubleClickStartsADragWhereItLands) {
    fill({"A", "B", "C", "D"});
    press(in_row(0));
    release(in_row(0));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, in_row(2));
    move_to(in_row(3));
    release(in_row(3));
    EXPECT_EQ(moves, std::vector<Move>({{2, 3}}));
    EXPECT_EQ(entries(), QStringList({"A", "B", "D", "C"}));
}

TEST_F(DragReorderTest, MotionWithoutTheLeftButtonHeldMovesNothing) {
    fill({"A", "B", "C", "D"});
    press(in_row(0));
    release(in_row(0));
    move_to(in_row(3), Qt::NoButton);
    move_to(in_row(3), Qt::RightButton);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(entries(), QStringList({"A", "B", "C", "D"}));
}

// Editors whose model is a JSON array move the element there and rebuild the
// whole list; the selection still has to land on the moved entry.
TEST(DragReorderRebuildTest, ListRebuiltFromItsModelSelectsTheMovedEntry) {
    data::Array model{"A", "B", "C", "D"};
    QListWidget list;
    const auto redisplay = [&] {
        list.clear();
        for (const data::Value& value : model) {
            list.addItem(QString::fromStdString(std::string(*value.as_string())));
        }
    };
    redisplay();
    new DragReorder(&list, [&](int from, int to) {
        move_element(model, from, to);
        redisplay();
    });
    list.resize(200, 300);
    list.show();
    const QPoint first_row = list.visualItemRect(list.item(0)).center();
    const QPoint last_row = list.visualItemRect(list.item(3)).center();

    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, first_row);
    QSignalSpy selection_changes(&list, &QListWidget::itemSelectionChanged);
    QMouseEvent motion(QEvent::MouseMove, last_row, list.viewport()->mapToGlobal(last_row), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &motion);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, last_row);

    EXPECT_EQ(model, data::Array({"B", "C", "D", "A"}));
    EXPECT_EQ(list.currentRow(), 3);
    ASSERT_EQ(list.selectedItems().size(), 1);
    EXPECT_EQ(list.selectedItems().front()->text(), "A");
    EXPECT_GE(selection_changes.count(), 1);
}

// In a scrolled list only the rows in view count: above and below the view the
// nearest entries are the first and last rows shown, not the list's ends.
TEST_F(DragReorderTest, NearestEntryOutsideTheViewIsTheNearestShownRow) {
    QStringList many;
    for (int i = 0; i < 40; ++i) {
        many << QString::number(i);
    }
    fill(many);
    list.resize(200, 120);
    list.scrollToItem(list.item(20), QAbstractItemView::PositionAtTop);
    const int first_shown = list.indexAt({5, 0}).row();
    const int last_shown = list.indexAt({5, list.viewport()->height() - 1}).row();
    ASSERT_GT(first_shown, 0);
    ASSERT_LT(last_shown, 39);

    EXPECT_EQ(drag->nearest_entry(-500), first_shown);
    EXPECT_EQ(drag->nearest_entry(list.viewport()->height() + 500), last_shown);
    EXPECT_EQ(drag->nearest_entry(list.visualItemRect(list.item(first_shown + 1)).center().y()), first_shown + 1);
}

}  // namespace
}  // namespace quillory::editors
