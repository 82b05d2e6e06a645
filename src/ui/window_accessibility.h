#pragma once

class QWidget;

namespace quillory::ui {

// How a top-level window presents itself to assistive technology. Qt shows a
// plain QWidget window as a mere filler; these give it the role a screen
// reader announces, named by the window's title.
enum class WindowRole { frame, dialog };

// Gives `window` its role. Call before the window is first shown, as the
// toolkit keeps the interface it made first.
void set_window_role(QWidget* window, WindowRole role);

}  // namespace quillory::ui
