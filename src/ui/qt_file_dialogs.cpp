/*
 * Implements FileDialogs with a modal QFileDialog built afresh for each call and given an object
 * name that tests can find it by. Paths are converted between std::filesystem and QString with
 * QFile's file name encoding.
 */
#include "ui/qt_file_dialogs.h"

#include <QFile>
#include <QFileDialog>

namespace quillory::ui {

namespace {

QString qt_path(const std::filesystem::path& path) { return QFile::decodeName(path.native().c_str()); }

std::optional<std::filesystem::path> chosen(QFileDialog& dialog) {
    // A cancel and an acceptance with no file selected both give nullopt; only the first selected
    // file is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(QFile::encodeName(dialog.selectedFiles().front()).toStdString());
}

}  // namespace

std::optional<std::filesystem::path> QtFileDialogs::open_file(QWidget* owner, const QString& title,
                                                              const std::filesystem::path& folder,
                                                              const QString& filters) {
    QFileDialog dialog(owner, title, qt_path(folder), filters);
    dialog.setObjectName(QStringLiteral("open_file_dialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile accepts only a file that already exists.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosen(dialog);
}

std::optional<std::filesystem::path> QtFileDialogs::save_file(QWidget* owner, const QString& title,
                                                              const std::filesystem::path& suggested,
                                                              const QString& filters, const QString& suffix) {
    QFileDialog dialog(owner, title, qt_path(suggested), filters);
    dialog.setObjectName(QStringLiteral("save_file_dialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile allows a new name; the default suffix is added to a name typed without one.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    return chosen(dialog);
}

}  // namespace quillory::ui
