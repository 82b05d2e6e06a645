/*
 * Every Save takes this one path: commit_change and commit_bytes each wrap their own document call
 * in a lambda that takes the on-disk policy, and finish runs it. finish first refuses to overwrite
 * an outside change, and tries again with overwrite only after the user says Yes. It reports a
 * failed write as the caller's message plus the reason, and mentions a kept copy by comparing the
 * storage's copy path before and after. confirm_discard and quoted supply the shared wording of
 * Cancel questions.
 */
#include "editors/document_commit.h"

#include "ui/widgets.h"

namespace quillory::editors {

namespace {

// Returns whether the document ended up written; No to the disk question returns false at once,
// with no second attempt and no message of any kind.
bool finish(EditorHost& host, const std::function<document::CommitResult(document::OnDiskChange)>& attempt,
            const QString& failure) {
    ui::Prompts& prompts = host.prompts();
    // Read before the attempt so that only a copy made by this save is reported, not one left over
    // from an earlier save.
    const auto copy_before = host.storage().new_kept_copy();
    document::CommitResult result = attempt(document::OnDiskChange::stop);
    if (result.status == document::CommitResult::Status::changed_on_disk) {
        if (!prompts.ask_yes_no(QStringLiteral("File Changed on Disk"),
                                QStringLiteral("data.json was changed outside Quillory after it was loaded. Replace it "
                                               "with your version?")))
            return false;
        result = attempt(document::OnDiskChange::overwrite);
    }
    if (result.status == document::CommitResult::Status::failed)
        prompts.error(QStringLiteral("Error"), failure + ui::to_qstring(result.reason));
    // Told whenever a copy is made, also when the save then failed: the user
    // may be looking for the file they broke.
    if (const auto& copy = host.storage().new_kept_copy(); copy && copy != copy_before) {
        prompts.information(QStringLiteral("Copy Kept"),
                            QStringLiteral("data.json could not be read when it was last loaded, so a copy of it "
                                           "was kept before saving over it:\n") +
                                QString::fromStdString(copy->string()));
    }
    return result.written();
}

}  // namespace

bool commit_change(EditorHost& host, const std::string& description,
                   const std::function<void(document::Draft&)>& change, const QString& failure) {
    return finish(
        host, [&](document::OnDiskChange on_disk) { return host.document().commit(description, change, on_disk); },
        failure);
}

bool commit_bytes(EditorHost& host, const std::string& description, const document::Version& bytes,
                  const QString& failure, bool resolved_copy) {
    return finish(
        host,
        [&](document::OnDiskChange on_disk) {
            return host.document().commit_bytes(description, bytes, on_disk, resolved_copy);
        },
        failure);
}

bool confirm_discard(ui::Prompts& prompts) {
    return prompts.ask_yes_no(QStringLiteral("Cancel"), QStringLiteral("Discard changes?"));
}

QString quoted(const QString& title) { return QStringLiteral("\u201c") + title + QStringLiteral("\u201d"); }

}  // namespace quillory::editors
