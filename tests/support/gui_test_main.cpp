#include <gtest/gtest.h>

#include <QApplication>

#include "support/quiet_offscreen.h"

// Widget tests need one application object for the whole run; CTest sets
// QT_QPA_PLATFORM=offscreen so nothing appears on screen.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    quillory::testing::quiet_offscreen_warnings();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
