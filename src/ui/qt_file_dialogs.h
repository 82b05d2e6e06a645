/*
 * Declares the QFileDialog implementation of FileDialogs. Each of its two overrides runs a modal
 * dialog over the owner window and returns the chosen path, or nullopt when cancelled.
 */
#pragma once

#include "ui/file_dialogs.h"

namespace quillory::ui {

// File dialogs shown with QFileDialog, over the window that asks.
class QtFileDialogs : public FileDialogs {
public:
    // Starts in `folder` and accepts only an existing file.
    std::optional<std::filesystem::path> open_file(QWidget* owner, const QString& title,
                                                   const std::filesystem::path& folder,
                                                   const QString& filters) override;
    // Starts at `suggested` and adds `suffix` to a name typed without one.
    std::optional<std::filesystem::path> save_file(QWidget* owner, const QString& title,
                                                   const std::filesystem::path& suggested, const QString& filters,
                                                   const QString& suffix) override;
};

}  // namespace quillory::ui
