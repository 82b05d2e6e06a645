#pragma once

#include <QAccessible>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "app/quillory_gui.h"

namespace quillory::testing {

// A résumé with one section for each kind of editor, at the given main font
// size, in a 700 x 500 main window titled "My Résumé".
std::string tour_resume(int font_size);

// One window the tour opened, with what it should be.
struct TourStop {
    QPointer<QWidget> window;
    QWidget* owner;  // nullptr for the main window
    QAccessible::Role role;
    QString title;
    QSize size;  // the size it opens at and keeps
};

// Opens every kind of window the program has, the way a user would: the
// main window first, then each editor and popup through its own button (the
// raw editor through its operation, past the question that guards it).
// `gui` must have been started on tour_resume().
std::vector<TourStop> open_every_window(app::QuilloryGUI& gui);

}  // namespace quillory::testing
