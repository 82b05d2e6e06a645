#pragma once

#include <thread>

namespace quillory::app {

// The main window measures its text before it first shows, and the first
// measurement reads fontconfig's configuration: some milliseconds of parsing
// in which the window could not go on. This reads it on a second thread,
// while the application object connects to the display; Qt's font database
// then finds it read, or the join waits for the rest of it.
// Needs no application object.
std::jthread read_font_configuration();

}  // namespace quillory::app
