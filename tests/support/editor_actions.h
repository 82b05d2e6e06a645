#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <string>
#include <string_view>

#include "json/writer.h"
#include "support/json_fixtures.h"

// What the editor suites do to a window as a user would, and read back from
// it: one set, so that every suite clicks, selects and drags the same way.
namespace quillory::testing {

// Lets windows that closed go, and the events their closing posted happen.
inline void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Clicks the window's push button of that object name; a missing button fails the test.
inline void click(QWidget* window, const char* button) {
    ASSERT_NE(window, nullptr) << "no window to click " << button << " in";
    auto* found = window->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(found, nullptr) << button;
    QTest::mouseClick(found, Qt::LeftButton);
}

// The same, then lets what the click closed go: for clicks that close or rebuild windows.
inline void click_and_settle(QWidget* window, const char* button) {
    click(window, button);
    settle();
}

// The list's entries, top to bottom, and the selected ones.
inline QStringList entries(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
    return texts;
}
inline QStringList selected_entries(const QListWidget* list) {
    QStringList texts;
    for (const QListWidgetItem* item : list->selectedItems()) texts << item->text();
    return texts;
}

// The middle of the entry at `row`, in the list's viewport.
inline QPoint in_row(const QListWidget* list, int row) { return list->visualItemRect(list->item(row)).center(); }

// A click on the entry, as the user selects it.
inline void select_row(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, in_row(list, row));
}

// Presses on entry `from`, moves to the row of entry `to` with the button held, and lets go there.
inline void drag(QListWidget* list, int from, int to) {
    QWidget* viewport = list->viewport();
    const QPoint start = in_row(list, from), end = in_row(list, to);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    QMouseEvent motion(QEvent::MouseMove, end, viewport->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(viewport, &motion);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, end);
}

// The written form of a JSON text, as data.json holds it after a save.
inline std::string written(std::string_view json_text) { return json::write_json(parse_ok(json_text)); }

}  // namespace quillory::testing
