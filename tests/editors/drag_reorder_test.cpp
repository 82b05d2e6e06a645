#include "editors/drag_reorder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <utility>
#include <vector>

#include "editors/move_element.h"
#include "json/value.h"
#include "support/qt_printers.h"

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
    json::Array model{"A", "B", "C", "D"};
    QListWidget list;
    const auto redisplay = [&] {
        list.clear();
        for (const json::Value& value : model) {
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

    EXPECT_EQ(model, json::Array({"B", "C", "D", "A"}));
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

// A list of forty entries that shows only a few, as every editor's list does
// once the user has more entries than fit.
class LongListTest : public DragReorderTest {
protected:
    void SetUp() override {
        QStringList many;
        for (int i = 0; i < 40; ++i) many << QString::number(i);
        fill(many);
        list.resize(200, 120);
        QApplication::processEvents();
    }
    int scrolled() const { return list.verticalScrollBar()->value(); }
    int first_shown() const { return list.indexAt({5, 1}).row(); }
    int last_shown() const { return list.indexAt({5, list.viewport()->height() - 1}).row(); }
};

// While the pointer stands in the list's edge margin the view scrolls on its
// own; the entry moved by the user's one motion stays where that motion put
// it, still selected, however long the pointer stays there.
TEST_F(LongListTest, PointerStandingAtTheEdgeScrollsTheViewButNeverMovesTheEntry) {
    struct Edge {
        const char* name;
        int scroll_to;  // the row shown at the top before the drag
        bool bottom;    // the pointer goes to the bottom margin, else to the top one
    };
    for (const Edge& edge : {Edge{"bottom", 0, true}, Edge{"top", 20, false}}) {
        SCOPED_TRACE(edge.name);
        list.clear();
        for (int i = 0; i < 40; ++i) list.addItem(QString::number(i));
        moves.clear();
        list.scrollToItem(list.item(edge.scroll_to), QAbstractItemView::PositionAtTop);
        QApplication::processEvents();
        const int view_before = scrolled();
        const int pressed = edge.bottom ? last_shown() - 1 : first_shown() + 1;
        const QString dragged = list.item(pressed)->text();
        const QPoint at_edge{10, edge.bottom ? list.viewport()->height() - 3 : 2};

        press(in_row(pressed));
        move_to(at_edge);
        ASSERT_EQ(moves.size(), 1u);
        const int landed = moves.front().second;
        EXPECT_EQ(landed, pressed + (edge.bottom ? 1 : -1));
        EXPECT_EQ(scrolled(), view_before) << "the move itself must not scroll the view";

        ASSERT_TRUE(drag->edge_scrolling());
        EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(scrolled() - view_before) >= 3; }, 2000));
        EXPECT_EQ(moves.size(), 1u) << "the entry moved while the pointer stood still";
        EXPECT_EQ(list.item(landed)->text(), dragged);
        EXPECT_EQ(selected(), QStringList({dragged}));

        // The next motion of the pointer takes the entry to the row now under it.
        move_to(at_edge + QPoint(1, 0));
        ASSERT_EQ(moves.size(), 2u);
        EXPECT_EQ(moves.back().second, drag->nearest_entry(at_edge.y()));
        EXPECT_EQ(selected(), QStringList({dragged}));
        release(at_edge);
        EXPECT_FALSE(drag->edge_scrolling());
        const int view_after = scrolled();
        QTest::qWait(150);
        EXPECT_EQ(scrolled(), view_after) << "the view scrolled on after the release";
    }
}

// A one-row drag onto the partly shown last row of a long list rebuilt from
// its model: the entry lands on that row, and the view stays where it is
// through further motions inside the row.
TEST(DragReorderRebuildTest, OneRowDragOntoThePartlyShownLastRowLandsOneRowAway) {
    json::Array model;
    for (int i = 0; i < 40; ++i) model.push_back(json::Value(std::to_string(i)));
    QListWidget list;
    const auto redisplay = [&] {
        list.clear();
        for (const json::Value& value : model) list.addItem(QString::fromStdString(std::string(*value.as_string())));
    };
    redisplay();
    new DragReorder(&list, [&](int from, int to) {
        move_element(model, from, to);
        redisplay();
    });
    list.resize(200, 120);
    list.show();
    QApplication::processEvents();
    const int view = list.verticalScrollBar()->value();
    const int last = list.indexAt({5, list.viewport()->height() - 1}).row();
    ASSERT_GT(list.visualItemRect(list.item(last)).bottom(), list.viewport()->height()) << "the last row is cut";
    const QPoint target{10, list.viewport()->height() - 2};
    const std::string dragged = std::to_string(last - 1);

    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.visualItemRect(list.item(last - 1)).center());
    for (const QPoint at : {target, target - QPoint(0, 1), target}) {
        QMouseEvent motion(QEvent::MouseMove, at, list.viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &motion);
        QApplication::processEvents();  // the rebuilt list is laid out between two motions
    }
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, target);

    EXPECT_EQ(*model[static_cast<std::size_t>(last)].as_string(), dragged);
    EXPECT_EQ(*model[static_cast<std::size_t>(last - 1)].as_string(), std::to_string(last));
    EXPECT_EQ(list.verticalScrollBar()->value(), view);
    EXPECT_EQ(list.currentItem()->text().toStdString(), dragged);
}

// Alt+Up and Alt+Down move the selected entry one place through the move
// hook, as a one-row drag does, and leave it selected; at either end, or with
// nothing selected, nothing moves.
TEST_F(DragReorderTest, AltUpAndAltDownMoveTheSelectedEntryOnePlace) {
    struct Case {
        const char* name;
        int selected;  // -1: none
        Qt::Key key;
        QStringList order;
        std::vector<Move> moved;
    };
    const Case cases[] = {
        {"down from the first", 0, Qt::Key_Down, {"B", "A", "C", "D"}, {{0, 1}}},
        {"up from the third", 2, Qt::Key_Up, {"A", "C", "B", "D"}, {{2, 1}}},
        {"up from the first", 0, Qt::Key_Up, {"A", "B", "C", "D"}, {}},
        {"down from the last", 3, Qt::Key_Down, {"A", "B", "C", "D"}, {}},
        {"nothing selected", -1, Qt::Key_Down, {"A", "B", "C", "D"}, {}},
    };
    fill({"A", "B", "C", "D"});
    list.setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.clear();
        list.addItems({"A", "B", "C", "D"});
        moves.clear();
        if (c.selected >= 0) list.setCurrentRow(c.selected);
        const QString moved_entry = c.selected >= 0 ? list.item(c.selected)->text() : QString();
        QSignalSpy selection_changes(&list, &QListWidget::itemSelectionChanged);

        QTest::keyClick(&list, c.key, Qt::AltModifier);

        EXPECT_EQ(entries(), c.order);
        EXPECT_EQ(moves, c.moved);
        EXPECT_EQ(selected(), c.selected >= 0 ? QStringList({moved_entry}) : QStringList());
        if (!c.moved.empty()) {
            EXPECT_GE(selection_changes.count(), 1);
        }
    }
    // Without Alt the arrows move the selection, not the entry.
    list.setCurrentRow(1);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(entries(), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(selected(), QStringList({"C"}));
}

// In a long list the entry moved by a key stays in view, also when the move
// hook rebuilds the list.
TEST_F(LongListTest, AltDownKeepsTheMovedEntryInView) {
    list.setCurrentRow(last_shown());
    const QString moved_entry = list.currentItem()->text();
    for (int i = 0; i < 5; ++i) QTest::keyClick(&list, Qt::Key_Down, Qt::AltModifier);
    ASSERT_EQ(selected(), QStringList({moved_entry}));
    const int row = list.currentRow();
    EXPECT_EQ(row, moved_entry.toInt() + 5);
    EXPECT_TRUE(list.viewport()->rect().contains(list.visualItemRect(list.item(row))));
}

}  // namespace
}  // namespace quillory::editors
