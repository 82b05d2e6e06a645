#include <QApplication>
#include <QDir>
#include <QWidget>
#include <iostream>

#include "app/message_box_prompts.h"
#include "app/process_launcher.h"
#include "app/quillory_gui.h"
#include "data/locations.h"
#include "data/storage.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillory"));

    const auto locations = quillory::data::detect_locations(QCoreApplication::applicationDirPath().toStdString(),
                                                            QDir::homePath().toStdString());
    quillory::data::Storage storage(locations);
    QWidget root;
    quillory::app::MessageBoxPrompts prompts(&root);
    quillory::app::ProcessLauncher launcher;
    try {
        quillory::app::QuilloryGUI gui(&root, storage, prompts, launcher, std::cout);
        root.show();
        return QApplication::exec();
    } catch (const quillory::app::StartupError& failure) {
        prompts.error(QStringLiteral("Error"), QString::fromStdString(failure.what()));
        return 1;
    }
}
