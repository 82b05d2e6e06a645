#pragma once

#include <QStringList>

class QWidget;

namespace quillory::testing {

// Every control in `window` (buttons, check boxes, radio buttons, fields,
// lists, text areas) that assistive technology would announce without a
// name, or as something it is not, described as "class 'objectName'".
QStringList unnamed_controls(QWidget* window);

}  // namespace quillory::testing
