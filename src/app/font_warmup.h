#pragma once

#include <thread>

namespace quillory::app {

// The main window measures its text before it first shows, and the first
// measurement reads the font configuration and fills Qt's font database:
// milliseconds in which the window could not go on. These do that work on a
// second thread while the program starts, connects to the display and reads
// its data; the window's first measurement then finds it done, or waits for
// the rest of it.

// Reads the font configuration. Needs no application object.
std::jthread read_font_configuration();

// Fills Qt's font database and finds the main font in it. Needs the
// application object, which must outlive the thread.
std::jthread fill_font_database();

}  // namespace quillory::app
