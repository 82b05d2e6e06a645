#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <iostream>
#include <string_view>

#include "app/font_warmup.h"
#include "app/process_launcher.h"
#include "app/quillory_gui.h"
#include "data/storage.h"
#include "platform/installation.h"
#include "platform/locations.h"
#include "platform/posix_disk.h"
#include "ui/message_box_prompts.h"
#include "ui/qt_file_dialogs.h"

int main(int argc, char** argv) {
    // Answered before the application object exists, so it works without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--version") {
            std::cout << "quillory " << quillory::platform::program_version << '\n';
            return 0;
        }
    }
#ifdef SIGXFSZ
    // A save past the file size limit then fails with a message instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // The fonts are made ready beside the start, for the window's first measurement.
    std::jthread font_configuration = quillory::app::read_font_configuration();
    QApplication application(argc, argv);
    font_configuration.join();
    QApplication::setApplicationName(QStringLiteral("Quillory"));
    // Lets the desktop match the windows to the installed menu entry and icon;
    // a program run from its build folder finds no themed icon and keeps the default.
    QApplication::setDesktopFileName(QStringLiteral("quillory"));

    quillory::platform::PosixDisk disk;
    const auto locations = quillory::platform::detect_locations(
        disk, QCoreApplication::applicationDirPath().toStdString(), QDir::homePath().toStdString());
    quillory::data::Storage storage(disk, locations);
    QWidget root;
    quillory::ui::MessageBoxPrompts prompts(&root);
    quillory::ui::QtFileDialogs file_dialogs;
    quillory::app::ProcessLauncher launcher;
    const auto gui = quillory::app::QuilloryGUI::start(&root, storage, prompts, file_dialogs, launcher, std::cout,
                                                       std::cerr, /*rows_below_later=*/true);
    const auto set_icon = [] { QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("quillory"))); };
    if (!gui) {
        set_icon();
        prompts.error(QStringLiteral("Error"), QString::fromStdString(gui.error()));
        return 1;
    }
    root.show();
    // The themed icon is looked up once the window is on its way to the
    // screen: the search through the icon themes' folders would otherwise
    // hold the window back by some milliseconds. The desktop picks the icon
    // up as it changes.
    QTimer::singleShot(0, set_icon);
    return QApplication::exec();
}
