#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/history.h"
#include "platform/disk.h"
#include "ui/prompts.h"

namespace quillory::app {

// Undo and Redo of the document's changes: one command per change, holding
// the version of data.json before it and after it. Undoing writes the
// earlier version back through the document (so that, too, is a write kept
// in the history and can be redone); the stack only moves once that worked.
// The versions kept in the history before this run come first, so that
// Undo after a restart steps back through them.
class UndoHistory : public QObject {
    Q_OBJECT
public:
    // Writes a version back, asking what a Save asks and showing its boxes;
    // whether it was written.
    using Restore = std::function<bool(const std::string& description, const document::Version& bytes)>;

    UndoHistory(platform::Disk& disk, ui::Prompts& prompts, Restore restore, QObject* parent = nullptr);

    const QUndoStack& stack() const { return stack_; }

    // The earlier versions, newest first, that lead to `current`, the bytes
    // data.json holds now. Only before anything else was recorded.
    void add_earlier_versions(const std::vector<document::HistoryEntry>& entries, const document::Version& current);
    // A change the document told of; those made by undo() and redo() themselves are not recorded.
    void record(const document::Change& change);

    // Whether the version was written back.
    bool undo();
    bool redo();

    bool can_undo() const { return stack_.canUndo(); }
    bool can_redo() const { return stack_.canRedo(); }
    // "Undo: Save of Core Competencies"; "Nothing to undo" when there is nothing.
    QString undo_tooltip() const;
    QString redo_tooltip() const;

signals:
    // What Undo and Redo can do has changed.
    void changed();

private:
    // A version held in memory, or kept in a file of the history.
    struct Version {
        document::Version bytes;
        std::filesystem::path file;
    };
    class Command;

    bool step(bool back);
    Command* command_at(int index) const;
    base::Result<document::Version> resolve(const Version& version) const;

    platform::Disk& disk_;
    ui::Prompts& prompts_;
    Restore restore_;
    QUndoStack stack_;
    bool stepping_ = false;
};

}  // namespace quillory::app
