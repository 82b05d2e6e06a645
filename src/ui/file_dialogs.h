#pragma once

#include <QString>
#include <filesystem>
#include <optional>

class QWidget;

namespace quillory::ui {

// Every file dialog of the application goes through here, so that tests can
// choose files without a person. The filters are Qt's ("JSON files (*.json)",
// several separated by ";;").
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The existing file the user chose to open, starting in `folder`; nullopt when cancelled.
    virtual std::optional<std::filesystem::path> open_file(QWidget* owner, const QString& title,
                                                           const std::filesystem::path& folder,
                                                           const QString& filters) = 0;
    // The file the user chose to write, starting at `suggested` (a folder and a
    // name); the dialog asks before an existing file is written over, and adds
    // `suffix` ("json") to a name typed without one. nullopt when cancelled.
    virtual std::optional<std::filesystem::path> save_file(QWidget* owner, const QString& title,
                                                           const std::filesystem::path& suggested,
                                                           const QString& filters, const QString& suffix) = 0;
};

}  // namespace quillory::ui
