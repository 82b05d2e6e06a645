#pragma once

#include <QFont>

namespace quillory::app {

// Arial at the main font size. A negative size counts in pixels and zero means
// the desktop's default size, as the settings have always been read; sizes
// beyond 72 are used as 72 (the stored setting is not changed).
QFont main_font(long long size);

// The four shared widget styles (labels, push buttons, check boxes, radio
// buttons) carry the main font. Setting it here changes every open window at
// once; widgets given a font of their own keep it.
void apply_main_font(long long size);

}  // namespace quillory::app
