// What every window and popup is to the window system and to assistive
// technology, where it opens, the size it keeps at any font size, and Escape.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QTest>

#include "data/item_text.h"
#include "editors/customize_ui_window.h"
#include "editors/line_popup.h"
#include "editors/personal_info_editor.h"
#include "gui_fixture.h"
#include "support/accessibility.h"
#include "ui/widgets.h"
#include "window_tour.h"

using namespace quillory;
using quillory::testing::GuiFixture;

namespace {

using quillory::testing::TourStop;
using Window = TourStop;
using quillory::testing::click_and_settle;

class Windows : public GuiFixture {
protected:
    void start_at(int font_size) {
        write_data(quillory::testing::tour_resume(font_size));
        start();
        // Away from the screen's corner, so that a window opening there is told from one opening centred.
        root->move(50, 50);
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    }
    template <class T>
    T* newest(QWidget* in) {
        const QList<T*> found = in->findChildren<T*>();
        return found.isEmpty() ? nullptr : found.last();
    }
    std::vector<TourStop> open_every_window() { return quillory::testing::open_every_window(*gui); }
};

}  // namespace

// A screen reader announces each window as a window or a dialog by its title,
// and the window system is told the same.
TEST_F(Windows, EveryWindowIsAFrameOrADialogNamedByItsTitle) {
    start_at(14);
    for (const Window& opened : open_every_window()) {
        ASSERT_TRUE(opened.window) << opened.title.toStdString() << " did not open";
        SCOPED_TRACE(opened.title.toStdString());
        EXPECT_TRUE(opened.window->isVisible());
        EXPECT_EQ(opened.window->windowTitle(), opened.title);
        EXPECT_EQ(opened.window->windowType(), opened.role == QAccessible::Dialog ? Qt::Dialog : Qt::Window);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(opened.window);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), opened.role);
        EXPECT_EQ(accessible->text(QAccessible::Name), opened.title);
        EXPECT_EQ(quillory::testing::unnamed_controls(opened.window), QStringList());
    }
}

// The popups' fields are fifty characters wide (the item popup's stretches
// across the popup from there), and fit the popup at the usual font size.
TEST_F(Windows, PopupFieldsAreFiftyCharactersWide) {
    start_at(14);
    int fields = 0;
    for (const Window& opened : open_every_window()) {
        if (opened.role != QAccessible::Dialog) continue;
        SCOPED_TRACE(opened.title.toStdString());
        for (QLineEdit* field : opened.window->findChildren<QLineEdit*>()) {
            if (field->window() != opened.window) continue;  // a popup's own popup
            ++fields;
            const int fifty = ui::width_for_characters(field, 50);
            if (opened.title.startsWith("Add Item for"))
                EXPECT_GE(field->width(), fifty);
            else
                EXPECT_EQ(field->width(), fifty);
            EXPECT_LE(field->mapTo(opened.window, QPoint(field->width(), 0)).x(), opened.window->width());
        }
    }
    EXPECT_EQ(fields, 6) << "four line popups and the item editor's title and dates";
}

// Tab goes round every control of a window, each once, and stays in the
// window; the area that scrolls the window's contents is not a stop of its own.
TEST_F(Windows, TabVisitsEveryControlOfEachWindowOnce) {
    start_at(14);
    for (const Window& opened : open_every_window()) {
        SCOPED_TRACE(opened.title.toStdString());
        QWidget* window = opened.window;
        QSet<QWidget*> controls;
        for (QWidget* widget : window->findChildren<QWidget*>())
            if (widget->window() == window && widget->isVisible() && widget->isEnabled() &&
                (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
                controls.insert(widget);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }));
        ASSERT_TRUE(window->focusWidget());
        QSet<QWidget*> visited;
        for (qsizetype i = 0; i < controls.size(); ++i) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_TRUE(focused);
            EXPECT_EQ(focused->window(), window) << "Tab left the window";
            EXPECT_FALSE(visited.contains(focused)) << focused->objectName().toStdString() << " came twice";
            EXPECT_NE(focused->objectName(), "window_body");
            visited.insert(focused);
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        EXPECT_EQ(visited, controls);
    }
}

// Windows open over the window they belong to: centred where the screen has
// the room, and never reaching past its edges where it has not.
TEST_F(Windows, WindowsOpenCentredOverTheWindowTheyBelongTo) {
    start_at(14);
    const QRect screen = root->screen()->availableGeometry();
    for (const Window& opened : open_every_window()) {
        if (!opened.owner) continue;
        SCOPED_TRACE(opened.title.toStdString());
        const QRect placed = opened.window->frameGeometry();
        const QPoint owner_centre = opened.owner->frameGeometry().center();
        const auto centred = [](int start, int length, int centre) {
            return std::abs(start + length / 2 - centre) <= 1;
        };
        if (placed.width() <= screen.width()) {
            EXPECT_GE(placed.left(), screen.left());
            EXPECT_LE(placed.right(), screen.right());
            if (std::abs(owner_centre.x() - screen.center().x()) <= (screen.width() - placed.width()) / 2) {
                EXPECT_TRUE(centred(placed.left(), placed.width(), owner_centre.x())) << placed.left();
            }
        } else {
            EXPECT_EQ(placed.left(), screen.left()) << "wider than the screen: starts at its left edge";
        }
        if (placed.height() <= screen.height()) {
            EXPECT_GE(placed.top(), screen.top());
            EXPECT_LE(placed.bottom(), screen.bottom());
            if (std::abs(owner_centre.y() - screen.center().y()) <= (screen.height() - placed.height()) / 2) {
                EXPECT_TRUE(centred(placed.top(), placed.height(), owner_centre.y())) << placed.top();
            }
        } else {
            EXPECT_EQ(placed.top(), screen.top()) << "taller than the screen: starts at its top edge";
        }
    }
}

// At any main font size the editors and popups keep their sizes; what does
// not fit scrolls instead of widening the window.
TEST_F(Windows, EditorsAndPopupsKeepTheirSizeAtAnyFontSize) {
    for (const int font_size : {8, 14, 28, 72}) {
        SCOPED_TRACE(font_size);
        start_at(font_size);
        for (const Window& opened : open_every_window()) {
            if (!opened.owner) continue;  // the main window's size is the user's own setting
            SCOPED_TRACE(opened.title.toStdString());
            EXPECT_EQ(opened.window->size(), opened.size);
        }
        root.reset();
        settle();
    }
}

// At the largest font size Save is still reached from the keyboard, and
// Tab brings it into view.
TEST_F(Windows, TabBringsAControlOutOfViewIntoView) {
    start_at(72);
    click_and_settle(root.get(), "customize_ui_button");
    auto* window = newest<editors::CustomizeUiWindow>(root.get());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }));
    auto* save = window->findChild<QPushButton*>("save_button");
    auto* body = window->findChild<QScrollArea*>("window_body");
    ASSERT_NE(body, nullptr);
    const auto shown = [&] {
        const QRect at(save->mapTo(body->viewport(), QPoint(0, 0)), save->size());
        return body->viewport()->rect().contains(at);
    };
    EXPECT_FALSE(shown()) << "at 72 points the window's contents are taller than its 600 pixels";
    for (int i = 0; i < 10 && QApplication::focusWidget() != save; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), save);
    EXPECT_TRUE(shown());
}

// Escape closes a popup, the Help window and the Preview as their window
// manager's close button would: what was typed in a popup is dropped.
TEST_F(Windows, EscapeClosesPopupsHelpAndPreview) {
    start_at(14);
    std::vector<Window> closing;
    for (const Window& opened : open_every_window())
        if (opened.role == QAccessible::Dialog || opened.title == "Help" || opened.title == "Preview")
            closing.push_back(opened);
    ASSERT_EQ(closing.size(), 7u);
    // Popups first: a window closes the popups it owns along with it.
    std::reverse(closing.begin(), closing.end());
    const QString details_before = data::display_text(*gui->master_resume.at(2)->find("content")).c_str();
    for (const Window& opened : closing) {
        SCOPED_TRACE(opened.title.toStdString());
        ASSERT_TRUE(opened.window);
        if (auto* popup = qobject_cast<editors::LinePopup*>(opened.window)) popup->field()->setText("typed, not kept");
        opened.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == opened.window; }));
        QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : opened.window.data();
        QTest::keyClick(focused, Qt::Key_Escape);
        settle();
        EXPECT_TRUE(opened.window.isNull() || !opened.window->isVisible());
    }
    EXPECT_EQ(data::display_text(*gui->master_resume.at(2)->find("content")).c_str(), details_before);
    EXPECT_EQ(gui->master_resume.at(0)->find("content")->as_array()->size(), 2u);
    // The windows with Save and Cancel buttons stay: Escape is not their Cancel.
    EXPECT_TRUE(newest<editors::PersonalInfoEditor>(root.get())->isVisible());
}
