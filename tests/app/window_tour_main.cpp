// Opens every window of the program on a real display and keeps them open
// until its standard input closes, so that a test outside the process can see
// them as assistive technology does. Prints one line per window it opened,
// "frame" or "dialog", a tab and the title, then "ready". An argument sets
// the main font size (14 when none is given); a second names a folder to
// save a picture of each window in, for looking at them.
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "app/process_launcher.h"
#include "app/quillory_gui.h"
#include "data/storage.h"
#include "platform/posix_disk.h"
#include "support/temp_dir.h"
#include "ui/message_box_prompts.h"
#include "ui/qt_file_dialogs.h"
#include "window_tour.h"

using namespace quillory;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillory-window-tour"));

    testing::TempDir dir;
    const int font_size = argc > 1 ? std::atoi(argv[1]) : 14;
    testing::write_text(dir / "program" / "data.json", testing::tour_resume(font_size));
    std::filesystem::create_directories(dir / "home");
    platform::PosixDisk disk;
    data::Storage storage(disk, {platform::RunMode::local, dir / "home", dir / "program", std::nullopt});
    QWidget root;
    ui::MessageBoxPrompts prompts(&root);
    ui::QtFileDialogs file_dialogs;
    app::ProcessLauncher launcher;
    std::ostringstream out;
    std::ostringstream err;
    const auto gui = app::QuilloryGUI::start(&root, storage, prompts, file_dialogs, launcher, out, err);
    if (!gui) {
        std::cerr << gui.error() << '\n';
        return 2;
    }
    root.show();
    const QString pictures = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    int number = 0;
    for (const testing::TourStop& stop : testing::open_every_window(**gui)) {
        if (!stop.window) {
            std::cerr << "did not open: " << stop.title.toStdString() << '\n';
            return 2;
        }
        if (!pictures.isEmpty())
            stop.window->grab().save(
                QStringLiteral("%1/%2 %3.png").arg(pictures).arg(++number, 2, 10, QChar('0')).arg(stop.title));
        std::cout << (stop.role == QAccessible::Dialog ? "dialog" : "frame") << '\t' << stop.title.toStdString()
                  << '\n';
    }
    std::cout << "ready" << std::endl;

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char buffer[256];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) QApplication::quit();
    });
    // Never outlives a test that forgot it.
    QTimer::singleShot(120'000, &application, &QApplication::quit);
    return QApplication::exec();
}
