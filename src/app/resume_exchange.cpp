/*
 * Carries out Import…, Export… and Start Empty for the editor host, and tells whether the document
 * is still the shipped sample. Import reads the chosen file through exchange::import_file, asks,
 * and then replace_resume commits the new records through editors::commit_change under a
 * description; after a successful commit it writes the status line and shows the import report.
 * Export turns the current records into a JSON Resume document and writes it atomically, refusing
 * to write over data.json. holds_shipped_sample compares the document's bytes with the default
 * data file, which is read at most once and kept in shipped_.
 */
#include "app/resume_exchange.h"

#include "app/import_report_window.h"
#include "editors/document_commit.h"
#include "exchange/import.h"
#include "exchange/json_resume_export.h"
#include "exchange/standard_sections.h"
#include "exchange/window_settings.h"
#include "json/writer.h"
#include "platform/line_ends.h"
#include "platform/locations.h"
#include "ui/widgets.h"

namespace quillory::app {

namespace fs = std::filesystem;

namespace {

// The prefix commit_change gets for a write that fails.
const QString write_failure = QStringLiteral("Could not write data.json: ");

QString file_name_of(const fs::path& path) { return editors::quoted(ui::to_qstring(path.filename().string())); }

// Compares paths by their text only, made absolute and normalized, so "a/../data.json" and
// "data.json" match; links are not followed.
bool same_file(const fs::path& a, const fs::path& b) {
    std::error_code ignored;
    return fs::absolute(a, ignored).lexically_normal() == fs::absolute(b, ignored).lexically_normal();
}

}  // namespace

ResumeExchange::ResumeExchange(editors::EditorHost& host, ui::FileDialogs& dialogs, StatusLine status)
    : host_(host), dialogs_(dialogs), status_(std::move(status)) {}

void ResumeExchange::import_resume() {
    platform::Disk& disk = host_.storage().disk();
    // A LinkedIn archive is downloaded, so that is where it most likely is.
    const fs::path home = host_.storage().locations().home_directory;
    const fs::path downloads = home / "Downloads";
    const auto file =
        dialogs_.open_file(host_.main_window(), QStringLiteral("Import R\u00e9sum\u00e9"),
                           disk.kind_of(downloads) == platform::PathKind::folder ? downloads : home,
                           QStringLiteral("JSON Resume or LinkedIn data archive (*.json *.zip);;All files (*)"));
    // Cancelling the dialog changes nothing.
    if (!file) return;

    ui::Prompts& prompts = host_.prompts();
    const QString name = file_name_of(*file);
    auto imported = exchange::import_file(disk, *file);
    // A failed import shows the error and returns before any question, so the document is
    // untouched.
    if (!imported) {
        prompts.error(QStringLiteral("Import Failed"),
                      QStringLiteral("Could not import ") + name + QStringLiteral(": ") +
                          ui::to_qstring(imported.error()) +
                          QStringLiteral("\n\nYour r\u00e9sum\u00e9 was not changed."));
        return;
    }
    // Used only for the question: 1 gives "1 section", 3 gives "3 sections".
    const std::size_t sections = imported->resume.size();
    if (!prompts.ask_yes_no(
            QStringLiteral("Import R\u00e9sum\u00e9"),
            QStringLiteral("The r\u00e9sum\u00e9 in ") + name +
                QStringLiteral(" (%1) replaces your master r\u00e9sum\u00e9. Undo brings your "
                               "current one back.\n\nImport it?")
                    .arg(sections == 1 ? QStringLiteral("1 section") : QStringLiteral("%1 sections").arg(sections))))
        return;
    // When the commit fails, neither the status line nor the report follows.
    if (!replace_resume("Import of " + file->filename().string(), imported->resume)) return;
    status_(QStringLiteral("Imported ") + name + QStringLiteral("; Undo brings the previous r\u00e9sum\u00e9 back."));
    // Shown with show(), so it does not block the main window.
    auto* report = new ImportReportWindow(host_.main_window(), name, imported->report);
    report->show();
}

void ResumeExchange::export_resume() {
    platform::Disk& disk = host_.storage().disk();
    // Beside the résumés Quillory writes.
    const auto beside = platform::output_path(disk, host_.storage().locations(), "resume.json");
    // When no output path can be had, the suggestion falls back to resume.json in the home folder.
    const fs::path suggested = beside ? *beside : host_.storage().locations().home_directory / "resume.json";
    const auto file = dialogs_.save_file(host_.main_window(), QStringLiteral("Export as JSON Resume"), suggested,
                                         QStringLiteral("JSON Resume (*.json)"), QStringLiteral("json"));
    if (!file) return;
    ui::Prompts& prompts = host_.prompts();
    // When the data file's path cannot be had, the check is skipped.
    if (const auto data_file = host_.storage().data_file_path(); data_file && same_file(*file, *data_file)) {
        prompts.error(QStringLiteral("Export Failed"),
                      QStringLiteral("The export would write over data.json itself. Choose another file."));
        return;
    }
    const exchange::Exported exported = exchange::export_json_resume(host_.document().records());
    // Written with the platform's line ends, atomically, so a failed write leaves an earlier file
    // at that path as it was.
    if (auto written =
            disk.write_file_atomically(*file, platform::to_platform_line_ends(json::write_json(exported.document)));
        !written) {
        prompts.error(QStringLiteral("Export Failed"), QStringLiteral("Could not write ") +
                                                           ui::to_qstring(file->string()) + QStringLiteral(": ") +
                                                           ui::to_qstring(written.error()));
        return;
    }
    status_(QStringLiteral("Exported as JSON Resume to ") + ui::to_qstring(file->string()) + QLatin1Char('.'));
}

void ResumeExchange::start_empty() {
    // The status is set only when the commit succeeded.
    if (replace_resume("Start Empty", exchange::empty_master_resume()))
        status_(QStringLiteral("Your r\u00e9sum\u00e9 starts empty; Undo brings the sample back."));
}

bool ResumeExchange::replace_resume(const std::string& description, const data::MasterResume& records) {
    return editors::commit_change(
        host_, description,
        [&records](document::Draft& draft) {
            // The incoming records take over the window settings of the records they replace.
            draft.records = exchange::keep_window_settings(records, draft.records);
            // All new sections: an editor open on an old one asks before it saves it back.
            draft.ids.assign(draft.records.size(), 0);
        },
        write_failure);
}

bool ResumeExchange::holds_shipped_sample() {
    const document::Version& bytes = host_.document().bytes();
    // A document with no bytes is never taken for the sample.
    if (!bytes) return false;
    // An empty outer optional means not read yet; an inner nullopt means the read failed, and that
    // too is kept, so it is not tried again.
    if (!shipped_) {
        data::Storage& storage = host_.storage();
        const auto path =
            platform::get_file_path(storage.disk(), storage.locations(), platform::default_data_file_name);
        auto read = path ? storage.disk().read_file(*path) : base::Result<std::string>(path.failure());
        shipped_ = read ? std::optional<std::string>(std::move(read).value()) : std::nullopt;
    }
    // A sample that could not be read counts as no match.
    return *shipped_ && **shipped_ == *bytes;
}

}  // namespace quillory::app
