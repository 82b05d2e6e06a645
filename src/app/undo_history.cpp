#include "app/undo_history.h"

#include <QUndoCommand>

namespace quillory::app {

// Holds the two versions of one change. The stack calls undo() and redo()
// only once the controller has written the version, so they do nothing.
class UndoHistory::Command : public QUndoCommand {
public:
    Command(const QString& text, Version before, Version after)
        : QUndoCommand(text), before(std::move(before)), after(std::move(after)) {}
    void undo() override {}
    void redo() override {}

    Version before;
    Version after;
};

UndoHistory::UndoHistory(platform::Disk& disk, ui::Prompts& prompts, Restore restore, QObject* parent)
    : QObject(parent), disk_(disk), prompts_(prompts), restore_(std::move(restore)) {
    // As many steps back as the history keeps versions.
    stack_.setUndoLimit(static_cast<int>(document::History::kept_versions));
    connect(&stack_, &QUndoStack::indexChanged, this, &UndoHistory::changed);
    connect(&stack_, &QUndoStack::cleanChanged, this, &UndoHistory::changed);
}

void UndoHistory::add_earlier_versions(const std::vector<document::HistoryEntry>& entries,
                                       const document::Version& current) {
    if (stack_.count() > 0 || !current) return;
    // Oldest first, each one leading to the next newer one, the newest to what data.json holds now.
    const std::size_t count = std::min(entries.size(), document::History::kept_versions);
    for (std::size_t i = count; i-- > 0;) {
        const Version after = i == 0 ? Version{current, {}} : Version{nullptr, entries[i - 1].path};
        stack_.push(new Command(QStringLiteral("Change of ") + QString::fromStdString(entries[i].display_time()),
                                Version{nullptr, entries[i].path}, after));
    }
    emit changed();
}

void UndoHistory::record(const document::Change& change) {
    if (stepping_) return;
    if (!change.before || !change.after) {
        // A version that was never known breaks the chain: nothing before it can be put back in order.
        stack_.clear();
        emit changed();
        return;
    }
    const QString text = change.kind == document::Change::Kind::reloaded
                             ? QStringLiteral("Change made outside Quillory")
                             : QString::fromStdString(change.description);
    stack_.push(new Command(text, Version{change.before, {}}, Version{change.after, {}}));
}

UndoHistory::Command* UndoHistory::command_at(int index) const {
    return static_cast<Command*>(const_cast<QUndoCommand*>(stack_.command(index)));
}

base::Result<document::Version> UndoHistory::resolve(const Version& version) const {
    if (version.bytes) return version.bytes;
    auto bytes = disk_.read_file(version.file);
    if (!bytes) return bytes.failure();
    return std::make_shared<const std::string>(std::move(bytes).value());
}

bool UndoHistory::undo() { return step(true); }

bool UndoHistory::redo() { return step(false); }

bool UndoHistory::step(bool back) {
    if (back ? !stack_.canUndo() : !stack_.canRedo()) return false;
    Command* command = command_at(back ? stack_.index() - 1 : stack_.index());
    Version& wanted = back ? command->before : command->after;
    const auto bytes = resolve(wanted);
    if (!bytes) {
        prompts_.error(QStringLiteral("Error"),
                       (back ? QStringLiteral("Could not undo: ") : QStringLiteral("Could not redo: ")) +
                           QString::fromStdString(bytes.error()));
        return false;
    }
    // Held from now on: the history may drop its file once it is no longer among the newest.
    wanted.bytes = *bytes;
    stepping_ = true;
    const bool written = restore_((back ? "Undo of " : "Redo of ") + command->text().toStdString(), *bytes);
    stepping_ = false;
    if (!written) return false;
    if (back)
        stack_.undo();
    else
        stack_.redo();
    return true;
}

QString UndoHistory::undo_tooltip() const {
    return stack_.canUndo() ? QStringLiteral("Undo: ") + stack_.undoText() : QStringLiteral("Nothing to undo");
}

QString UndoHistory::redo_tooltip() const {
    return stack_.canRedo() ? QStringLiteral("Redo: ") + stack_.redoText() : QStringLiteral("Nothing to redo");
}

}  // namespace quillory::app
